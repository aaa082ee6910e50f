#pragma once

#include "vcl/graphics/Color.h"
#include "vcl/streaming/IdentMap.h"

#include <string>
#include <vector>

enum THighlightType { htOptions, htSettings, htCalibration };

// What a kind of ring is, in one place: how it looks, the menu its groups
// are listed in, and how form descriptions name it.
struct THighlightTypeInfo {
    // The name in form descriptions ("htSettings").
    const char* Ident;
    // Blue for options, yellow for settings, red for calibration.
    vcl::TColor RingColor;
    // How strongly each look tints the photograph.
    float Idle;
    float Lit;
    float Focus;
    // The menu bar's entry for the type, and the stem of its component name.
    const char* MenuCaption;
    const char* MenuStem;
    // The captions a new entry of this type is inserted before, in this order of preference.
    std::vector<std::string> InsertBefore;
};

const THighlightTypeInfo& HighlightTypeInfo(THighlightType type);
// The types by their names in form descriptions.
const vcl::TIdentMap& HighlightTypeIdents();
