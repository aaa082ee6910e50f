#pragma once

#include "vcl/forms/Form.h"

class TBoardHighlight;
namespace vcl {
class TStatusBar;
}

// Where a popup's contents lie, in logical pixels. Under the radio panel (or
// at the top) a read-only text box, then a row of three buttons, then the
// status bar, with a margin round the text box and the buttons.
namespace PopupLayout {
constexpr int Margin = 6;
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int StatusHeight = 19;
// The text box's height without a panel to say it.
constexpr int MemoHeight = 58;
// The client height under the panel besides the text box: a pixel's gap,
// the margin, the buttons and the status bar.
constexpr int BelowPanel = 1 + Margin + ButtonHeight + StatusHeight;
// The outer size without a panel; the width and the height no popup is smaller than.
constexpr int PlainWidth = 194;
constexpr int PlainHeight = 141;
constexpr int MinWidth = 194;
constexpr int MinHeight = 122;
// How far below the board image a popup without a panel opens.
constexpr int BelowBoard = 38;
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
