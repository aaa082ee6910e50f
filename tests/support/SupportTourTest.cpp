/*
 * Tests the tour that WM_BOARDSTART starts on a board image: the image's first highlight gets a
 * mouse enter, a click and a mouse leave, which leave its popup pinned and active.
 * TLoggedHighlight records only the calls that come from outside its group, so the tests can check
 * their order and parameters. The fixture builds on BoardTest: it adds one logged circle to the
 * board image, ties it to offsetPanel, creates an unshown help form, and shows the main window.
 * The tests start the tour by the message itself, by the help form's start button, Enter and Esc,
 * by the handler on a window with two board images, and on a main window without a board image.
 */
#include "SupportFixture.h"
#include "board/BoardFixture.h"

#include "support/HelpForm.h"
#include "vcl/controls/Button.h"
#include "vcl/forms/Screen.h"

#include <ostream>
#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

// A circle that writes down the calls it gets from outside its group: the
// enter and leave notifications not relayed by a member (WParam 1), and Click.
class TLoggedHighlight : public TBoardHighlight {
public:
    // The log is held by reference, so it must outlive the highlight; the fixture keeps it as a
    // member next to the circle.
    TLoggedHighlight(TComponent* owner, std::vector<std::string>& log)
        : TBoardHighlight(owner)
        , FLog(log)
    {
    }

    void WndProc(TMessage& message) override
    {
        // The parameters are formatted before dispatch, so the log shows what arrived, such as
        // "enter 0 7".
        const std::string parameters = std::to_string(message.WParam) + " " + std::to_string(message.LParam);
        // Skipping relayed copies keeps the group's echoes out of the log, so a tour leaves
        // exactly three entries.
        if (message.Msg == CM_MOUSEENTER && message.WParam != 1)
            FLog.push_back("enter " + parameters);
        else if (message.Msg == CM_MOUSELEAVE && message.WParam != 1)
            FLog.push_back("leave " + parameters);
        // Always forwards, so hover, popups and pinning behave as in an unlogged circle; the log
        // only watches.
        TBoardHighlight::WndProc(message);
    }

    void Click() override
    {
        FLog.push_back("click");
        TBoardHighlight::Click();
    }

private:
    std::vector<std::string>& FLog;
};

class SupportTourTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // Sharing offsetPanel places this circle in one group with offset1 and offset2, which is
        // why all three light together when the tour runs.
        first = new TLoggedHighlight(main, log);
        first->SetParent(image);
        first->SetBounds(300, 100, 30, 30);
        first->SetTitle("Offset Calibration");
        first->SetHighlightType(htSettings);
        first->SetRadioPanel(offsetPanel);
        help = new THelpForm(main, "{\\rtf1 Help}");
        ShowMain();
    }

    std::vector<std::string> log;
    TLoggedHighlight* first = nullptr;
    THelpForm* help = nullptr;
};

// Pins the number to 1186, so a change to the constant fails here.
TEST_F(SupportTourTest, TheWindowMessageIsTheAgreedNumber) { EXPECT_EQ(WM_BOARDSTART, 1186u); }

TEST_F(SupportTourTest, BoardStartWithoutFirstDoesNothing)
{
    // With no first circle set, the message returns 0 and touches no circle.
    EXPECT_EQ(image->Perform(WM_BOARDSTART, 0, 0), 0);
    Process();
    EXPECT_TRUE(log.empty());
    for (TBoardHighlight* circle : {offset1, offset2, gain, power})
        EXPECT_FALSE(circle->Hover()) << circle->Title();
}

TEST_F(SupportTourTest, BoardStartRunsEnterClickAndLeaveOnFirstOnce)
{
    image->SetFirst(first);
    // LParam 7 shows up in both the enter and the leave entries, so the tour passes the message's
    // parameters through. WParam 0 keeps them from being filtered as relayed.
    EXPECT_EQ(image->Perform(WM_BOARDSTART, 0, 7), 0);
    Process();
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0 7", "click", "leave 0 7"}));
    ASSERT_NE(first->Popup(), nullptr);
    EXPECT_TRUE(first->Popup()->Visible());
    EXPECT_TRUE(first->Pinned());
    EXPECT_EQ(vcl::Screen->ActiveForm(), first->Popup());
    // The enter was relayed to the group, which stays lit while the pinned popup is open.
    for (TBoardHighlight* circle : {offset1, offset2, static_cast<TBoardHighlight*>(first)})
        EXPECT_TRUE(circle->Hover()) << circle->Name();
    EXPECT_FALSE(gain->Hover());
    // Moving the pointer away does not hide a pinned popup.
    MoveTo(Outside());
    EXPECT_TRUE(first->Popup()->Visible());
}

enum class TStartWay { byClick, byEnter, byEsc };

void PrintTo(TStartWay way, std::ostream* out)
{
    *out << (way == TStartWay::byClick ? "click" : way == TStartWay::byEnter ? "Enter" : "Esc");
}

class SupportStartTest : public SupportTourTest, public ::testing::WithParamInterface<TStartWay> {};

TEST_P(SupportStartTest, TheStartButtonEnterAndEscAllStartTheTour)
{
    image->SetFirst(first);
    help->Show();
    Process();
    switch (GetParam()) {
    case TStartWay::byClick: ClickOn(help->StartButton); break;
    case TStartWay::byEnter: HeadlessScreen().TapKey(VK_RETURN); break;
    case TStartWay::byEsc: HeadlessScreen().TapKey(VK_ESCAPE); break;
    }
    Process();
    EXPECT_FALSE(help->Visible());
    // Starting from the help form sends zero for both parameters.
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0 0", "click", "leave 0 0"}));
    ASSERT_NE(first->Popup(), nullptr);
    EXPECT_TRUE(first->Popup()->Visible());
    EXPECT_EQ(vcl::Screen->ActiveForm(), first->Popup());
}

INSTANTIATE_TEST_SUITE_P(Ways, SupportStartTest,
    ::testing::Values(TStartWay::byClick, TStartWay::byEnter, TStartWay::byEsc));

TEST_F(SupportTourTest, OnlyTheFirstBoardImageOfTheMainWindowGetsTheTour)
{
    std::vector<std::string> secondLog;
    // A second board image on the same main window, with its own first circle; only the first
    // image found gets the tour.
    auto* second = new TBoardImage(main);
    second->SetParent(main);
    auto* secondFirst = new TLoggedHighlight(main, secondLog);
    secondFirst->SetParent(second);
    secondFirst->SetTitle("Elsewhere");
    second->SetFirst(secondFirst);
    image->SetFirst(first);
    // Calls the handler directly, so no keyboard or mouse routing is involved.
    help->StartButtonClick(help->StartButton);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(secondLog.empty());
}

TEST_F(SupportTest, StartOnAMainWindowWithoutABoardImageOnlyHidesTheHelp)
{
    // FirstIdle and 100 ms of time let the supporter show its help form.
    FirstIdle();
    Advance(100);
    THelpForm* help = sup->HelpForm();
    ASSERT_TRUE(help->Visible());
    int forms = vcl::Screen->FormCount();
    help->StartButtonClick(help->StartButton);
    EXPECT_FALSE(help->Visible());
    // An unchanged form count shows that no popup was created.
    EXPECT_EQ(vcl::Screen->FormCount(), forms);
}

}
