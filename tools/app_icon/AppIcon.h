#pragma once

#include <cstdint>
#include <vector>

namespace appicon {

// An image with straight (not premultiplied) alpha: red, green, blue, alpha
// bytes per pixel, rows from the top.
struct TRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// Draws the application icon, a green card carrying a yellow highlight ring,
// as a square of the given side in pixels. The same size always gives the
// same bytes.
TRgbaImage DrawAppIcon(int size);

}
