#pragma once

// What the self-checking programs of the end-to-end tests report: a line a
// check, a summary, and the exit status.

#include "vcl/backend/x11/X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

inline int GFailures = 0;

inline void Check(bool ok, const std::string& what)
{
    std::printf("%s  %s\n", ok ? "PASS" : "FAIL", what.c_str());
    if (!ok)
        ++GFailures;
}

// The desktop backend on DISPLAY; without a display the program says why and ends as skipped (77).
inline std::unique_ptr<vcl::backend::TBackend> OpenX11Backend()
{
    std::string error;
    std::unique_ptr<vcl::backend::TBackend> backend = vcl::backend::CreateX11Backend(error);
    if (!backend) {
        std::printf("SKIP  %s\n", error.c_str());
        std::exit(77);
    }
    return backend;
}

// Prints the summary; 0 when every check passed, 1 otherwise.
inline int Summary()
{
    std::printf("%s\n", GFailures == 0 ? "all checks passed" : "some checks failed");
    return GFailures == 0 ? 0 : 1;
}
