#pragma once

#include <optional>

// The GNU-style options --help and --version. Returns the exit status when the
// command line is answered without starting the program (an option was handled
// or an argument was not understood), nothing when the program should start.
std::optional<int> HandleCommandLine(int argc, char** argv);
