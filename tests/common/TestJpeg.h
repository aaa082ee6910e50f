#pragma once

#include <cstdint>
#include <vector>

enum TJpegKind { jkProgressive, jkBaseline, jkGray };

// A width x height JPEG in memory: the left half red, the right half blue
// (grey and black for a grey one).
std::vector<std::uint8_t> MakeTestJpeg(int width, int height, TJpegKind kind = jkProgressive);
