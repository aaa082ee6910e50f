#include "vcl/graphics/Canvas.h"

#include "vcl/graphics/Bitmap.h"

#include <algorithm>

namespace vcl {

TCanvas::TCanvas(TBitmap* surface, int scale) { SetSurface(surface, scale); }

void TCanvas::SetSurface(TBitmap* surface, int scale)
{
    FSurface = surface;
    FScale = std::max(scale, 1);
    FClip = surface ? TRect{0, 0, surface->Width() / FScale, surface->Height() / FScale} : TRect{};
}

void TCanvas::SetClipRect(const TRect& clip) { FClip = clip; }

TRect TCanvas::ToSurface(const TRect& r) const { return r.Offset(FOrigin.X, FOrigin.Y).Scaled(FScale); }

TRect TCanvas::PaintRect() const
{
    if (!FSurface)
        return {};
    return FClip.Scaled(FScale).Intersect({0, 0, FSurface->Width(), FSurface->Height()});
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

void TCanvas::SetPixel(int x, int y, TColor color) { FillArea({x, y, x + 1, y + 1}, ColorToPixel(color)); }

void TCanvas::FillRect(const TRect& r)
{
    if (Brush.Style == bsClear)
        return;
    FillArea(r, ColorToPixel(Brush.Color));
}

void TCanvas::FrameRect(const TRect& r)
{
    if (Brush.Style == bsClear || r.IsEmpty())
        return;
    std::uint32_t pixel = ColorToPixel(Brush.Color);
    FillArea({r.Left, r.Top, r.Right, r.Top + 1}, pixel);
    FillArea({r.Left, r.Bottom - 1, r.Right, r.Bottom}, pixel);
    FillArea({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, pixel);
    FillArea({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, pixel);
}

}
