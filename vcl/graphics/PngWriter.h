#pragma once

#include <string>

namespace vcl {

class TBitmap;

// Writes the bitmap as an 8-bit RGB PNG; returns false when the file cannot be written.
bool SaveBitmapToPng(const TBitmap& bitmap, const std::string& path);

}
