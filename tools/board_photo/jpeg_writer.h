// Encodes the finished photo the way the desktop application expects it:
// progressive JFIF 1.01 at 300 dpi, 4:2:0 chroma.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster.h"

namespace bp {

std::vector<uint8_t> encodeJpeg(const Image& image, int quality);

// Writes the bytes to `path`; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace bp
