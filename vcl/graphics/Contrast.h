#pragma once

#include "vcl/graphics/Color.h"

namespace vcl {

// The contrast ratio of two colours as the accessibility guideline for text
// measures it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the
// lighter one's first; 1 for equal colours, 21 for black and white.
double ContrastRatio(TColor a, TColor b);

// The ratio the guideline asks of text against its background.
inline constexpr double kTextContrast = 4.5;

// text itself when it is kTextContrast against back already; otherwise the
// same hue made darker (on a light background) or lighter (on a dark one),
// just as far as the ratio needs, so that a red word stays red.
TColor ReadableOn(TColor text, TColor back);

}
