// Board outline, mounting holes and the maker's markings; the circuit
// itself is laid out in layout_analog.cpp and layout_digital.cpp.
#include "layout.h"

#include "layout_internal.h"

namespace bp {

BoardDesign designBoard() {
    BoardDesign d;
    // The bus tab carries the fingers below the main edge of the card.
    d.pcb.outline(343, 114, 380);
    d.pcb.mountingHole({14, 14});
    d.pcb.mountingHole({586, 14});
    d.pcb.mountingHole({586, 328});

    // Ground runs round the edge of the card as a wide track.
    const std::vector<Point> topRing{{4, 252}, {4, 30}, {22, 5}, {572, 5}};
    const std::vector<Point> rightRing{{596, 30}, {596, 312}};
    d.pcb.chamfered(topRing, 2.6, 8);
    d.pcb.track(rightRing, 2.6);
    for (const Point& p : {topRing.front(), topRing.back(), rightRing.front(), rightRing.back()}) d.pcb.via(p);
    layoutDigital(d);
    layoutAnalog(d);

    silkText(d, "Dravex", 27, 30, 13, Align::Left, 0, Typeface::Heavy);
    silkText(d, "MDQ-20", 26, 50, 17, Align::Left, 0, Typeface::Heavy);
    silkText(d, "8-CHANNEL DATA ACQUISITION", 27, 59, 5.6);
    silkText(d, "MDQ-20  REV C", 470, 322, 7.5, Align::Left, 0, Typeface::Heavy);
    silkText(d, "(C) Dravex  PCB 20-0417", 470, 330, 5.2);
    return d;
}

}  // namespace bp
