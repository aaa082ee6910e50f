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

    // Ground fill on the component side, held back from the board edges.
    d.pcb.pour(RoundRect{300, 169, 296, 165, 4});
    layoutDigital(d);
    layoutAnalog(d);

    silkText(d, "Dravex", 27, 30, 13, Align::Left, 0, Typeface::Heavy);
    silkText(d, "MDQ-20", 26, 50, 17, Align::Left, 0, Typeface::Heavy);
    silkText(d, "8-CHANNEL DATA ACQUISITION", 27, 59, 5.6);
    silkText(d, "MDQ-20  REV C", 470, 331, 7.5, Align::Left, 0, Typeface::Heavy);
    silkText(d, "(C) Dravex  PCB 20-0417", 470, 339, 5.2);
    return d;
}

}  // namespace bp
