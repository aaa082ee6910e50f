// Helpers shared by the layout files.
#pragma once

#include <string>

#include "board_photo.h"

namespace bp {

void layoutAnalog(BoardDesign& d);
void layoutDigital(BoardDesign& d);

// "R" and 12 -> "R12". (Appending also sidesteps a GCC 12 -Wrestrict false alarm.)
inline std::string tag(const char* prefix, int n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

inline void silkText(BoardDesign& d, std::string text, double x, double y, double size,
                     Align align = Align::Left, int quarterTurns = 0, Typeface face = Typeface::Label) {
    d.silk.push_back([=](Canvas& c, const TextRenderer& t) {
        t.draw(c, text, x, y, {face, size, kSilk, align, 0.92f, quarterTurns});
    });
}

inline void silkFrame(BoardDesign& d, double x0, double y0, double x1, double y1) {
    d.silk.push_back([=](Canvas& c, const TextRenderer&) { silkBox(c, x0, y0, x1, y1); });
}

inline void silkRing(BoardDesign& d, Point c, double r) {
    d.silk.push_back([=](Canvas& cv, const TextRenderer&) { silk(cv, Outline{Circle{c.x, c.y, r}, 0.7}); });
}

// Through-hole resistor with copper lands, `ohms` giving its colour code.
inline Axial& resistor(BoardDesign& d, Point a, Point b, double ohms) {
    d.pcb.land(a, 2.3);
    d.pcb.land(b, 2.3);
    return d.add<Axial>(a, b, resistorBody(), resistorBands(ohms));
}

inline void lands(BoardDesign& d, const Dip& chip, int pins) {
    for (int i = 1; i <= pins; ++i) d.pcb.land(chip.pin(i), 2.2);
}

}  // namespace bp
