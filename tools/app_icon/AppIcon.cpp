/*
 * Rasterises the shared design into straight-alpha bytes by supersampling: each pixel averages
 * kSamples × kSamples point samples from Sample. Sample composites the card layers back to front
 * and then the ring. Colour is summed premultiplied and divided by the summed alpha only at the
 * end.
 */
#include "AppIcon.h"
#include "AppIconDesign.h"

#include <algorithm>
#include <cmath>

namespace appicon {

namespace {

// Every size samples the same design on a grid of kSamples x kSamples points per pixel.
constexpr int kSamples = 8;

// Premultiplied "over": paints colour with the given coverage onto dst.
void Over(TRgba& dst, const TRgba& colour, double coverage)
{
    const double a = colour.A * coverage;
    // dst holds premultiplied colour, so the shadow, black at 0.3, painted over a clear pixel
    // gives {0, 0, 0, 0.3}.
    dst.R = colour.R * a + dst.R * (1 - a);
    dst.G = colour.G * a + dst.G * (1 - a);
    dst.B = colour.B * a + dst.B * (1 - a);
    dst.A = a + dst.A * (1 - a);
}

TRgba Sample(double x, double y)
{
    TRgba c{0, 0, 0, 0};
    for (const TLayer& layer : CardLayers())
        if (std::any_of(layer.Boxes.begin(), layer.Boxes.end(), [&](const TBox& box) { return box.Contains(x, y); }))
            Over(c, layer.Colour, 1);
    const double dx = x - kRing.X, dy = y - kRing.Y;
    // The ring's opacity depends on the distance from its circle: a point 66 units from the centre
    // is 14 from radius 52, which TRing::Alpha turns into 0.25.
    if (double ring = kRing.Alpha(std::abs(std::sqrt(dx * dx + dy * dy) - kRing.Radius)); ring > 0)
        Over(c, kRing.Colour, ring);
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
    // At 16 pixels a sample spans 256 / 128 = 2 units, and the + 0.5 below puts each sample at the
    // centre of its cell.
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
