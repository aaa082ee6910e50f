#include "AppIcon.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace appicon {

namespace {

// The drawing is laid out on a 256-unit square and sampled on a grid of
// kSamples x kSamples points per pixel, so every size shows the same picture.
constexpr double kUnits = 256.0;
constexpr int kSamples = 8;

struct TRgba {
    double R, G, B, A;
};

constexpr TRgba Colour(int r, int g, int b, double alpha = 1.0)
{
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

struct TBox {
    double Left, Top, Right, Bottom, Radius;

    bool Contains(double x, double y) const
    {
        const double cx = std::clamp(x, Left + Radius, Right - Radius);
        const double cy = std::clamp(y, Top + Radius, Bottom - Radius);
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= Radius * Radius;
    }
};

constexpr TBox kShadow{26, 52, 244, 220, 16};
constexpr TBox kCard{16, 40, 240, 212, 16};
constexpr TBox kCardFace{22, 46, 234, 206, 11};
constexpr TBox kChips[] = {{38, 62, 98, 100, 3}, {38, 118, 98, 156, 3}};
constexpr TBox kTrimmer{148, 110, 180, 142, 4};

constexpr double kFingerTop = 184, kFingerBottom = 204, kFingerWidth = 10, kFingerPitch = 17;
constexpr double kFirstFinger = 38;
constexpr int kFingerCount = 11;

constexpr double kRingX = 164, kRingY = 126, kRingRadius = 52;
constexpr double kRingCore = 8;   // half-width of the solid band
constexpr double kRingGlow = 20;  // half-width where the soft edge has faded out

// The ring's soft edge falls off with the square of the distance, like the
// program's highlight rings: bright at the band, gone at the glow's reach.
double RingAlpha(double x, double y)
{
    const double dx = x - kRingX, dy = y - kRingY;
    const double off = std::abs(std::sqrt(dx * dx + dy * dy) - kRingRadius);
    if (off <= kRingCore)
        return 1.0;
    if (off >= kRingGlow)
        return 0.0;
    const double t = 1.0 - (off - kRingCore) / (kRingGlow - kRingCore);
    return t * t;
}

bool InFinger(double x, double y)
{
    if (y < kFingerTop || y >= kFingerBottom || x < kFirstFinger)
        return false;
    const double step = (x - kFirstFinger) / kFingerPitch;
    const int index = static_cast<int>(step);
    return index < kFingerCount && x - kFirstFinger - index * kFingerPitch < kFingerWidth;
}

bool InChip(double x, double y)
{
    return std::any_of(std::begin(kChips), std::end(kChips), [&](const TBox& chip) { return chip.Contains(x, y); });
}

// The trimmer's slot: a light bar across the blue body.
bool InTrimmerSlot(double x, double y)
{
    return std::abs(x - (kTrimmer.Left + kTrimmer.Right) / 2) < 3 && y > kTrimmer.Top + 6 && y < kTrimmer.Bottom - 6;
}

// Premultiplied "over": paints colour with the given coverage onto dst.
void Over(TRgba& dst, const TRgba& colour, double coverage)
{
    const double a = colour.A * coverage;
    dst.R = colour.R * a + dst.R * (1 - a);
    dst.G = colour.G * a + dst.G * (1 - a);
    dst.B = colour.B * a + dst.B * (1 - a);
    dst.A = a + dst.A * (1 - a);
}

TRgba Sample(double x, double y)
{
    TRgba c{0, 0, 0, 0};
    if (kShadow.Contains(x, y))
        Over(c, Colour(0, 0, 0, 0.3), 1);
    if (kCard.Contains(x, y))
        Over(c, Colour(46, 139, 78), 1);
    if (kCardFace.Contains(x, y))
        Over(c, Colour(24, 104, 56), 1);
    if (InFinger(x, y))
        Over(c, Colour(214, 170, 58), 1);
    if (InChip(x, y))
        Over(c, Colour(34, 34, 38), 1);
    if (kTrimmer.Contains(x, y))
        Over(c, Colour(40, 90, 200), 1);
    if (InTrimmerSlot(x, y))
        Over(c, Colour(230, 236, 245), 1);
    if (double ring = RingAlpha(x, y); ring > 0)
        Over(c, Colour(255, 214, 32), ring);
    return c;
}

std::uint8_t ToByte(double v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

}

TRgbaImage DrawAppIcon(int size)
{
    TRgbaImage image{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * static_cast<size_t>(size) * 4)};
    const double unitsPerSample = kUnits / (size * kSamples);
    std::uint8_t* out = image.Pixels.data();
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            TRgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const TRgba s = Sample((px * kSamples + sx + 0.5) * unitsPerSample,
                                           (py * kSamples + sy + 0.5) * unitsPerSample);
                    sum.R += s.R;
                    sum.G += s.G;
                    sum.B += s.B;
                    sum.A += s.A;
                }
            const double alpha = sum.A / (kSamples * kSamples);
            // Back to straight alpha for the file; a fully clear pixel keeps black.
            const double scale = sum.A > 0 ? 1.0 / sum.A : 0.0;
            *out++ = ToByte(sum.R * scale);
            *out++ = ToByte(sum.G * scale);
            *out++ = ToByte(sum.B * scale);
            *out++ = ToByte(alpha);
        }
    return image;
}

}
