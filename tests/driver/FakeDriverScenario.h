#pragma once

#include <cstdlib>
#include <string>

// Whether this process was started with LD_LIBRARY_PATH naming exactly folder,
// as the scenario's CTest entry does. A test run in another environment skips.
inline bool InLibraryScenario(const char* folder)
{
    const char* path = std::getenv("LD_LIBRARY_PATH");
    return path && std::string(path) == folder;
}

#define REQUIRE_LIBRARY_SCENARIO(folder)                                                                     \
    do {                                                                                                     \
        if (!InLibraryScenario(folder))                                                                      \
            GTEST_SKIP() << "needs LD_LIBRARY_PATH=" << (folder) << "; run it through ctest";                \
    } while (false)
