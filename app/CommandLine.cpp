#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: mdq20-setup [OPTION]\n"
    "Shows a photograph of the MDQ-20 data-acquisition card and explains how to set\n"
    "its jumpers and potentiometers before the card goes into the computer.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "The program opens the X11 display named by the DISPLAY environment variable.\n"
    "Exit status: 0 when the program is closed, 1 when the display cannot be\n"
    "opened or is lost, or when an argument is not understood.\n";

// An answer that could not be written (a full disk) is no answer: GNU
// programs say "write error" and end with status 1.
int Answered()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "mdq20-setup: write error: %s\n", std::strerror(errno));
    return 1;
}

}

std::optional<int> HandleCommandLine(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    // The first argument decides, as with GNU programs: --help and --version end the program at once.
    const std::string_view argument = argv[1];
    if (argument == "--help") {
        std::fputs(kUsage, stdout);
        return Answered();
    }
    if (argument == "--version") {
        std::printf("mdq20-setup %s\nCopyright (C) 2026 Dravex\n", MDQ20_VERSION);
        return Answered();
    }
    if (argument.size() > 1 && argument[0] == '-')
        std::fprintf(stderr, "mdq20-setup: unrecognized option '%s'\n", argv[1]);
    else
        std::fprintf(stderr, "mdq20-setup: extra operand '%s'\n", argv[1]);
    std::fputs("Try 'mdq20-setup --help' for more information.\n", stderr);
    return 1;
}
