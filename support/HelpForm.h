#pragma once

#include "vcl/forms/Form.h"

#include <string>

namespace vcl {
class TButton;
class TLabel;
class TRichEdit;
}

// The help window: a heading, the help text as formatted text, and a Start
// button that closes the help and begins the guided tour. The Start button
// is both the default and the cancel button, so Enter and Esc start the tour
// too. On screens larger than 800 × 450 the window grows with the screen.
class THelpForm : public vcl::TForm {
public:
    // Builds the window, hidden, with helpRtf loaded into HelpRich.
    THelpForm(vcl::TComponent* owner, const std::string& helpRtf);
    VCL_CLASS_NAME(THelpForm)

    vcl::TRichEdit* HelpRich = nullptr;
    vcl::TLabel* HelpLabel = nullptr;
    vcl::TButton* StartButton = nullptr;

    // Hides the help and sends WM_BOARDSTART to the first board image among
    // the main window's child controls.
    void StartButtonClick(vcl::TObject* sender);

private:
    void ScaleToScreen();
};
