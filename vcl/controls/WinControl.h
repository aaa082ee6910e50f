#pragma once

#include "vcl/controls/Control.h"

#include <vector>

namespace vcl {

class TCanvas;

// A control that holds child controls and can take the keyboard focus.
// Windowless children come first in the child list, windowed ones after them,
// and windowed children are always drawn above their windowless siblings.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    VCL_CLASS_NAME(TWinControl)

    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;
    // The deepest visible, enabled child under p (client coordinates), or nullptr.
    TControl* ControlAtPos(TPoint p, bool deep) const;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void MoveControlToEnd(TControl* control);
    void MoveControlToStart(TControl* control);
    // Lays out the aligned children and moves the anchored ones after a size change.
    void AlignControls();
    bool IsWindowed() const override { return true; }

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    virtual bool CanFocus() const;
    bool Focused() const;
    // Gives this control the keyboard focus and activates its form.
    virtual void SetFocus();
    // Window handle for posted and sent messages, made on first use.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != 0; }

    // Paints this control, then its windowless children, then its windowed
    // children, each clipped to its area and to dirty (surface coordinates).
    void PaintTree(TCanvas& canvas, const TRect& dirty);

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    std::function<void(TObject*, char32_t&)> OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void WndProc(TMessage& message) override;

    // Children in child-list order; focusable and focused states.
    std::vector<TAccessible*> AccessChildren() const override;
    TAccessStates AccessStates() const override;
    // Focuses the control as SetFocus does, its window activated.
    bool AccessGrabFocus() override;

protected:
    // Called by the form when a key goes to this control; a handler that uses
    // the key or character sets it to 0, so nobody else acts on it.
    virtual void KeyDown(unsigned& key, TShiftState shift);
    virtual void KeyUp(unsigned& key, TShiftState shift);
    virtual void KeyPress(char32_t& ch);
    virtual void DoEnter();
    virtual void DoExit();
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged(bool resized) override;
    // Called when the control gains or loses the focus.
    virtual void FocusChanged(bool focused);

private:
    std::vector<TControl*>& ListOf(TControl* control);
    // Puts child (one of the windowed children) at position order of the tab order, renumbering all.
    void PlaceInTabOrder(TWinControl* child, int order);
    void AlignList(TAlign align, TRect& rest);

    std::vector<TControl*> FControls;
    std::vector<TControl*> FWinControls;
    int FTabOrder = -1;
    bool FTabStop = false;
    HWND FHandle = 0;
    bool FAligning = false;
};

}
