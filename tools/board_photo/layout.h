// Where the parts that the setup utility points at sit in the photo. The
// utility draws its highlight rings over these rectangles, so each part is
// centred in its rectangle.
#pragma once

#include <array>

namespace bp {

struct PixelRect {
    int left, top, width, height;
    double centreX() const { return left + width / 2.0; }
    double centreY() const { return top + height / 2.0; }
};

// Gain trimmers of channels 0-3, offset trimmers of 0-3, gain of 4-7, offset of 4-7.
inline constexpr std::array<PixelRect, 16> kTrimmerRects{{
    {200, 32, 27, 40}, {303, 19, 37, 33}, {401, 18, 37, 33}, {482, 4, 37, 33},
    {237, 19, 37, 33}, {340, 20, 37, 33}, {437, 19, 37, 33}, {516, 19, 37, 33},
    {239, 189, 37, 33}, {336, 190, 37, 33}, {430, 189, 37, 33}, {513, 191, 37, 33},
    {212, 266, 37, 33}, {304, 267, 37, 33}, {401, 267, 37, 33}, {497, 268, 37, 33},
}};

// Range jumper header with its supply LEDs.
inline constexpr PixelRect kLedDisplayRect{112, 54, 70, 24};

// Two-terminal supply input.
inline constexpr PixelRect kPowerConnectorRect{7, 272, 51, 55};

inline constexpr double kTrimmerSize = 20.0;

}  // namespace bp
