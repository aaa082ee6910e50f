#pragma once

#include "vcl/core/Types.h"
#include "vcl/graphics/Color.h"

namespace vcl {

class TCanvas;

// Rings drawn one inside another from the edges of Outer inward, a logical pixel each; Rings
// counts those drawn. At a scale that is not whole the rings are whole screen pixels thick
// (round(S) each) and so take a little more or less than the logical pixels they stand for:
// what lies inside them is best drawn before them.
struct TFrame3D {
    TRect Outer;
    int Rings = 0;

    // Outer less the rings drawn, in logical pixels.
    TRect Inner() const { return {Outer.Left + Rings, Outer.Top + Rings, Outer.Right - Rings, Outer.Bottom - Rings}; }
};

// Draws the next ring, topLeft on the left and top edges and bottomRight on the right and
// bottom edges; nothing once the inside is empty. In the high-contrast look the edges are
// flat: the four edge colours (button highlight and shadow, 3D light and dark shadow) are
// drawn in the window frame's colour, so that a frame of two rings is two pixels all round.
void Frame3D(TCanvas& canvas, TFrame3D& frame, TColor topLeft, TColor bottomRight);

// The two rings of a raised push button (light outside, shadow inside on the lower right).
void RaisedEdge(TCanvas& canvas, TFrame3D& frame);

// The two rings of a sunken text field.
void SunkenEdge(TCanvas& canvas, TFrame3D& frame);

// Two rings of the highlight colour: the high-contrast look's frame of a focused control.
void FocusEdge(TCanvas& canvas, TFrame3D& frame);

}
