#pragma once

#include <cstdint>
#include <vector>

enum TJpegKind { jkProgressive, jkBaseline, jkGray, jkManyScans };

// A width x height JPEG in memory: the left half red, the right half blue
// (grey and black for a grey one). jkManyScans is a grey one in 128
// progressive scans: its DC and each AC coefficient alone, each in two bits.
std::vector<std::uint8_t> MakeTestJpeg(int width, int height, TJpegKind kind = jkProgressive);
