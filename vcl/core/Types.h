#pragma once

#include <algorithm>
#include <cstdint>

namespace vcl {

// Positions of controls and windows lie within ±MaxCoordinate and their sizes
// within 0..MaxCoordinate, the 16-bit geometry of X11's windows, so that sums
// and differences of them, even nested a few levels, fit an int.
constexpr int MaxCoordinate = 32767;

// Integer division rounding towards minus infinity, and towards plus infinity.
constexpr long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
constexpr long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A point between pixels, for outlines of shapes that a canvas fills at its surface's resolution.
struct TPointF {
    double X = 0;
    double Y = 0;
};

// Right and bottom edges lie outside the rectangle, as everywhere in the library.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TRect Intersect(const TRect& o) const
    {
        TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
        if (r.IsEmpty())
            return {};
        return r;
    }
    TRect Union(const TRect& o) const
    {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Rounds to the nearest integer, an exact half going to the even neighbour.
int RoundHalfEven(double value);

}
