/*
 * Holds a font's settings and calls OnChange after each change that actually alters a value, so
 * setting a value to what it already is fires nothing. Size and Height are two views of one stored
 * height, converted at ScreenPixelsPerInch with MulDiv rounding.
 */
#include "vcl/graphics/Font.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// Scales like the platform's MulDiv: exact halves round away from zero.
int MulDiv(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}

void TFont::SetName(const std::string& name)
{
    if (FName == name)
        return;
    FName = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    // Clamped before the comparison, so a value that clamps to the current height changes nothing.
    height = std::clamp(height, -MaxHeight, MaxHeight);
    if (FHeight == height)
        return;
    FHeight = height;
    Changed();
}

// The default height -11 gives -lround(-11 × 72 / 96) = -lround(-8.25) = 8 points.
int TFont::Size() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch); }

// 8 points gives -lround(8 × 96 / 72) = -lround(10.67) = -11, so the default round-trips;
// SetHeight clamps again.
void TFont::SetSize(int points) { SetHeight(-MulDiv(std::clamp(points, -MaxSize, MaxSize), ScreenPixelsPerInch, 72)); }

void TFont::SetColor(TColor color)
{
    if (FColor == color)
        return;
    FColor = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (FStyle == style)
        return;
    FStyle = style;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    // Copies and notifies only when some field differs by SameAs, so assigning an equal font fires
    // nothing.
    if (&source == this || SameAs(source))
        return;
    FName = source.FName;
    FHeight = source.FHeight;
    FColor = source.FColor;
    FStyle = source.FStyle;
    FCharset = source.FCharset;
    Changed();
}

bool TFont::SameAs(const TFont& other) const
{
    // The name is compared with SameText while every other field must match exactly.
    return SameText(FName, other.FName) && FHeight == other.FHeight && FColor == other.FColor && FStyle == other.FStyle
        && FCharset == other.FCharset;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange(this);
}

}
