/*
 * Runs the program's own main window on a 1920 × 1080 headless screen and checks the setup
 * supporter's start-up as a user meets it. The first idle moment builds the header, the help
 * window and the support window, then arms a 100 ms timer. The loop's wait for that timer moves
 * the virtual clock on, and the next Process() shows the help. Later tests drive the help menu and
 * the Start button, and one checks that the commands do nothing before the windows exist.
 */
#include "common/Headless.h"

#include "app/MainForm.h"
#include "board/BoardHighlight.h"
#include "board/PopupForm.h"
#include "support/HelpForm.h"
#include "support/SetupSupporter.h"
#include "support/TechForm.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/RichEdit.h"
#include "vcl/forms/Screen.h"

#include <string>

using namespace vcl;
using namespace vcl::backend;

namespace {

// The program's own main window, started as the program starts it.
class SupportMainWindowTest : public HeadlessTest {
protected:
    // With this screen the factor is 2.4, which gives the help window its 732 × 331 client below.
    SupportMainWindowTest()
        : HeadlessTest(1920, 1080)
    {
    }

    void SetUp() override
    {
        Application->CreateForm(MainForm);
        MainForm->Show();
        Process();
    }

    // The loop's first idle moment; waiting for the supporter's timer moves the virtual clock on.
    void RunToFirstIdle()
    {
        ASSERT_TRUE(Application->OnIdle);
        // One real pass of the loop: the idle hook runs and unhooks itself, then the loop waits
        // for the next timer.
        Application->HandleMessage();
    }

    // The first idle moment and the help window's opening.
    void StartUp()
    {
        RunToFirstIdle();
        Process();
        ASSERT_NE(MainForm->SetSup->HelpForm(), nullptr);
        ASSERT_TRUE(MainForm->SetSup->HelpForm()->Visible());
    }

    static size_t Count(const std::string& text, const std::string& word)
    {
        size_t n = 0;
        // Searching again from at + 1 also counts overlapping matches; a text without the word
        // gives 0.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    }
};

TEST_F(SupportMainWindowTest, TheFirstIdleMomentBuildsTheFrameAndTheHelpFollowsAHundredMillisecondsLater)
{
    TSetupSupporter* sup = MainForm->SetSup;
    std::int64_t before = HeadlessScreen().NowMs();
    RunToFirstIdle();
    // The hook clears itself, so later idle moments build nothing.
    EXPECT_FALSE(Application->OnIdle);
    ASSERT_NE(sup->HeaderLabel(), nullptr);
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "MDQ-20 Settings Program");
    EXPECT_EQ(sup->HeaderLabel()->Owner(), MainForm);
    // With no card handler set, the File menu gains no entry and no cards window is made.
    EXPECT_EQ(MainForm->File1->Count(), 1);
    EXPECT_EQ(MainForm->File1->Items(0), MainForm->Exit2);
    EXPECT_EQ(sup->PCIForm(), nullptr);
    THelpForm* help = sup->HelpForm();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->Visible());
    // The loop waited for the supporter's timer.
    EXPECT_EQ(HeadlessScreen().NowMs() - before, 100);
    Process();
    EXPECT_TRUE(help->Visible());
    EXPECT_EQ(vcl::Screen->ActiveForm(), help);
    EXPECT_EQ(HeadlessScreen().Title(help->WindowId()), "Instructions for Settings utility");
    EXPECT_EQ(help->ClientWidth(), 732);
    EXPECT_EQ(help->ClientHeight(), 331);
    ASSERT_GT(help->HelpRich->Lines().Count(), 2);
    // The help text opens with the company, card and program title, followed by a blank line.
    EXPECT_EQ(help->HelpRich->Lines()[0], "Dravex MDQ-20 Settings Program");
    EXPECT_EQ(help->HelpRich->Lines()[1], "");
}

TEST_F(SupportMainWindowTest, TheSupportTextNamesDravexTwice)
{
    StartUp();
    TTechForm* tech = MainForm->SetSup->TechForm();
    ASSERT_NE(tech, nullptr);
    const std::string text = tech->TechMemo->Text();
    // The support text holds the company name exactly twice and has three lines, the middle one
    // blank.
    EXPECT_EQ(Count(text, "Dravex"), 2u);
    EXPECT_NE(text.find("You can call us " + MainForm->SetSup->CallHow + " for any of your product questions."),
        std::string::npos);
    EXPECT_EQ(tech->TechMemo->Lines().Count(), 3);
    EXPECT_EQ(tech->TechMemo->Lines()[1], "");
}

TEST_F(SupportMainWindowTest, TheHelpMenuShowsTheHelpAndTheSupportWindows)
{
    StartUp();
    THelpForm* help = MainForm->SetSup->HelpForm();
    TTechForm* tech = MainForm->SetSup->TechForm();
    help->Hide();
    MainForm->Howtousethisprogram1->Click();
    Process();
    EXPECT_TRUE(help->Visible());
    EXPECT_FALSE(tech->Visible());
    MainForm->TechnicalSupport1->Click();
    Process();
    EXPECT_TRUE(tech->Visible());
    EXPECT_EQ(vcl::Screen->ActiveForm(), tech);
    // Showing an open window again brings it to the front.
    MainForm->Howtousethisprogram1->Click();
    Process();
    EXPECT_EQ(vcl::Screen->ActiveForm(), help);
}

// Before the first idle moment the windows do not exist yet; the commands then do nothing.
TEST_F(SupportMainWindowTest, TheHelpCommandsBeforeTheFirstIdleMomentDoNothing)
{
    // With no windows built yet, both commands add no form and the main window stays active.
    int forms = vcl::Screen->FormCount();
    MainForm->TechnicalSupport1->Click();
    MainForm->Howtousethisprogram1->Click();
    Process();
    EXPECT_EQ(vcl::Screen->FormCount(), forms);
    EXPECT_EQ(vcl::Screen->ActiveForm(), MainForm);
}

TEST_F(SupportMainWindowTest, StartOpensAndPinsTheLedDisplayPopup)
{
    StartUp();
    THelpForm* help = MainForm->SetSup->HelpForm();
    // A real click through the headless screen at a point inside Start, rather than a direct
    // Click() call.
    TPoint start = help->StartButton->ClientToScreen({20, 10});
    HeadlessScreen().Click(start.X, start.Y);
    Process();
    EXPECT_FALSE(help->Visible());
    TBoardHighlight* led = MainForm->ModeHighlight;
    ASSERT_EQ(led->Title(), "LED Display");
    TPopupForm* popup = led->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    // Start pins the LED Display highlight and checks its Settings menu item.
    EXPECT_TRUE(led->Pinned());
    EXPECT_EQ(vcl::Screen->ActiveForm(), popup);
    EXPECT_TRUE(led->Hover());
    TMenuItem* settings = MainForm->MainMenu1->Items()->Items(1);
    ASSERT_EQ(settings->Caption(), "&Settings");
    EXPECT_TRUE(settings->Items(0)->Checked());
    EXPECT_EQ(settings->Items(0)->Caption(), "LED Display");

    // The pinned popup stays open even with the pointer far off in the work area's corner.
    HeadlessScreen().MoveMouse(5, HeadlessScreen().WorkArea().Bottom - 5);
    Process();
    EXPECT_TRUE(popup->Visible());
}

}
