/*
 * Checks the setup supporter against the fixture's bare main window. The first idle moment builds
 * a header whose caption comes from the card names and adds a File menu entry only when a card
 * handler is set. It also arms a timer that shows the help once, 100 ms later. The build runs
 * through FirstIdle or the real HandleMessage, and the timer queue is read through TimerWait.
 * Other tests cover how the windows close and fit their content, and delete the supporter early to
 * check that its timer and buttons go quiet.
 */
#include "SupportFixture.h"

#include "support/HelpForm.h"
#include "support/PCIForm.h"
#include "support/TechForm.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/RichEdit.h"

#include <ostream>

using namespace vcl;
using namespace vcl::backend;

namespace {

// Milliseconds until the next pending timer by the backend's clock; the tests read -1 as no timer
// pending.
int TimerWait() { return MessageLoop()->Messages().MsUntilNextTimer(backend::Backend().NowMs()); }

// The series flag and the choice of name B, with the header caption they should give.
struct HeaderCase {
    bool series;
    bool useB;
    const char* expected;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.expected; }

class SupportHeaderTest : public SupportTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(SupportHeaderTest, TheHeaderNamesTheChosenCard)
{
    // The A and B names differ so the caption shows which one was used; the series flag puts
    // "Series" before "Settings Program".
    sup->CardNameA = "MDQ-20";
    sup->CardNameB = "MDQ-20B";
    sup->bSeries = GetParam().series;
    sup->UseCardNameB = GetParam().useB;
    FirstIdle();
    TLabel* header = sup->HeaderLabel();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Caption(), GetParam().expected);
    // The header is a named component of the main window, which is why a clashing name makes the
    // build fail.
    EXPECT_EQ(main->FindComponent("HeaderLabel"), header);
    EXPECT_EQ(header->Parent(), main);
    EXPECT_EQ(header->Align(), alTop);
    EXPECT_EQ(header->Alignment(), taCenter);
    EXPECT_EQ(header->Font().Name(), "Tahoma");
    EXPECT_EQ(header->Font().Size(), 18);
    EXPECT_EQ(header->Font().Style(), fsBold);
    EXPECT_EQ(header->Font().Color(), clBlack);
}

INSTANTIATE_TEST_SUITE_P(Names, SupportHeaderTest,
    ::testing::Values(HeaderCase{false, false, "MDQ-20 Settings Program"},
        HeaderCase{true, false, "MDQ-20 Series Settings Program"}, HeaderCase{false, true, "MDQ-20B Settings Program"},
        HeaderCase{true, true, "MDQ-20B Series Settings Program"}));

TEST_F(SupportTest, NothingIsBuiltBeforeTheFirstIdleMoment)
{
    EXPECT_EQ(sup->HelpForm(), nullptr);
    EXPECT_EQ(sup->TechForm(), nullptr);
    EXPECT_EQ(sup->HeaderLabel(), nullptr);
    // Before the first idle moment nothing is built and no timer is armed.
    EXPECT_EQ(TimerWait(), -1);
}

TEST_F(SupportTest, TheBuildRunsOnceFromTheRealLoop)
{
    // The real loop runs the idle hook once; a second HandleMessage after Process() adds no
    // component, so the build did not run twice.
    Application->HandleMessage();
    EXPECT_FALSE(Application->OnIdle);
    ASSERT_NE(sup->HelpForm(), nullptr);
    int components = main->ComponentCount();
    Process();
    Application->HandleMessage();
    EXPECT_EQ(main->ComponentCount(), components);
    // Both windows are owned by the main window; the cards window exists only with a card handler.
    EXPECT_EQ(sup->HelpForm()->Owner(), main);
    EXPECT_EQ(sup->TechForm()->Owner(), main);
    EXPECT_EQ(sup->PCIForm(), nullptr);
    EXPECT_EQ(FileCaptions(), std::vector<std::string>{"&Exit"});
}

TEST_F(SupportTest, TheHelpOpensOnceAHundredMillisecondsAfterTheFirstIdleMoment)
{
    FirstIdle();
    THelpForm* help = sup->HelpForm();
    ASSERT_NE(help, nullptr);
    int shown = 0;
    help->OnShow = [&shown](TObject*) { ++shown; };
    EXPECT_FALSE(help->Visible());
    // At 99 ms the timer is still pending, and the hundredth millisecond fires it.
    Advance(99);
    EXPECT_FALSE(help->Visible());
    Advance(1);
    EXPECT_TRUE(help->Visible());
    EXPECT_EQ(shown, 1);
    // The timer fires only once, so after it nothing is pending and a hidden help stays hidden.
    EXPECT_EQ(TimerWait(), -1);
    help->Hide();
    Advance(1000);
    EXPECT_FALSE(help->Visible());
    EXPECT_EQ(shown, 1);
}

TEST_F(SupportTest, DestroyingTheSupporterWithTheHelpPendingEndsTheTimer)
{
    FirstIdle();
    THelpForm* help = sup->HelpForm();
    // FirstIdle arms the 100 ms timer but, unlike the real loop, does not wait for it.
    EXPECT_EQ(TimerWait(), 100);
    // Deleting the supporter cancels its pending timer, while the help window, owned by the main
    // window, stays hidden.
    delete sup;
    sup = nullptr;
    EXPECT_EQ(TimerWait(), -1);
    Advance(500);
    EXPECT_FALSE(help->Visible());
}

// The hook goes before the build, so a build that throws is reported once and not tried again.
TEST_F(SupportTest, AFailedBuildIsReportedOnceAndLeavesNoHelpScheduled)
{
    auto* clash = new TLabel(main);
    // A component already named HeaderLabel on the main window makes creating the header throw.
    clash->SetName("HeaderLabel");
    Application->HandleMessage();
    EXPECT_FALSE(Application->OnIdle);
    // The failure reaches the fixture's message box hook once, and the idle hook is already
    // cleared, so the build is never retried.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(sup->HelpForm(), nullptr);
    EXPECT_EQ(TimerWait(), -1);
}

TEST_F(SupportTest, UseCardNameBPutsCardNameBIntoEveryText)
{
    sup->CardNameA = "AAA";
    sup->CardNameB = "BBB";
    sup->UseCardNameB = true;
    // A card handler is needed for the menu entry and the cards window, so all three texts can be
    // checked for the B name.
    sup->OnGetCardString = [](TObject*, int) { return std::string("card"); };
    FirstIdle();
    EXPECT_NE(sup->HeaderLabel()->Caption().find("BBB"), std::string::npos);
    EXPECT_EQ(FileCaptions().front(), "Display BBB Cards Installed");
    ASSERT_NE(sup->PCIForm(), nullptr);
    EXPECT_EQ(sup->PCIForm()->Caption(), "BBB Cards installed");
    for (const std::string& text : {sup->HeaderLabel()->Caption(), FileCaptions().front(), sup->PCIForm()->Caption()})
        EXPECT_EQ(text.find("AAA"), std::string::npos) << text;
}

TEST_F(SupportTest, WithACardHandlerTheFileMenuGainsTheInstalledCardsCommandFirst)
{
    sup->OnGetCardString = [](TObject*, int) { return std::string("card"); };
    FirstIdle();
    // The new entry goes before the existing items, not after Exit.
    EXPECT_EQ(FileCaptions(), (std::vector<std::string>{"Display MDQ-20 Cards Installed", "&Exit"}));
    TMenuItem* entry = file->Items(0);
    EXPECT_EQ(entry->Name(), "DisplayPCI");
    EXPECT_EQ(entry->Owner(), file);
    TPCIForm* cards = sup->PCIForm();
    ASSERT_NE(cards, nullptr);
    // The cards window is shown at the first idle moment itself, without waiting for the help's
    // timer.
    EXPECT_TRUE(cards->Visible());
    // A screen reader finds the window by its title and reads its text: here, with no driver, why there is no list.
    EXPECT_EQ(cards->AccessName(), "MDQ-20 Cards installed");
    EXPECT_NE(cards->PCIMemo->AccessText().find("driver library"), std::string::npos) << cards->PCIMemo->AccessText();
    cards->Hide();
    entry->Click();
    EXPECT_TRUE(cards->Visible());
}

TEST_F(SupportTest, OnlyATopLevelItemCaptionedExactlyAmpersandFileGetsTheEntry)
{
    // Renaming the fixture's File menu leaves only the last added item with the exact caption.
    file->SetCaption("&Options");
    std::vector<TMenuItem*> lookalikes;
    for (const char* caption : {"File", "&file", "&File ", "F&ile", "&&File"})
        lookalikes.push_back(AddTopMenu(caption));
    TMenuItem* real = AddTopMenu("&File");
    sup->OnGetCardString = [](TObject*, int) { return std::string("card"); };
    FirstIdle();
    for (TMenuItem* item : lookalikes)
        EXPECT_EQ(item->Count(), 0) << item->Caption();
    // The renamed menu keeps only its Exit item.
    EXPECT_EQ(file->Count(), 1);
    ASSERT_EQ(real->Count(), 1);
    EXPECT_EQ(real->Items(0)->Caption(), "Display MDQ-20 Cards Installed");
}

TEST_F(SupportTest, WithoutAMainMenuTheBuildGoesOn)
{
    // With no main menu the entry has nowhere to go, yet the cards and help windows are still
    // built and the detached File menu is left untouched.
    main->SetMenu(nullptr);
    sup->OnGetCardString = [](TObject*, int) { return std::string("card"); };
    FirstIdle();
    EXPECT_NE(sup->PCIForm(), nullptr);
    EXPECT_NE(sup->HelpForm(), nullptr);
    EXPECT_EQ(file->Count(), 1);
}

TEST_F(SupportTest, TheSupportWindowsAreFittedToTheirContent)
{
    sup->OnGetCardString = [](TObject*, int) { return std::string("card"); };
    FirstIdle();
    TTechForm* tech = sup->TechForm();
    EXPECT_EQ(tech->Name(), "TechForm");
    EXPECT_EQ(tech->Caption(), "Technical Support");
    EXPECT_EQ(tech->FormStyle(), fsStayOnTop);
    EXPECT_EQ(tech->Position(), poDefaultPosOnly);
    EXPECT_FALSE(tech->Visible());
    // In a 305 × 122 client the memo fills the top 89 pixels, and the 25-high button sits at 97,
    // centred at (305 − 73) / 2 = 116.
    EXPECT_EQ(tech->ClientWidth(), 305);
    EXPECT_EQ(tech->ClientHeight(), 122);
    EXPECT_EQ(tech->TechMemo->BoundsRect(), Bounds(0, 0, 305, 89));
    EXPECT_EQ(tech->CloseButton->BoundsRect(), Bounds(116, 97, 73, 25));
    EXPECT_TRUE(tech->TechMemo->ReadOnly());
    EXPECT_EQ(tech->TechMemo->ScrollBars(), ssVertical);

    TPCIForm* cards = sup->PCIForm();
    EXPECT_EQ(cards->Name(), "PCIForm");
    EXPECT_EQ(cards->FormStyle(), fsStayOnTop);
    EXPECT_EQ(cards->ClientWidth(), 305);
    EXPECT_EQ(cards->ClientHeight(), 122);
    EXPECT_EQ(cards->PCIMemo->BoundsRect(), Bounds(0, 0, 305, 89));
    // Centred on the first outer width of 320 and not again after the fit.
    EXPECT_EQ(cards->CloseButton->BoundsRect(), Bounds(115, 97, 73, 25));
    EXPECT_EQ(cards->PCIMemo->Font().Name(), "Tahoma");
    EXPECT_EQ(cards->PCIMemo->Font().Size(), 10);
    EXPECT_EQ(cards->PCIMemo->Font().Style(), fsBold);

    // Resizing keeps the memo filling the window and the button at the bottom.
    tech->SetClientSize(405, 222);
    // At 405 × 222 the memo grows to 222 − 33 = 189 tall, and the button stays at the bottom at
    // 222 − 25 = 197.
    EXPECT_EQ(tech->TechMemo->BoundsRect(), Bounds(0, 0, 405, 189));
    EXPECT_EQ(tech->CloseButton->Top(), 197);
}

enum class TCloseWay { byEsc, byCloseButton };

void PrintTo(TCloseWay way, std::ostream* out) { *out << (way == TCloseWay::byEsc ? "Esc" : "Close button"); }

// Each close check runs once with Esc and once with a click on the window's close button.
class SupportCloseTest : public SupportTest, public ::testing::WithParamInterface<TCloseWay> {
protected:
    void CloseAndExpectHidden(TForm* window, TButton* closeButton)
    {
        window->Show();
        Process();
        ASSERT_TRUE(window->Visible());
        if (GetParam() == TCloseWay::byEsc) {
            HeadlessScreen().TapKey(VK_ESCAPE);
        } else {
            TPoint p = closeButton->ClientToScreen({closeButton->Width() / 2, closeButton->Height() / 2});
            HeadlessScreen().Click(p.X, p.Y);
        }
        Process();
        EXPECT_FALSE(window->Visible());
        // Closing only hides the window, which still holds its two controls.
        EXPECT_EQ(window->ControlCount(), 2);
    }
};

TEST_P(SupportCloseTest, TheTechnicalSupportWindowHides)
{
    FirstIdle();
    Advance(100);
    // The help window takes the focus when it opens, so it is hidden first and the key or click
    // goes to the window under test.
    sup->HelpForm()->Hide();
    CloseAndExpectHidden(sup->TechForm(), sup->TechForm()->CloseButton);
    EXPECT_NE(sup->TechForm()->TechMemo->Text().find("Dravex"), std::string::npos);
}

TEST_P(SupportCloseTest, TheInstalledCardsWindowHides)
{
    sup->OnGetCardString = [](TObject*, int) { return std::string("card"); };
    FirstIdle();
    Advance(100);
    sup->HelpForm()->Hide();
    CloseAndExpectHidden(sup->PCIForm(), sup->PCIForm()->CloseButton);
}

INSTANTIATE_TEST_SUITE_P(Ways, SupportCloseTest, ::testing::Values(TCloseWay::byEsc, TCloseWay::byCloseButton));

// The button, first in the tab order though made after the text, has the
// keyboard when its window opens: Space presses it, and the read-only text
// shows no caret.
TEST_F(SupportTest, TheHelpAndSupportWindowsOpenWithTheFocusOnTheirButton)
{
    FirstIdle();
    Advance(100);
    THelpForm* help = sup->HelpForm();
    ASSERT_TRUE(help->Visible());
    // The button holds the focus on opening, so Space presses it and hides the window.
    EXPECT_EQ(help->ActiveControl(), help->StartButton);
    EXPECT_FALSE(help->HelpRich->Focused());
    HeadlessScreen().TapKey(VK_SPACE);
    Process();
    EXPECT_FALSE(help->Visible());

    TTechForm* tech = sup->TechForm();
    tech->Show();
    Process();
    EXPECT_EQ(tech->ActiveControl(), tech->CloseButton);
    EXPECT_FALSE(tech->TechMemo->Focused());
    HeadlessScreen().TapKey(VK_SPACE);
    Process();
    EXPECT_FALSE(tech->Visible());
}

TEST_F(SupportTest, CloseButtonClickHidesTheButtonsWindowAndIgnoresOtherSenders)
{
    FirstIdle();
    TTechForm* tech = sup->TechForm();
    tech->Show();
    // Only a sender that is the window's own close button hides anything; null and unrelated
    // senders are ignored.
    sup->CloseButtonClick(nullptr);
    sup->CloseButtonClick(menu);
    EXPECT_TRUE(tech->Visible());
    sup->CloseButtonClick(tech->CloseButton);
    EXPECT_FALSE(tech->Visible());
}

// The windows outlive the supporter when it is freed on its own; their buttons then do nothing.
TEST_F(SupportTest, ButtonsOutlivingTheSupporterDoNothing)
{
    sup->OnGetCardString = [](TObject*, int) { return std::string("card"); };
    FirstIdle();
    TTechForm* tech = sup->TechForm();
    TMenuItem* entry = file->Items(0);
    TPCIForm* cards = sup->PCIForm();
    cards->Hide();
    tech->Show();
    // The windows are owned by the main window and outlive the supporter; after it is freed the
    // close button leaves the support window shown and the menu entry no longer shows the cards
    // window.
    delete sup;
    sup = nullptr;
    tech->CloseButton->Click();
    entry->Click();
    EXPECT_TRUE(tech->Visible());
    EXPECT_FALSE(cards->Visible());
}

}
