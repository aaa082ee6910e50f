#pragma once

#include "vcl/graphics/Canvas.h"

#include <string>

namespace vcl {

// Draws the text of a disabled control as the platform does, engraved: a
// light copy one pixel down and right under a grey one; in the high-contrast
// look only the grey one. Leaves the canvas font in the grey.
void DrawDisabledText(TCanvas& canvas, const std::string& text, TRect r, TTextFlags flags);

}
