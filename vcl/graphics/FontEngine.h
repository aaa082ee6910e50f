#pragma once

#include "vcl/core/Scale.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/Font.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcl {

class TBitmap;

struct TFontMetrics {
    int Ascent = 0;  // pixels above the baseline
    int Descent = 0; // pixels below the baseline
    int LineHeight = 0; // ascender − descender of the face at this size
    int UnderlinePosition = 1; // rows from the baseline down to the underline's top row
    int UnderlineThickness = 1;
    int StrikeOutPosition = 3; // rows from the baseline up to the strike-out's top row
};

// Renders text with FreeType at 96 dpi (or S times that on a scaled
// surface) and light hinting; measures at 96 dpi. Family names are mapped to metric-close faces ("MS Sans Serif"
// and "Tahoma" to Liberation Sans, "Verdana" to DejaVu Sans) and found at
// their packaged paths or through fontconfig. Text is UTF-8. Rendered glyphs are kept for reuse, all faces'
// together in at most GlyphCacheLimit bytes.
class TFontEngine {
public:
    // Hundreds of glyphs at the largest size, thousands at text sizes.
    static constexpr std::size_t GlyphCacheLimit = 16u << 20;

    static TFontEngine& Instance();

    TFontMetrics Metrics(const TFont& font);
    int TextWidth(const TFont& font, const std::string& text);
    // Draws text with its baseline's left end at (x, baselineY) on the surface, blending the
    // glyph coverage with the font colour; only pixels inside clip are touched. On a surface
    // the scale maps logical pixels onto, glyphs are rendered at S × the font's size (fractional
    // sizes too), each at its pen position of scale 1 mapped: the text keeps its measured
    // layout and is crisp.
    void DrawText(TBitmap& surface, const TRect& clip, int x, int baselineY, const TFont& font, const std::string& text,
        TScale scale = {});

    // Throws Exception with a clear message when no usable face exists for the font.
    void CheckAvailable(const TFont& font);

    // The bytes the kept glyphs hold now.
    std::size_t CachedGlyphBytes() const;

private:
    TFontEngine();
    ~TFontEngine();
    struct Impl;
    Impl* FImpl;
};

}
