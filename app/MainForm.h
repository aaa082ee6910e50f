/*
 * Declares the main window, whose public pointer fields and handler methods are filled and bound
 * by name when its description is loaded, as registered in MainForm.cpp. It also declares the
 * global MainForm that Application->CreateForm fills.
 */
#pragma once

#include "vcl/controls/Menus.h"
#include "vcl/forms/Form.h"

class TBoardImage;
class TBoardHighlight;
class TRadioPanel;
class TTwoJumper;
class TSetupSupporter;
namespace vcl {
class TComboBox;
class TLabel;
}

// The program's main window, built from its description: the card photograph
// with its circles, the explanation panels, the display-channel selector, the
// menu bar and the setup supporter.
class TMainForm : public vcl::TForm {
public:
    explicit TMainForm(vcl::TComponent* owner);
    VCL_CLASS_NAME(TMainForm)

    vcl::TMainMenu* MainMenu1 = nullptr;
    vcl::TMenuItem* File1 = nullptr;
    vcl::TMenuItem* Exit2 = nullptr;
    vcl::TMenuItem* Help1 = nullptr;
    vcl::TMenuItem* Howtousethisprogram1 = nullptr;
    vcl::TMenuItem* TechnicalSupport1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TBoardHighlight* ModeHighlight = nullptr;
    TRadioPanel* ModePanel = nullptr;
    TRadioPanel* CalGainPanel = nullptr;
    TRadioPanel* CalOffPanel = nullptr;
    TRadioPanel* PowerPanel = nullptr;
    // The eight display jumpers, reached by channel number through DisplayJumper in this order.
    TTwoJumper* Display0Jumper = nullptr;
    TTwoJumper* Display1Jumper = nullptr;
    TTwoJumper* Display2Jumper = nullptr;
    TTwoJumper* Display3Jumper = nullptr;
    TTwoJumper* Display4Jumper = nullptr;
    TTwoJumper* Display5Jumper = nullptr;
    TTwoJumper* Display6Jumper = nullptr;
    TTwoJumper* Display7Jumper = nullptr;
    vcl::TComboBox* DisplayCombo = nullptr;
    vcl::TLabel* Label27 = nullptr;
    // The menu handlers and the idle handler reach the supporter through this pointer without
    // checking it for null.
    TSetupSupporter* SetSup = nullptr;

    // Only DisplayJumperClick uses its sender, and it returns at once when the sender is not a
    // TTwoJumper.
    void FormCreate(vcl::TObject* sender);
    void DisplayComboChange(vcl::TObject* sender);
    void DisplayJumperClick(vcl::TObject* sender);
    void Exit2Click(vcl::TObject* sender);
    void Howtousethisprogram1Click(vcl::TObject* sender);
    void TechnicalSupport1Click(vcl::TObject* sender);

    // The display jumper of channel 0 to 7.
    TTwoJumper* DisplayJumper(int channel) const;
};

extern TMainForm* MainForm;
