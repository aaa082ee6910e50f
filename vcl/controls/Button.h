#pragma once

#include "vcl/controls/GraphicControl.h"

namespace vcl {

// A push button. It clicks on a mouse press and release over it, on Space
// pressed and released while it has the focus, on Enter while it has the
// focus, and, through the form's CM_DIALOGKEY, on Enter when it is the
// default button and on Esc when it is the cancel button.
class TButton : public TCustomControl {
public:
    explicit TButton(TComponent* owner);
    VCL_CLASS_NAME(TButton)

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // A click gives the form this answer when it is not 0, ending its modal loop.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    // Raised by the platform on a click (mouse, Space, Enter): answers the form, then raises OnClick.
    void Click() override;
    // Whether the button shows its pushed-in look: held down by the mouse
    // with the cursor over it, or by Space.
    bool Pressed() const { return FHeldOver || FSpaceDown; }

    // Answers the form's CM_DIALOGKEY for Enter and Esc and ends a mouse press; the rest goes to TCustomControl.
    void WndProc(TMessage& message) override;

    // A push button whose one action clicks it.
    TAccessRole AccessRole() const override { return arPushButton; }
    TAccessStates AccessStates() const override { return TCustomControl::AccessStates() | (Pressed() ? TAccessStates(asPressed) : 0); }
    TAccessInterfaces AccessInterfaces() const override { return aiAction; }
    int AccessActionCount() const override { return 1; }
    std::string AccessActionName(int) const override { return "click"; }
    // Alt and the caption's access letter, which message boxes answer.
    TAccessKeyBinding AccessKeyBinding(int) const override;
    void DoAccessAction(int) override
    {
        if (Enabled())
            Click();
    }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void KeyDown(unsigned& key, TShiftState shift) override;
    void KeyUp(unsigned& key, TShiftState shift) override;
    void FocusChanged(bool focused) override;
    void EnabledChanged() override;

private:
    void SetHeldOver(bool value);
    void SetSpaceDown(bool value);
    void DrawCaption(TCanvas& canvas, TRect r);

    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
    // The left button went down on the button and is still held.
    bool FMouseHeld = false;
    // ... and the cursor is over the button.
    bool FHeldOver = false;
    bool FSpaceDown = false;
};

}
