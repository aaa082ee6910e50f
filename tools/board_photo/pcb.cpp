/*
 * Builds a bare circuit board in three sub-pixel coverage fields (copper, keepout, pour) plus
 * lists of vias, holes and gold fingers, then paints them onto a canvas. Every copper shape is
 * stamped twice: once at its own size into copper_ and once grown by kClearance into keepout_, and
 * at paint time the pour shows only where keepout is clear. route() and chamfered() only build
 * point lists for track(). outline() must run before fingers() and painting, because both read
 * maskStop_ and the edge values it sets. paint() lays the mask and relief first, then the fingers,
 * vias and holes on top.
 */
#include "pcb.h"

#include <algorithm>
#include <cmath>

namespace bp {

namespace {

// paintMask mixes from this colour towards kMaskOnCopper by the copper coverage at each sub-pixel.
const Rgb kMaskOnLaminate = rgb8(20, 84, 44);
const Rgb kMaskOnCopper = rgb8(66, 136, 56);
const Rgb kBareLaminate = rgb8(150, 150, 92);
// Used off the board and also seen through the mounting holes.
const Rgb kDesk = rgb8(46, 44, 42);

}  // namespace

// The fields share the canvas grid, so paint() needs a Canvas built with the same width, height
// and supersample.
Pcb::Pcb(int width, int height, int supersample)
    : width_(width), height_(height), scale_(supersample), copper_(width, height, supersample),
      keepout_(width, height, supersample), pour_(width, height, supersample) {}

namespace {
// Extra radius, in output pixels, by which keepout exceeds copper; pour is cut back within this
// band.
constexpr double kClearance = 1.4;
}

// Each consecutive pair of points becomes a round-ended capsule, so the joints come out round. A
// path with fewer than two points stamps nothing.
void Pcb::track(const std::vector<Point>& path, double width) {
    for (size_t i = 1; i < path.size(); ++i) {
        const Point a = path[i - 1], b = path[i];
        copper_.stamp(Capsule{a.x, a.y, b.x, b.y, width / 2}, 1.f);
        keepout_.stamp(Capsule{a.x, a.y, b.x, b.y, width / 2 + kClearance}, 1.f);
    }
}

// Example with a=(0,0) and b=(10,4): |dx| > |dy|, so without diagonalFirst the bend is (10-4, 0) =
// (6,0), giving a straight run and then a 45° leg. With diagonalFirst the bend is (0+4, 4) =
// (4,4), so the diagonal leg comes first.
void Pcb::route(Point a, Point b, double width, bool diagonalFirst) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // A zero delta counts as positive.
    const double sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    Point bend;
    if (std::abs(dx) > std::abs(dy))
        bend = diagonalFirst ? Point{a.x + sx * std::abs(dy), b.y} : Point{b.x - sx * std::abs(dy), a.y};
    else
        bend = diagonalFirst ? Point{b.x, a.y + sy * std::abs(dx)} : Point{a.x, b.y - sy * std::abs(dx)};
    track({a, bend, b}, width);
}

// Each interior corner is replaced by two points: one k0 back along the incoming leg and one k1
// along the outgoing leg. Each cut is capped at half its leg, so neighbouring cuts cannot cross.
// Example: corners (0,0),(10,0),(10,10) with cut 3 give (7,0) and (10,3).
void Pcb::chamfered(const std::vector<Point>& corners, double width, double cut) {
    // With fewer than three points there is no interior corner to cut.
    if (corners.size() < 3) {
        track(corners, width);
        return;
    }
    std::vector<Point> path{corners.front()};
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const Point p = corners[i - 1], c = corners[i], n = corners[i + 1];
        double l0 = std::hypot(c.x - p.x, c.y - p.y), l1 = std::hypot(n.x - c.x, n.y - c.y);
        double k0 = std::min(cut, l0 / 2), k1 = std::min(cut, l1 / 2);
        path.push_back({c.x - (c.x - p.x) / l0 * k0, c.y - (c.y - p.y) / l0 * k0});
        path.push_back({c.x + (n.x - c.x) / l1 * k1, c.y + (n.y - c.y) / l1 * k1});
    }
    path.push_back(corners.back());
    track(path, width);
}

// A copper disc, plus a keepout disc grown by the clearance.
void Pcb::land(Point c, double radius) {
    copper_.stamp(Circle{c.x, c.y, radius}, 1.f);
    keepout_.stamp(Circle{c.x, c.y, radius + kClearance}, 1.f);
}

// Only records coverage; keepout is subtracted at paint time, so pour() and the tracks can be
// called in any order.
void Pcb::pour(const RoundRect& area) { pour_.stamp(area, 1.f); }

// paintFeatures draws the tin ring (1.25) and the dark drill (0.55) inside this 1.7 land.
void Pcb::via(Point c) {
    land(c, 1.7);
    vias_.push_back(c);
}

// Adds keepout only and no copper, so the pour clears a radius of 9 around the hole.
void Pcb::mountingHole(Point c) {
    holes_.push_back(c);
    keepout_.stamp(Circle{c.x, c.y, 9.0}, 1.f);
}

void Pcb::fingers(double x, int count) {
    for (int i = 0; i < count; ++i) {
        double fx = x + i * kPitch;
        // The finger's top is at maskStop_ + 1.2 and its bottom at height_ + 0.8, so it runs off
        // the bottom of the image. It is 3.6 px wide.
        fingers_.push_back(RoundRect{fx, (maskStop_ + height_ + 2) / 2, 1.8, (height_ + 2 - maskStop_) / 2 - 1.2, 0.6});
        // A short stub runs from inside the finger up under the mask; fingerTop() returns its
        // upper end.
        track({{fx, maskStop_ + 2}, {fx, maskStop_ - 6}}, 1.2);
    }
}

// at() throws for an index past the fingers created so far.
Point Pcb::fingerTop(size_t i) const { return {fingers_.at(i).cx, maskStop_ - 6}; }

void Pcb::outline(double edgeY, double tabX0, double tabX1) {
    edgeY_ = edgeY;
    tabX0_ = tabX0;
    tabX1_ = tabX1;
    // The mask stops 12 px above the edge, leaving bare laminate on the tab.
    maskStop_ = edgeY - 12;
}

void Pcb::keyNotch(double x0, double x1) {
    notchX0_ = x0;
    notchX1_ = x1;
}

// The notch takes priority. Above edgeY_ every point is on the board; below it, only points inside
// the tab are. Before outline() the edge sits at 1e9, so every point counts as board.
bool Pcb::onBoard(double x, double y) const {
    if (x > notchX0_ && x < notchX1_ && y > maskStop_ + 4) return false;
    if (y < edgeY_) return true;
    return x > tabX0_ && x < tabX1_;
}

void Pcb::paint(Canvas& canvas) const {
    paintMask(canvas);
    paintFeatures(canvas);
}

void Pcb::paintMask(Canvas& canvas) const {
    // Relief of the copper under the mask: a softened copy lit from the side.
    Field copper = copper_;
    // Pour is added only where keepout is clear. The sharp result picks the base colour, and the
    // blurred copy below drives the lighting.
    copper.combine(pour_, keepout_);
    Field relief = copper;
    relief.blur(0.7);
    const int s = scale_;
    // The loop walks every sub-pixel of the canvas, so the canvas must be at least this large.
    const int sw = width_ * s, sh = height_ * s;
    for (int sy = 0; sy < sh; ++sy)
        for (int sx = 0; sx < sw; ++sx) {
            const double x = (sx + 0.5) / s, y = (sy + 0.5) / s;
            Rgb& px = canvas.sub(sx, sy);
            if (!onBoard(x, y)) {
                float cloth = 0.9f + 0.2f * fbm(x, y, 3.0, 3, 61) + 0.06f * grain(x, y, 62);
                px = kDesk * cloth;
                continue;
            }
            const float c = copper.at(sx, sy);
            // Points below the mask stop and inside the tab are bare laminate. The fingers are
            // painted over them later.
            const bool masked = y < maskStop_ || x < tabX0_ || x > tabX1_;
            Rgb base = masked ? mix(kMaskOnLaminate, kMaskOnCopper, c) : kBareLaminate;
            // Glass weave shows faintly through the laminate.
            float weave = static_cast<float>(std::sin(x * 2.9) * std::sin(y * 2.9)) * 0.025f * (1 - c);
            // The weave, the two noise octaves and the grain combine into one brightness factor.
            float mottle = (fbm(x, y, 90.0, 4, 11) - 0.5f) * 0.12f + (fbm(x, y, 4.0, 2, 12) - 0.5f) * 0.05f;
            base = base * (1.f + weave + mottle + 0.025f * grain(x, y, 13));
            if (masked) {
                int xl = std::max(sx - 1, 0), xr = std::min(sx + 1, sw - 1);
                int yu = std::max(sy - 1, 0), yd = std::min(sy + 1, sh - 1);
                // A central difference spans 2/s output pixels, so multiplying by s/2 gives the
                // slope per output pixel.
                double gx = (relief.at(xr, sy) - relief.at(xl, sy)) * s / 2.0;
                double gy = (relief.at(sx, yd) - relief.at(sx, yu)) * s / 2.0;
                // The gradient points uphill. Example: copper to the right gives gradient (1,0)
                // and facing 0.62, so the rise facing the upper-left lamp brightens by 0.217 after
                // scaling. The clamp to ±0.3 caps the effect on steep edges.
                double facing = -(gx * kLightX + gy * kLightY);
                base = lit(base, static_cast<float>(std::clamp(facing * 0.35, -0.3, 0.3)));
            }
            px = base;
        }
    // The desk is darker close to the board, which shades it from the lamp.
    const double notchTop = maskStop_ + 4;
    // After outline(), every off-board point lies below notchTop, so this box covers the whole
    // desk next to the board.
    canvas.forEach(Box{0, notchTop, static_cast<double>(width_), static_cast<double>(height_)},
                   [&](double x, double y, Rgb& px) {
                       if (onBoard(x, y)) return;
                       double dist;
                       // Inside the notch, dist is the distance to the nearest wall or to the
                       // notch top. Elsewhere it is the distance to the board edge or to a tab
                       // side.
                       if (x > notchX0_ && x < notchX1_)
                           dist = std::min({x - notchX0_, notchX1_ - x, y - notchTop});
                       else
                           dist = std::min(y - edgeY_, std::min(std::abs(x - tabX0_), std::abs(x - tabX1_)));
                       // The desk is scaled by 0.55 at the edge, about 0.83 at a distance of 2.5,
                       // and approaches 1 farther out.
                       px = px * static_cast<float>(0.55 + 0.45 * (1 - std::exp(-dist / 2.5)));
                   });
}

// Drawn after the mask, in the order fingers, vias, holes, so each one covers what was painted
// before it.
void Pcb::paintFeatures(Canvas& canvas) const {
    for (const RoundRect& f : fingers_) {
        canvas.fill(f, [&](double x, double y, double d) {
            // Hard gold: bright, with a smooth lengthwise sheen and a chamfered tip.
            float sheen = static_cast<float>(0.9 + 0.15 * std::sin((y - f.cy) / f.hh * 1.4 + 0.6));
            Normal n = rimNormal(f, x, y, d, 0.6, 0.8);
            // The bottom 2.5 px get a fixed tilted normal, which makes the tip look chamfered.
            if (y > height_ - 2.5) n = {n.x, 0.6, 0.8};
            return shade(kGold * sheen * (0.96f + 0.06f * grain(x, y, 17)), n, 0.6f, 20.f);
        });
    }
    for (const Point& v : vias_) {
        canvas.fill(Circle{v.x, v.y, 1.25}, [&](double x, double y, double) {
            return shade(kTin * 0.9f, domeNormal(x - v.x, y - v.y, 1.8, 2.0), 0.6f);
        });
        canvas.fillFlat(Circle{v.x, v.y, 0.55}, rgb8(20, 22, 20));
    }
    for (const Point& h : holes_) {
        // A tin ring of radius 6.5, well inside the 9-radius keepout.
        canvas.fill(Circle{h.x, h.y, 6.5}, [&](double x, double y, double) {
            return shade(kTin * (0.92f + 0.1f * grain(x, y, 19)), domeNormal(x - h.x, y - h.y, 9.0, 3.0), 0.5f);
        });
        canvas.fill(Circle{h.x, h.y, 3.6}, [&](double x, double y, double) {
            // Looking through the hole at the desk, shaded by the barrel wall.
            double r = std::hypot(x - h.x + 0.8, y - h.y + 0.8) / 3.6;
            return kDesk * static_cast<float>(0.35 + 0.5 * std::max(0.0, 1 - r));
        });
    }
}

}  // namespace bp
