#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace vcl {

void TCanvas::StretchBits(const TRect& dest, const TBitmap& source, const TRect& sourceRect, const std::uint32_t* transparent)
{
    if (!FSurface)
        return;
    TRect d = ToSurface(dest);
    TRect s = sourceRect;
    // A reversed destination mirrors the picture: keep the destination upright and reverse the source.
    if (d.Right < d.Left) {
        std::swap(d.Left, d.Right);
        std::swap(s.Left, s.Right);
    }
    if (d.Bottom < d.Top) {
        std::swap(d.Top, d.Bottom);
        std::swap(s.Top, s.Bottom);
    }
    long long dw = d.Width();
    long long dh = d.Height();
    long long sw = s.Right - s.Left;
    long long sh = s.Bottom - s.Top;
    TRect visible = d.Intersect(PaintRect());
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || visible.IsEmpty() || source.Empty())
        return;

    // Copying within one surface reads from a snapshot, so overlapping blocks come out whole.
    const TBitmap* from = &source;
    std::unique_ptr<TBitmap> snapshot;
    if (from == FSurface) {
        snapshot = std::make_unique<TBitmap>();
        snapshot->Assign(source);
        from = snapshot.get();
    }

    int sourceWidth = from->Width();
    int sourceHeight = from->Height();
    bool unscaled = dw == sw && dh == sh;
    // Nearest neighbour: the source row and column under the destination pixel's centre.
    std::vector<long long> columns;
    bool wholeRows = !transparent;
    if (!unscaled || transparent) {
        columns.reserve(static_cast<size_t>(visible.Width()));
        for (int x = visible.Left; x < visible.Right; ++x) {
            columns.push_back(s.Left + FloorDiv((2LL * (x - d.Left) + 1) * sw, 2 * dw));
            wholeRows = wholeRows && columns.back() >= 0 && columns.back() < sourceWidth;
        }
    }
    long long previousRow = -1;
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        long long sy = s.Top + FloorDiv((2LL * (y - d.Top) + 1) * sh, 2 * dh);
        if (sy < 0 || sy >= sourceHeight)
            continue;
        const std::uint32_t* in = from->ScanLine(static_cast<int>(sy));
        std::uint32_t* out = FSurface->ScanLine(y);
        if (unscaled && !transparent) {
            long long first = std::max<long long>(visible.Left, d.Left - s.Left);
            long long last = std::min<long long>(visible.Right, d.Left - s.Left + sourceWidth);
            if (first < last)
                std::memcpy(out + first, in + (first - d.Left + s.Left), static_cast<size_t>(last - first) * sizeof(std::uint32_t));
            continue;
        }
        // An enlarged picture repeats its rows: a row that reads the source row the row above
        // read, all of whose pixels it wrote, is a copy of it.
        if (wholeRows && sy == previousRow) {
            std::memcpy(out + visible.Left, FSurface->ScanLine(y - 1) + visible.Left,
                static_cast<size_t>(visible.Width()) * sizeof(std::uint32_t));
            continue;
        }
        previousRow = sy;
        for (int x = visible.Left; x < visible.Right; ++x) {
            long long sx = columns[static_cast<size_t>(x - visible.Left)];
            if (sx < 0 || sx >= sourceWidth)
                continue;
            std::uint32_t pixel = in[sx];
            if (transparent && pixel == *transparent)
                continue;
            out[x] = pixel;
        }
    }
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    if (!source.FSurface)
        return;
    StretchBits(dest, *source.FSurface, source.ToSurface(sourceRect), nullptr);
}

void TCanvas::Draw(int x, int y, TGraphic& graphic)
{
    if (!FSurface || graphic.Empty())
        return;
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& dest, TGraphic& graphic)
{
    if (!FSurface || graphic.Empty())
        return;
    graphic.Draw(*this, dest);
}

bool BitBlt(TCanvas& dest, int x, int y, int w, int h, TCanvas& source, int sx, int sy, unsigned rop)
{
    if (rop != SRCCOPY || !dest.Surface() || !source.Surface())
        return false;
    dest.CopyRect(Bounds(x, y, w, h), source, Bounds(sx, sy, w, h));
    return true;
}

}
