#pragma once

#include "vcl/graphics/PackagedFaces.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>

namespace vcl {

// fontconfig's choice of faces. The library is loaded, and its configuration
// with the caches of every font directory read, when the first face is asked
// of it: the program finds its own families at their packaged paths, so most
// runs never load it.
class TFontconfig {
public:
    TFontconfig();
    ~TFontconfig();
    TFontconfig(const TFontconfig&) = delete;
    TFontconfig& operator=(const TFontconfig&) = delete;

    // The face the configuration picks for a family and style, with what
    // FreeType must synthesise when that face lacks the weight or slant asked
    // for; nothing when fontconfig is missing or picks no face.
    std::optional<TFaceMatch> Find(const std::string& family, bool bold, bool italic);

private:
    struct TLibrary;
    // Loads the library and reads the configuration, once; false when either fails.
    bool Ready();

    std::unique_ptr<TLibrary> FLibrary;
    FcConfig* FConfig = nullptr;
    bool FTried = false;
};

}
