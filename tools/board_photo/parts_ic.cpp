// Packaged semiconductors: DIP chips, the flat-mounted regulator, the crystal.
#include <cmath>

#include "materials.h"
#include "parts.h"

namespace bp {

namespace {

const Rgb kEpoxy = rgb8(26, 26, 29);
const Rgb kInk = rgb8(150, 152, 150);

// Per-part texture seed from the centre at 1/16 px resolution, with this file's own salt.
uint32_t seedOf(Point p) {
    return hash3(static_cast<int32_t>(p.x * 16), static_cast<int32_t>(p.y * 16), 4321);
}

// Matte black moulding with a softly rounded top edge.
template <class Shape>
void epoxyBody(Canvas& canvas, const Shape& shape, uint32_t seed) {
    const Box b = shape.bounds();
    canvas.fill(shape, [&](double x, double y, double d) {
        Normal n = rimNormal(shape, x, y, d, 1.0, 1.3);
        // Satin top reflects the lamp more towards the upper left.
        float u = static_cast<float>((x - b.x0) / (b.x1 - b.x0) + (y - b.y0) / (b.y1 - b.y0)) * 0.5f;
        // u runs from 0 at the bounds' (x0, y0) corner to 1 at (x1, y1), so the added grey falls
        // from 0.05 to 0; mid-body gets 0.025.
        Rgb top = plastic(kEpoxy, x, y, seed, 0.18f) + grey(0.05f * (1 - u));
        return shade(top, n, 0.12f, 16.f);
    });
}

}  // namespace

// --- DIP ---------------------------------------------------------------------

Dip::Dip(Point centre, int pins, Orient orient, std::string marking, std::string code, bool wide)
    : c_(centre), pins_(pins), orient_(orient), marking_(std::move(marking)), code_(std::move(code)),
      rowSpan_(wide ? 30.48 : 15.24) {}

Point Dip::pin(int number) const {
    // Row one holds pins 1 to half, counted from the notch, and row two counts back. With 14 pins,
    // pins 1 and 14 get k = 0 and pins 7 and 8 get k = 6.
    const int half = pins_ / 2;
    const bool firstRow = number <= half;
    const int k = firstRow ? number - 1 : pins_ - number;  // index from the notch end
    const double along = (k - (half - 1) / 2.0) * kPitch;
    const double across = rowSpan_ / 2;
    // Horizontal puts row one on the +y side, vertical puts it on the -x side.
    if (orient_ == Orient::Horizontal) return {c_.x + along, c_.y + (firstRow ? across : -across)};
    return {c_.x + (firstRow ? -across : across), c_.y + along};
}

RoundRect Dip::body() const {
    // Half the row length plus 0.4 px: 14 pins give 18.18 px while the end pins sit at ±15.24. The
    // width stops 2 px short of the pin rows.
    const double halfLen = pins_ / 4.0 * kPitch + 0.4;
    const double halfWid = rowSpan_ / 2 - 2.0;
    return orient_ == Orient::Horizontal ? RoundRect{c_.x, c_.y, halfLen, halfWid, 0.7}
                                         : RoundRect{c_.x, c_.y, halfWid, halfLen, 0.7};
}

std::vector<Footprint> Dip::footprint() const { return {{body(), 8.0}}; }

void Dip::draw(Canvas& canvas, const TextRenderer& text) const {
    const bool horiz = orient_ == Orient::Horizontal;
    const RoundRect b = body();
    for (int i = 1; i <= pins_; ++i) {
        Point p = pin(i);
        solderJoint(canvas, p, 1.7);
        // Pin shoulder from the body edge out to the board.
        double dirX = horiz ? 0 : (p.x < c_.x ? -1 : 1), dirY = horiz ? (p.y < c_.y ? -1 : 1) : 0;
        // The shoulder runs from 0.5 px inside the body edge to 0.6 px before the pin centre; a
        // narrow horizontal chip gives edge 5.12 and out 7.02, so a 1.9 px shoulder centred at
        // 6.07.
        double edge = (horiz ? b.hh : b.hw) - 0.5;
        double out = rowSpan_ / 2 - 0.6;
        double mid = (edge + out) / 2;
        RoundRect shoulder = horiz ? RoundRect{p.x, c_.y + dirY * mid, 1.25, (out - edge) / 2, 0.3}
                                   : RoundRect{c_.x + dirX * mid, p.y, (out - edge) / 2, 1.25, 0.3};
        canvas.fill(shoulder, [&](double x, double y, double) {
            double t = horiz ? (x - p.x) / 1.25 : (y - p.y) / 1.25;
            // Stamped leads are slightly domed across their width.
            Normal n = horiz ? Normal{t * 0.5, 0, 1} : Normal{0, t * 0.5, 1};
            return shade(kTin * (0.9f + 0.15f * grain(x, y, 3)), n, 0.6f, 30.f);
        });
    }
    const uint32_t seed = seedOf(c_);
    epoxyBody(canvas, b, seed);

    // Pin-1 notch at the end and the ejector dimple beside pin 1.
    const double notchR = std::min(b.hw, b.hh) * 0.28;
    // Centred on the body's edge at the pin-1 end; notchR is 28 % of the smaller half-size, about
    // 1.57 px on a narrow chip.
    Point notch = horiz ? Point{b.cx - b.hw, b.cy} : Point{b.cx, b.cy - b.hh};
    canvas.fill(Circle{notch.x, notch.y, notchR}, [&](double x, double y, double) {
        Normal n = domeNormal(x - notch.x, y - notch.y, notchR * 1.3);
        n.x = -n.x;  // a hollow, lit on the far side
        n.y = -n.y;
        return shade(kEpoxy * 0.8f, n);
    });
    Point p1 = pin(1);
    // Placed 0.8 px along from pin 1 and 2.6 px in from the body edge on pin 1's row side; the
    // negated normal makes it a hollow.
    Point dimple = horiz ? Point{p1.x + 0.8, b.cy + b.hh - 2.6} : Point{b.cx - b.hw + 2.6, p1.y + 0.8};
    canvas.fill(Circle{dimple.x, dimple.y, 1.1}, [&](double x, double y, double) {
        Normal n = domeNormal(x - dimple.x, y - dimple.y, 1.4);
        return shade(kEpoxy * 1.25f, {-n.x, -n.y, n.z}, 0.2f);
    });

    // Laser marking, faint against the epoxy.
    const double lenSpace = 2 * (horiz ? b.hw : b.hh) - 6;
    // 5 px for wide chips and 3.8 for narrow ones, shrunk if the text would overflow; the max with
    // 1 avoids dividing by zero on an empty marking. A 14-pin horizontal chip has lenSpace 30.36,
    // so six characters allow 9.6 and 3.8 is used.
    double size = std::min(rowSpan_ > 20 ? 5.0 : 3.8, lenSpace / std::max<size_t>(marking_.size(), 1) * 1.9);
    TextStyle s{Typeface::Label, size, kInk, Align::Center, 0.5f, horiz ? 0 : 3};
    const double gap = size * 0.62;
    if (horiz) {
        text.draw(canvas, marking_, c_.x + 1, c_.y - gap * 0.1, s);
        // The code line is drawn at 80 % size and fainter, offset from the marking across the
        // chip.
        s.size *= 0.8;
        s.opacity = 0.35f;
        text.draw(canvas, code_, c_.x + 1, c_.y + gap * 1.35, s);
    } else {
        text.draw(canvas, marking_, c_.x + gap * 0.1, c_.y + 1, s);
        s.size *= 0.8;
        s.opacity = 0.35f;
        text.draw(canvas, code_, c_.x - gap * 1.35, c_.y + 1, s);
    }
}

// --- TO-220 regulator ----------------------------------------------------------

Regulator::Regulator(Point centre, std::string marking) : c_(centre), marking_(std::move(marking)) {}

// Lead 2 is the centre and leads 1 and 3 sit one pitch to either side, all 17 px from the body
// centre along +y.
Point Regulator::lead(int n) const { return {c_.x + (n - 2) * kPitch, c_.y + 17.0}; }

std::vector<Footprint> Regulator::footprint() const {
    return {{RoundRect{c_.x, c_.y, 10, 8.5, 0.6}, 9.0}, {RoundRect{c_.x, c_.y - 14.5, 10, 6.5, 0.4}, 5.0}};
}

void Regulator::draw(Canvas& canvas, const TextRenderer& text) const {
    for (int i = 1; i <= 3; ++i) {
        Point p = lead(i);
        solderJoint(canvas, p, 1.8);
        // Bent leads: flat, wide near the body, narrowing after the kink.
        canvas.fill(RoundRect{p.x, c_.y + 10.5, 1.3, 2.5, 0.3}, [&](double x, double, double) {
            // A flat strip from c_.y + 8 to c_.y + 13, tilted across its width; the round wire
            // then runs from c_.y + 12.5 to the pad.
            return shade(kTin, {(x - p.x) * 0.3, 0, 1}, 0.6f);
        });
        leadWire(canvas, {p.x, c_.y + 12.5}, p, 0.55);
    }
    // Tab: nickel-plated copper, brushed, a little darker away from the lamp.
    RoundRect tab{c_.x, c_.y - 14.5, 10, 6.5, 0.5};
    const double holeY = c_.y - 15.5;
    canvas.fill(tab, [&](double x, double y, double d) {
        // Keyed only on y, so each 1/9 px row gets one value and the streaks run along x.
        float brush = hashUnit(0, static_cast<int32_t>(y * 9), 77) - 0.5f;
        // Darkens towards +x and +y, by up to 0.11 at that corner.
        float fall = static_cast<float>((x - tab.cx) / tab.hw * 0.06 + (y - tab.cy) / tab.hh * 0.05);
        Rgb c = rgb8(150, 152, 156) * (0.95f - fall + 0.1f * brush + 0.05f * grain(x, y, 8));
        return shade(c, rimNormal(tab, x, y, d, 0.8), 0.3f);
    });
    // Mounting screw through the tab, on a flat washer.
    canvas.fill(Circle{c_.x, holeY, 4.6}, [&](double x, double y, double d) {
        return shade(rgb8(128, 130, 132), rimNormal(Circle{c_.x, holeY, 4.6}, x, y, d, 0.7), 0.3f);
    });
    canvas.fill(Circle{c_.x, holeY, 3.5}, [&](double x, double y, double) {
        double dx = x - c_.x, dy = y - holeY;
        Rgb c = shade(rgb8(150, 152, 156), domeNormal(dx, dy, 4.4, 1.8), 0.6f, 40.f);
        // A cross of two bars 0.9 px wide, cut off 2.2 px from the centre and darkened to 40 %.
        if ((std::abs(dx) < 0.45 || std::abs(dy) < 0.45) && std::hypot(dx, dy) < 2.2) c = c * 0.4f;
        return c;
    });
    RoundRect body{c_.x, c_.y, 10, 8.5, 0.6};
    // Painted last: its ±8.5 px extent overlaps the tab's edge and the tops of the lead strips by
    // 0.5 px each.
    epoxyBody(canvas, body, seedOf(c_));
    TextStyle s{Typeface::Label, 4.4, kInk, Align::Center, 0.6f};
    text.draw(canvas, marking_, c_.x, c_.y - 0.5, s);
    s.size = 3.4;
    s.opacity = 0.35f;
    text.draw(canvas, "T 1542", c_.x, c_.y + 4.5, s);
}

// --- Crystal -----------------------------------------------------------------

Crystal::Crystal(Point centre, std::string marking) : c_(centre), marking_(std::move(marking)) {}

std::vector<Footprint> Crystal::footprint() const {
    // A corner radius equal to the half-height makes a stadium shape.
    return {{RoundRect{c_.x, c_.y, 11.2, 4.8, 4.8}, 7.0}};
}

void Crystal::draw(Canvas& canvas, const TextRenderer& text) const {
    RoundRect flange{c_.x, c_.y, 11.2, 4.8, 4.8};
    canvas.fill(flange, [&](double x, double y, double d) {
        return shade(rgb8(160, 162, 166), rimNormal(flange, x, y, d, 0.9), 0.5f);
    });
    RoundRect can{c_.x, c_.y, 10.2, 3.9, 3.9};
    canvas.fill(can, [&](double x, double y, double d) {
        // Dividing by 4.2 rather than the 3.9 half-height keeps |t| under about 0.93 at the can's
        // edge.
        double t = (y - c_.y) / 4.2;
        Normal n = rimNormal(can, x, y, d, 2.5, 0.8);
        n.y += t * 0.8;  // the can's sides curve away
        Rgb c = rgb8(200, 202, 206) * (0.96f + 0.06f * grain(x, y, 12));
        return shade(c, n, 0.9f, 40.f);
    });
    text.draw(canvas, marking_, c_.x, c_.y + 1.4, {Typeface::Label, 3.8, rgb8(60, 60, 66), Align::Center, 0.6f});
}

}  // namespace bp
