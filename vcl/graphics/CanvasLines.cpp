#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vcl {

namespace {

// The classic cosmetic pen patterns: a dash is 18 pixels on and 6 off, a dot 3 on and 3 off.
bool DashOn(TPenStyle style, int step)
{
    switch (style) {
    case psDash:
        return step % 24 < 18;
    case psDot:
        return step % 6 < 3;
    default:
        return true;
    }
}

}

void TCanvas::PaintLine(TPoint from, TPoint to, int& dashStep)
{
    if (Pen.Style == psClear)
        return;
    int width = std::max(Pen.Width, 1);
    // Like the classic wide pens, a wide dashed pen draws solid.
    TPenStyle style = width > 1 ? psSolid : Pen.Style;
    std::uint32_t penPixel = ColorToPixel(Pen.Color);
    // The gaps of a dashed line show the background, which is the brush colour unless the brush is clear.
    bool paintGaps = Brush.Style != bsClear;
    std::uint32_t gapPixel = ColorToPixel(Brush.Color);
    int half = (width - 1) / 2;

    int dx = std::abs(to.X - from.X);
    int dy = std::abs(to.Y - from.Y);
    int sx = from.X < to.X ? 1 : -1;
    int sy = from.Y < to.Y ? 1 : -1;
    int err = dx - dy;
    int x = from.X;
    int y = from.Y;
    while (x != to.X || y != to.Y) {
        bool on = DashOn(style, dashStep++);
        if (on || paintGaps)
            FillPixels(PenSquare({x, y}, half, width), on ? penPixel : gapPixel);
        int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

TRect TCanvas::PenSquare(TPoint p, int half, int width) const
{
    const TRect logical{p.X - half, p.Y - half, p.X - half + width, p.Y - half + width};
    if (FScale.IsWhole())
        return ToSurface(logical);
    // round(S) surface pixels a logical one, centred where the logical square lies; at the
    // clip's edge moved inside rather than cut, so a frame keeps its thickness there.
    const int side = width * FScale.LineWidth();
    const TRect clip = PaintRect();
    const TRect pixel = ToSurface(TRect{p.X, p.Y, p.X + 1, p.Y + 1});
    auto place = [&](int from, int pixelFrom, int pixelTo, int clipFrom, int clipTo) {
        const double centre = FScale.Factor() * (from + width / 2.0);
        int start = static_cast<int>(std::floor(centre - side / 2.0 + 0.5));
        if (pixelFrom < clipTo && pixelTo > clipFrom && clipTo - clipFrom >= side)
            start = std::clamp(start, clipFrom, clipTo - side);
        return start;
    };
    const int left = place(logical.Left + FOrigin.X, pixel.Left, pixel.Right, clip.Left, clip.Right);
    const int top = place(logical.Top + FOrigin.Y, pixel.Top, pixel.Bottom, clip.Top, clip.Bottom);
    return {left, top, left + side, top + side};
}

void TCanvas::DrawFocusRect(const TRect& r)
{
    if (r.IsEmpty())
        return;
    // The high-contrast look shows the focus as two solid rings of the highlight colour.
    if (SystemContrast() == ctHigh) {
        FrameRing(r, 0, clHighlight, clHighlight);
        FrameRing(r, 1, clHighlight, clHighlight);
        return;
    }
    const int t = FScale.LineWidth();
    const TRect d = ToSurface(r);
    const std::uint32_t pixel = ColorToPixel(clBlack);
    // Dots are counted along each edge from the top-left corner; the right edge goes on from the
    // top edge's last dot, the bottom edge from the left edge's dot at its row, so that where the
    // scale leaves a part of a dot at a corner the parts join instead of leaving a gap.
    const int bottom = (d.Height() - t) / t;
    const int right = (d.Width() - 1) / t;
    for (int k = 0; d.Left + k * t < d.Right; ++k) {
        const int x = d.Left + k * t;
        const int to = std::min(x + t, d.Right);
        if (k % 2 == 0)
            FillPixels({x, d.Top, to, d.Top + t}, pixel);
        if ((k + bottom) % 2 == 0)
            FillPixels({x, d.Bottom - t, to, d.Bottom}, pixel);
    }
    for (int k = 1; d.Top + k * t < d.Bottom - t; ++k) {
        const int y = d.Top + k * t;
        const int to = std::min(y + t, d.Bottom - t);
        if (k % 2 == 0)
            FillPixels({d.Left, y, d.Left + t, to}, pixel);
        if ((k + right) % 2 == 0)
            FillPixels({d.Right - t, y, d.Right, to}, pixel);
    }
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y)
{
    int dashStep = 0;
    PaintLine(FPenPos, {x, y}, dashStep);
    FPenPos = {x, y};
}

}
