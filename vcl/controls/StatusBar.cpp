/*
 * Keeps a status bar's panels and paints them as bevelled boxes from left to right, or as one
 * simple box, with an optional size grip in the corner. Each panel and the panel list hold a
 * pointer to the bar and invalidate it on every change they report. Paint reads the current panels
 * each time, and PanelRect derives each box from the widths of the panels before it. A left press
 * on the grip records the screen point and the host form's size; MouseMove then resizes the form
 * by how far the cursor has moved on screen, until the button is released.
 */
#include "vcl/controls/StatusBar.h"

#include "vcl/controls/ControlHost.h"
#include "vcl/controls/Frame3D.h"

namespace vcl {

namespace {

// Panel boxes start below a two-pixel top margin and keep a two-pixel gap between them.
constexpr int kTopMargin = 2;
// The gap on the right of every panel but the last.
constexpr int kPanelGap = 2;
constexpr int kTextPadding = 2;
// The side of the square grip in the bottom-right corner.
constexpr int kGripSize = 12;

}

void TStatusPanel::SetText(const std::string& value)
{
    // The same text returns early, with no repaint and no accessibility event.
    if (value == FText)
        return;
    FText = value;
    Changed();
    // A panel's text is part of the bar's accessible name, so every change is announced on the
    // bar.
    AccessNotify(FStatusBar, aeName);
}

void TStatusPanel::SetWidth(int value)
{
    if (value == FWidth)
        return;
    FWidth = value;
    Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel value)
{
    if (value == FBevel)
        return;
    FBevel = value;
    Changed();
}

void TStatusPanel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Changed();
}

void TStatusPanel::Changed() { FStatusBar->Invalidate(); }

TStatusPanel* TStatusPanels::Add()
{
    // The list owns the panel through its unique_ptr. The returned pointer lasts until that panel
    // is deleted or the list is cleared.
    FItems.push_back(std::make_unique<TStatusPanel>(FStatusBar));
    Changed();
    return FItems.back().get();
}

void TStatusPanels::Delete(int index)
{
    // index must be in [0, Count()).
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStatusPanels::Clear()
{
    // Clearing an empty list doesn't repaint.
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

void TStatusPanels::Changed() { FStatusBar->Invalidate(); }

TStatusBar::TStatusBar(TComponent* owner)
    : TCustomControl(owner)
    , FPanels(this)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetBounds(0, 0, 185, 19);
    // The bar docks itself to the bottom of its parent when it is created.
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool value)
{
    if (value == FSimplePanel)
        return;
    FSimplePanel = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& value)
{
    if (value == FSimpleText)
        return;
    FSimpleText = value;
    // The simple text only shows in simple mode, so only then does it need a repaint.
    if (FSimplePanel)
        Invalidate();
    AccessNotify(this, aeName);
}

std::string TStatusBar::AccessName() const
{
    if (FSimplePanel)
        return FSimpleText;
    // The panels' non-empty texts are joined by single spaces: "Ready", "" and "Ln 3" give "Ready
    // Ln 3".
    std::string name;
    for (int i = 0; i < FPanels.Count(); ++i) {
        const std::string& text = FPanels[i]->Text();
        if (text.empty())
            continue;
        if (!name.empty())
            name += ' ';
        name += text;
    }
    return name;
}

void TStatusBar::SetSizeGrip(bool value)
{
    if (value == FSizeGrip)
        return;
    FSizeGrip = value;
    Invalidate();
}

TRect TStatusBar::PanelRect(int index) const
{
    int left = 0;
    // The left edge is the sum of the widths before: panels 100 and 60 wide put the third at x =
    // 160.
    for (int i = 0; i < index; ++i)
        left += FPanels[i]->Width();
    bool last = index == FPanels.Count() - 1;
    // The last panel stretches to the client's right edge. Each other panel ends kPanelGap short
    // of the next: width 100 at left 0 ends at 98.
    int right = last ? ClientWidth() : left + FPanels[index]->Width() - kPanelGap;
    // std::max keeps the box from getting a negative width, as with a panel narrower than the gap,
    // or a last panel starting past the right edge.
    return {left, kTopMargin, std::max(left, right), ClientHeight()};
}

bool TStatusBar::ShowsSizeGrip() const
{
    // The grip needs a user-sizeable host as the parent, and the bar must reach both the right and
    // bottom edges of the host's client area.
    auto* form = dynamic_cast<TControlHost*>(Parent());
    if (!FSizeGrip || !form || !form->UserSizeable())
        return false;
    return Left() + Width() >= form->ClientWidth() && Top() + Height() >= form->ClientHeight();
}

TRect TStatusBar::SizeGripRect() const
{
    return {ClientWidth() - kGripSize, ClientHeight() - kGripSize, ClientWidth(), ClientHeight()};
}

void TStatusBar::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    // The background is filled first; panel boxes and the grip are drawn over it.
    canvas.FillRect(ClientRect());
    if (FSimplePanel) {
        DrawPanel(canvas, {0, kTopMargin, ClientWidth(), ClientHeight()}, pbLowered, FSimpleText, taLeftJustify);
    } else {
        for (int i = 0; i < FPanels.Count(); ++i) {
            const TStatusPanel& panel = *FPanels[i];
            DrawPanel(canvas, PanelRect(i), panel.Bevel(), panel.Text(), panel.Alignment());
        }
    }
    if (ShowsSizeGrip())
        DrawSizeGrip(canvas);
}

void TStatusBar::DrawPanel(TCanvas& canvas, TRect r, TStatusPanelBevel bevel, const std::string& text, TAlignment alignment)
{
    TFrame3D frame{r};
    if (bevel == pbLowered)
        Frame3D(canvas, frame, clBtnShadow, clBtnHighlight);
    else if (bevel == pbRaised)
        Frame3D(canvas, frame, clBtnHighlight, clBtnShadow);
    // The text goes in the frame's inner rectangle, whichever bevel is used.
    r = TFrame3D{r, 1}.Inner();
    if (text.empty())
        return;
    TRect textRect{r.Left + kTextPadding, r.Top, r.Right - kTextPadding, r.Bottom};
    TTextFlags flags = tfSingleLine | tfVerticalCenter | tfNoPrefix;
    if (alignment == taCenter)
        flags |= tfCenter;
    else if (alignment == taRightJustify)
        flags |= tfRight;
    // A clear brush leaves the bevelled box behind the text. It is set back to solid afterwards
    // for later fills.
    canvas.Brush.Style = bsClear;
    canvas.DrawText(text, textRect, flags);
    canvas.Brush.Style = bsSolid;
}

void TStatusBar::DrawSizeGrip(TCanvas& canvas)
{
    // Three ridges across the corner, each a light line above two shadow lines.
    TRect grip = SizeGripRect();
    for (int y = grip.Top; y < grip.Bottom; ++y) {
        for (int x = grip.Left; x < grip.Right; ++x) {
            // Distance from the grip's bottom-right pixel, the same along each diagonal. Diagonals
            // 0, 4 and 8 stay blank, 1, 5 and 9 are light, 2, 3, 6, 7, 10 and 11 are shadow. At 12
            // and beyond the pixel lies outside the triangle.
            int distance = (grip.Right - 1 - x) + (grip.Bottom - 1 - y);
            if (distance >= kGripSize || distance % 4 == 0)
                continue;
            canvas.SetPixel(x, y, distance % 4 == 1 ? clBtnHighlight : clBtnShadow);
        }
    }
}

void TStatusBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    auto* form = dynamic_cast<TControlHost*>(Parent());
    // A drag starts only with a left press inside the grip, while the grip shows and the parent is
    // a host form.
    if (button != mbLeft || !form || !ShowsSizeGrip() || !SizeGripRect().Contains({x, y}))
        return;
    FGripDragging = true;
    // Stored in screen coordinates, because the bar moves as the form resizes.
    FGripStart = ClientToScreen({x, y});
    FFormStartSize = {form->Width(), form->Height()};
}

void TStatusBar::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    auto* form = dynamic_cast<TControlHost*>(Parent());
    if (!FGripDragging || !form)
        return;
    // Screen coordinates: the bar itself moves while the form grows.
    TPoint p = ClientToScreen({x, y});
    // The new size is the size at the press plus the screen movement: a 400 by 300 form dragged 20
    // right and 10 down becomes 420 by 310, with its top-left unchanged.
    form->SetBounds(form->Left(), form->Top(), FFormStartSize.X + p.X - FGripStart.X, FFormStartSize.Y + p.Y - FGripStart.Y);
}

void TStatusBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // A left release ends the drag wherever it happens.
    if (button == mbLeft)
        FGripDragging = false;
    TCustomControl::MouseUp(button, shift, x, y);
}

}
