/*
 * Builds the main window from a text description held in the resources, after registering, once
 * per process, the board and support classes, the card photograph as "board.jpg" and TMainForm's
 * own handlers and fields by name. The constructor then decodes the photograph early. On creation
 * the form routes idle time to the setup supporter and opens every display jumper. Afterwards the
 * display combo and the eight display jumpers are kept in step, with the combo's index naming the
 * one closed jumper. The menu handlers close the window, or show the supporter's help and
 * technical-support windows once they exist.
 */
#include "app/MainForm.h"

#include "board/BoardClasses.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/RadioPanel.h"
#include "board/TwoJumper.h"
#include "resources/Resources.h"
#include "support/HelpForm.h"
#include "support/SetupSupporter.h"
#include "support/SupportClasses.h"
#include "support/TechForm.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Label.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/JpegImage.h"
#include "vcl/streaming/ClassBuilder.h"
#include "vcl/streaming/ClassRegistry.h"
#include "vcl/streaming/Reader.h"
#include "vcl/streaming/ResourceRegistry.h"

#include <mutex>

using namespace vcl;

// Set by Application->CreateForm, in main and in the benchmarks' windows; null before that.
TMainForm* MainForm = nullptr;

namespace {

// The combo index one past the last channel: it matches none of channels 0 to 7, so every display
// jumper is left open.
constexpr int kDontDisplay = 8;

void RegisterMainForm()
{
    // The once flag keeps a second form, such as each benchmark window, from registering the
    // classes, the resource and the handlers again.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBoardClasses();
        RegisterSupportClasses();
        auto photo = resources::BoardPhotoJpeg();
        RegisterResource("board.jpg", {photo.data(), photo.size()});
        RegisterClass(TClassBuilder<TMainForm>("TMainForm", "TForm")
                          .Abstract()
                          .Handler("FormCreate", &TMainForm::FormCreate)
                          .Handler("DisplayComboChange", &TMainForm::DisplayComboChange)
                          .Handler("DisplayJumperClick", &TMainForm::DisplayJumperClick)
                          .Handler("Exit2Click", &TMainForm::Exit2Click)
                          .Handler("Howtousethisprogram1Click", &TMainForm::Howtousethisprogram1Click)
                          .Handler("TechnicalSupport1Click", &TMainForm::TechnicalSupport1Click)
                          .Field("MainMenu1", &TMainForm::MainMenu1)
                          .Field("File1", &TMainForm::File1)
                          .Field("Exit2", &TMainForm::Exit2)
                          .Field("Help1", &TMainForm::Help1)
                          .Field("Howtousethisprogram1", &TMainForm::Howtousethisprogram1)
                          .Field("TechnicalSupport1", &TMainForm::TechnicalSupport1)
                          .Field("BoardImage1", &TMainForm::BoardImage1)
                          .Field("ModeHighlight", &TMainForm::ModeHighlight)
                          .Field("ModePanel", &TMainForm::ModePanel)
                          .Field("CalGainPanel", &TMainForm::CalGainPanel)
                          .Field("CalOffPanel", &TMainForm::CalOffPanel)
                          .Field("PowerPanel", &TMainForm::PowerPanel)
                          .Field("Display0Jumper", &TMainForm::Display0Jumper)
                          .Field("Display1Jumper", &TMainForm::Display1Jumper)
                          .Field("Display2Jumper", &TMainForm::Display2Jumper)
                          .Field("Display3Jumper", &TMainForm::Display3Jumper)
                          .Field("Display4Jumper", &TMainForm::Display4Jumper)
                          .Field("Display5Jumper", &TMainForm::Display5Jumper)
                          .Field("Display6Jumper", &TMainForm::Display6Jumper)
                          .Field("Display7Jumper", &TMainForm::Display7Jumper)
                          .Field("DisplayCombo", &TMainForm::DisplayCombo)
                          .Field("Label27", &TMainForm::Label27)
                          .Field("SetSup", &TMainForm::SetSup)
                          .Info());
    });
}

}

TMainForm::TMainForm(TComponent* owner)
    : TForm(owner)
{
    // Done before the description is read, so that the names it uses are already registered.
    RegisterMainForm();
    auto text = resources::MainFormDescription();
    LoadComponentFromText(this, std::string(text.begin(), text.end()));
    // Decoded before the window's back buffer exists, the photograph's decoder
    // frees its working memory before that buffer is taken, which lowers the
    // peak. A fault still shows where the photograph is drawn.
    if (auto* photo = dynamic_cast<TJPEGImage*>(BoardImage1->Picture().Graphic())) {
        try {
            photo->Bitmap();
        } catch (const EInvalidGraphic&) {
        }
    }
}

TTwoJumper* TMainForm::DisplayJumper(int channel) const
{
    TTwoJumper* const jumpers[] = {Display0Jumper, Display1Jumper, Display2Jumper, Display3Jumper, Display4Jumper,
        Display5Jumper, Display6Jumper, Display7Jumper};
    // channel must be 0 to 7; the array holds no other entries.
    return jumpers[channel];
}

void TMainForm::FormCreate(TObject*)
{
    // This assignment replaces any idle handler set before; each idle pass is handed on to the
    // setup supporter with the same sender and done flag.
    Application->OnIdle = [this](TObject* sender, bool& done) { SetSup->ApplicationIdle(sender, done); };
    DisplayCombo->SetItemIndex(kDontDisplay);
    // Called directly so that the jumpers match the combo from the start: with index 8, all eight
    // are opened.
    DisplayComboChange(nullptr);
}

void TMainForm::DisplayComboChange(TObject*)
{
    // Index 3, for example, closes Display3Jumper and opens the other seven; 8, or any index
    // outside 0 to 7, opens all of them.
    int index = DisplayCombo->ItemIndex();
    for (int channel = 0; channel < 8; ++channel)
        DisplayJumper(channel)->SetClosed(index == channel);
}

void TMainForm::DisplayJumperClick(TObject* sender)
{
    auto* jumper = dynamic_cast<TTwoJumper*>(sender);
    if (!jumper)
        return;
    // The jumper has just toggled itself: a click on the closed one must leave it closed.
    jumper->SetClosed(true);
    // The jumper's Tag becomes the combo's index, so the following call closes DisplayJumper(Tag)
    // and opens the rest.
    DisplayCombo->SetItemIndex(jumper->Tag());
    DisplayComboChange(nullptr);
}

void TMainForm::Exit2Click(TObject*) { Close(); }

// The supporter builds its windows at the first idle moment; a command chosen
// before then has nothing to show and does nothing.
void TMainForm::Howtousethisprogram1Click(TObject*)
{
    if (THelpForm* help = SetSup->HelpForm())
        help->Show();
}

void TMainForm::TechnicalSupport1Click(TObject*)
{
    if (TTechForm* tech = SetSup->TechForm())
        tech->Show();
}
