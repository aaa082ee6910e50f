/*
 * Draws bevelled edges as nested rings: each Frame3D call draws ring number frame.Rings inside
 * frame.Outer and advances the count, so later calls step inward. Raised, sunken and focus edges
 * each use two rings; in high contrast the four bevel colours become clWindowFrame.
 */
#include "vcl/controls/Frame3D.h"

#include "vcl/graphics/Canvas.h"

namespace vcl {

namespace {

TColor EdgeColor(TColor color)
{
    const bool edge = color == clBtnHighlight || color == cl3DLight || color == clBtnShadow || color == cl3DDkShadow;
    return edge && SystemContrast() == ctHigh ? clWindowFrame : color;
}

}

void Frame3D(TCanvas& canvas, TFrame3D& frame, TColor topLeft, TColor bottomRight)
{
    // Once the inner area is empty nothing is drawn and the ring count stays the same.
    if (frame.Inner().IsEmpty())
        return;
    canvas.FrameRing(frame.Outer, frame.Rings, EdgeColor(topLeft), EdgeColor(bottomRight));
    ++frame.Rings;
}

void RaisedEdge(TCanvas& canvas, TFrame3D& frame)
{
    Frame3D(canvas, frame, clBtnHighlight, cl3DDkShadow);
    Frame3D(canvas, frame, cl3DLight, clBtnShadow);
}

void SunkenEdge(TCanvas& canvas, TFrame3D& frame)
{
    Frame3D(canvas, frame, clBtnShadow, clBtnHighlight);
    Frame3D(canvas, frame, cl3DDkShadow, cl3DLight);
}

void FocusEdge(TCanvas& canvas, TFrame3D& frame)
{
    Frame3D(canvas, frame, clHighlight, clHighlight);
    Frame3D(canvas, frame, clHighlight, clHighlight);
}

}
