/*
 * Walks each font folder recursively, keeps regular files whose lower-cased names end in a
 * face-file suffix, and returns their paths sorted. A missing or unreadable folder ends only that
 * folder's walk; the other folders are still searched.
 */
#include "vcl/graphics/InstalledFaces.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vcl {

namespace {

bool IsFaceFile(const std::filesystem::path& path)
{
    static const char* const kEndings[] = {".ttf", ".otf", ".ttc", ".pfb", ".pcf", ".pcf.gz"};
    std::string name = path.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matching ignores case, and a name that is only a suffix, such as ".ttf", is rejected because
    // the name must be longer than the ending.
    return std::any_of(std::begin(kEndings), std::end(kEndings), [&](const char* ending) {
        const std::string tail(ending);
        return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    });
}

std::vector<std::filesystem::path> FontFolders()
{
    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    const char* home = std::getenv("HOME");
    // An absolute XDG_DATA_HOME replaces the ~/.local/share default; a relative value is ignored,
    // as is a relative HOME.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        folders.emplace_back(std::filesystem::path(data) / "fonts");
    else if (home && *home == '/')
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    if (home && *home == '/')
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    return folders;
}

}

std::vector<std::string> InstalledFaceFiles()
{
    std::vector<std::string> files;
    for (const std::filesystem::path& folder : FontFolders()) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error);
        // The error_code overloads keep the walk from throwing; an error from increment or from
        // is_regular_file lands in error and ends this folder's walk.
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error) && IsFaceFile(it->path()))
                files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}
