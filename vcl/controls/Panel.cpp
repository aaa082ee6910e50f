/*
 * Paints a panel. Paint fills the client area with the control's colour, draws the outer bevel,
 * counts the border width as plain rings, then draws the inner bevel and centres the caption on
 * one line. Each bevel and border setter stores a changed value and invalidates, so the next Paint
 * picks it up. Setting a value equal to the current one returns without repainting.
 */
#include "vcl/controls/Panel.h"

#include "vcl/controls/Frame3D.h"
#include "vcl/graphics/Canvas.h"

namespace vcl {

TCustomPanel::TCustomPanel(TComponent* owner)
    : TCustomControl(owner)
{
    // csSetCaption is the flag Paint checks before it draws the caption, so removing it hides the
    // text.
    SetControlStyle(ControlStyle() | csAcceptsControls | csSetCaption | csOpaque | csReplicatable);
    // A new panel starts at 185 by 41 pixels at the owner's top-left.
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    if (value == FBevelOuter)
        return;
    FBevelOuter = value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value)
{
    if (value == FBevelInner)
        return;
    FBevelInner = value;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    if (value == FBevelWidth)
        return;
    FBevelWidth = value;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int value)
{
    if (value == FBorderWidth)
        return;
    FBorderWidth = value;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    Invalidate();
}

void TCustomPanel::DrawBevel(TCanvas& canvas, TFrame3D& frame, TBevelCut cut)
{
    if (cut == bvNone)
        return;
    // Lowered puts the shadow at the top-left and the highlight at the bottom-right, and raised
    // swaps them.
    TColor topLeft = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    TColor bottomRight = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    // bvSpace overrides both colours with the panel's own, so its rings show only the background
    // colour.
    if (cut == bvSpace)
        topLeft = bottomRight = Color();
    // The bevel is FBevelWidth rings drawn on the same frame, so a width of 0 draws nothing even
    // for a raised or lowered cut.
    for (int i = 0; i < FBevelWidth; ++i)
        Frame3D(canvas, frame, topLeft, bottomRight);
}

void TCustomPanel::Paint()
{
    TCanvas& canvas = Canvas();
    TFrame3D frame{ClientRect()};
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(frame.Outer);
    // The border between the bevels counts as rings of the panel's colour.
    DrawBevel(canvas, frame, FBevelOuter);
    frame.Rings += FBorderWidth;
    DrawBevel(canvas, frame, FBevelInner);
    // The caption is centred in the whole client rectangle, not inside the bevels, and bsClear
    // lets the background painted above show behind the glyphs.
    if (HasStyle(csSetCaption) && !Caption().empty()) {
        canvas.Brush.Style = bsClear;
        TRect text = ClientRect();
        canvas.DrawText(Caption(), text, tfCenter | tfVerticalCenter | tfSingleLine);
    }
}

}
