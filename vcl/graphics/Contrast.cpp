#include "vcl/graphics/Contrast.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColor color)
{
    const TColor c = ColorToRGB(color);
    return 0.2126 * Linear(GetRValue(c)) + 0.7152 * Linear(GetGValue(c)) + 0.0722 * Linear(GetBValue(c));
}

// The colour moved toward black (end 0) or white (end 255) by the share amount, 0 .. 1.
TColor Toward(TColor c, int end, double amount)
{
    auto mix = [&](int channel) { return static_cast<int>(std::lround(channel + (end - channel) * amount)); };
    return RGB(mix(GetRValue(c)), mix(GetGValue(c)), mix(GetBValue(c)));
}

}

double ContrastRatio(TColor a, TColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ReadableOn(TColor text, TColor back)
{
    const TColor rgb = ColorToRGB(text);
    if (ContrastRatio(rgb, back) >= kTextContrast)
        return rgb;
    // Black gives the most against a background lighter than the middle grey, white against a darker one.
    const int end = ContrastRatio(clBlack, back) >= ContrastRatio(clWhite, back) ? 0 : 255;
    // The least move that reaches the ratio, found to 1/256 by halving; the end itself always reaches it.
    double low = 0, high = 1;
    for (int step = 0; step < 8; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Toward(rgb, end, middle), back) >= kTextContrast ? high : low) = middle;
    }
    return Toward(rgb, end, high);
}

}
