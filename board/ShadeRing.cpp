#include "board/ShadeRing.h"

#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Each channel is a weighted sum formed in double precision, where the two
// products of a float weight and a byte are exact, then rounded half to even.
// Adding and taking away 1.5 × 2^52 rounds to the nearest integer, halves to
// even, in the default rounding mode, without a library call per channel.
std::uint32_t Blend(float k, std::uint32_t base, float a, int color)
{
    constexpr double kRounder = 6755399441055744.0;
    double sum = static_cast<double>(k) * static_cast<double>(base) + static_cast<double>(a) * static_cast<double>(color);
    double rounded = (sum + kRounder) - kRounder;
    return static_cast<std::uint32_t>(std::clamp(rounded, 0.0, 255.0));
}

}

void ShadeRing(vcl::TBitmap& bitmap, int xMax, int yMax, float strength, vcl::TColor color, bool whiteCore)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    const int red = vcl::GetRValue(color);
    const int green = vcl::GetGValue(color);
    const int blue = vcl::GetBValue(color);
    // Every quantity is a float rounded at each step, so that the ring is the
    // same pixel for pixel wherever it is computed.
    const float sx = 2.0f / static_cast<float>(xMax);
    const float sy = 2.0f / static_cast<float>(yMax);
    const int rows = std::min(yMax, bitmap.Height() - 1);
    const int columns = std::min(xMax, bitmap.Width() - 1);
    for (int y = 0; y <= rows; ++y) {
        std::uint32_t* line = bitmap.ScanLine(y);
        const float v = static_cast<float>(y) * sy - 1.0f;
        const float vv = v * v;
        for (int x = 0; x <= columns; ++x) {
            const float u = static_cast<float>(x) * sx - 1.0f;
            const float d = u * u + vv;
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
            const float k = 1.0f - a;
            const std::uint32_t b = Blend(k, base & 0xFF, a, blue);
            const std::uint32_t g = Blend(k, (base >> 8) & 0xFF, a, green);
            const std::uint32_t r = Blend(k, (base >> 16) & 0xFF, a, red);
            line[x] = (base & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}
