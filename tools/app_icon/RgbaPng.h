#pragma once

#include "AppIcon.h"

#include <string>

namespace appicon {

// Writes the image as an 8-bit RGBA PNG; returns false when the file cannot be written.
bool SaveRgbaPng(const TRgbaImage& image, const std::string& path);

}
