#include "AppIcon.h"
#include "AppIconSvg.h"
#include "RgbaPng.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The file of one size in the icon theme; its folder is created if missing,
// and an empty path says it could not be.
std::filesystem::path IconFile(const std::filesystem::path& root, const std::string& size, const char* extension)
{
    const std::filesystem::path folder = root / size / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? std::filesystem::path() : folder / (std::string("mdq20-setup.") + extension);
}

bool SaveText(const std::string& text, const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

int CannotWrite(const std::filesystem::path& root, const std::string& size)
{
    std::fprintf(stderr, "make_app_icon: cannot write the %s icon under %s\n", size.c_str(), root.c_str());
    return 1;
}

}

// Writes <root>/<size>x<size>/apps/mdq20-setup.png for every size the desktop
// icon theme asks for and <root>/scalable/apps/mdq20-setup.svg, <root> being
// the hicolor folder named on the command line.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_app_icon <hicolor folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = IconFile(root, side, "png");
        if (file.empty() || !appicon::SaveRgbaPng(appicon::DrawAppIcon(size), file.string()))
            return CannotWrite(root, side);
    }
    const std::filesystem::path file = IconFile(root, "scalable", "svg");
    if (file.empty() || !SaveText(appicon::DrawAppIconSvg(), file))
        return CannotWrite(root, "scalable");
    return 0;
}
