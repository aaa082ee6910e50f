#include "AppIcon.h"
#include "RgbaPng.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Writes <root>/<size>x<size>/apps/mdq20-setup.png for every size the desktop
// icon theme asks for, <root> being the hicolor folder named on the command line.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_app_icon <hicolor folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = root / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::filesystem::path file = folder / "mdq20-setup.png";
        if (error || !appicon::SaveRgbaPng(appicon::DrawAppIcon(size), file.string())) {
            std::fprintf(stderr, "make_app_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
