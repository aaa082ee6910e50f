#include "board/ShadeRing.h"

#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Each channel is a weighted sum formed in double precision, where the two
// products of a float weight and a byte are exact, then rounded half to even.
// Adding and taking away 1.5 × 2^52 rounds to the nearest integer, halves to
// even, in the default rounding mode, without a library call per channel.
// The weights add up to 1 within a float's precision, so the sum stays in 0 .. 255.
std::uint32_t Blend(double k, std::uint32_t base, double colorPart)
{
    constexpr double kRounder = 6755399441055744.0;
    double sum = k * static_cast<double>(base) + colorPart;
    return static_cast<std::uint32_t>((sum + kRounder) - kRounder);
}

}

void ShadeRing(vcl::TBitmap& bitmap, int xMax, int yMax, float strength, vcl::TColor color, bool whiteCore)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    const double red = vcl::GetRValue(color);
    const double green = vcl::GetGValue(color);
    const double blue = vcl::GetBValue(color);
    // Every quantity is a float rounded at each step, so that the ring is the
    // same pixel for pixel wherever it is computed.
    const float sx = 2.0f / static_cast<float>(xMax);
    const float sy = 2.0f / static_cast<float>(yMax);
    const int rows = std::min(yMax, bitmap.Height() - 1);
    const int columns = std::min(xMax, bitmap.Width() - 1);
    // U and its square depend on the column only.
    std::vector<float> uu(static_cast<size_t>(columns) + 1);
    for (int x = 0; x <= columns; ++x) {
        const float u = static_cast<float>(x) * sx - 1.0f;
        uu[static_cast<size_t>(x)] = u * u;
    }
    for (int y = 0; y <= rows; ++y) {
        std::uint32_t* line = bitmap.ScanLine(y);
        const float v = static_cast<float>(y) * sy - 1.0f;
        const float vv = v * v;
        for (int x = 0; x <= columns; ++x) {
            const float d = uu[static_cast<size_t>(x)] + vv;
            if (d >= 1.0f)
                continue;
            std::uint32_t base = line[x];
            const bool inner = static_cast<double>(d) < 0.5929;
            float w;
            if (inner) {
                w = 0.16f;
            } else {
                const float r = std::sqrt(d);
                w = 1.0f - std::fabs(r - 0.875f) * 8.0f;
            }
            if (whiteCore && !inner) {
                w = w * 2.0f;
                if (w > 1.0f) {
                    base = 0x00FFFFFF;
                    w = 2.0f - w;
                }
            }
            const float a = w * strength;
            const double k = static_cast<double>(1.0f - a);
            const double ad = static_cast<double>(a);
            const std::uint32_t b = Blend(k, base & 0xFF, ad * blue);
            const std::uint32_t g = Blend(k, (base >> 8) & 0xFF, ad * green);
            const std::uint32_t r = Blend(k, (base >> 16) & 0xFF, ad * red);
            line[x] = (base & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}
