#pragma once

#include "vcl/graphics/Color.h"

namespace vcl {
class TBitmap;
}

// Tints the ellipse inscribed in the bitmap's (XMax + 1) × (YMax + 1) top-left
// area with a soft ring of Color: weight 0.16 inside 0.77 of the radius, rising
// to 1 at 0.875 and falling to 0 at the edge, scaled by Strength. With WhiteCore
// the ring weight is doubled and blends towards white where it passes 1.
// Pixels outside the ellipse stay as they are. An area 1 pixel wide or high,
// or empty, is left unshaded: its scale would divide by zero.
void ShadeRing(vcl::TBitmap& bitmap, int xMax, int yMax, float strength, vcl::TColor color, bool whiteCore);
