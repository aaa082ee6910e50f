/*
 * Resolves a family and style to a packaged TrueType file by a case-insensitive lookup in a fixed
 * table, checking only that the file is readable. A match never asks for synthesis, since each
 * family lists all four styles; an unknown family or an unreadable file gives nothing.
 */
#include "vcl/graphics/PackagedFaces.h"

#include <array>
#include <cctype>
#include <unistd.h>

namespace vcl {

namespace {

struct TPackagedFamily {
    const char* Family; // lower case
    const char* Directory;
    // Regular, bold, italic, bold italic.
    std::array<const char*, 4> Files;
};

constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

const TPackagedFamily kFamilies[] = {
    {"liberation sans", kLiberation, {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
        "LiberationSans-BoldItalic.ttf"}},
    {"liberation serif", kLiberation, {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
        "LiberationSerif-BoldItalic.ttf"}},
    {"liberation mono", kLiberation, {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
        "LiberationMono-BoldItalic.ttf"}},
    {"dejavu sans", kDejaVu, {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {"dejavu serif", kDejaVu, {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
    {"dejavu sans mono", kDejaVu, {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
        "DejaVuSansMono-BoldOblique.ttf"}},
};

// True only when name has the same length as lower and each character lower-cases to it, so
// "DejaVu Sans" matches "dejavu sans" but "DejaVu Sans Mono" does not; lower must already be lower
// case.
bool SameName(const std::string& name, const char* lower)
{
    std::size_t i = 0;
    for (; i < name.size() && lower[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != lower[i])
            return false;
    }
    return i == name.size() && !lower[i];
}

}

std::optional<TFaceMatch> FindPackagedFace(const std::string& family, bool bold, bool italic)
{
    for (const TPackagedFamily& packaged : kFamilies) {
        if (!SameName(family, packaged.Family))
            continue;
        // Bold adds 1 and italic adds 2, so bold italic picks index 3, matching the order of
        // Files.
        std::string file = std::string(packaged.Directory) + packaged.Files[(bold ? 1 : 0) + (italic ? 2 : 0)];
        // A family found with its file unreadable ends the search at once rather than trying later
        // entries.
        if (access(file.c_str(), R_OK) != 0)
            return std::nullopt;
        return TFaceMatch{std::move(file), 0, false, false};
    }
    return std::nullopt;
}

}
