#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace vcl {

namespace {

// Where a surface pixel of an enlarged picture takes its colour from, along one axis: the share
// (of 256) of source pixel First, the rest from First + 1. A pixel that would read past the
// source's edge (First -1) is left to what lies beneath, which shows what lies beyond.
struct TTap {
    int First = 0;
    int Share = 256;
};

// The taps of surface pixels from .. to-1 along an axis where the logical edge `edge` (in
// quarter surface pixels, q a logical pixel) begins `count` logical pixels that show the
// source pixels sourceFrom .. sourceFrom + sourceCount - 1 of a picture `size` pixels long.
// Each surface pixel averages the source pixels under it, on the exact grid of the scale.
std::vector<TTap> Taps(int from, int to, long long edge, long long q, long long count, long long sourceFrom,
    long long sourceCount, int size)
{
    std::vector<TTap> taps;
    taps.reserve(static_cast<size_t>(std::max(to - from, 0)));
    const long long den = q * count;
    for (int u = from; u < to; ++u) {
        // The surface pixel covers the source interval [a, b) / den.
        const long long a = sourceFrom * den + (4LL * u - edge) * sourceCount;
        const long long b = a + 4 * sourceCount;
        const long long first = FloorDiv(a, den);
        const long long boundary = (first + 1) * den;
        int share = 256;
        if (b > boundary)
            share = static_cast<int>((256 * (boundary - a) + (b - a) / 2) / (b - a));
        const bool inside = first >= 0 && first + (share < 256 ? 1 : 0) < size;
        taps.push_back(inside ? TTap{static_cast<int>(first), share} : TTap{-1, 0});
    }
    return taps;
}

std::uint32_t Mix(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11, int wx, int wy)
{
    const std::uint32_t w00 = static_cast<std::uint32_t>(wx * wy), w01 = static_cast<std::uint32_t>((256 - wx) * wy);
    const std::uint32_t w10 = static_cast<std::uint32_t>(wx * (256 - wy)), w11 = static_cast<std::uint32_t>((256 - wx) * (256 - wy));
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        auto c = [shift](std::uint32_t p) { return (p >> shift) & 0xFF; };
        const std::uint32_t sum = c(p00) * w00 + c(p01) * w01 + c(p10) * w10 + c(p11) * w11;
        result |= ((sum + 32768) >> 16) << shift;
    }
    return result;
}

}

void TCanvas::AreaAverage(const TRect& dest, const TRect& visible, const TBitmap& from, const TRect& s)
{
    const long long q = FScale.QuarterCount();
    const std::vector<TTap> columns = Taps(visible.Left, visible.Right, q * (dest.Left + FOrigin.X), q, dest.Width(),
        s.Left, s.Width(), from.Width());
    const std::vector<TTap> rows = Taps(visible.Top, visible.Bottom, q * (dest.Top + FOrigin.Y), q, dest.Height(),
        s.Top, s.Height(), from.Height());
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const TTap row = rows[static_cast<size_t>(y - visible.Top)];
        if (row.First < 0)
            continue;
        const std::uint32_t* upper = from.ScanLine(row.First);
        const std::uint32_t* lower = row.Share == 256 ? upper : from.ScanLine(row.First + 1);
        std::uint32_t* out = FSurface->ScanLine(y);
        for (int x = visible.Left; x < visible.Right; ++x) {
            const TTap column = columns[static_cast<size_t>(x - visible.Left)];
            if (column.First < 0)
                continue;
            const int next = column.Share == 256 ? column.First : column.First + 1;
            if (column.Share == 256 && row.Share == 256)
                out[x] = upper[column.First];
            else
                out[x] = Mix(upper[column.First], upper[next], lower[column.First], lower[next], column.Share, row.Share);
        }
    }
}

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
    // Where the scale is not whole, a picture enlarged from its own pixels is area-averaged.
    const bool upright = dest.Right > dest.Left && dest.Bottom > dest.Top && sw > 0 && sh > 0;
    if (!FScale.IsWhole() && !transparent && upright && dw > sw && dh > sh) {
        AreaAverage(dest, visible, *from, s);
        return;
    }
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
    const bool sameSize = dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height();
    if (FSurface && FScale.IsOne() && !source.FScale.IsWhole() && sameSize && !dest.IsEmpty()) {
        // Read back at scale 1, each logical pixel takes the surface pixel under its centre on the
        // exact grid, the one that shows it alone wherever the scale leaves one (from 1.5 up).
        const TRect visible = ToSurface(dest).Intersect(PaintRect());
        const TScale scale = source.FScale;
        const TPoint from{sourceRect.Left + source.FOrigin.X - dest.Left - FOrigin.X, sourceRect.Top + source.FOrigin.Y - dest.Top - FOrigin.Y};
        auto centre = [&scale](int x) { return static_cast<int>(FloorDiv(static_cast<long long>(scale.QuarterCount()) * (2 * x + 1), 8)); };
        const TBitmap& in = *source.FSurface;
        for (int y = visible.Top; y < visible.Bottom; ++y) {
            const int sy = centre(y + from.Y);
            if (sy < 0 || sy >= in.Height())
                continue;
            for (int x = visible.Left; x < visible.Right; ++x) {
                const int sx = centre(x + from.X);
                if (sx >= 0 && sx < in.Width())
                    FSurface->ScanLine(y)[x] = in.ScanLine(sy)[sx];
            }
        }
        return;
    }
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

void TCanvas::DrawPixels(const TRect& dest, const TBitmap& pixels)
{
    const TRect d = ToSurface(dest);
    const TRect visible = TRect{d.Left, d.Top, d.Left + pixels.Width(), d.Top + pixels.Height()}.Intersect(d).Intersect(PaintRect());
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const std::uint32_t* in = pixels.ScanLine(y - d.Top) + (visible.Left - d.Left);
        std::copy(in, in + visible.Width(), FSurface->ScanLine(y) + visible.Left);
    }
}

bool BitBlt(TCanvas& dest, int x, int y, int w, int h, TCanvas& source, int sx, int sy, unsigned rop)
{
    if (rop != SRCCOPY || !dest.Surface() || !source.Surface())
        return false;
    dest.CopyRect(Bounds(x, y, w, h), source, Bounds(sx, sy, w, h));
    return true;
}

}
