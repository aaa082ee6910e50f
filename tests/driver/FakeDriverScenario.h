#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

// Puts a library of another architecture under the driver's name into folder:
// the header of a 32-bit x86 shared object, padded past the size of a 64-bit
// header so that the loader reads its class, not its length.
inline void WriteForeignLibrary(const char* folder)
{
    std::vector<std::uint8_t> header = {0x7f, 'E', 'L', 'F', 1 /* 32-bit */, 1 /* little-endian */, 1 /* version */};
    header.resize(16);
    const std::uint16_t words[] = {3 /* shared object */, 3 /* i386 */};
    for (std::uint16_t word : words) {
        header.push_back(word & 0xff);
        header.push_back(word >> 8);
    }
    header.resize(128);
    std::ofstream(std::string(folder) + "/libKOBRIX.so", std::ios::binary)
        .write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
}
