// Headers, the screw terminal and the address switch.
#include <cmath>

#include "materials.h"
#include "parts.h"

namespace bp {

namespace {

const Rgb kHousing = rgb8(24, 24, 26);

// Quantises the centre to 1/16 px and hashes it with this file's salt, giving each part a
// repeatable texture seed; centres that fall in the same 1/16 px cell share one.
uint32_t seedOf(Point p) {
    return hash3(static_cast<int32_t>(p.x * 16), static_cast<int32_t>(p.y * 16), 777);
}

// Square post seen end-on: a flat tip with four chamfered faces.
void squarePin(Canvas& canvas, Point c, double half, Rgb metal) {
    // Uses the Chebyshev distance m: within 45 % of `half` the tip is flat, and beyond it the
    // larger of |dx| and |dy| picks a face tilted 45 degrees outward. With half = 1.15 the flat
    // tip reaches about 0.52 px from the centre.
    canvas.fill(RoundRect{c.x, c.y, half, half, 0.2}, [&](double x, double y, double) {
        double dx = x - c.x, dy = y - c.y;
        double m = std::max(std::abs(dx), std::abs(dy));
        Normal n{};
        if (m > half * 0.45) {
            if (std::abs(dx) > std::abs(dy)) n = {dx > 0 ? 0.7 : -0.7, 0, 0.7};
            else n = {0, dy > 0 ? 0.7 : -0.7, 0.7};
        }
        return shade(metal * (0.95f + 0.1f * grain(x, y, 21)), n, 0.9f, 30.f);
    });
}

}  // namespace

// --- Pin header ----------------------------------------------------------------

PinHeader::PinHeader(Point centre, int cols, int rows, double pitch)
    : c_(centre), cols_(cols), rows_(rows), pitch_(pitch) {}

// The housing at 5 px plus a box 1 px inside it at 14 px; 2 × 3 pins at 5.08 pitch give half-sizes
// of 5.08 by 7.62.
std::vector<Footprint> PinHeader::footprint() const {
    return {{RoundRect{c_.x, c_.y, cols_ * pitch_ / 2, rows_ * pitch_ / 2, 0.4}, 5.0},
            {RoundRect{c_.x, c_.y, cols_ * pitch_ / 2 - 1, rows_ * pitch_ / 2 - 1, 0.4}, 14.0}};
}

void PinHeader::draw(Canvas& canvas, const TextRenderer&) const {
    RoundRect base{c_.x, c_.y, cols_ * pitch_ / 2, rows_ * pitch_ / 2, 0.4};
    const uint32_t seed = seedOf(c_);
    const double x0 = c_.x - (cols_ - 1) * pitch_ / 2, y0 = c_.y - (rows_ - 1) * pitch_ / 2;
    canvas.fill(base, [&](double x, double y, double d) {
        Normal n = rimNormal(base, x, y, d, 0.8, 1.2);
        // Each pin sits in its own moulded cell; the cells are parted by grooves.
        double gx = std::remainder(x - x0 - pitch_ / 2, pitch_);
        Rgb c = plastic(kHousing, x, y, seed, 0.2f);
        // std::remainder is zero midway between columns and also at the housing's left and right
        // ends, where d < -0.6 keeps the 0.6 px groove off the rim bevel.
        if (std::abs(gx) < 0.3 && d < -0.6) c = c * 0.55f;
        return shade(c, n, 0.15f);
    });
    for (int r = 0; r < rows_; ++r)
        for (int col = 0; col < cols_; ++col) squarePin(canvas, {x0 + col * pitch_, y0 + r * pitch_}, 1.15, kGold);
}

// --- Box header ----------------------------------------------------------------

BoxHeader::BoxHeader(Point centre, int pairs) : c_(centre), pairs_(pairs) {}

// Five pairs give a half-height of 12.7 + 8 = 20.7 px; draw() repeats these sizes, so change both
// together.
std::vector<Footprint> BoxHeader::footprint() const {
    return {{RoundRect{c_.x, c_.y, 9.0, pairs_ * kPitch / 2 + 8.0, 0.6}, 18.0}};
}

void BoxHeader::draw(Canvas& canvas, const TextRenderer&) const {
    const double hw = 9.0, hh = pairs_ * kPitch / 2 + 8.0, wall = 2.4;
    const uint32_t seed = seedOf(c_);
    RoundRect outer{c_.x, c_.y, hw, hh, 0.6};
    canvas.fill(outer, [&](double x, double y, double d) {
        return shade(plastic(kHousing * 1.15f, x, y, seed, 0.15f), rimNormal(outer, x, y, d, 0.9, 1.2), 0.2f);
    });
    // Cavity floor, with the inner wall faces catching light on the far side.
    RoundRect cavity{c_.x, c_.y, hw - wall, hh - wall, 0.3};
    canvas.fill(cavity, [&](double x, double y, double d) {
        Normal n = rimNormal(cavity, x, y, d, 1.2, 1.5);
        // Negating x and y turns rimNormal's outward tilt inward, so the cavity edge shades as a
        // recess.
        return shade(kHousing * 0.55f, {-n.x, -n.y, n.z});
    });
    // Polarising key: a gap in the left wall.
    canvas.fill(RoundRect{c_.x - hw + wall / 2, c_.y, wall / 2 + 0.1, 4.5, 0.2}, [&](double x, double y, double) {
        // Unshaded; the rectangle straddles the left wall, reaching 0.1 px past each face, so it
        // replaces the wall over a 9 px run.
        return plastic(kHousing * 0.6f, x, y, seed, 0.1f);
    });
    for (int i = 0; i < pairs_; ++i)
        for (int side = -1; side <= 1; side += 2)
            squarePin(canvas, {c_.x + side * kPitch / 2, c_.y + (i - (pairs_ - 1) / 2.0) * kPitch}, 1.15, kGold);
    // Moulded pin-1 arrow on the top of the wall.
    const double ay = c_.y - hh + 1.2;
    // Negative where y < ay + 1.4 and |x - pin column| < 0.6 × (ay + 1.4 - y): a triangle with its
    // tip at the largest y, ±1.44 px wide at y = ay - 1.
    Custom arrow{[&](double x, double y) {
                     return std::max(std::abs(x - (c_.x - kPitch / 2)) - (ay + 1.4 - y) * 0.6, y - (ay + 1.4));
                 },
                 Box{c_.x - kPitch / 2 - 2, ay - 1, c_.x - kPitch / 2 + 2, ay + 2}};
    canvas.fillFlat(arrow, kHousing * 2.2f, 0.8f);
}

// --- Screw terminal ------------------------------------------------------------

TerminalBlock::TerminalBlock(Point centre, int positions, double pitch)
    : c_(centre), positions_(positions), pitch_(pitch) {}

// The half-width is fixed at 15.5 px whatever the pitch; a half-height of positions × pitch / 2
// makes the positions exactly fill the body.
std::vector<Footprint> TerminalBlock::footprint() const {
    return {{RoundRect{c_.x, c_.y, 15.5, positions_ * pitch_ / 2, 1.0}, 20.0}};
}

void TerminalBlock::draw(Canvas& canvas, const TextRenderer&) const {
    const double hw = 15.5, hh = positions_ * pitch_ / 2;
    const Rgb green = rgb8(62, 146, 96);
    const uint32_t seed = seedOf(c_);
    RoundRect body{c_.x, c_.y, hw, hh, 1.0};
    canvas.fill(body, [&](double x, double y, double d) {
        Normal n = rimNormal(body, x, y, d, 1.2, 1.1);
        // The wire side is a sloping face, turned away from the top.
        double lip = x - (c_.x - hw);
        // The left 7 px, the wire face, take a fixed -x tilt but keep the rim's y part, so the top
        // and bottom corners still bevel.
        if (lip < 7) n = {-0.55, n.y, 0.83};
        // Raised ribs part the positions.
        double rib = std::remainder(y - (c_.y - hh), pitch_);
        Rgb c = plastic(green, x, y, seed, 0.08f);
        // Zero at every position boundary counted from the top edge, giving ribs 1.6 px wide and
        // 12 % brighter.
        if (std::abs(rib) < 0.8) c = c * 1.12f;
        return shade(c, n, 0.3f);
    });
    for (int i = 0; i < positions_; ++i) {
        const double py = c_.y - hh + pitch_ * (i + 0.5);
        // Wire entry, with the rising-cage clamp glinting inside.
        const double ex = c_.x - hw + 3.2, eh = pitch_ * 0.3;
        canvas.fill(RoundRect{ex, py, 2.8, eh, 0.5}, [&](double x, double y, double) {
            // Tinned clamp box seen down the sloping face, dark slot in its middle.
            bool slot = std::abs(y - py) < eh * 0.45 && x > ex - 1.8;
            // The slot is the middle 45 % of the entry's height and starts 1 px in from its left
            // end; the tin brightens from 0.55 to 0.8 across the 5.6 px width.
            Rgb c = slot ? rgb8(16, 18, 18) : kTin * static_cast<float>(0.55 + 0.25 * (x - ex + 2.8) / 5.6);
            return c * (0.95f + 0.1f * grain(x, y, 33));
        });
        // Screw well and slotted screw head.
        const double sx = c_.x + 3.5, wr = pitch_ * 0.36;
        RoundRect well{sx, py, wr, wr, 1.2};
        canvas.fill(well, [&](double x, double y, double d) {
            Normal n = rimNormal(well, x, y, d, 1.6, 1.5);
            return shade(green * 0.45f, {-n.x, -n.y, n.z});
        });
        const double sr = wr - 1.0;
        // Each position turns its slot a further 0.9 rad, so neighbouring screws differ yet stay
        // the same from run to run.
        const double ang = 0.35 + 0.9 * i;
        canvas.fill(Circle{sx, py, sr}, [&](double x, double y, double) {
            double dx = x - sx, dy = y - py;
            Rgb c = shade(rgb8(186, 188, 190) * (0.95f + 0.1f * grain(x, y, 31)), domeNormal(dx, dy, sr * 1.3, 1.8),
                          0.8f, 40.f);
            // Distance from the slot line through the screw centre; within 0.75 the head darkens
            // to 30 %, which makes a slot 1.5 px wide.
            double across = std::abs(-dx * std::sin(ang) + dy * std::cos(ang));
            if (across < 0.75) c = c * 0.3f;
            return c;
        });
    }
}

// --- DIP switch ----------------------------------------------------------------

DipSwitch::DipSwitch(Point centre, int switches, unsigned onMask) : c_(centre), n_(switches), on_(onMask) {}

std::vector<Footprint> DipSwitch::footprint() const {
    return {{RoundRect{c_.x, c_.y, n_ * kPitch / 2 + 1.5, 9.6, 0.6}, 8.0}};
}

void DipSwitch::draw(Canvas& canvas, const TextRenderer& text) const {
    for (int i = 0; i < n_; ++i)
        for (int side = -1; side <= 1; side += 2)
            solderJoint(canvas, {c_.x + (i - (n_ - 1) / 2.0) * kPitch, c_.y + side * 7.62}, 1.6);
    const Rgb red = rgb8(186, 36, 34);
    const uint32_t seed = seedOf(c_);
    // Taken from footprint() so the body and its shadow share one shape.
    RoundRect body = footprint().front().shape;
    canvas.fill(body, [&](double x, double y, double d) {
        return shade(plastic(red, x, y, seed, 0.06f), rimNormal(body, x, y, d, 0.9, 1.2), 0.35f, 30.f);
    });
    for (int i = 0; i < n_; ++i) {
        const double x = c_.x + (i - (n_ - 1) / 2.0) * kPitch;
        RoundRect slot{x, c_.y - 0.8, 1.5, 4.6, 0.3};
        canvas.fill(slot, [&](double px, double py, double d) {
            Normal n = rimNormal(slot, px, py, d, 0.6, 1.5);
            return shade(red * 0.25f, {-n.x, -n.y, n.z});
        });
        // Bit i sets switch i + 1: mask 0b101 turns on switches 1 and 3.
        const bool on = (on_ >> i) & 1u;
        // On moves the knob 2.3 px towards -y, the side with the ON label; with its half-height of
        // 2.0 it ends 0.3 px inside the 4.6 px slot half-length.
        const double ky = c_.y - 0.8 + (on ? -2.3 : 2.3);
        RoundRect knob{x, ky, 1.3, 2.0, 0.3};
        canvas.fill(knob, [&](double px, double py, double d) {
            return shade(rgb8(236, 236, 230), rimNormal(knob, px, py, d, 0.6), 0.4f);
        });
        text.draw(canvas, std::to_string(i + 1), x, c_.y + 8.2,
                  {Typeface::Label, 3.4, rgb8(245, 240, 235), Align::Center, 0.85f});
    }
    // Left-aligned 1.7 px inside the body's left edge, on the side the knobs move to when on.
    text.draw(canvas, "ON", c_.x - n_ * kPitch / 2 + 0.2, c_.y - 6.4,
              {Typeface::Label, 3.4, rgb8(245, 240, 235), Align::Left, 0.85f});
}

}  // namespace bp
