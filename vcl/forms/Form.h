#pragma once

#include "vcl/backend/Backend.h"
#include "vcl/controls/ControlHost.h"
#include "vcl/controls/Panel.h"
#include "vcl/core/InputEvent.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/loop/TopLevel.h"

#include <memory>
#include <vector>

namespace vcl {

class TMainMenu;
class TMenuBar;

enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// Posted to a form closed with caFree; the form deletes itself when it arrives.
constexpr unsigned CM_RELEASE = CM_BASE + 33;

// Answers of a modal form; the same numbers as the message box answers (IDOK…).
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// A top-level window. Left, Top, Width and Height are the outer window
// (frame, caption and menu bar included) in screen coordinates; the client
// area lies inside the frame, below the menu bar.
class TCustomForm : public TControlHost, public TTopLevel {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    VCL_CLASS_NAME(TCustomForm)

    // Raises OnCreate; TApplication::CreateForm calls it after construction.
    virtual void AfterConstruction();

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState state);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value) { FAutoScroll = value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    // Called by the menu bar when the menu's items changed.
    void MenuChanged();

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int width, int height) override;
    void SetBounds(int left, int top, int width, int height) override;
    // With AutoSize on, the form fits its client area to its visible controls.
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    // Frame widths around the surface and the menu bar's height.
    backend::TFrameExtents FrameExtents() const;
    int MenuBarHeight() const;
    TPoint ClientOriginInSurface() const override { return {0, MenuBarHeight()}; }
    TPoint SurfaceScreenOrigin() const override;

    void SetVisible(bool value) override;
    // Shows, brings to the front and activates the form.
    void Show();
    void Hide() { SetVisible(false); }
    // Runs OnClose; the action decides: hide (secondary forms), end the program (the main form), nothing.
    // A modal form instead answers mrCancel, which ends ShowModal.
    void Close();
    // Shows the form and runs the message loop until ModalResult is set (and
    // OnClose allows it), the form is hidden or the application ends; the other
    // forms take no mouse or keyboard input meanwhile. Returns ModalResult,
    // mrCancel when the loop ended any other way.
    int ShowModal();
    bool Modal() const { return FModal; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) override { FModalResult = value; }
    bool Active() const override { return FActive; }
    // Activates the form and gives the focus to its active control.
    void SetFocus() override;
    bool CanFocus() const override { return Visible() && Enabled() && !FModalDisabled; }
    TWinControl* ActiveControl() const override { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    // Gives the focus to control when it can take it.
    void FocusControl(TWinControl* control) override;
    bool MenuTracking() const override;
    // Moves the focus to the next (or previous) control that takes Tab.
    void SelectNext(bool forward);

    // Called by the screen when the form becomes or stops being the active window.
    void ActivationChanged(bool active, bool byClick);
    // Called by the screen when its size or work area changed: a maximized
    // form covers the work area again, any other comes back onto it.
    void FollowScreenChange();
    // Called by the screen when the desktop's settings changed: at a new
    // scale the client area keeps its logical rectangle inside the frame's
    // new logical widths, the window and its back buffer take the size it
    // maps to, and the form then follows the screen's new logical size.
    void FollowScaleChange();

    TNotifyEvent OnCreate;
    TCloseEvent OnClose;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;

    // The back buffer: menu bar and client area, mapped by SurfaceScale().
    TBitmap& Surface() override { return FSurface; }
    const TBitmap& Surface() const { return FSurface; }
    TScale SurfaceScale() const override { return FSurfaceScale; }
    // The back buffer's logical size.
    TRect SurfaceBounds() const { return {0, 0, FSurfaceScale.Pixel(FSurface.Width()), FSurfaceScale.Pixel(FSurface.Height())}; }
    void InvalidateSurface(const TRect& r) override;
    bool HasPendingPaint() const { return !FDirty.empty(); }
    void PaintNow() override;
    void ControlRemoved(TControl* control) override;
    bool UserSizeable() const override;
    TMenuBar& MenuBar() { return *FMenuBar; }

    vcl::WindowId WindowId() const override { return FWindow; }
    bool HandleAllocated() const { return FWindow != NoWindow; }
    void HandleEvent(const TEvent& event) override;
    bool PaintInvalid() override
    {
        bool pending = HasPendingPaint();
        PaintNow();
        return pending;
    }

    void WndProc(TMessage& message) override;

    // The form to assistive technology (FormAccess.cpp): a frame, or a dialog
    // when modal or framed as one, named by its caption, a child of the
    // application; its menu bar comes before its controls.
    TAccessRole AccessRole() const override;
    TAccessStates AccessStates() const override;
    TRect AccessScreenRect() const override;
    TAccessible* AccessParent() const override { return AccessRoot(); }
    std::vector<TAccessible*> AccessChildren() const override;

protected:
    void PaintControl(TCanvas& canvas) override;
    void BoundsChanged(bool resized) override;
    void TextChanged() override;
    virtual void Activate();
    virtual void Deactivate();
    virtual void DoShow();
    virtual void DoHide();
    void KeyDown(unsigned& key, TShiftState shift) override;

private:
    backend::TFrameKind FrameKind() const;
    void CreateWindowIfNeeded();
    void PassMinSizeToWindow();
    void KeepClientSizeOverFrameChange();
    void ApplyPosition();
    void SyncFromBackend(const TRect& clientRect);
    void UpdateSurfaceSize();
    TRect SurfaceScreenRect() const;
    void HandleMouse(const TEvent& event);
    void HandleKey(const TEvent& event);
    TControl* ControlAtSurfacePoint(TPoint p) const;
    // The modal loop's helpers (FormModal.cpp).
    bool CloseModal();
    bool HandleBlockedEvent(const TEvent& event);

    TBorderStyle FBorderStyle = bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    bool FAutoScroll = true;
    bool FKeyPreview = false;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    TMainMenu* FMenu = nullptr;
    std::unique_ptr<TMenuBar> FMenuBar;
    vcl::WindowId FWindow = NoWindow;
    // The scale the window's rectangle and minimum size were last given at.
    TScale FWindowScale;
    bool FPositioned = false;
    bool FActive = false;
    TWinControl* FActiveControl = nullptr;
    TBitmap FSurface;
    TScale FSurfaceScale;
    std::vector<TRect> FDirty;
    bool FPainting = false;
    bool FSyncing = false;
    // The frame extents the bounds were last set with.
    backend::TFrameExtents FSizedWith;
    bool FModal = false;
    int FModalResult = mrNone;
    // Another form is modal: this one takes no mouse or keyboard input.
    bool FModalDisabled = false;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    VCL_CLASS_NAME(TForm)
};

// The form at the top of control's tree; null when its tree has no form.
TCustomForm* GetParentForm(const TControl* control);

}
