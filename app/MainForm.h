#pragma once

#include "vcl/controls/Form.h"
#include "vcl/controls/Menus.h"

class TBoardImage;

// The program's main window: the card photograph with its circles, the menu
// bar, and the handlers its description binds.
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

    void FormCreate(vcl::TObject* sender);
    void Exit2Click(vcl::TObject* sender);
    void Howtousethisprogram1Click(vcl::TObject* sender);
    void TechnicalSupport1Click(vcl::TObject* sender);
};

extern TMainForm* MainForm;
