/*
 * Basic primitives that write surface pixels directly. Each maps canvas coordinates plus the
 * origin onto surface pixels through the scale, cuts the result to the clip rectangle within the
 * surface, and fills row by row; SetPixel, FillRect, FrameRect and FrameRing all end in
 * FillPixels.
 */
#include "vcl/graphics/Canvas.h"

#include "vcl/graphics/Bitmap.h"

#include <algorithm>

namespace vcl {

TCanvas::TCanvas(TBitmap* surface, TScale scale) { SetSurface(surface, scale); }

void TCanvas::SetSurface(TBitmap* surface, TScale scale)
{
    FSurface = surface;
    FScale = scale;
    FClip = surface ? TRect{0, 0, FScale.Pixel(surface->Width()), FScale.Pixel(surface->Height())} : TRect{};
}

void TCanvas::SetClipRect(const TRect& clip) { FClip = clip; }

TRect TCanvas::ToSurface(const TRect& r) const { return FScale.Edges(r.Offset(FOrigin.X, FOrigin.Y)); }

TRect TCanvas::PaintRect() const
{
    if (!FSurface)
        return {};
    // Cutting to the bitmap keeps every row and column index FillPixels and Pixel use within
    // ScanLine's range.
    return FScale.Edges(FClip).Intersect({0, 0, FSurface->Width(), FSurface->Height()});
}

void TCanvas::FillArea(const TRect& r, std::uint32_t pixel) { FillPixels(ToSurface(r), pixel); }

void TCanvas::FillPixels(const TRect& area, std::uint32_t pixel)
{
    TRect visible = area.Intersect(PaintRect());
    if (visible.IsEmpty())
        return;
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        std::uint32_t* line = FSurface->ScanLine(y);
        std::fill(line + visible.Left, line + visible.Right, pixel);
    }
}

// A logical pixel reads as the top-left of its surface pixels.
TColor TCanvas::Pixel(int x, int y) const
{
    TPoint p = ToSurface(TPoint{x, y});
    if (!PaintRect().Contains(p))
        return clNone;
    return PixelToColor(FSurface->ScanLine(p.Y)[p.X]);
}

// One logical pixel, which covers several surface pixels at a scale above 1.
void TCanvas::SetPixel(int x, int y, TColor color) { FillArea({x, y, x + 1, y + 1}, ColorToPixel(color)); }

void TCanvas::FillRect(const TRect& r)
{
    if (Brush.Style == bsClear)
        return;
    FillArea(r, ColorToPixel(Brush.Color));
}

void TCanvas::FrameRect(const TRect& r)
{
    // A clear brush draws no frame at all.
    if (Brush.Style == bsClear)
        return;
    FrameRing(r, 0, Brush.Color, Brush.Color);
}

void TCanvas::FrameRing(const TRect& r, int ring, TColor topLeft, TColor bottomRight)
{
    if (r.IsEmpty())
        return;
    const int t = FScale.LineWidth();
    TRect d = ToSurface(r);
    // Ring n is inset by n line widths: at t = 2, ring 1 of {0,0,10,10} is {2,2,8,8}.
    d = {d.Left + ring * t, d.Top + ring * t, d.Right - ring * t, d.Bottom - ring * t};
    if (d.IsEmpty())
        return;
    const std::uint32_t light = ColorToPixel(topLeft);
    const std::uint32_t dark = ColorToPixel(bottomRight);
    FillPixels({d.Left, d.Top, d.Right, d.Top + t}, light);
    FillPixels({d.Left, d.Top, d.Left + t, d.Bottom}, light);
    // The dark edges are drawn after the light ones, so they overwrite the top-right and
    // bottom-left corners where both meet.
    FillPixels({d.Left, d.Bottom - t, d.Right, d.Bottom}, dark);
    FillPixels({d.Right - t, d.Top, d.Right, d.Bottom}, dark);
}

}
