#include "board/TwoJumper.h"

#include "board/RadioPanel.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>

using namespace vcl;

namespace {

bool IsStanding(TOrientationType orientation) { return orientation == otLeft || orientation == otRight; }

// The parent when it is a TRadioPanel by class name; a class derived from it
// under another name does not count.
TRadioPanel* RadioPanelParent(const TControl& control)
{
    TWinControl* parent = control.Parent();
    if (!parent || !parent->ClassNameIs("TRadioPanel"))
        return nullptr;
    return dynamic_cast<TRadioPanel*>(parent);
}

}

TTwoJumper::TTwoJumper(TComponent* owner)
    : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle() | csReplicatable);
    SetWidth(34);
    SetHeight(18);
}

void TTwoJumper::SetClosed(bool value)
{
    if (value == FClosed)
        return;
    FClosed = value;
    Invalidate();
    AccessNotify(this, aeStates);
}

void TTwoJumper::SetBaseColor(TColor value)
{
    if (value == FBaseColor)
        return;
    FBaseColor = value;
    Invalidate();
}

void TTwoJumper::SetPinColor(TColor value)
{
    if (value == FPinColor)
        return;
    FPinColor = value;
    Invalidate();
}

void TTwoJumper::SetJumperColor(TColor value)
{
    if (value == FJumperColor)
        return;
    FJumperColor = value;
    Invalidate();
}

void TTwoJumper::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    Invalidate();
}

void TTwoJumper::SetOrientation(TOrientationType value)
{
    if (value == FOrientation)
        return;
    // Only ever set here, never cleared: changing to a standing orientation and
    // back before a paint still exchanges the sides once. Kept on purpose.
    if (IsStanding(value) != IsStanding(FOrientation))
        FSwapPending = true;
    FOrientation = value;
    Invalidate();
}

void TTwoJumper::Click()
{
    // The toggle bypasses the setter: the value always changes here.
    FClosed = !FClosed;
    Invalidate();
    AccessNotify(this, aeStates);
    TRadioPanel* panel = RadioPanelParent(*this);
    if (panel && panel->RadioEnabled())
        panel->SelectJumper(this);
    TGraphicControl::Click();
}

TAccessStates TTwoJumper::AccessStates() const
{
    return TGraphicControl::AccessStates() | asCheckable | (FClosed ? TAccessStates(asChecked) : 0);
}

std::vector<TAccessible*> TTwoJumper::AccessGroup() const
{
    // In the order a person reads them: left to right, then top to bottom.
    std::vector<TTwoJumper*> jumpers;
    if (const TRadioPanel* panel = RadioPanelParent(*this))
        jumpers = panel->Jumpers();
    std::stable_sort(jumpers.begin(), jumpers.end(), [](const TTwoJumper* a, const TTwoJumper* b) {
        return a->Left() != b->Left() ? a->Left() < b->Left() : a->Top() < b->Top();
    });
    return {jumpers.begin(), jumpers.end()};
}

void TTwoJumper::DoAccessAction(int)
{
    if (Enabled())
        Click();
}

void TTwoJumper::DrawLying()
{
    bool standing = IsStanding(FOrientation);
    int w = standing ? Height() : Width();
    int h = standing ? Width() : Height();
    // The drawing is made at the resolution of the surface the jumper paints on, as many pixels
    // as the jumper covers there. Where the scale is not whole, that number depends on where the
    // jumper stands within the four logical pixels after which the mapping repeats, so the
    // drawing is made standing there and then moved to its bitmap's corner.
    const TScale scale = Canvas().Scale();
    const TPoint origin = Canvas().Origin();
    auto phase = [&scale](int x) { return scale.IsWhole() ? 0 : ((x % 4) + 4) % 4; };
    const TPoint at = standing ? TPoint{phase(origin.Y), phase(origin.X)} : TPoint{phase(origin.X), phase(origin.Y)};
    const TRect area = scale.Edges(Bounds(at.X, at.Y, w, h));
    FDrawBitmap.SetSize(area.Right, area.Bottom);
    TCanvas canvas(&FDrawBitmap, scale);
    canvas.SetOrigin(at);

    // Only a radio panel lends its colour; any other parent gets the button face.
    TRadioPanel* panel = RadioPanelParent(*this);
    TColor background = panel ? panel->Color() : clBtnFace;
    canvas.Brush.Color = background;
    canvas.Pen.Color = background;
    canvas.Rectangle(0, 0, w, h);

    canvas.Pen.Style = psSolid;
    if (FClosed) {
        canvas.Pen.Color = FBorderStyle == bsNone ? FJumperColor : clBlack;
        canvas.Brush.Color = FJumperColor;
        canvas.Rectangle(0, 0, w, h);
    } else {
        canvas.Pen.Color = FBorderStyle == bsNone ? FBaseColor : clBlack;
        canvas.Brush.Color = FBaseColor;
        canvas.RoundRect(1, 1, w - 1, h - 1, h / 2, h / 2);
    }

    // Halves round to even: a drawing 18 high gives Round(4.5) = 4.
    int a = RoundHalfEven(w / 3.5);
    int c = a + 1;
    int r = std::min(a / 3, RoundHalfEven(h / 4.0));
    int cy = h / 2;
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = FPinColor;
    canvas.Ellipse(c - r, cy - r, c + r, cy + r);
    canvas.Ellipse(w - c - r, cy - r, w - c + r, cy + r);

    if (area.Left != 0 || area.Top != 0) {
        for (int y = area.Top; y < area.Bottom; ++y) {
            const std::uint32_t* row = FDrawBitmap.ScanLine(y) + area.Left;
            std::copy(row, row + area.Width(), FDrawBitmap.ScanLine(y - area.Top));
        }
    }
    FDrawBitmap.SetSize(area.Width(), area.Height());
}

void TTwoJumper::TurnDrawing(TBitmap& drawing, TBitmap& view, TOrientationType orientation)
{
    int w = drawing.Width();
    int h = drawing.Height();
    if (orientation == otUp) {
        view.SetSize(w, h);
        BitBlt(view.Canvas(), 0, 0, w, h, drawing.Canvas(), 0, 0, SRCCOPY);
        return;
    }
    if (IsStanding(orientation))
        view.SetSize(h, w);
    else
        view.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = drawing.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            switch (orientation) {
            case otDown: view.ScanLine(h - 1 - y)[w - 1 - x] = in[x]; break;
            case otLeft: view.ScanLine(w - 1 - x)[y] = in[x]; break;
            default: view.ScanLine(x)[h - 1 - y] = in[x]; break; // otRight
            }
        }
    }
}

void TTwoJumper::Paint()
{
    DrawLying();
    TurnDrawing(FDrawBitmap, FViewBitmap, FOrientation);
    if (FSwapPending) {
        FSwapPending = false;
        // A jumper loaded with a standing orientation already carries its
        // standing size, so the first paint keeps it. After a later change the
        // picture drawn below still has the old shape; the size change paints
        // the control again at its new size.
        if (FPainted) {
            int oldWidth = Width();
            int oldHeight = Height();
            SetWidth(oldHeight);
            SetHeight(oldWidth);
        }
    }
    Canvas().DrawPixels({0, 0, Width(), Height()}, FViewBitmap);
    FPainted = true;
}
