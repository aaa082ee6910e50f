/*
 * Base behaviour of controls and their size constraints. SetBounds clamps the geometry, applies
 * auto-size and constraints, updates anchor rules, raises BoundsChanged and asks the parent to
 * re-align aligned controls; every other size change ends in it. Visibility, enabled state,
 * caption, colour and font setters notify through messages, accessibility and hooks, and colour
 * and font can follow the parent. Positions are relative to the parent: SurfaceOrigin sums them up
 * to the host at the top of the chain, where invalidation goes. WndProc turns mouse messages into
 * MouseDown, MouseMove, MouseUp and Click.
 */
#include "vcl/controls/Control.h"

#include "vcl/controls/ControlHost.h"
#include "vcl/controls/WinControl.h"
#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

void TSizeConstraints::SetMinWidth(int value)
{
    if (value != FMinWidth) {
        FMinWidth = value;
        Changed();
    }
}

void TSizeConstraints::SetMinHeight(int value)
{
    if (value != FMinHeight) {
        FMinHeight = value;
        Changed();
    }
}

void TSizeConstraints::SetMaxWidth(int value)
{
    if (value != FMaxWidth) {
        FMaxWidth = value;
        Changed();
    }
}

void TSizeConstraints::SetMaxHeight(int value)
{
    if (value != FMaxHeight) {
        FMaxHeight = value;
        Changed();
    }
}

void TSizeConstraints::Apply(int& width, int& height) const
{
    // Maxima are applied before minima, so a minimum wins when the two cross. For example, max 50,
    // min 80 and width 100 give 50 and then 80. Zero or a negative value means no limit.
    if (FMaxWidth > 0)
        width = std::min(width, FMaxWidth);
    if (FMaxHeight > 0)
        height = std::min(height, FMaxHeight);
    if (FMinWidth > 0)
        width = std::max(width, FMinWidth);
    if (FMinHeight > 0)
        height = std::max(height, FMinHeight);
}

// Every changed limit re-runs SetBounds on the control with its current geometry.
void TSizeConstraints::Changed() { FControl->ConstraintsChanged(); }

TControl::TControl(TComponent* owner)
    : TComponent(owner)
    , FConstraints(this)
{
    // Any change to the font, however it is made, runs FontChanged.
    FFont.OnChange = [this](TFont*) { FontChanged(); };
}

namespace {
TControlWatcher* gWatcher = nullptr;
}

void SetControlWatcher(TControlWatcher* watcher) { gWatcher = watcher; }

TControl::~TControl()
{
    // The watcher is told before the control leaves its parent.
    if (gWatcher)
        gWatcher->ControlDestroying(this);
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    if (parent == this)
        throw EInvalidOperation("A control cannot be its own parent");
    if (FParent)
        FParent->RemoveControl(this);
    if (parent) {
        parent->InsertControl(this);
        // A newly parented control takes the parent's font and colour when it follows them.
        ParentFontChanged();
        if (FParentColor)
            FColor = parent->Color();
    }
    // Anchor rules are rebuilt against the new parent's client size.
    UpdateAnchorRules();
    Invalidate();
}

TControlHost* TControl::Host() const
{
    const TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    // The root of the parent chain; null when that root is not a host.
    return dynamic_cast<TControlHost*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Geometry outside the coordinate range is clamped into it, whoever sets
    // it, so that no sum of positions and sizes can overflow.
    left = std::clamp(left, -MaxCoordinate, MaxCoordinate);
    top = std::clamp(top, -MaxCoordinate, MaxCoordinate);
    // Sizes are never negative.
    width = std::clamp(width, 0, MaxCoordinate);
    height = std::clamp(height, 0, MaxCoordinate);
    // An alClient control is sized by its parent and auto-size is not asked. For left and right
    // alignment only the width is taken, and for top and bottom only the height, since alignment
    // sets the other dimension.
    if (FAutoSize && FAlign != alClient) {
        int w = width;
        int h = height;
        if (CanAutoSize(w, h)) {
            if (FAlign == alNone || FAlign == alLeft || FAlign == alRight)
                width = w;
            if (FAlign == alNone || FAlign == alTop || FAlign == alBottom)
                height = h;
        }
    }
    FConstraints.Apply(width, height);
    // Constraints may push the size out of range again.
    width = std::clamp(width, 0, MaxCoordinate);
    height = std::clamp(height, 0, MaxCoordinate);
    // An unchanged geometry raises nothing.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    // Invalidating both before and after the change repaints the old area and the new one.
    Invalidate();
    bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    // While AnchorToParentResize sets bounds, the rules keep their values measured against the
    // original parent size.
    if (!FAnchoring)
        UpdateAnchorRules();
    BoundsChanged(resized);
    Invalidate();
    // Only aligned controls take part in the parent's layout: a form of
    // thousands of labels that size themselves is not laid out thousands of times.
    if (FAlign != alNone)
        RequestAlign();
    // Resize is not raised while the control is loading.
    if (resized && !HasState(csLoading))
        Resize();
}

void TControl::SetClientSize(int width, int height) { SetBounds(FLeft, FTop, width, height); }

void TControl::SetAlign(TAlign align)
{
    if (align == FAlign)
        return;
    FAlign = align;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors)
{
    if (anchors == FAnchors)
        return;
    FAnchors = anchors;
    UpdateAnchorRules();
}

void TControl::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    // Turning auto-size on re-runs SetBounds so CanAutoSize can size the control; turning it off
    // keeps the current size.
    if (value)
        AdjustSize();
}

bool TControl::CanAutoSize(int&, int&) { return true; }

void TControl::AdjustSize()
{
    if (!HasState(csLoading))
        SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::ConstraintsChanged() { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    VisibleChanging();
    // Hiding invalidates before the flag changes, because Invalidate does nothing for a hidden
    // control; showing invalidates after.
    if (!value)
        Invalidate();
    FVisible = value;
    // The message's WParam is 1 when shown and 0 when hidden.
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    AccessNotify(this, aeStates);
    if (value)
        Invalidate();
    // The parent is re-laid out, since the control joins or leaves its layout.
    RequestAlign();
}

bool TControl::IsShowing() const
{
    for (const TControl* c = this; c; c = c->FParent) {
        if (!c->FVisible)
            return false;
    }
    return true;
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
    AccessNotify(this, aeStates);
    EnabledChanged();
}

void TControl::SetCaption(const std::string& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    Perform(CM_TEXTCHANGED);
    AccessNotify(this, aeName);
    TextChanged();
}

void TControl::SetColor(TColor color)
{
    // Setting the same colour still ends ParentColor, so the colour becomes the control's own.
    if (color == FColor) {
        FParentColor = false;
        return;
    }
    FColor = color;
    FParentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool value)
{
    if (value == FParentColor)
        return;
    FParentColor = value;
    // Turning ParentColor off keeps the current colour.
    if (value && FParent) {
        FColor = FParent->Color();
        ColorChanged();
    }
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::ParentColorChanged()
{
    if (FParentColor && FParent) {
        FColor = FParent->Color();
        ColorChanged();
    }
}

void TControl::SetParentFont(bool value)
{
    if (value == FParentFont)
        return;
    FParentFont = value;
    ParentFontChanged();
}

void TControl::FontChanged()
{
    // A font set on the control itself stops it following its parent's.
    if (!FInheritingFont)
        FParentFont = false;
    Perform(CM_FONTCHANGED);
    Invalidate();
}

void TControl::ParentFontChanged()
{
    // Does nothing unless the control follows its parent's font and has a parent.
    if (!FParentFont || !FParent)
        return;
    // The flag keeps FontChanged from clearing ParentFont while the parent's font is copied in.
    FInheritingFont = true;
    FFont.Assign(FParent->Font());
    FInheritingFont = false;
}

void TControl::Invalidate() { InvalidateRect(ClientRect()); }

void TControl::InvalidateRect(const TRect& clientRect)
{
    TControlHost* host = Host();
    // Nothing is invalidated without a host, or when the control or any ancestor is hidden.
    if (!host || !FVisible || !IsShowing())
        return;
    TPoint origin = SurfaceOrigin();
    // Clipped to what every ancestor leaves visible, so areas outside the parents are not
    // invalidated.
    TRect r = clientRect.Offset(origin.X, origin.Y).Intersect(VisibleSurfaceRect());
    if (!r.IsEmpty())
        host->InvalidateSurface(r);
}

void TControl::Update()
{
    // Paints everything pending on the host, not only this control.
    if (TControlHost* host = Host())
        host->PaintNow();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::BringToFront()
{
    if (FParent)
        FParent->MoveControlToEnd(this);
    Invalidate();
}

void TControl::SendToBack()
{
    if (FParent)
        FParent->MoveControlToStart(this);
    Invalidate();
}

LRESULT TControl::Perform(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    // The result starts at 0 and is whatever WndProc leaves in it.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

namespace {

TShiftState ShiftFromWParam(WPARAM w) { return static_cast<TShiftState>(w); }

// The low 16 bits are read as a signed short, so 0xFFFF gives -1 and points left of or above the
// control come through negative.
int MouseX(LPARAM l) { return static_cast<short>(l & 0xFFFF); }
int MouseY(LPARAM l) { return static_cast<short>((l >> 16) & 0xFFFF); }

}

void TControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // Parents learn which child the mouse entered or left.
        if (FParent)
            FParent->Perform(message.Msg, 0, reinterpret_cast<LPARAM>(this));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Marks a press that may become a Click on release.
        if (HasStyle(csClickEvents))
            FClicked = true;
        if (message.Msg == WM_LBUTTONDBLCLK && HasStyle(csDoubleClicks) && OnDblClick)
            OnDblClick(this);
        MouseDown(mbLeft, ShiftFromWParam(message.WParam), MouseX(message.LParam), MouseY(message.LParam));
        break;
    case WM_RBUTTONDOWN:
        MouseDown(mbRight, ShiftFromWParam(message.WParam), MouseX(message.LParam), MouseY(message.LParam));
        break;
    case WM_LBUTTONUP: {
        int x = MouseX(message.LParam);
        int y = MouseY(message.LParam);
        bool clicked = FClicked;
        FClicked = false;
        // The flag is cleared before the check, so a click needs a press on this control and a
        // release inside its client area.
        if (clicked && ClientRect().Contains({x, y}))
            Click();
        MouseUp(mbLeft, ShiftFromWParam(message.WParam), x, y);
        break;
    }
    case WM_RBUTTONUP:
        MouseUp(mbRight, ShiftFromWParam(message.WParam), MouseX(message.LParam), MouseY(message.LParam));
        break;
    case WM_MOUSEMOVE:
        MouseMove(ShiftFromWParam(message.WParam), MouseX(message.LParam), MouseY(message.LParam));
        break;
    default:
        break;
    }
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

TPoint TControl::SurfaceOrigin() const
{
    if (!FParent) {
        // A root host starts at its client origin within its surface.
        if (auto* host = dynamic_cast<const TControlHost*>(this))
            return host->ClientOriginInSurface();
        return {0, 0};
    }
    TPoint p = FParent->SurfaceOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TRect TControl::VisibleSurfaceRect() const
{
    TPoint origin = SurfaceOrigin();
    TRect r = Bounds(origin.X, origin.Y, FWidth, FHeight);
    if (!FParent) {
        // A root host is measured by its client size rather than its bounds.
        if (auto* host = dynamic_cast<const TControlHost*>(this))
            return Bounds(origin.X, origin.Y, host->ClientWidth(), host->ClientHeight());
        return r;
    }
    // Intersecting with the parent's visible rect clips the control by every ancestor.
    return r.Intersect(FParent->VisibleSurfaceRect());
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    TControlHost* host = Host();
    TPoint origin = SurfaceOrigin();
    TPoint surface = host ? host->SurfaceScreenOrigin() : TPoint{};
    return {p.X + origin.X + surface.X, p.Y + origin.Y + surface.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    TPoint zero = ClientToScreen({0, 0});
    return {p.X - zero.X, p.Y - zero.Y};
}

void TControl::PaintControl(TCanvas&) {}

void TControl::RequestAlign()
{
    if (FParent)
        FParent->AlignControls();
}

void TControl::BoundsChanged(bool) {}

void TControl::UpdateAnchorRules()
{
    // Left and top anchors need no rules. An original parent size of {0,0} marks that case, and
    // AnchorToParentResize skips it.
    if (!FParent || FAnchors == (akLeft | akTop)) {
        FOriginalParentSize = {0, 0};
        return;
    }
    // Left and right store the width, right alone stores the left edge, and neither stores the
    // horizontal centre; the vertical rule is built the same way.
    if (FAnchors & akRight)
        FAnchorRules.X = (FAnchors & akLeft) ? FWidth : FLeft;
    else
        FAnchorRules.X = FLeft + FWidth / 2;
    if (FAnchors & akBottom)
        FAnchorRules.Y = (FAnchors & akTop) ? FHeight : FTop;
    else
        FAnchorRules.Y = FTop + FHeight / 2;
    FOriginalParentSize = {FParent->ClientWidth(), FParent->ClientHeight()};
}

namespace {

// centre × size ÷ originalSize, the product taken wide: both factors may be
// near MaxCoordinate.
int ScaledCentre(int centre, int size, int originalSize)
{
    // The caller passes originalSize above zero.
    return static_cast<int>(static_cast<std::int64_t>(centre) * size / originalSize);
}

}

void TControl::AnchorToParentResize(int parentWidth, int parentHeight)
{
    // Aligned controls are placed by their parent's alignment, not by anchors.
    if (FAlign != alNone || FOriginalParentSize == TPoint{0, 0})
        return;
    int left = FLeft;
    int top = FTop;
    int width = FWidth;
    int height = FHeight;
    if (FAnchors & akRight) {
        // The gap to the right edge is kept. For example, a parent growing from 400 to 500 grows a
        // 100-wide control to 200, or moves a right-anchored control 100 to the right.
        if (FAnchors & akLeft)
            width = parentWidth - (FOriginalParentSize.X - FAnchorRules.X);
        else
            left = FAnchorRules.X + (parentWidth - FOriginalParentSize.X);
    } else if (!(FAnchors & akLeft) && FOriginalParentSize.X > 0) {
        // The centre keeps its proportion. For example, centre 200 in a parent growing from 400 to
        // 600 moves to 300, and half the width is subtracted to get the left edge.
        left = ScaledCentre(FAnchorRules.X, parentWidth, FOriginalParentSize.X) - width / 2;
    }
    if (FAnchors & akBottom) {
        if (FAnchors & akTop)
            height = parentHeight - (FOriginalParentSize.Y - FAnchorRules.Y);
        else
            top = FAnchorRules.Y + (parentHeight - FOriginalParentSize.Y);
    } else if (!(FAnchors & akTop) && FOriginalParentSize.Y > 0) {
        top = ScaledCentre(FAnchorRules.Y, parentHeight, FOriginalParentSize.Y) - height / 2;
    }
    FAnchoring = true;
    SetBounds(left, top, width, height);
    FAnchoring = false;
}

}
