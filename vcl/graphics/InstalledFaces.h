#pragma once

#include <string>
#include <vector>

namespace vcl {

// The font files installed in the usual font folders (the system's, the
// local ones, the user's), in name order: the last place to look for a face
// when neither the packaged faces nor fontconfig give one that can be used.
// Only files whose names say a format FreeType reads are listed.
std::vector<std::string> InstalledFaceFiles();

}
