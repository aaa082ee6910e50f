/*
 * Writes the start-up trace lines: each named step is reported once, timed on a steady clock from
 * the first step reported, with the peak resident memory from getrusage.
 */
#include "vcl/core/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unordered_set>

namespace vcl {

namespace {

using TClock = std::chrono::steady_clock;

rusage Usage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double CpuMilliseconds(const rusage& usage)
{
    // User plus system time: seconds times 1000 plus microseconds divided by 1000, so 1 s and
    // 250000 µs give 1250 ms.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

}

bool TracingStartup()
{
    // The environment is read once, at the first call; setting the variable later in the run
    // changes nothing.
    static const bool on = std::getenv("MDQ20_TRACE_STARTUP") != nullptr;
    return on;
}

void TraceStartup(const char* step)
{
    if (!TracingStartup())
        return;
    static std::unordered_set<std::string> seen;
    static TClock::time_point start;
    // A step name already seen returns here, so a step reached on every turn prints only its first
    // time.
    if (!seen.insert(step).second)
        return;
    const TClock::time_point now = TClock::now();
    const rusage usage = Usage();
    if (seen.size() == 1) {
        start = now;
        // ru_maxrss counts kilobytes here, so dividing by 1024 gives megabytes.
        std::fprintf(stderr, "startup %7.2f ms %6.1f MB  %s (%.1f ms of processor time before)\n", 0.0, usage.ru_maxrss / 1024.0,
            step, CpuMilliseconds(usage));
        return;
    }
    std::fprintf(stderr, "startup %7.2f ms %6.1f MB  %s\n", std::chrono::duration<double, std::milli>(now - start).count(),
        usage.ru_maxrss / 1024.0, step);
}

}
