#pragma once

namespace vcl {

// The start-up's profile. With MDQ20_TRACE_STARTUP set in the environment,
// the first time each step ends it writes one line to standard error: the
// milliseconds since the first step (the one at the top of main, which also
// tells the processor time spent before main: loading and linking), the peak
// memory so far (max RSS) and the step's name. Without it a step costs one test.
void TraceStartup(const char* step);

// Whether the trace is on, for a step that must wait to be measured.
bool TracingStartup();

}
