#pragma once

#include "vcl/core/Types.h"

namespace vcl {

// The user-interface scale S, in quarter steps from 1 to 4: how logical pixels
// lie on the pixels of a screen or a back buffer. Edges, not sizes, are mapped:
// the logical edge x lies on device edge round(S·x) (halves up), so mapped
// rectangles tile as their logical ones do; device pixel d belongs to the
// logical pixel whose mapped columns hold it.
class TScale {
public:
    static constexpr int MinQuarters = 4;
    static constexpr int MaxQuarters = 16;

    constexpr TScale() = default;
    // Clamped to 1..4.
    static constexpr TScale Quarters(int quarters)
    {
        TScale scale;
        scale.FQuarters = quarters < MinQuarters ? MinQuarters : quarters > MaxQuarters ? MaxQuarters : quarters;
        return scale;
    }
    static constexpr TScale Whole(int factor) { return Quarters(factor * 4); }

    constexpr int QuarterCount() const { return FQuarters; }
    constexpr double Factor() const { return FQuarters / 4.0; }
    constexpr bool IsOne() const { return FQuarters == 4; }
    constexpr bool IsWhole() const { return FQuarters % 4 == 0; }
    // round(S), the device pixels of a line one logical pixel thick.
    constexpr int LineWidth() const { return (FQuarters + 2) / 4; }

    // The device edge of logical edge x.
    constexpr int Edge(int x) const { return static_cast<int>(FloorDiv(static_cast<long long>(FQuarters) * x + 2, 4)); }
    TPoint Edge(TPoint p) const { return {Edge(p.X), Edge(p.Y)}; }
    TRect Edges(const TRect& r) const { return {Edge(r.Left), Edge(r.Top), Edge(r.Right), Edge(r.Bottom)}; }
    // The logical pixel that holds device pixel d: the last x with Edge(x) <= d.
    constexpr int Pixel(int d) const { return static_cast<int>(FloorDiv(4LL * d + 1, FQuarters)); }
    TPoint Pixel(TPoint p) const { return {Pixel(p.X), Pixel(p.Y)}; }
    // The logical rectangle that covers every device pixel of r, and the one whose pixels lie within r.
    TRect Covering(const TRect& r) const { return {Pixel(r.Left), Pixel(r.Top), Pixel(r.Right - 1) + 1, Pixel(r.Bottom - 1) + 1}; }
    TRect Inside(const TRect& r) const { return {Pixel(r.Left - 1) + 1, Pixel(r.Top - 1) + 1, Pixel(r.Right), Pixel(r.Bottom)}; }

    constexpr bool operator==(const TScale&) const = default;

private:
    int FQuarters = MinQuarters;
};

}
