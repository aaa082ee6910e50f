#pragma once

#include "vcl/forms/Form.h"

class TBoardHighlight;
namespace vcl {
class TStatusBar;
}

// The small window a highlight circle opens for its group: it tells its
// circle when it becomes or stops being the active window, and closes itself
// when the mouse leaves it after having come in from the circle.
class TPopupForm : public vcl::TForm {
public:
    TPopupForm(vcl::TComponent* owner, TBoardHighlight* highlight);
    VCL_CLASS_NAME(TPopupForm)

    vcl::TStatusBar* PopupStatus = nullptr;

    TBoardHighlight* Highlight() const { return FHighlight; }
    bool CloseOnLeave() const { return FCloseOnLeave; }
    void SetCloseOnLeave(bool value) { FCloseOnLeave = value; }

    void WndProc(vcl::TMessage& message) override;

    // A dialog described by its explanation, the text of its text box, so
    // that a screen reader speaks it as the popup opens.
    vcl::TAccessRole AccessRole() const override { return vcl::arDialog; }
    std::string AccessDescription() const override;

private:
    TBoardHighlight* FHighlight;
    bool FCloseOnLeave = false;
};
