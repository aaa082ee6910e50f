#pragma once

#include "vcl/core/Types.h"
#include "vcl/graphics/Color.h"

namespace vcl {

class TCanvas;

// Draws a one-pixel ring just inside r, topLeft on the left and top edges and
// bottomRight on the right and bottom edges, then shrinks r by one pixel on
// every side so that rings can be nested.
void Frame3D(TCanvas& canvas, TRect& r, TColor topLeft, TColor bottomRight);

// The two rings of a raised push button (light outside, shadow inside on the
// lower right), shrinking r by two pixels.
void RaisedEdge(TCanvas& canvas, TRect& r);

// The two rings of a sunken text field, shrinking r by two pixels.
void SunkenEdge(TCanvas& canvas, TRect& r);

}
