#pragma once

#include "vcl/graphics/PackagedFaces.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // Every face the configuration knows, the closest to the family and
    // style first: where to turn when the face Find gives cannot be used.
    std::vector<TFaceMatch> Candidates(const std::string& family, bool bold, bool italic);

private:
    struct TLibrary;
    // Loads the library and reads the configuration, once; false when either fails.
    bool Ready();
    // The pattern asked for a family and style, substituted as for matching; the caller destroys it.
    FcPattern* Asked(const std::string& family, bool bold, bool italic) const;
    // The face a font pattern names, with what must be synthesised; empty when it names no file.
    std::optional<TFaceMatch> FaceOf(FcPattern* font, bool bold, bool italic) const;

    std::unique_ptr<TLibrary> FLibrary;
    FcConfig* FConfig = nullptr;
    bool FTried = false;
};

}
