/*
 * Implements the push button's press tracking, painting and clicking. The mouse sets FMouseHeld
 * and FHeldOver, and Space sets FSpaceDown; Pressed() combines FHeldOver and FSpaceDown, and Paint
 * reads Pressed() to choose the pushed or raised look. Each setter repaints only when its value
 * changes. Clicks come from a Space release, from Enter, from CM_DIALOGKEY, or from a held mouse
 * release that WndProc passes on to TCustomControl. Click hands a nonzero ModalResult to the host
 * before the base raises OnClick. Losing the focus or being disabled clears the press state, so no
 * pushed look is left behind.
 */
#include "vcl/controls/Button.h"

#include "vcl/controls/ControlHost.h"
#include "vcl/controls/DisabledText.h"
#include "vcl/controls/Frame3D.h"
#include "vcl/controls/Hotkey.h"
#include "vcl/core/Keys.h"

namespace vcl {

TButton::TButton(TComponent* owner)
    : TCustomControl(owner)
{
    // Paint fills the whole client rectangle, so the control is marked opaque; csDoubleClicks is
    // cleared so rapid presses are not treated as double clicks.
    SetControlStyle((ControlStyle() | csOpaque) & ~csDoubleClicks);
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

// Like the other two setters, it returns early when the value does not change, so an unchanged
// value triggers no repaint.
void TButton::SetDefault(bool value)
{
    if (value == FDefault)
        return;
    FDefault = value;
    Invalidate();
}

void TButton::SetHeldOver(bool value)
{
    if (value == FHeldOver)
        return;
    FHeldOver = value;
    Invalidate();
}

void TButton::SetSpaceDown(bool value)
{
    if (value == FSpaceDown)
        return;
    FSpaceDown = value;
    Invalidate();
}

void TButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_DIALOGKEY:
        // Result 1 marks the key as taken. Whether or not it matched, the message returns here and
        // never reaches TCustomControl.
        if ((message.WParam == VK_RETURN && FDefault) || (message.WParam == VK_ESCAPE && FCancel)) {
            Click();
            message.Result = 1;
        }
        return;
    case WM_LBUTTONUP: {
        // The look comes back up before OnClick runs, which may open other windows.
        bool held = FMouseHeld;
        FMouseHeld = false;
        SetHeldOver(false);
        // A press cancelled by disabling the button ends without a click.
        if (!held)
            return;
        // Only a press that is still held sends the release on to TCustomControl::WndProc.
        break;
    }
    default:
        break;
    }
    TCustomControl::WndProc(message);
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        // Only the left button starts a press; other buttons leave the look unchanged.
        FMouseHeld = true;
        SetHeldOver(true);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y)
{
    // FMouseHeld stays true when the cursor leaves the button. Only the look follows the cursor:
    // dragging off pops the button up, and dragging back pushes it in.
    if (FMouseHeld)
        SetHeldOver(ClientRect().Contains({x, y}));
    TCustomControl::MouseMove(shift, x, y);
}

void TButton::KeyDown(unsigned& key, TShiftState shift)
{
    // The base runs first; if it zeroes key, neither branch below matches.
    TCustomControl::KeyDown(key, shift);
    // Space with Ctrl or Alt is not taken. Setting key to 0 consumes it.
    if (key == VK_SPACE && !(shift & (ssCtrl | ssAlt))) {
        SetSpaceDown(true);
        key = 0;
    } else if (key == VK_RETURN && !(shift & (ssCtrl | ssAlt))) {
        // The focused button acts as the default one.
        key = 0;
        // Enter clicks at once on key down, whereas Space waits for its release.
        Click();
    }
}

void TButton::KeyUp(unsigned& key, TShiftState shift)
{
    TCustomControl::KeyUp(key, shift);
    // A Space release without a recorded press gives no click, for example after the focus moved
    // or the button was disabled.
    if (key == VK_SPACE && FSpaceDown) {
        SetSpaceDown(false);
        key = 0;
        Click();
    }
}

void TButton::FocusChanged(bool focused)
{
    // The later Space release goes to another control, so the press must be dropped here or the
    // button would stay pushed.
    if (!focused)
        SetSpaceDown(false);
    TCustomControl::FocusChanged(focused);
}

void TButton::EnabledChanged()
{
    // Clearing FMouseHeld here is what makes a pending WM_LBUTTONUP return early.
    if (!Enabled()) {
        FMouseHeld = false;
        SetHeldOver(false);
        SetSpaceDown(false);
    }
    TCustomControl::EnabledChanged();
}

void TButton::Paint()
{
    TCanvas& canvas = Canvas();
    TRect r = ClientRect();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(r);
    bool focused = Focused();
    TFrame3D frame{r};
    if (FDefault || focused)
        Frame3D(canvas, frame, clWindowFrame, clWindowFrame);
    TRect face;
    if (Pressed()) {
        Frame3D(canvas, frame, clBtnShadow, clBtnShadow);
        // The pushed face moves one pixel down and right, so the caption shifts with it.
        face = frame.Inner().Offset(1, 1);
    } else {
        RaisedEdge(canvas, frame);
        face = frame.Inner();
    }
    DrawCaption(canvas, face);
    if (focused) {
        TRect client = ClientRect();
        // The focus rectangle sits 4 pixels inside each edge; on a 75 by 25 button it is {4, 4,
        // 71, 21}.
        canvas.DrawFocusRect({client.Left + 4, client.Top + 4, client.Right - 4, client.Bottom - 4});
    }
}

void TButton::DrawCaption(TCanvas& canvas, TRect r)
{
    const TTextFlags flags = tfCenter | tfVerticalCenter | tfSingleLine;
    canvas.Brush.Style = bsClear;
    if (Enabled())
        canvas.DrawText(Caption(), r, flags);
    else
        DrawDisabledText(canvas, Caption(), r, flags);
}

void TButton::Click()
{
    // ModalResult 0 gives the host no answer. Without a host, only OnClick runs.
    if (FModalResult != 0) {
        if (TControlHost* host = Host())
            host->SetModalResult(FModalResult);
    }
    TCustomControl::Click();
}

TAccessKeyBinding TButton::AccessKeyBinding(int) const
{
    // A caption with no hotkey letter yields 0 and an empty binding.
    const char letter = HotkeyLetter(Caption());
    return letter ? TAccessKeyBinding{AltKeyName(letter), {}, {}} : TAccessKeyBinding{};
}

}
