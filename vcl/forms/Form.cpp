/*
 * Implements top-level forms: each maps its bounds, frame extents and menu bar onto one backend
 * window and one back buffer at the current scale. Geometry flows both ways: SetBounds sends the
 * surface rectangle to the backend, while SyncFromBackend takes the backend's rectangle without
 * sending it back. Painting is deferred: InvalidateSurface gathers merged rectangles in logical
 * surface coordinates, menu bar at the top, and PaintNow repaints and presents only those.
 * Showing, hiding and activation keep Screen's active form and the form's active control in step.
 */
#include "vcl/forms/Form.h"

#include "vcl/backend/Backend.h"
#include "vcl/core/StartupTrace.h"
#include "vcl/controls/Menus.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/MenuBar.h"
#include "vcl/forms/Screen.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <climits>
#include <new>

namespace vcl {

namespace {

// Counts the forms placed by poDefault and poDefaultPosOnly, for the cascade in ApplyPosition.
int gDefaultPosCount = 0;

// Adds a rectangle to a list of rectangles to paint or present, merged with
// one it overlaps: pixels painted or sent twice cost more than the few
// between two overlapping rectangles.
void AddMerged(std::vector<TRect>& rects, const TRect& r)
{
    for (TRect& d : rects) {
        // The union test lets an empty r merge unchanged. Example: {0,0,10,10} and {5,5,15,15}
        // become {0,0,15,15}; the grown rectangle is not merged again with the others.
        if (!d.Intersect(r).IsEmpty() || d.Union(r) == d) {
            d = d.Union(r);
            return;
        }
    }
    rects.push_back(r);
    // Many small rectangles cost more to paint one by one than their union.
    if (rects.size() > 16) {
        // A default TRect is empty, so the first Union takes the first rectangle as it is.
        TRect all;
        for (const TRect& d : rects)
            all = all.Union(d);
        rects = {all};
    }
}

}

TCustomForm::TCustomForm(TComponent* owner)
    : TControlHost(owner)
    , FMenuBar(std::make_unique<TMenuBar>(this))
{
    SetVisibleQuietly(false);
    Screen->AddForm(this);
    SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm()
{
    // The form leaves Screen, the application, the loop and the backend here, so none of them
    // keeps a pointer to it.
    Screen->RemoveForm(this);
    if (HasApplication())
        Application->FormDestroying(this);
    if (TMessageLoop* loop = MessageLoop())
        loop->UnregisterTopLevel(this);
    if (FWindow != NoWindow && backend::HasBackend())
        backend::Backend().DestroyWindow(FWindow);
    FWindow = NoWindow;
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
    case bsSizeable: break;
    }
    return backend::TFrameKind::Sizeable;
}

backend::TFrameExtents TCustomForm::FrameExtents() const
{
    // Without a backend every frame side counts as 0, so client and outer sizes coincide.
    if (!backend::HasBackend())
        return {};
    return backend::Backend().FrameExtents(FrameKind());
}

int TCustomForm::MenuBarHeight() const { return FMenuBar->Height(); }

bool TCustomForm::MenuTracking() const { return FMenuBar->Tracking(); }

int TCustomForm::ClientWidth() const
{
    auto fe = FrameExtents();
    return std::max(0, Width() - fe.Left - fe.Right);
}

int TCustomForm::ClientHeight() const
{
    auto fe = FrameExtents();
    // The menu bar lies inside the surface, above the client area, so it is not client height.
    return std::max(0, Height() - fe.Top - fe.Bottom - MenuBarHeight());
}

void TCustomForm::SetClientSize(int width, int height)
{
    auto fe = FrameExtents();
    // Clamped to the coordinate range before the frame and the menu bar are added.
    width = std::clamp(width, 0, MaxCoordinate);
    height = std::clamp(height, 0, MaxCoordinate);
    SetBounds(Left(), Top(), width + fe.Left + fe.Right, height + fe.Top + fe.Bottom + MenuBarHeight());
}

TRect TCustomForm::SurfaceScreenRect() const
{
    auto fe = FrameExtents();
    return {Left() + fe.Left, Top() + fe.Top, Left() + Width() - fe.Right, Top() + Height() - fe.Bottom};
}

TPoint TCustomForm::SurfaceScreenOrigin() const
{
    TRect r = SurfaceScreenRect();
    return {r.Left, r.Top};
}

void TCustomForm::SetBounds(int left, int top, int width, int height)
{
    // As the platform's largest tracking size keeps a window: its surface,
    // menu bar included, is never larger than the screen, and neither is its
    // back buffer.
    if (backend::HasBackend()) {
        auto fe = FrameExtents();
        TRect screen = Screen->DesktopRect();
        // Example: a 1920-wide screen and a 4-pixel frame on each side allow an outer width of at
        // most 1928.
        width = std::min(width, screen.Width() + fe.Left + fe.Right);
        height = std::min(height, screen.Height() + fe.Top + fe.Bottom);
    }
    TWinControl::SetBounds(left, top, width, height);
    // The extents this size was computed with, compared again in KeepClientSizeOverFrameChange.
    FSizedWith = FrameExtents();
    if (FWindow == NoWindow)
        return;
    PassMinSizeToWindow();
    // Skipped while FSyncing: the rectangle came from the backend and is not sent back to it.
    if (!FSyncing)
        backend::Backend().SetClientRect(FWindow, SurfaceScreenRect());
}

void TCustomForm::KeepClientSizeOverFrameChange()
{
    // The desktop may tell the true size of its frames only after the form
    // was sized with an estimate; the form keeps the client area it was built for.
    const backend::TFrameExtents now = FrameExtents();
    // Example: sized with no frame and now 4, 4, 24, 4 gives dw = 8 and dh = 28, and the outer
    // size grows by those.
    const int dw = now.Left + now.Right - FSizedWith.Left - FSizedWith.Right;
    const int dh = now.Top + now.Bottom - FSizedWith.Top - FSizedWith.Bottom;
    if (dw != 0 || dh != 0)
        SetBounds(Left(), Top(), Width() + dw, Height() + dh);
}

void TCustomForm::PassMinSizeToWindow()
{
    // The desktop's frame must not shrink the window below its constraints.
    auto fe = FrameExtents();
    // The minimum constraints are outer sizes and the window's minimum is a client size, so the
    // frame is subtracted and a negative result becomes 0.
    backend::Backend().SetMinClientSize(FWindow, std::max(0, Constraints().MinWidth() - fe.Left - fe.Right),
        std::max(0, Constraints().MinHeight() - fe.Top - fe.Bottom));
}

void TCustomForm::BoundsChanged(bool resized)
{
    // The buffer is resized before the base class handles the new bounds.
    if (resized)
        UpdateSurfaceSize();
    TWinControl::BoundsChanged(resized);
}

void TCustomForm::UpdateSurfaceSize()
{
    // A hidden form has nothing to paint: its buffer is sized when it is
    // shown, once, rather than at every size it passes through while loading.
    if (!Visible())
        return;
    int w = ClientWidth();
    // The buffer holds the menu bar above the client area.
    int h = ClientHeight() + MenuBarHeight();
    const TScale scale = backend::CurrentScale();
    // Example: at scale 1.5 a width of 101 needs Edge(101) = (6·101+2)/4 = 152 device pixels; the
    // same scale and sizes keep the buffer and its contents.
    if (FSurfaceScale == scale && FSurface.Width() == scale.Edge(w) && FSurface.Height() == scale.Edge(h))
        return;
    FSurfaceScale = scale;
    // Rectangles of the old buffer are dropped; the new one is invalidated whole below.
    FDirty.clear();
    try {
        // The whole buffer is invalidated below, and the form's background
        // and the menu bar cover it before any of it is presented.
        FSurface.SetSizeForOverwrite(scale.Edge(w), scale.Edge(h));
    } catch (const std::bad_alloc&) {
        // A size the memory cannot hold leaves the window unpainted until it
        // is given a size that fits, rather than ending the program.
        FSurface.SetSize(0, 0);
        // With an empty surface PaintNow drops its dirty list instead of painting.
        return;
    }
    // Logical surface coordinates; the canvas maps them to device pixels.
    InvalidateSurface({0, 0, w, h});
}

void TCustomForm::SyncFromBackend(const TRect& clientRect)
{
    auto fe = FrameExtents();
    FSyncing = true;
    // TWinControl::SetBounds is called directly, so the screen clamp and the backend call of
    // TCustomForm::SetBounds are bypassed; FSyncing covers any SetBounds of this form reached
    // meanwhile.
    TWinControl::SetBounds(clientRect.Left - fe.Left, clientRect.Top - fe.Top, clientRect.Width() + fe.Left + fe.Right,
        clientRect.Height() + fe.Top + fe.Bottom);
    FSyncing = false;
    FSizedWith = fe;
}

void TCustomForm::SetBorderStyle(TBorderStyle style)
{
    if (style == FBorderStyle)
        return;
    // The outer size stays; the client area follows the new frame.
    FBorderStyle = style;
    FSizedWith = FrameExtents();
    if (FWindow != NoWindow)
        backend::Backend().SetResizable(FWindow, style == bsSizeable || style == bsSizeToolWin);
    // The outer size is kept, so the client area and the buffer follow the new frame.
    BoundsChanged(true);
}

void TCustomForm::SetFormStyle(TFormStyle style) { FFormStyle = style; }

void TCustomForm::SetWindowState(TWindowState state)
{
    if (state == FWindowState)
        return;
    FWindowState = state;
    if (FWindow == NoWindow || !Visible())
        return;
    // Only wsMaximized acts on a shown window; other states are only recorded, and SetVisible
    // applies a maximized state when it shows the form.
    if (state == wsMaximized) {
        backend::Backend().Maximize(FWindow);
        // The backend chooses the maximized size, and the form takes it without sending it back.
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
    // The menu bar's height may have changed, so the buffer, the children's alignment and the
    // bar's strip are all redone.
    UpdateSurfaceSize();
    AlignControls();
    InvalidateSurface({0, 0, SurfaceBounds().Width(), MenuBarHeight()});
}

void TCustomForm::CreateWindowIfNeeded()
{
    if (FWindow != NoWindow)
        return;
    backend::TWindowSpec spec;
    spec.Frame = FrameKind();
    spec.StayOnTop = FFormStyle == fsStayOnTop;
    spec.Title = Caption();
    spec.ClientRect = SurfaceScreenRect();
    // The desktop places the window itself for poDefault and poDefaultPosOnly.
    spec.SystemPlaced = FPosition == poDefault || FPosition == poDefaultPosOnly;
    // Every other form belongs to the main window: it hides and returns with it.
    TCustomForm* main = Application->MainForm();
    if (main && main != this) {
        // The main form's window is made first so it can own this one; main != this keeps the call
        // from recursing.
        main->CreateWindowIfNeeded();
        spec.Owner = main->FWindow;
    }
    FWindow = backend::Backend().CreateWindow(spec);
    FWindowScale = backend::CurrentScale();
    backend::Backend().SetResizable(FWindow, FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin);
    PassMinSizeToWindow();
    if (!Application->Icon().Empty())
        backend::Backend().SetIcon(FWindow, Application->Icon());
    MessageLoop()->RegisterTopLevel(this);
}

void TCustomForm::ApplyPosition()
{
    // SetVisible calls this only while FPositioned is false, so a form is placed once, at its
    // first showing.
    FPositioned = true;
    TRect work = Screen->WorkAreaRect();
    // A client-aligned form fills the work area whatever FPosition says.
    if (Align() == alClient) {
        SetBounds(work.Left, work.Top, work.Width(), work.Height());
        return;
    }
    auto centreOn = [this](const TRect& r) {
        SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
    };
    switch (FPosition) {
    case poScreenCenter:
        // poScreenCenter centres on the whole screen, poDesktopCenter on the work area.
        SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
        break;
    case poDesktopCenter:
        centreOn(work);
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* main = Application->MainForm();
        // poOwnerFormCenter is handled as poMainFormCenter; without a visible main form other than
        // this one, the screen's centre is used.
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
        CreateWindowIfNeeded();
        // Done before positioning, so centring uses the final outer size.
        KeepClientSizeOverFrameChange();
        if (!FPositioned)
            ApplyPosition();
        TWinControl::SetVisible(true);
        backend::Backend().SetClientRect(FWindow, SurfaceScreenRect());
        // Maximized before it shows, so that the desktop maps it that way.
        if (FWindowState == wsMaximized) {
            backend::Backend().Maximize(FWindow);
            SyncFromBackend(backend::Backend().ClientRect(FWindow));
        }
        backend::Backend().Show(FWindow, true);
        TraceStartup("window mapped");
        // Only now, with the form visible, does UpdateSurfaceSize make the buffer.
        UpdateSurfaceSize();
        TraceStartup("back buffer made");
        InvalidateSurface(SurfaceBounds());
        DoShow();
        AccessNotify(this, aeWindowShown);
        // OnShow may have hidden the form again, so it becomes active only while still visible.
        if (Visible())
            Screen->SetActiveForm(this, false);
        return;
    }
    FMenuBar->CancelTracking();
    TWinControl::SetVisible(false);
    // Pending paints are dropped; the form repaints whole when shown again.
    FDirty.clear();
    if (FWindow != NoWindow)
        backend::Backend().Hide(FWindow);
    DoHide();
    AccessNotify(this, aeWindowHidden);
    if (Screen->ActiveForm() == this) {
        TCustomForm* main = Application->MainForm();
        // Activation passes to the main form when it is another, visible form; otherwise no form
        // is active.
        Screen->SetActiveForm(main && main != this && main->Visible() ? main : nullptr, false);
        if (Screen->ActiveForm())
            backend::Backend().Activate(Screen->ActiveForm()->WindowId());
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
    if (FModal) {
        // A modal form is not hidden here; setting FModalResult to mrCancel is all Close does for
        // it.
        FModalResult = mrCancel;
        return;
    }
    bool isMain = HasApplication() && Application->MainForm() == this;
    // The main form defaults to caFree and others to caHide; OnClose may change it, and caNone
    // cancels the close.
    TCloseAction action = isMain ? caFree : caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (isMain) {
        // Closing the main form ends the run whatever action OnClose chose, short of caNone.
        Hide();
        Application->Terminate();
        return;
    }
    Hide();
    if (action == caFree)
        PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::SetFocus()
{
    // A hidden form, one without a window, or one disabled by a modal form is not focused.
    if (!Visible() || FWindow == NoWindow || FModalDisabled)
        return;
    backend::Backend().Raise(FWindow);
    backend::Backend().Activate(FWindow);
    Screen->SetActiveForm(this, false);
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == FActiveControl)
        return;
    TWinControl* old = FActiveControl;
    FActiveControl = control;
    // On an inactive form the control is only remembered; ActivationChanged sends it WM_SETFOCUS
    // later.
    if (!FActive)
        return;
    if (old)
        old->Perform(WM_KILLFOCUS);
    // Tested again because old's WM_KILLFOCUS handler may have chosen another control.
    if (control && FActiveControl == control)
        control->Perform(WM_SETFOCUS);
}

void TCustomForm::FocusControl(TWinControl* control)
{
    if (!control || control == this) {
        SetFocus();
        return;
    }
    // A control that cannot take focus or that belongs to another form is ignored.
    if (!control->CanFocus() || control->Host() != this)
        return;
    SetActiveControl(control);
    if (!FActive)
        SetFocus();
}

namespace {

void CollectTabStops(TWinControl* parent, std::vector<TWinControl*>& out)
{
    std::vector<TWinControl*> children;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (auto* w = dynamic_cast<TWinControl*>(parent->Controls(i)))
            children.push_back(w);
    }
    // stable_sort keeps child order among equal TabOrder values.
    std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* w : children) {
        // A hidden or disabled control takes its whole subtree out of the tab order.
        if (!w->Visible() || !w->Enabled())
            continue;
        if (w->TabStop())
            out.push_back(w);
        // Containers are searched even when they are not tab stops, so the list is depth first: a
        // stop, then the stops inside it.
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
    // Example with three stops: forward from index 2 gives 0, backward from 0 gives (0+3-1)%3 = 2;
    // with no current stop, forward starts at the first and backward at the last.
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
    AccessNotify(this, active ? aeWindowActivated : aeWindowDeactivated);
    // The window message first; the activation events come through their own
    // path, so a form that swallows WM_ACTIVATE still raises them.
    Perform(WM_ACTIVATE, active ? (byClick ? WA_CLICKACTIVE : WA_ACTIVE) : WA_INACTIVE);
    if (active) {
        // When the remembered control is gone or cannot take focus, the first tab stop is taken,
        // or none.
        if (!FActiveControl || !FActiveControl->CanFocus()) {
            std::vector<TWinControl*> stops;
            CollectTabStops(this, stops);
            FActiveControl = stops.empty() ? nullptr : stops.front();
        }
        if (FActiveControl)
            FActiveControl->Perform(WM_SETFOCUS);
        Activate();
    } else {
        // A deactivated form closes any open menu first.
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
    if (FWindow != NoWindow)
        backend::Backend().SetTitle(FWindow, Caption());
}

// Fitting a form to its content, as the classic platform does: the visible
// controls move so that the smallest left and top among them become 0, and
// the client area takes their extent. Aligned controls keep their places.
bool TCustomForm::CanAutoSize(int& newWidth, int& newHeight)
{
    // The extent starts inverted, so the first visible control sets it.
    TRect extent{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (!control->Visible())
            continue;
        extent.Left = std::min(extent.Left, control->Left());
        extent.Top = std::min(extent.Top, control->Top());
        extent.Right = std::max(extent.Right, control->Left() + control->Width());
        extent.Bottom = std::max(extent.Bottom, control->Top() + control->Height());
    }
    // With no visible control the sizes are left as they are.
    if (extent.Left == INT_MAX)
        return true;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control->Visible() && control->Align() == alNone)
            control->SetBounds(control->Left() - extent.Left, control->Top() - extent.Top, control->Width(), control->Height());
    }
    // Width() - ClientWidth() is the frame, so the outer size is frame plus extent: a 4-pixel
    // frame on each side and controls from x 8 to 208 give 208.
    newWidth = Width() - ClientWidth() + extent.Width();
    newHeight = Height() - ClientHeight() + extent.Height();
    return true;
}

void TCustomForm::InvalidateSurface(const TRect& r)
{
    TRect clipped = r.Intersect(SurfaceBounds());
    // Rectangles are clipped to the surface; a hidden form gathers none.
    if (clipped.IsEmpty() || !Visible())
        return;
    AddMerged(FDirty, clipped);
}

void TCustomForm::PaintNow()
{
    // FPainting keeps a paint from starting inside another.
    if (FPainting || FDirty.empty())
        return;
    if (!Visible() || FWindow == NoWindow || FSurface.Empty()) {
        FDirty.clear();
        return;
    }
    FPainting = true;
    std::vector<TRect> presented;
    TCanvas canvas(&FSurface, FSurfaceScale);
    try {
        // A paint may move controls (a control that centres itself), which
        // invalidates again; a few passes settle it.
        for (int pass = 0; pass < 4 && !FDirty.empty(); ++pass) {
            std::vector<TRect> rects;
            // The swap empties FDirty to collect what this pass invalidates.
            rects.swap(FDirty);
            for (const TRect& r : rects) {
                canvas.SetOrigin({0, 0});
                canvas.SetClipRect(r);
                // The menu bar is painted only when the rectangle reaches into its strip at the
                // top.
                if (r.Top < MenuBarHeight())
                    FMenuBar->Paint(canvas);
                PaintTree(canvas, r);
                // Only painted rectangles are presented, merged the same way as the dirty ones.
                AddMerged(presented, r);
            }
        }
    } catch (...) {
        // On an exception the parts painted so far are presented, the rest is dropped, and the
        // exception is rethrown.
        FPainting = false;
        FDirty.clear();
        backend::Backend().Present(FWindow, FSurface, presented);
        throw;
    }
    FPainting = false;
    TraceStartup("first paint");
    backend::Backend().Present(FWindow, FSurface, presented);
}

void TCustomForm::PaintControl(TCanvas& canvas)
{
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
    if (OnPaint)
        OnPaint(this);
}

bool TCustomForm::UserSizeable() const
{
    // A maximized window is not user-sized, even with a sizeable border.
    return FWindowState != wsMaximized && (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin);
}

TCustomForm* GetParentForm(const TControl* control) { return dynamic_cast<TCustomForm*>(control->Host()); }

void TCustomForm::ControlRemoved(TControl* control)
{
    // The active control is cleared when it, or a container holding it, is removed, so the form
    // keeps no pointer into the removed subtree.
    if (FActiveControl && (FActiveControl == control || (dynamic_cast<TWinControl*>(control)
                               && static_cast<TWinControl*>(control)->ContainsControl(FActiveControl))))
        FActiveControl = nullptr;
}

void TCustomForm::KeyDown(unsigned& key, TShiftState shift) { TWinControl::KeyDown(key, shift); }

void TCustomForm::WndProc(TMessage& message)
{
    if (message.Msg == CM_RELEASE) {
        // The form deletes itself; nothing of it may be used afterwards, so the method returns at
        // once.
        delete this;
        return;
    }
    TWinControl::WndProc(message);
}

}
