/*
 * Turns the window's backend events into Windows-style messages for the form's controls.
 * HandleEvent sorts them: mouse events go through HandleMouse, key and text events through
 * HandleKey, and window events update activation, bounds or the back buffer. Both handlers let the
 * menu bar claim an event first, then pick a target, the captured or hit control for the mouse and
 * the focused control for keys. While another form is modal, HandleBlockedEvent may consume an
 * event before any of this.
 */
#include "vcl/forms/Form.h"

#include "vcl/backend/Backend.h"
#include "vcl/core/Keys.h"
#include "vcl/core/TextEncoding.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/MenuBar.h"
#include "vcl/forms/Screen.h"

namespace vcl {

namespace {

TShiftState ShiftFromModifiers(unsigned modifiers)
{
    TShiftState shift = 0;
    if (modifiers & kmShift)
        shift |= ssShift;
    if (modifiers & kmAlt)
        shift |= ssAlt;
    if (modifiers & kmCtrl)
        shift |= ssCtrl;
    return shift;
}

}

// p is in surface coordinates, where the menu bar fills the top MenuBarHeight() pixels; a point on
// the menu bar, outside the client area or over no control resolves to the form itself.
TControl* TCustomForm::ControlAtSurfacePoint(TPoint p) const
{
    TPoint client{p.X, p.Y - MenuBarHeight()};
    if (!ClientRect().Contains(client))
        return const_cast<TCustomForm*>(this);
    TControl* c = ControlAtPos(client, true);
    return c ? c : const_cast<TCustomForm*>(this);
}

void TCustomForm::HandleEvent(const TEvent& event)
{
    if (FModalDisabled && HandleBlockedEvent(event))
        return;
    switch (event.Type) {
    case TEventType::MouseMove:
    case TEventType::MouseDown:
    case TEventType::MouseUp:
    case TEventType::MouseWheel:
        HandleMouse(event);
        break;
    case TEventType::KeyDown:
    case TEventType::KeyUp:
    case TEventType::Text:
        HandleKey(event);
        break;
    case TEventType::CloseRequest:
        Close();
        break;
    case TEventType::Activated:
        if (Visible())
            Screen->SetActiveForm(this, event.ByClick);
        break;
    case TEventType::Deactivated:
        if (Screen->ActiveForm() == this)
            Screen->SetActiveForm(nullptr, false);
        break;
    case TEventType::Moved:
    case TEventType::Resized:
        // A move or resize ends whatever the focused control is tracking before the new bounds are
        // synced.
        if (FActiveControl)
            FActiveControl->Perform(WM_CANCELMODE);
        SyncFromBackend(event.ClientRect);
        break;
    case TEventType::Exposed:
        // The buffer holds the whole picture but for what is about to be painted.
        if (FDirty.empty())
            backend::Backend().Present(FWindow, FSurface, {SurfaceBounds()});
        else
            InvalidateSurface(SurfaceBounds());
        break;
    default:
        break;
    }
}

void TCustomForm::HandleMouse(const TEvent& event)
{
    // A press anywhere but on the focused control ends what it tracks (an open list).
    if (event.Type == TEventType::MouseDown && FActiveControl) {
        TControl* pressed = ControlAtSurfacePoint(event.Pos);
        // A press on the focused control or on anything it contains doesn't count; the pressed
        // control travels in LPARAM.
        if (pressed != FActiveControl && !FActiveControl->ContainsControl(pressed))
            FActiveControl->Perform(WM_CANCELMODE, 0, reinterpret_cast<LPARAM>(pressed));
    }
    // When the menu bar takes a move, the form itself is reported as the control under the mouse.
    if (FMenuBar->HandleMouse(event)) {
        if (event.Type == TEventType::MouseMove)
            Screen->TrackMouse(this);
        return;
    }
    TControl* target = ControlAtSurfacePoint(event.Pos);
    TControl* capture = Screen->CaptureControl();
    if (capture && capture->Host() != this)
        capture = nullptr;
    // Packs the surface position in c's own coordinates, e.g. a press at (120, 80) on a control
    // whose surface origin is (100, 50) arrives as (20, 30).
    auto local = [&event](TControl* c) {
        TPoint o = c->SurfaceOrigin();
        return MakeLParam(event.Pos.X - o.X, event.Pos.Y - o.Y);
    };
    TShiftState shift = ShiftFromModifiers(event.Modifiers);
    switch (event.Type) {
    case TEventType::MouseMove: {
        Screen->TrackMouse(target);
        TControl* dest = capture ? capture : target;
        dest->Perform(WM_MOUSEMOVE, static_cast<WPARAM>(shift), local(dest));
        break;
    }
    case TEventType::MouseDown: {
        Screen->TrackMouse(target);
        if (!FActive)
            Screen->SetActiveForm(this, true);
        // Focus goes to the nearest control, from the hit one up through its parents, that takes
        // Tab and can focus; the form itself is skipped, so a press on a plain control under the
        // form leaves the focus where it was.
        for (TControl* c = target; c; c = c->Parent()) {
            auto* w = dynamic_cast<TWinControl*>(c);
            if (w && w != this && w->TabStop() && w->CanFocus()) {
                FocusControl(w);
                break;
            }
        }
        // Focusing can destroy or move the target, so it is checked again before capture is set
        // and the press is sent.
        if (!target->HasState(csDestroying) && target->Host() == this) {
            Screen->SetCaptureControl(target);
            // The second press of a double click is WM_LBUTTONDBLCLK for a control that takes
            // double clicks; the third of a triple click a press marked ssTriple.
            bool dbl = event.Clicks == 2 && target->HasStyle(csDoubleClicks);
            unsigned msg = event.Button == 0 ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_RBUTTONDOWN;
            TShiftState flags = shift | ssLeft | (event.Button == 0 && event.Clicks == 3 ? TShiftState{ssTriple} : 0);
            target->Perform(msg, static_cast<WPARAM>(flags), local(target));
        }
        break;
    }
    case TEventType::MouseUp: {
        TControl* dest = capture ? capture : target;
        // Capture is released first, yet the up message still goes to the control that held it
        // even when the pointer has left it.
        Screen->SetCaptureControl(nullptr);
        dest->Perform(event.Button == 0 ? WM_LBUTTONUP : WM_RBUTTONUP, static_cast<WPARAM>(shift), local(dest));
        break;
    }
    case TEventType::MouseWheel: {
        // The focused control gets the wheel only when the pointer is over the form itself; each
        // unhandled wheel then bubbles to the parent until one answers nonzero.
        TControl* dest = FActiveControl && FActiveControl->CanFocus() ? static_cast<TControl*>(FActiveControl) : target;
        if (target != this)
            dest = target;
        for (TControl* c = dest; c; c = c->Parent()) {
            if (c->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(event.WheelDelta), local(c)) != 0)
                break;
        }
        break;
    }
    default:
        break;
    }
}

void TCustomForm::HandleKey(const TEvent& event)
{
    TShiftState shift = ShiftFromModifiers(event.Modifiers);
    // The menu bar sees key downs and ups, not text, first; while it tracks a menu no key reaches
    // the controls.
    if (event.Type != TEventType::Text && FMenuBar->HandleKey(event.Key, shift, event.Type == TEventType::KeyDown))
        return;
    if (FMenuBar->Tracking())
        return;
    TWinControl* target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : this;
    if (event.Type == TEventType::Text) {
        // Each code point of the UTF-8 text becomes its own WM_CHAR.
        for (char32_t ch : DecodeUtf8(event.Text))
            target->Perform(WM_CHAR, static_cast<WPARAM>(ch));
        return;
    }
    if (event.Type == TEventType::KeyUp) {
        target->Perform(WM_KEYUP, event.Key, static_cast<LPARAM>(shift));
        return;
    }
    unsigned key = event.Key;
    // With KeyPreview the form's KeyDown sees the key first: setting it to 0 swallows it, any
    // other change is passed on.
    if (FKeyPreview && target != this) {
        KeyDown(key, shift);
        if (key == 0)
            return;
    }
    if (target->Perform(WM_KEYDOWN, key, static_cast<LPARAM>(shift)) != 0)
        return;
    if (key == VK_TAB && !(shift & (ssAlt | ssCtrl))) {
        SelectNext(!(shift & ssShift));
        return;
    }
    if (key == VK_RETURN || key == VK_ESCAPE) {
        // A default or cancel button anywhere on the form answers.
        std::vector<TControl*> pending{this};
        // Depth-first from the form, children pushed last to first so index 0 is asked first;
        // hidden containers aren't entered, and the first control to answer CM_DIALOGKEY ends the
        // search.
        while (!pending.empty()) {
            TControl* c = pending.back();
            pending.pop_back();
            if (c != this && c->Visible() && c->Enabled() && c->Perform(CM_DIALOGKEY, key, 0) != 0)
                return;
            if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) {
                for (int i = w->ControlCount() - 1; i >= 0; --i)
                    pending.push_back(w->Controls(i));
            }
        }
    }
}

}
