#pragma once

#include <optional>
#include <string>

namespace vcl {

// A face file, the face's index in it, and what FreeType must synthesise
// because the file lacks the weight or slant asked for.
struct TFaceMatch {
    std::string File;
    int Index = 0;
    bool Embolden = false;
    bool Oblique = false;
};

// The faces of the families that Debian's font packages (fonts-dejavu-core,
// fonts-liberation) install at known paths, found without fontconfig: asking
// fontconfig costs more than a dozen milliseconds at start-up, to read its
// configuration and the caches of every font directory. A family or style
// outside the table, or a file not installed, gives nothing; fontconfig then
// decides.
std::optional<TFaceMatch> FindPackagedFace(const std::string& family, bool bold, bool italic);

}
