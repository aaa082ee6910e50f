#pragma once

// Opens /dev/null onto whichever of the standard input, output and error a
// launcher left closed, so that the next file the program opens (the X
// connection, the signal pipe) cannot take their numbers and receive what a
// library prints. Returns false when /dev/null cannot be opened.
bool OpenClosedStandardStreams();
