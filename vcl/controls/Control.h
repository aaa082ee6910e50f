#pragma once

#include "vcl/core/Accessible.h"
#include "vcl/core/Component.h"
#include "vcl/core/Events.h"
#include "vcl/core/Messages.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"
#include "vcl/text/Alignment.h"

#include <string>

namespace vcl {

class TWinControl;
class TControlHost;
class TControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

enum TControlStyleFlag : unsigned {
    csAcceptsControls = 1,
    csCaptureMouse = 2,
    csClickEvents = 4,
    csOpaque = 8,
    csReplicatable = 16,
    csSetCaption = 32,
    csDoubleClicks = 64,
};
using TControlStyle = unsigned;

// Size limits of a control; 0 means no limit. A change re-applies the limits
// to the control at once.
class TSizeConstraints {
public:
    explicit TSizeConstraints(TControl* control) : FControl(control) {}
    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MaxHeight() const { return FMaxHeight; }
    void SetMinWidth(int value);
    void SetMinHeight(int value);
    void SetMaxWidth(int value);
    void SetMaxHeight(int value);
    void Apply(int& width, int& height) const;

private:
    void Changed();
    TControl* FControl;
    int FMinWidth = 0;
    int FMinHeight = 0;
    int FMaxWidth = 0;
    int FMaxHeight = 0;
};

// A visual control. Geometry is relative to the parent's client area.
class TControl : public TComponent, public TAccessible {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    VCL_CLASS_NAME(TControl)

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    // The host at the top of the control's tree (the control itself for a
    // host); null while the tree has none.
    TControlHost* Host() const;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    // Applies auto-size and constraints, stores, repaints the old and new
    // places and re-lays out the parent. Called by every geometry setter.
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    void SetClientWidth(int value) { SetClientSize(value, ClientHeight()); }
    void SetClientHeight(int value) { SetClientSize(ClientWidth(), value); }
    virtual void SetClientSize(int width, int height);
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);
    TSizeConstraints& Constraints() { return FConstraints; }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);
    // Called with the size about to be applied while AutoSize is on; returns
    // whether the control can take a size of its own.
    virtual bool CanAutoSize(int& newWidth, int& newHeight);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to the form visible too.
    bool IsShowing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { FParentShowHint = v; }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }
    bool HasStyle(TControlStyleFlag flag) const { return (FControlStyle & flag) != 0; }

    // Records the control's area for the next paint of its window.
    void Invalidate();
    void InvalidateRect(const TRect& clientRect);
    // Paints what is invalid in the control's window now.
    void Update();
    void Repaint();
    // Moves the control to the end of its parent's child list, so it is drawn last.
    void BringToFront();
    void SendToBack();

    // Synchronous message to WndProc; returns the message's result.
    LRESULT Perform(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Per-class message handling; overrides handle their messages and call
    // the inherited WndProc for the rest.
    virtual void WndProc(TMessage& message);
    // Raised by the platform on a mouse click (press and release over the control); raises OnClick.
    virtual void Click();

    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // Position of the control's (0, 0) in its form's surface.
    TPoint SurfaceOrigin() const;
    // The control's area, clipped by its parents, in its form's surface.
    TRect VisibleSurfaceRect() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Called by the form's painter with a canvas prepared at the control's
    // origin and clip; windowless controls and panels draw themselves here.
    virtual void PaintControl(class TCanvas& canvas);
    // Whether the control has a surface area of its own (windowed controls).
    virtual bool IsWindowed() const { return false; }

    // The description to assistive technology (ControlAccess.cpp): by default
    // a panel named by its caption; classes override what does not fit.
    TAccessRole AccessRole() const override { return arPanel; }
    std::string AccessName() const override;
    TAccessStates AccessStates() const override;
    TRect AccessScreenRect() const override;
    TAccessible* AccessParent() const override;

    // Re-applies size limits after the constraints changed.
    void ConstraintsChanged();
    // Parent relations used by TWinControl.
    void UpdateAnchorRules();
    void AnchorToParentResize(int parentWidth, int parentHeight);

protected:
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Resize();
    // Called after the bounds changed, before the parent re-lays out.
    virtual void BoundsChanged(bool resized);
    virtual void VisibleChanging() {}
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged() { Invalidate(); }
    virtual void EnabledChanged() { Invalidate(); }
    void AdjustSize();
    // The parent re-lays out its aligned children.
    void RequestAlign();
    // Sets the flag without notifying; for constructors of controls that start hidden.
    void SetVisibleQuietly(bool value) { FVisible = value; }

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;

private:
    void ParentFontChanged();
    void ParentColorChanged();

    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors = akLeft | akTop;
    TSizeConstraints FConstraints;
    bool FAutoSize = false;
    std::string FCaption;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    TFont FFont;
    bool FParentFont = true;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    bool FClicked = false;
    // Where the control's anchored edges were, for re-laying it out when the parent resizes.
    TPoint FAnchorRules;
    TPoint FOriginalParentSize;
    bool FAnchoring = false;
    bool FInheritingFont = false;

    friend class TWinControl;
};

// Told of every control's destruction, so that state kept above the
// controls (the control under the mouse, the capture) never points at a
// dead one.
class TControlWatcher {
public:
    virtual void ControlDestroying(TControl* control) = 0;

protected:
    ~TControlWatcher() = default;
};

// Sets the one watcher; null for none.
void SetControlWatcher(TControlWatcher* watcher);

}
