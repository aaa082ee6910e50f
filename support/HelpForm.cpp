/*
 * Builds the help window in code and sizes it to the screen. The constructor places the controls
 * at fixed sizes, lets the form fit itself to them once, then anchors them so that the later
 * scaling stretches the text box and keeps the button at the bottom. The Start button's handler
 * hides the window and passes the start on to the main window.
 */
#include "support/HelpForm.h"

#include "board/BoardImage.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/RichEdit.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Screen.h"

#include <algorithm>
#include <sstream>

using namespace vcl;

THelpForm::THelpForm(TComponent* owner, const std::string& helpRtf)
    : TForm(owner)
{
    SetName("HelpForm");
    SetCaption("Instructions for Settings utility");
    SetFormStyle(fsStayOnTop);
    SetPosition(poMainFormCenter);

    HelpLabel = new TLabel(this);
    HelpLabel->SetName("HelpLabel");
    HelpLabel->SetAlign(alTop);
    HelpLabel->SetAlignment(taCenter);
    HelpLabel->SetCaption("How to use this program");
    HelpLabel->Font().SetSize(12);
    HelpLabel->Font().SetName("Verdana");
    HelpLabel->Font().SetStyle(fsBold);
    HelpLabel->SetParent(this);

    HelpRich = new TRichEdit(this);
    HelpRich->SetName("HelpRich");
    HelpRich->SetBounds(0, 24, 305, 73);
    HelpRich->SetReadOnly(true);
    HelpRich->SetScrollBars(ssVertical);
    HelpRich->SetParent(this);
    HelpRich->SetColor(0xDDDDDD);
    std::istringstream stream(helpRtf);
    HelpRich->Lines().LoadFromStream(stream);

    StartButton = new TButton(this);
    StartButton->SetName("StartButton");
    StartButton->SetDefault(true);
    StartButton->SetBounds(StartButton->Left(), 105, 173, 25);
    StartButton->SetCancel(true);
    StartButton->SetCaption("Start");
    StartButton->SetTabOrder(0);
    StartButton->OnClick = [this](TObject* sender) { StartButtonClick(sender); };
    StartButton->SetParent(this);

    // The width follows the text box; turning AutoSize on and then off fits the height to the
    // controls once, and the 8 pixels add a margin below the button.
    SetClientWidth(HelpRich->Width());
    SetAutoSize(true);
    SetAutoSize(false);
    SetClientHeight(ClientHeight() + 8);
    HelpRich->SetAnchors(akLeft | akTop | akRight | akBottom);
    // Centred on the fitted client width: 305 wide gives (305 − 173) / 2 = 66.
    StartButton->SetLeft((ClientWidth() - StartButton->Width()) / 2);
    StartButton->SetAnchors(akBottom);
    ScaleToScreen();
}

// The factor comes from the whole screen, not the work area; below 800 × 450 the window keeps its size.
void THelpForm::ScaleToScreen()
{
    // The smaller ratio wins: 1280 × 1024 gives min(2.28, 1.6) = 1.6, so a 305-wide client area
    // becomes 488.
    double factor = std::min(static_cast<double>(Screen->Height()) / 450.0, static_cast<double>(Screen->Width()) / 800.0);
    factor = std::max(factor, 1.0);
    SetClientWidth(RoundHalfEven(ClientWidth() * factor));
    SetClientHeight(RoundHalfEven(ClientHeight() * factor));
}

void THelpForm::StartButtonClick(TObject*)
{
    Hide();
    TCustomForm* main = Application->MainForm();
    if (!main)
        return;
    // Only direct children are searched; with no main window or no board image the click only
    // hides the help.
    for (int i = 0; i < main->ControlCount(); ++i) {
        if (TControl* control = main->Controls(i); dynamic_cast<TBoardImage*>(control)) {
            control->Perform(WM_BOARDSTART, 0, 0);
            return;
        }
    }
}
