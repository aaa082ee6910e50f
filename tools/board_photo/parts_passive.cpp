// Trimmers, resistors, capacitors and LEDs.
#include <array>
#include <cmath>
#include <numbers>

#include "materials.h"
#include "parts.h"

namespace bp {

namespace {

uint32_t seedOf(Point p) {
    return hash3(static_cast<int32_t>(p.x * 16), static_cast<int32_t>(p.y * 16), 1234);
}

// Colour-code colours indexed by digit value, 0 to 9.
const std::array<Rgb, 10> kDigitColours = {
    rgb8(20, 20, 20),   rgb8(110, 60, 25),  rgb8(200, 30, 25),   rgb8(235, 110, 20),
    rgb8(235, 200, 30), rgb8(40, 140, 60),  rgb8(40, 70, 180),   rgb8(130, 60, 160),
    rgb8(130, 130, 130), rgb8(240, 240, 240)};

}  // namespace

// --- Trimmer ---------------------------------------------------------------

TrimPot::TrimPot(Point centre, double size, std::string value, bool screwRight)
    : c_(centre), size_(size), value_(std::move(value)), screwRight_(screwRight) {}

std::vector<Footprint> TrimPot::footprint() const {
    return {{RoundRect{c_.x, c_.y, size_ / 2, size_ / 2, 1.2}, 10.0}};
}

void TrimPot::draw(Canvas& canvas, const TextRenderer& text) const {
    const double h = size_ / 2;
    const uint32_t seed = seedOf(c_);
    const Rgb blue = rgb8(34, 88, 188);
    RoundRect body{c_.x, c_.y, h, h, 1.3};
    canvas.fill(body, [&](double x, double y, double d) {
        Normal n = rimNormal(body, x, y, d, 1.6, 1.4);
        // The moulding is a little lighter towards the light.
        float g = static_cast<float>(0.08 * (-(x - c_.x) * 0.6 - (y - c_.y) * 0.8) / h);
        // g is positive towards -x and -y and reaches 0.112 at that corner; it scales the colour
        // by 1 + g and lifts the grey a little.
        return shade(plastic(blue, x, y, seed, 0.07f) * (1.f + g) + grey(0.03f + 0.03f * g), n, 0.35f, 30.f);
    });
    // Parting line of the mould, a faint inset square.
    canvas.fill(Outline{RoundRect{c_.x, c_.y, h - 2.2, h - 2.2, 0.8}, 0.35}, [&](double, double, double) {
        return blue * 0.8f;
    }, 0.5f);

    // The screw sits at the -y corner on the side screwRight_ picks, 0.52 h from the centre both
    // ways; sr is 17 % of the size, 1.7 px for a 10 px trimmer.
    const double sx = c_.x + (screwRight_ ? 1 : -1) * h * 0.52, sy = c_.y - h * 0.52;
    const double sr = size_ * 0.17;
    canvas.fill(Circle{sx, sy, sr + 0.6}, [&](double, double, double) { return blue * 0.35f; });
    // Hashing the integer centre gives a slot angle in [0, pi) that differs between trimmers but
    // repeats each run.
    const double angle = hashUnit(static_cast<int32_t>(c_.x), static_cast<int32_t>(c_.y), 55) * std::numbers::pi;
    const double ca = std::cos(angle), sa = std::sin(angle);
    canvas.fill(Circle{sx, sy, sr}, [&](double x, double y, double) {
        double dx = x - sx, dy = y - sy;
        Rgb c = shade(kBrass * (0.95f + 0.12f * grain(x, y, seed)), domeNormal(dx, dy, sr * 1.4, 2.2), 0.8f, 40.f);
        // Distance from the slot line through the screw centre; the slot is 0.34 sr wide.
        double across = std::abs(-dx * sa + dy * ca);
        if (across < sr * 0.17) c = c * 0.35f;  // screwdriver slot
        return c;
    });

    TextStyle mark{Typeface::Label, size_ * 0.27, rgb8(225, 232, 245), Align::Center, 0.85f};
    text.draw(canvas, value_, c_.x + (screwRight_ ? -h * 0.25 : h * 0.25), c_.y + h * 0.55, mark);
}

// --- Axial parts -------------------------------------------------------------

Axial::Axial(Point a, Point b, Rgb body, std::vector<Band> bands, double length, double diameter)
    : a_(a), b_(b), body_(body), bands_(std::move(bands)), length_(length), diameter_(diameter) {}

// The shadow is snapped to the nearer axis: the part counts as horizontal when |dx| >= |dy|, so a
// diagonal part casts an axis-aligned box. Its height equals the diameter.
std::vector<Footprint> Axial::footprint() const {
    double cx = (a_.x + b_.x) / 2, cy = (a_.y + b_.y) / 2;
    bool horizontal = std::abs(b_.x - a_.x) >= std::abs(b_.y - a_.y);
    double hw = horizontal ? length_ / 2 : diameter_ / 2, hh = horizontal ? diameter_ / 2 : length_ / 2;
    return {{RoundRect{cx, cy, hw, hh, diameter_ / 2}, diameter_}};
}

void Axial::draw(Canvas& canvas, const TextRenderer&) const {
    solderJoint(canvas, a_, 1.8);
    solderJoint(canvas, b_, 1.8);
    const double ax = b_.x - a_.x, ay = b_.y - a_.y, len = std::hypot(ax, ay);
    const double ux = ax / len, uy = ay / len;
    const double cx = (a_.x + b_.x) / 2, cy = (a_.y + b_.y) / 2;
    const double half = length_ / 2, rad = diameter_ / 2;
    leadWire(canvas, a_, {cx - ux * (half - 0.5), cy - uy * (half - 0.5)}, 0.42);
    leadWire(canvas, b_, {cx + ux * (half - 0.5), cy + uy * (half - 0.5)}, 0.42);

    // Body radius along its length: the end caps bulge a little.
    auto radiusAt = [&](double u) {
        double e = std::abs(u) / half;
        // e is 0 at the middle and 1 at the ends, and the bump peaks at e = 0.82. With diameter
        // 4.6 the radius is about 1.98 mid-body and 2.3 at the bump.
        double bulge = std::exp(-std::pow((e - 0.82) / 0.12, 2));
        return rad * (0.86 + 0.14 * bulge);
    };
    Custom shape{[&](double x, double y) {
                     double u = (x - cx) * ux + (y - cy) * uy, v = -(x - cx) * uy + (y - cy) * ux;
                     // Negative inside: the across-axis distance is within the local radius and
                     // the along-axis distance within half the length. The box uses half + rad on
                     // both axes so it covers any direction.
                     return std::max(std::abs(v) - radiusAt(u), std::abs(u) - half);
                 },
                 Box{cx - half - rad, cy - half - rad, cx + half + rad, cy + half + rad}};
    const uint32_t seed = seedOf(a_);
    canvas.fill(shape, [&](double x, double y, double) {
        double u = (x - cx) * ux + (y - cy) * uy, v = -(x - cx) * uy + (y - cy) * ux;
        Rgb c = body_;
        for (const Band& b : bands_)
            if (std::abs(u / length_ + 0.5 - b.at) * length_ < b.width / 2) c = b.colour;
        c = plastic(c, x, y, seed, 0.05f);
        Normal n = cylinderNormal(v / (radiusAt(u) + 0.15), ax, ay);
        // In the last 1 px at each end the normal tips outward along the axis, by up to 1 at the
        // very tip.
        double endTilt = std::max(0.0, std::abs(u) - (half - 1.0)) * (u > 0 ? 1 : -1);
        n.x += ux * endTilt;
        n.y += uy * endTilt;
        return shade(c, n, 0.45f, 30.f);
    });
}

std::vector<Band> resistorBands(double ohms) {
    int exponent = 0;
    // Divides by 10 until the value is below 99.5, so rounding leaves two digits and never 100.
    // 4700 becomes 47.0 with exponent 2, giving yellow, violet, red, then gold; 99.6 becomes 9.96,
    // which rounds to 10, giving brown, black, brown.
    while (ohms >= 99.5) {
        ohms /= 10;
        ++exponent;
    }
    int digits = static_cast<int>(std::lround(ohms));
    const Rgb gold = rgb8(190, 150, 60);
    return {{0.2, kDigitColours[static_cast<size_t>(digits / 10 % 10)]},
            {0.36, kDigitColours[static_cast<size_t>(digits % 10)]},
            {0.52, kDigitColours[static_cast<size_t>(exponent % 10)]},
            {0.8, gold}};
}

Rgb resistorBody() { return rgb8(214, 186, 142); }
std::vector<Band> diodeBands() { return {{0.82, rgb8(25, 20, 20), 1.3}}; }
Rgb diodeBody() { return rgb8(205, 110, 50); }

// --- Capacitors --------------------------------------------------------------

BlockCap::BlockCap(Point centre, Orient orient, Kind kind, std::string marking)
    : c_(centre), orient_(orient), kind_(kind), marking_(std::move(marking)) {}

std::vector<Footprint> BlockCap::footprint() const {
    bool film = kind_ == Kind::Film;
    // Half-sizes are 7.2 by 3.4 for film and 4.0 by 2.6 for ceramic, and vertical swaps them.
    // Ceramic gets heavily rounded corners (2.2) and film nearly square ones; the heights are 12
    // and 6.
    double l = film ? 7.2 : 4.0, w = film ? 3.4 : 2.6;
    if (orient_ == Orient::Vertical) std::swap(l, w);
    return {{RoundRect{c_.x, c_.y, l, w, film ? 0.8 : 2.2}, film ? 12.0 : 6.0}};
}

void BlockCap::draw(Canvas& canvas, const TextRenderer& text) const {
    const RoundRect shape = footprint().front().shape;
    const uint32_t seed = seedOf(c_);
    if (kind_ == Kind::Ceramic) {
        const Rgb epoxy = rgb8(208, 150, 48);
        canvas.fill(shape, [&](double x, double y, double d) {
            // A 2.4 px rim on a 2.6 px half-height slopes almost the whole ceramic body, so it
            // looks dipped; the film's 1 px rim keeps it boxy.
            Normal n = rimNormal(shape, x, y, d, 2.4, 1.8);
            return shade(plastic(epoxy, x, y, seed, 0.1f), n, 0.5f, 30.f);
        });
    } else {
        const Rgb red = rgb8(178, 34, 30);
        canvas.fill(shape, [&](double x, double y, double d) {
            Normal n = rimNormal(shape, x, y, d, 1.0, 1.2);
            return shade(plastic(red, x, y, seed, 0.05f), n, 0.3f, 30.f);
        });
    }
    TextStyle mark{Typeface::Label, kind_ == Kind::Film ? 3.6 : 3.0,
                   kind_ == Kind::Film ? rgb8(240, 230, 220) : rgb8(90, 60, 20), Align::Center, 0.8f};
    // Vertical text turns a quarter, and the 1.2 px offset moves across the long axis to match.
    mark.quarterTurns = orient_ == Orient::Vertical ? 1 : 0;
    if (orient_ == Orient::Vertical)
        text.draw(canvas, marking_, c_.x + 1.2, c_.y, mark);
    else
        text.draw(canvas, marking_, c_.x, c_.y + 1.2, mark);
}

Electrolytic::Electrolytic(Point centre, double radius, double stripeAngle)
    : c_(centre), r_(radius), stripe_(stripeAngle) {}

std::vector<Footprint> Electrolytic::footprint() const {
    return {{RoundRect{c_.x, c_.y, r_, r_, r_}, r_ * 2.4}};
}

void Electrolytic::draw(Canvas& canvas, const TextRenderer&) const {
    const Rgb sleeve = rgb8(28, 30, 40), stripe = rgb8(175, 178, 190);
    const double inner = r_ * 0.8;
    const uint32_t seed = seedOf(c_);
    canvas.fill(Circle{c_.x, c_.y, r_}, [&](double x, double y, double) {
        double dx = x - c_.x, dy = y - c_.y, rr = std::hypot(dx, dy);
        // The angle is measured from the stripe and wrapped into [-pi, pi]; |a| < 0.55 gives a
        // stripe 1.1 rad wide.
        double a = std::atan2(dy, dx) - stripe_;
        a = std::remainder(a, 2 * std::numbers::pi);
        Rgb c = std::abs(a) < 0.55 ? stripe : sleeve;
        // The sleeve is rolled over the rim: a torus from `inner` to r.
        double t = std::clamp((rr - (inner + r_) / 2) / ((r_ - inner) / 2), -1.0, 1.0);
        double nz = std::sqrt(1 - t * t);
        Normal n{dx / (rr + 1e-9) * t, dy / (rr + 1e-9) * t, nz};
        return shade(plastic(c, x, y, seed, 0.05f), n, 0.55f, 40.f);
    });
    canvas.fill(Circle{c_.x, c_.y, inner}, [&](double x, double y, double) {
        double dx = x - c_.x, dy = y - c_.y, rr = std::hypot(dx, dy);
        // Turned aluminium: concentric streaks.
        float streak = hashUnit(static_cast<int32_t>(rr * 6), 0, seed) - 0.5f;
        Rgb c = rgb8(186, 188, 194) * (1.f + 0.08f * streak) * static_cast<float>(1.02 - 0.1 * (dx + dy) / inner);
        // Pressure vent scored as a Y.
        for (int k = 0; k < 3; ++k) {
            // Three arms 120 degrees apart, the first opposite the stripe; each runs 0.75 inner
            // from the centre, with a dark groove 0.9 px wide and a lighter edge out to 0.8 px.
            double ang = stripe_ + std::numbers::pi + k * 2 * std::numbers::pi / 3;
            double ux = std::cos(ang), uy = std::sin(ang);
            double along = dx * ux + dy * uy, across = std::abs(-dx * uy + dy * ux);
            if (along > 0 && along < inner * 0.75 && across < 0.45) c = c * 0.55f;
            else if (along > 0 && along < inner * 0.75 && across < 0.8) c = c * 1.08f;
        }
        return c;
    });
}

// --- LED ---------------------------------------------------------------------

Led::Led(Point centre, Rgb colour, bool lit) : c_(centre), colour_(colour), lit_(lit) {}

std::vector<Footprint> Led::footprint() const { return {{RoundRect{c_.x, c_.y, 3.2, 3.2, 3.2}, 9.0}}; }

void Led::draw(Canvas& canvas, const TextRenderer&) const {
    const double flange = 3.2, dome = 2.7;
    Custom rim{[&](double x, double y) {
                   // The disc is cut by the half-plane x > c_.x + 0.8 flange, giving a flat on the
                   // +x side.
                   return std::max(std::hypot(x - c_.x, y - c_.y) - flange, (x - c_.x) - flange * 0.8);
               },
               Box{c_.x - flange, c_.y - flange, c_.x + flange, c_.y + flange}};
    canvas.fill(rim, [&](double x, double y, double d) {
        return shade(colour_ * 0.6f, rimNormal(rim, x, y, d, 0.6), 0.3f);
    });
    canvas.fill(Circle{c_.x, c_.y, dome}, [&](double x, double y, double) {
        double dx = x - c_.x, dy = y - c_.y;
        // The whitening falls off as a Gaussian: 0.55 at the centre and about 0.20 at 1.58 px out,
        // where dx² + dy² = 2.5.
        float glow = lit_ ? static_cast<float>(0.55 * std::exp(-(dx * dx + dy * dy) / 2.5)) : 0.f;
        Rgb c = mix(colour_, grey(1.f), glow);
        return shade(c * (lit_ ? 1.15f : 0.85f), domeNormal(dx, dy, dome, 1.0), 1.1f, 70.f);
    });
    if (lit_) {
        // Light spilling onto the solder mask around the lens.
        canvas.forEach(Box{c_.x - 9, c_.y - 9, c_.x + 9, c_.y + 9}, [&](double x, double y, Rgb& px) {
            double r = std::hypot(x - c_.x, y - c_.y);
            if (r < flange) return;
            float k = static_cast<float>(0.35 * std::exp(-(r - flange) / 2.2));
            px = px + colour_ * k;
        });
    }
}

}  // namespace bp
