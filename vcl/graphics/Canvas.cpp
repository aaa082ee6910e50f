#include "vcl/graphics/Canvas.h"

#include "vcl/graphics/Bitmap.h"

#include <algorithm>

namespace vcl {

TCanvas::TCanvas(TBitmap* surface) { SetSurface(surface); }

void TCanvas::SetSurface(TBitmap* surface)
{
    FSurface = surface;
    FClip = surface ? TRect{0, 0, surface->Width(), surface->Height()} : TRect{};
}

void TCanvas::SetClipRect(const TRect& clip) { FClip = clip; }

TRect TCanvas::PaintRect() const
{
    if (!FSurface)
        return {};
    return FClip.Intersect({0, 0, FSurface->Width(), FSurface->Height()});
}

void TCanvas::FillArea(const TRect& r, std::uint32_t pixel)
{
    TRect area = r.Offset(FOrigin.X, FOrigin.Y).Intersect(PaintRect());
    if (area.IsEmpty())
        return;
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint32_t* line = FSurface->ScanLine(y);
        std::fill(line + area.Left, line + area.Right, pixel);
    }
}

TColor TCanvas::Pixel(int x, int y) const
{
    TPoint p{x + FOrigin.X, y + FOrigin.Y};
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
