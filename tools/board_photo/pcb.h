// The bare board: laminate, copper under the solder mask, vias, mounting
// holes, the gold edge fingers, and the silkscreen ink on top.
#pragma once

#include <vector>

#include "materials.h"
#include "parts.h"
#include "raster.h"

namespace bp {

class Pcb {
public:
    Pcb(int width, int height, int supersample);

    // Copper under the mask. route() runs horizontal/vertical with one 45°
    // leg, the way a router lays tracks; `diagonalFirst` picks which end bends.
    void track(const std::vector<Point>& path, double width);
    void route(Point a, Point b, double width, bool diagonalFirst = false);
    // Polyline through `corners` with each corner cut at 45 degrees.
    void chamfered(const std::vector<Point>& corners, double width, double cut = 3.0);
    void land(Point c, double radius);  // copper ring under a pad
    // Ground fill over `area`, kept clear of every other copper feature.
    void pour(const RoundRect& area);

    void via(Point c);
    void mountingHole(Point c);

    // Board outline: the bottom edge is at `edgeY` except under the tab.
    // Call before fingers(), which stop the mask short of the edge.
    void outline(double edgeY, double tabX0, double tabX1);
    // Polarising slot cut into the tab between x0 and x1.
    void keyNotch(double x0, double x1);
    // Edge connector: `count` fingers starting at x, sitting on the tab.
    void fingers(double x, int count);
    // Top end of the copper under finger `i` (in order of creation).
    Point fingerTop(size_t i) const;

    // Mask, copper relief and bare features; parts go on top afterwards.
    void paint(Canvas& canvas) const;

private:
    bool onBoard(double x, double y) const;
    void paintMask(Canvas& canvas) const;
    void paintFeatures(Canvas& canvas) const;

    int width_, height_, scale_;
    Field copper_, keepout_, pour_;
    std::vector<Point> vias_, holes_;
    std::vector<RoundRect> fingers_;
    double edgeY_ = 1e9, tabX0_ = 0, tabX1_ = 0, maskStop_ = 1e9;
    double notchX0_ = 0, notchX1_ = 0;
};

// Silkscreen ink: off-white, slightly uneven where the screen printed thin.
template <class Shape>
void silk(Canvas& canvas, const Shape& shape) {
    canvas.fill(shape, [](double x, double y, double) {
        return kSilk * (0.96f + 0.08f * grain(x, y, 5));
    }, 0.9f);
}

inline void silkBox(Canvas& canvas, double x0, double y0, double x1, double y1, double width = 0.7) {
    silk(canvas, Outline{RoundRect{(x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 0.3}, width});
}

}  // namespace bp
