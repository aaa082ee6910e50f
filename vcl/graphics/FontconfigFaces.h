#pragma once

#include "vcl/graphics/PackagedFaces.h"

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

namespace vcl {

// The face fontconfig's configuration picks for a family and style, with what
// FreeType must synthesise when that face lacks the weight or slant asked for.
std::optional<TFaceMatch> FindFontconfigFace(FcConfig* config, const std::string& family, bool bold, bool italic);

}
