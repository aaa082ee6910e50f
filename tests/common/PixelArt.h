#pragma once

#include "vcl/graphics/Bitmap.h"

#include <string>
#include <vector>

// The bitmap as one character a pixel, row by row: '.' white, '#' black,
// 'g' grey, 'y' yellow, 'r' red, 'b' blue, '?' anything else.
std::vector<std::string> Picture(const vcl::TBitmap& bitmap);
