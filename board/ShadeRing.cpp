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

// A pixel's weights, A for the ring colour and K for its base: floats, held
// widened for the blend.
struct TShares {
    double a, k;
};

TShares Shares(float w, float strength)
{
    const float a = static_cast<float>(static_cast<double>(w) * strength);
    return {a, static_cast<float>(1.0 - a)};
}

}

void ShadeRing(vcl::TBitmap& bitmap, int xMax, int yMax, float strength, vcl::TColor color, bool whiteCore)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    const double red = vcl::GetRValue(color);
    const double green = vcl::GetGValue(color);
    const double blue = vcl::GetBValue(color);
    // The ring's quantities (SX, SY, U, V, D, R, W, A, K) are floats, so that
    // the ring is the same pixel for pixel wherever it is computed. Each one's
    // whole formula is evaluated in double and rounded to float once, when it
    // is stored: a product or square inside a formula keeps its full precision.
    const float sx = static_cast<float>(2.0 / xMax);
    const float sy = static_cast<float>(2.0 / yMax);
    // Inside 0.77 of the radius the weight is 0.16 for every pixel, never
    // doubled for the white core.
    const TShares inner = Shares(0.16f, strength);
    const int rows = std::min(yMax, bitmap.Height() - 1);
    const int columns = std::min(xMax, bitmap.Width() - 1);
    // U and its square depend on the column only; the square of a float is
    // exact in double.
    std::vector<double> uu(static_cast<size_t>(columns) + 1);
    for (int x = 0; x <= columns; ++x) {
        const float u = static_cast<float>(x * static_cast<double>(sx) - 1.0);
        uu[static_cast<size_t>(x)] = static_cast<double>(u) * u;
    }
    for (int y = 0; y <= rows; ++y) {
        std::uint32_t* line = bitmap.ScanLine(y);
        const float v = static_cast<float>(y * static_cast<double>(sy) - 1.0);
        const double vv = static_cast<double>(v) * v;
        for (int x = 0; x <= columns; ++x) {
            const float d = static_cast<float>(uu[static_cast<size_t>(x)] + vv);
            if (d >= 1.0f)
                continue;
            std::uint32_t base = line[x];
            TShares shares;
            if (static_cast<double>(d) < 0.5929) {
                shares = inner;
            } else {
                const float r = static_cast<float>(std::sqrt(static_cast<double>(d)));
                float w = static_cast<float>(1.0 - std::fabs(r - 0.875) * 8.0);
                if (whiteCore) {
                    w = static_cast<float>(w * 2.0);
                    if (w > 1.0f) {
                        base = 0x00FFFFFF;
                        w = static_cast<float>(2.0 - w);
                    }
                }
                shares = Shares(w, strength);
            }
            const std::uint32_t b = Blend(shares.k, base & 0xFF, shares.a * blue);
            const std::uint32_t g = Blend(shares.k, (base >> 8) & 0xFF, shares.a * green);
            const std::uint32_t r = Blend(shares.k, (base >> 16) & 0xFF, shares.a * red);
            line[x] = (base & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}
