/*
 * A top-level form that links a backend window to the tree of controls. Its bounds are outer ones
 * that include frame extents from the backend. The client area lies under a menu bar, and an
 * offscreen surface as wide as the client area and as tall as the client area plus the menu bar
 * receives all painting. InvalidateSurface gathers dirty rectangles, and PaintNow paints and
 * presents them. HandleEvent sends backend events on to the mouse, key, activation and geometry
 * handlers, which turn them into window messages for the hit or focused control. The window is
 * created on first show, and FActiveControl gets focus messages only while the form is active.
 */
#include "vcl/controls/Form.h"

#include "vcl/app/Application.h"
#include "vcl/app/Screen.h"
#include "vcl/controls/MenuBar.h"
#include "vcl/controls/Menus.h"
#include "vcl/core/TextEncoding.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>

namespace vcl {

namespace {

// Only shift, alt and ctrl bits map to shift flags; any other modifier bit is dropped.
TShiftState ShiftFromModifiers(unsigned modifiers)
{
    TShiftState shift = 0;
    if (modifiers & backend::kmShift)
        shift |= ssShift;
    if (modifiers & backend::kmAlt)
        shift |= ssAlt;
    if (modifiers & backend::kmCtrl)
        shift |= ssCtrl;
    return shift;
}

// Counts forms placed by poDefault or poDefaultPosOnly; it drives the cascade step in
// ApplyPosition.
int gDefaultPosCount = 0;

}

TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner)
    , FMenuBar(std::make_unique<TMenuBar>(this))
{
    // A new form starts hidden, so the first SetVisible(true) creates the window and applies the
    // position.
    SetVisibleQuietly(false);
    Screen->AddForm(this);
    SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm()
{
    // Each teardown step checks that its application or backend exists before calling it.
    if (HasApplication()) {
        Application->FormDestroying(this);
        Application->UnregisterTopLevel(this);
    }
    if (FWindow != backend::NoWindow && backend::HasBackend())
        backend::Backend().DestroyWindow(FWindow);
    FWindow = backend::NoWindow;
    Screen->RemoveForm(this);
}

void TCustomForm::AfterConstruction()
{
    if (OnCreate)
        OnCreate(this);
}

backend::TFrameKind TCustomForm::FrameKind() const
{
    switch (FBorderStyle) {
    case bsNone: return backend::TFrameKind::None;
    case bsSingle: return backend::TFrameKind::Single;
    case bsDialog: return backend::TFrameKind::Dialog;
    case bsToolWindow: return backend::TFrameKind::ToolWindow;
    case bsSizeToolWin: return backend::TFrameKind::SizeToolWindow;
    // bsSizeable, and any value not matched above, gives a sizeable frame.
    case bsSizeable: break;
    }
    return backend::TFrameKind::Sizeable;
}

backend::TFrameExtents TCustomForm::FrameExtents() const
{
    // With no backend the extents are zero, so client size equals outer size.
    if (!backend::HasBackend())
        return {};
    return backend::Backend().FrameExtents(FrameKind());
}

int TCustomForm::MenuBarHeight() const { return FMenuBar->Height(); }

int TCustomForm::ClientWidth() const
{
    auto fe = FrameExtents();
    return std::max(0, Width() - fe.Left - fe.Right);
}

int TCustomForm::ClientHeight() const
{
    auto fe = FrameExtents();
    // Example: height 240, frame top 30, bottom 8 and a 20-pixel menu bar give a client height of
    // 182; a form too small for these gives 0.
    return std::max(0, Height() - fe.Top - fe.Bottom - MenuBarHeight());
}

void TCustomForm::SetClientSize(int width, int height)
{
    auto fe = FrameExtents();
    // The inverse of ClientWidth and ClientHeight: the frame and menu bar are added to the wanted
    // client size.
    SetBounds(Left(), Top(), width + fe.Left + fe.Right, height + fe.Top + fe.Bottom + MenuBarHeight());
}

TRect TCustomForm::SurfaceScreenRect() const
{
    auto fe = FrameExtents();
    // Outer bounds less the frame; the menu bar stays inside this rectangle, matching the
    // surface's height.
    return {Left() + fe.Left, Top() + fe.Top, Left() + Width() - fe.Right, Top() + Height() - fe.Bottom};
}

TPoint TCustomForm::SurfaceScreenOrigin() const
{
    TRect r = SurfaceScreenRect();
    return {r.Left, r.Top};
}

void TCustomForm::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    if (FWindow == backend::NoWindow)
        return;
    auto fe = FrameExtents();
    // The backend's minimum client size is each constraint minimum less the frame extents on that
    // axis, never below 0.
    backend::Backend().SetMinClientSize(FWindow, std::max(0, Constraints().MinWidth() - fe.Left - fe.Right),
        std::max(0, Constraints().MinHeight() - fe.Top - fe.Bottom));
    // While FSyncing is set the bounds came from the backend, so they are not sent back to it.
    if (!FSyncing)
        backend::Backend().SetClientRect(FWindow, SurfaceScreenRect());
}

void TCustomForm::BoundsChanged(bool resized)
{
    if (resized)
        UpdateSurfaceSize();
    TWinControl::BoundsChanged(resized);
}

void TCustomForm::UpdateSurfaceSize()
{
    int w = ClientWidth();
    int h = ClientHeight() + MenuBarHeight();
    // Same size keeps the pixels and pending dirty rectangles.
    if (FSurface.Width() == w && FSurface.Height() == h)
        return;
    FSurface.SetSize(w, h);
    // Old dirty rectangles belong to the old surface size; the whole new surface is marked
    // instead.
    FDirty.clear();
    InvalidateSurface({0, 0, w, h});
}

void TCustomForm::SyncFromBackend(const TRect& clientRect)
{
    auto fe = FrameExtents();
    FSyncing = true;
    // The backend's client rectangle becomes outer bounds by adding the frame extents on each
    // side.
    TWinControl::SetBounds(clientRect.Left - fe.Left, clientRect.Top - fe.Top, clientRect.Width() + fe.Left + fe.Right,
        clientRect.Height() + fe.Top + fe.Bottom);
    FSyncing = false;
}

void TCustomForm::SetBorderStyle(TBorderStyle style)
{
    if (style == FBorderStyle)
        return;
    // The outer size stays; the client area follows the new frame.
    FBorderStyle = style;
    if (FWindow != backend::NoWindow)
        backend::Backend().SetResizable(FWindow, style == bsSizeable || style == bsSizeToolWin);
    // New frame extents change the client size, so the surface is recomputed as if resized.
    BoundsChanged(true);
}

void TCustomForm::SetFormStyle(TFormStyle style) { FFormStyle = style; }

void TCustomForm::SetWindowState(TWindowState state)
{
    if (state == FWindowState)
        return;
    FWindowState = state;
    // A hidden or windowless form only records the state; SetVisible applies maximize on show.
    if (FWindow == backend::NoWindow || !Visible())
        return;
    if (state == wsMaximized) {
        backend::Backend().Maximize(FWindow);
        // After maximizing, the window's real geometry is read back into the bounds.
        SyncFromBackend(backend::Backend().ClientRect(FWindow));
    }
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu == FMenu)
        return;
    FMenu = menu;
    FMenuBar->SetMenu(menu);
}

void TCustomForm::MenuChanged()
{
    // The menu bar's height may have changed, so the surface and the layout of controls are redone
    // before the menu strip is repainted.
    UpdateSurfaceSize();
    AlignControls();
    InvalidateSurface({0, 0, FSurface.Width(), MenuBarHeight()});
}

void TCustomForm::CreateWindowIfNeeded()
{
    if (FWindow != backend::NoWindow)
        return;
    backend::TWindowSpec spec;
    spec.Frame = FrameKind();
    spec.StayOnTop = FFormStyle == fsStayOnTop;
    spec.Title = Caption();
    spec.ClientRect = SurfaceScreenRect();
    FWindow = backend::Backend().CreateWindow(spec);
    backend::Backend().SetResizable(FWindow, FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin);
    Application->RegisterTopLevel(this);
}

void TCustomForm::ApplyPosition()
{
    // Set first so positioning happens once per form, even if later steps change bounds.
    FPositioned = true;
    TRect work = Screen->WorkAreaRect();
    if (Align() == alClient) {
        SetBounds(work.Left, work.Top, work.Width(), work.Height());
        return;
    }
    auto centreOn = [this](const TRect& r) {
        SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
    };
    switch (FPosition) {
    case poScreenCenter:
        // Example: on a 1920x1080 screen a 320x240 form goes to (800, 420); the work area is
        // ignored here.
        SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
        break;
    case poDesktopCenter:
        centreOn(work);
        break;
    case poMainFormCenter:
    // Both centre on the main form; if that is this form, absent or hidden, the form is centred on
    // the screen.
    case poOwnerFormCenter: {
        TCustomForm* main = Application->MainForm();
        if (main && main != this && main->Visible())
            centreOn(main->BoundsRect());
        else
            SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
        break;
    }
    case poDefault:
    case poDefaultPosOnly: {
        // Cascade new windows down and right from the work area's corner.
        int step = 26 * (gDefaultPosCount++ % 8);
        SetBounds(work.Left + step, work.Top + step, Width(), Height());
        break;
    }
    case poDefaultSizeOnly:
    case poDesigned:
        break;
    }
}

void TCustomForm::SetVisible(bool value)
{
    if (value == Visible())
        return;
    if (value) {
        // The window must exist before positioning pushes bounds to it and before it is shown.
        CreateWindowIfNeeded();
        if (!FPositioned)
            ApplyPosition();
        TWinControl::SetVisible(true);
        // Sends bounds that ApplyPosition may have changed before the window appears.
        backend::Backend().SetClientRect(FWindow, SurfaceScreenRect());
        backend::Backend().Show(FWindow, true);
        if (FWindowState == wsMaximized) {
            backend::Backend().Maximize(FWindow);
            SyncFromBackend(backend::Backend().ClientRect(FWindow));
        }
        UpdateSurfaceSize();
        InvalidateSurface({0, 0, FSurface.Width(), FSurface.Height()});
        DoShow();
        // OnShow may have hidden the form again, so activation is checked afresh.
        if (Visible())
            Application->SetActiveForm(this, false);
        return;
    }
    FMenuBar->CancelTracking();
    TWinControl::SetVisible(false);
    FDirty.clear();
    if (FWindow != backend::NoWindow)
        backend::Backend().Hide(FWindow);
    DoHide();
    // Hiding the active form hands activation to a visible main form, or to none.
    if (Application->ActiveForm() == this) {
        TCustomForm* main = Application->MainForm();
        Application->SetActiveForm(main && main != this && main->Visible() ? main : nullptr, false);
        if (Application->ActiveForm())
            backend::Backend().Activate(Application->ActiveForm()->WindowId());
    }
}

void TCustomForm::Show()
{
    SetVisible(true);
    BringToFront();
    SetFocus();
}

void TCustomForm::Close()
{
    // A modal form only sets its result to mrCancel here; OnClose is not called and it is not
    // hidden.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    bool isMain = HasApplication() && Application->MainForm() == this;
    // By default the main form is freed and others are hidden; OnClose may change the action, and
    // caNone keeps the form open.
    TCloseAction action = isMain ? caFree : caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (isMain) {
        Hide();
        // Closing the main form ends the application whatever action OnClose chose, caNone aside.
        Application->Terminate();
        return;
    }
    Hide();
    // Freeing goes through a posted CM_RELEASE, handled in WndProc, so the form is not deleted
    // while this call is still running.
    if (action == caFree)
        PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::SetFocus()
{
    if (!Visible() || FWindow == backend::NoWindow || FModalDisabled)
        return;
    backend::Backend().Raise(FWindow);
    backend::Backend().Activate(FWindow);
    Application->SetActiveForm(this, false);
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == FActiveControl)
        return;
    TWinControl* old = FActiveControl;
    FActiveControl = control;
    // An inactive form only records the choice; ActivationChanged sends the focus message when the
    // form becomes active.
    if (!FActive)
        return;
    if (old)
        old->Perform(WM_KILLFOCUS);
    // The check is repeated because the old control's WM_KILLFOCUS handling can change
    // FActiveControl.
    if (control && FActiveControl == control)
        control->Perform(WM_SETFOCUS);
}

void TCustomForm::FocusControl(TWinControl* control)
{
    if (!control || control == this) {
        SetFocus();
        return;
    }
    // Only controls that can take focus and belong to this form are accepted.
    if (!control->CanFocus() || control->ParentForm() != this)
        return;
    SetActiveControl(control);
    if (!FActive)
        SetFocus();
}

namespace {

// Collects tab stops depth first by TabOrder; the stable sort keeps child order for equal
// TabOrder, hidden or disabled controls drop their whole subtree, and non-tab-stop containers are
// still searched.
void CollectTabStops(TWinControl* parent, std::vector<TWinControl*>& out)
{
    std::vector<TWinControl*> children;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (auto* w = dynamic_cast<TWinControl*>(parent->Controls(i)))
            children.push_back(w);
    }
    std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* w : children) {
        if (!w->Visible() || !w->Enabled())
            continue;
        if (w->TabStop())
            out.push_back(w);
        CollectTabStops(w, out);
    }
}

}

void TCustomForm::SelectNext(bool forward)
{
    std::vector<TWinControl*> stops;
    CollectTabStops(this, stops);
    if (stops.empty())
        return;
    auto it = std::find(stops.begin(), stops.end(), FActiveControl);
    size_t index;
    // With no current stop, Tab starts at the first and Shift+Tab at the last. Example with 3
    // stops, back from index 0: (0+3-1)%3 = 2; adding the size keeps the unsigned index from
    // wrapping below 0.
    if (it == stops.end())
        index = forward ? 0 : stops.size() - 1;
    else if (forward)
        index = (static_cast<size_t>(it - stops.begin()) + 1) % stops.size();
    else
        index = (static_cast<size_t>(it - stops.begin()) + stops.size() - 1) % stops.size();
    FocusControl(stops[index]);
}

void TCustomForm::ActivationChanged(bool active, bool byClick)
{
    FActive = active;
    // The window message first; the activation events come through their own
    // path, so a form that swallows WM_ACTIVATE still raises them.
    Perform(WM_ACTIVATE, active ? (byClick ? WA_CLICKACTIVE : WA_ACTIVE) : WA_INACTIVE);
    if (active) {
        // A remembered control that can no longer take focus is replaced by the first tab stop, or
        // by none.
        if (!FActiveControl || !FActiveControl->CanFocus()) {
            std::vector<TWinControl*> stops;
            CollectTabStops(this, stops);
            FActiveControl = stops.empty() ? nullptr : stops.front();
        }
        if (FActiveControl)
            FActiveControl->Perform(WM_SETFOCUS);
        Activate();
    } else {
        FMenuBar->CancelTracking();
        if (FActiveControl)
            FActiveControl->Perform(WM_KILLFOCUS);
        Deactivate();
    }
}

void TCustomForm::Activate()
{
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TCustomForm::TextChanged()
{
    if (FWindow != backend::NoWindow)
        backend::Backend().SetTitle(FWindow, Caption());
}

void TCustomForm::InvalidateSurface(const TRect& r)
{
    // Rectangles are clipped to the surface; a hidden form records nothing.
    TRect clipped = r.Intersect({0, 0, FSurface.Width(), FSurface.Height()});
    if (clipped.IsEmpty() || !Visible())
        return;
    for (TRect& d : FDirty) {
        // A new rectangle merges into the first one it overlaps or lies within; the grown
        // rectangle is not checked against the rest, so the list can hold overlaps.
        if (!d.Intersect(clipped).IsEmpty() || d.Union(clipped) == d) {
            d = d.Union(clipped);
            return;
        }
    }
    FDirty.push_back(clipped);
    // Many small rectangles cost more to paint one by one than their union.
    if (FDirty.size() > 16) {
        TRect all;
        for (const TRect& d : FDirty)
            all = all.Union(d);
        FDirty = {all};
    }
}

void TCustomForm::PaintNow()
{
    // FPainting stops nested paints started from paint code.
    if (FPainting || FDirty.empty())
        return;
    // A form that cannot show anything drops its pending rectangles.
    if (!Visible() || FWindow == backend::NoWindow) {
        FDirty.clear();
        return;
    }
    FPainting = true;
    std::vector<TRect> presented;
    TCanvas canvas(&FSurface);
    try {
        // A paint may move controls (a control that centres itself), which
        // invalidates again; a few passes settle it.
        for (int pass = 0; pass < 4 && !FDirty.empty(); ++pass) {
            std::vector<TRect> rects;
            rects.swap(FDirty);
            for (const TRect& r : rects) {
                canvas.SetOrigin({0, 0});
                canvas.SetClipRect(r);
                // Only rectangles reaching into the menu strip repaint the menu bar; each
                // rectangle starts with a reset origin and its own clip.
                if (r.Top < MenuBarHeight())
                    FMenuBar->Paint(canvas);
                PaintTree(canvas, r);
                presented.push_back(r);
            }
        }
    } catch (...) {
        // On an exception the flag is cleared, the rest of the dirty list is dropped and what was
        // painted is still presented before the exception goes on.
        FPainting = false;
        FDirty.clear();
        backend::Backend().Present(FWindow, FSurface, presented);
        throw;
    }
    FPainting = false;
    backend::Backend().Present(FWindow, FSurface, presented);
}

// The client area is filled with the form's colour before OnPaint, so the handler draws on a
// cleared background.
void TCustomForm::PaintControl(TCanvas& canvas)
{
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::ControlRemoved(TControl* control)
{
    // Clears FActiveControl when the removed control is that control or contains it, so it never
    // points into a removed subtree.
    if (FActiveControl && (FActiveControl == control || (dynamic_cast<TWinControl*>(control)
                               && static_cast<TWinControl*>(control)->ContainsControl(FActiveControl))))
        FActiveControl = nullptr;
}

TControl* TCustomForm::ControlAtSurfacePoint(TPoint p) const
{
    // Surface y includes the menu bar; points over it or outside the client area resolve to the
    // form itself.
    TPoint client{p.X, p.Y - MenuBarHeight()};
    if (!ClientRect().Contains(client))
        return const_cast<TCustomForm*>(this);
    TControl* c = ControlAtPos(client, true);
    return c ? c : const_cast<TCustomForm*>(this);
}

void TCustomForm::HandleEvent(const backend::TEvent& event)
{
    using backend::TEventType;
    // While FModalDisabled is set, HandleBlockedEvent may consume the event before normal routing.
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
            Application->SetActiveForm(this, event.ByClick);
        break;
    case TEventType::Deactivated:
        if (Application->ActiveForm() == this)
            Application->SetActiveForm(nullptr, false);
        break;
    case TEventType::Moved:
    case TEventType::Resized:
        // Moving or resizing the window cancels whatever the focused control is tracking.
        if (FActiveControl)
            FActiveControl->Perform(WM_CANCELMODE);
        SyncFromBackend(event.ClientRect);
        break;
    case TEventType::Exposed:
        InvalidateSurface({0, 0, FSurface.Width(), FSurface.Height()});
        break;
    default:
        break;
    }
}

void TCustomForm::HandleMouse(const backend::TEvent& event)
{
    using backend::TEventType;
    // A press anywhere but on the focused control ends what it tracks (an open list).
    if (event.Type == TEventType::MouseDown && FActiveControl) {
        TControl* pressed = ControlAtSurfacePoint(event.Pos);
        // A press inside the focused control's own subtree does not cancel it; the pressed control
        // travels in the LPARAM.
        if (pressed != FActiveControl && !FActiveControl->ContainsControl(pressed))
            FActiveControl->Perform(WM_CANCELMODE, 0, reinterpret_cast<LPARAM>(pressed));
    }
    // The menu bar gets mouse events first; a move it consumes is tracked as being over the form.
    if (FMenuBar->HandleMouse(event)) {
        if (event.Type == TEventType::MouseMove)
            Application->TrackMouse(this);
        return;
    }
    TControl* target = ControlAtSurfacePoint(event.Pos);
    TControl* capture = Application->CaptureControl();
    // Capture held by a control of another form is ignored here.
    if (capture && capture->ParentForm() != this)
        capture = nullptr;
    // Converts the event point into the control's own coordinates through its surface origin.
    auto local = [&event](TControl* c) {
        TPoint o = c->SurfaceOrigin();
        return MakeLParam(event.Pos.X - o.X, event.Pos.Y - o.Y);
    };
    TShiftState shift = ShiftFromModifiers(event.Modifiers);
    switch (event.Type) {
    case TEventType::MouseMove: {
        Application->TrackMouse(target);
        TControl* dest = capture ? capture : target;
        dest->Perform(WM_MOUSEMOVE, static_cast<WPARAM>(shift), local(dest));
        break;
    }
    case TEventType::MouseDown: {
        Application->TrackMouse(target);
        if (!FActive)
            Application->SetActiveForm(this, true);
        // Focus goes to the nearest ancestor of the clicked control that is a focusable tab stop,
        // not counting the form.
        for (TControl* c = target; c; c = c->Parent()) {
            auto* w = dynamic_cast<TWinControl*>(c);
            if (w && w != this && w->TabStop() && w->CanFocus()) {
                FocusControl(w);
                break;
            }
        }
        // Checked after the focus change, since focus handling runs other code before the press is
        // delivered.
        if (!target->HasState(csDestroying) && target->ParentForm() == this) {
            Application->SetCaptureControl(target);
            bool dbl = event.Clicks >= 2 && target->HasStyle(csDoubleClicks);
            unsigned msg = event.Button == 0 ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_RBUTTONDOWN;
            target->Perform(msg, static_cast<WPARAM>(shift | ssLeft), local(target));
        }
        break;
    }
    case TEventType::MouseUp: {
        TControl* dest = capture ? capture : target;
        // Capture is released before the button-up is delivered, so its handler sees no capture.
        Application->SetCaptureControl(nullptr);
        dest->Perform(event.Button == 0 ? WM_LBUTTONUP : WM_RBUTTONUP, static_cast<WPARAM>(shift), local(dest));
        break;
    }
    case TEventType::MouseWheel: {
        // The wheel goes to the control under the pointer, or to the focused control when the
        // pointer is over the form itself, then bubbles to parents until one returns nonzero.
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

void TCustomForm::HandleKey(const backend::TEvent& event)
{
    using backend::TEventType;
    TShiftState shift = ShiftFromModifiers(event.Modifiers);
    // The menu bar sees key presses and releases, but not text, before any control.
    if (event.Type != TEventType::Text && FMenuBar->HandleKey(event.Key, shift, event.Type == TEventType::KeyDown))
        return;
    if (FMenuBar->Tracking())
        return;
    TWinControl* target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : this;
    if (event.Type == TEventType::Text) {
        // Text is decoded to code points, and each goes to the target as its own WM_CHAR.
        for (char32_t ch : DecodeUtf8(event.Text))
            target->Perform(WM_CHAR, static_cast<WPARAM>(ch));
        return;
    }
    if (event.Type == TEventType::KeyUp) {
        target->Perform(WM_KEYUP, event.Key, static_cast<LPARAM>(shift));
        return;
    }
    unsigned key = event.Key;
    // With KeyPreview the form's own KeyDown sees the key first, and zeroing it stops delivery.
    if (FKeyPreview && target != this) {
        KeyDown(key, shift);
        if (key == 0)
            return;
    }
    if (target->Perform(WM_KEYDOWN, key, static_cast<LPARAM>(shift)) != 0)
        return;
    // Tab without Alt or Ctrl moves focus, Shift+Tab backwards, only when the control leaves the
    // key unhandled.
    if (key == backend::VK_TAB && !(shift & (ssAlt | ssCtrl))) {
        SelectNext(!(shift & ssShift));
        return;
    }
    if (key == backend::VK_RETURN || key == backend::VK_ESCAPE) {
        // A default or cancel button anywhere on the form answers.
        std::vector<TControl*> pending{this};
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

void TCustomForm::KeyDown(unsigned& key, TShiftState shift) { TWinControl::KeyDown(key, shift); }

void TCustomForm::WndProc(TMessage& message)
{
    if (message.Msg == CM_RELEASE) {
        // Nothing after the delete may touch the form, so the function returns at once.
        delete this;
        return;
    }
    TWinControl::WndProc(message);
}

}
