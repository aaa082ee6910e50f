#pragma once

#include "common/Headless.h"

#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "vcl/controls/Menus.h"
#include "vcl/forms/Form.h"

#include <string>

// A small board on a main window titled "Setup": two "Offset Calibration"
// circles sharing a panel, a "Gain Calibration" circle with its own panel and
// a "Power Connector" option without a panel, and a menu bar with File and Help.
class BoardTest : public HeadlessTest {
protected:
    vcl::TForm* main = nullptr;
    vcl::TMainMenu* menu = nullptr;
    TBoardImage* image = nullptr;
    TRadioPanel* offsetPanel = nullptr;
    TRadioPanel* gainPanel = nullptr;
    TBoardHighlight* offset1 = nullptr;
    TBoardHighlight* offset2 = nullptr;
    TBoardHighlight* gain = nullptr;
    TBoardHighlight* power = nullptr;

    void SetUp() override;

    TBoardHighlight* AddCircle(const std::string& title, THighlightType type, vcl::TRect bounds, TRadioPanel* panel);
    TRadioPanel* AddPanel(vcl::TRect bounds, const std::string& line);
    void ShowMain();

    void MoveOnto(vcl::TControl* control);
    vcl::TPoint Centre(vcl::TControl* control) const;
    // A point inside the popup's client area, away from its children.
    vcl::TPoint InsidePopup(TPopupForm* popup) const;
    vcl::TPoint Outside() const { return {1000, 700}; }

    vcl::TMenuItem* TopMenu(const std::string& caption) const;
};
