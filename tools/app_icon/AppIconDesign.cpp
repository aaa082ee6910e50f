/*
 * Lays out the card as layers of rounded boxes in design units, shared by both renderers, together
 * with the rounded-box test and the ring's falloff.
 */
#include "AppIconDesign.h"

#include <algorithm>

namespace appicon {

namespace {

constexpr TRgba Colour(int r, int g, int b, double alpha = 1.0)
{
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

constexpr double kFingerTop = 184, kFingerBottom = 204, kFingerWidth = 10, kFingerPitch = 17;
constexpr double kFirstFinger = 38;
constexpr int kFingerCount = 11;

constexpr TBox kTrimmer{148, 110, 180, 142, 4};

std::vector<TBox> Fingers()
{
    std::vector<TBox> fingers;
    for (int i = 0; i < kFingerCount; ++i) {
        // Eleven fingers 17 units apart starting at 38, so the last one spans 208 to 218.
        const double left = kFirstFinger + i * kFingerPitch;
        fingers.push_back({left, kFingerTop, left + kFingerWidth, kFingerBottom, 0});
    }
    return fingers;
}

// The trimmer's slot: a light bar across the blue body.
TBox TrimmerSlot()
{
    const double middle = (kTrimmer.Left + kTrimmer.Right) / 2;
    // The trimmer spans 148 to 180, so the slot is 161 to 167 across and 116 to 136 down; the
    // trimmer's centre, 164, 126, is also kRing's centre.
    return {middle - 3, kTrimmer.Top + 6, middle + 3, kTrimmer.Bottom - 6, 0};
}

}

bool TBox::Contains(double x, double y) const
{
    // Clamping into the box shrunk by Radius finds the nearest corner-circle centre, and
    // std::clamp needs Radius to be at most half the width and height. For example, (16, 40)
    // tested against the card clamps to (32, 56), and 16² + 16² = 512 exceeds 256, so the point is
    // outside.
    const double cx = std::clamp(x, Left + Radius, Right - Radius);
    const double cy = std::clamp(y, Top + Radius, Bottom - Radius);
    const double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= Radius * Radius;
}

const std::vector<TLayer>& CardLayers()
{
    static const std::vector<TLayer> layers{
        {Colour(0, 0, 0, 0.3), {{26, 52, 244, 220, 16}}},
        {Colour(46, 139, 78), {{16, 40, 240, 212, 16}}},
        {Colour(24, 104, 56), {{22, 46, 234, 206, 11}}},
        {Colour(214, 170, 58), Fingers()},
        {Colour(34, 34, 38), {{38, 62, 98, 100, 3}, {38, 118, 98, 156, 3}}},
        {Colour(40, 90, 200), {kTrimmer}},
        {Colour(230, 236, 245), {TrimmerSlot()}},
    };
    return layers;
}

double TRing::Alpha(double offset) const
{
    if (offset <= Core)
        return 1.0;
    if (offset >= Glow)
        return 0.0;
    const double t = 1.0 - (offset - Core) / (Glow - Core);
    return t * t;
}

const TRing kRing{164, 126, 52, 8, 20, Colour(255, 214, 32)};

}
