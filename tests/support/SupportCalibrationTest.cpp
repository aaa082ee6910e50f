/*
 * Tests the supporter's calibration run. After StartCalibration, a pass comes every 100 ms. Each
 * pass raises OnBeginCalib, asks OnGetCalibString for every channel in order, and writes "Channel
 * N", a tab and the reading into each registered panel's memo. The fixture logs every handler call
 * as a string and routes message boxes through Application->OnMessageBox. It also records whether
 * the run and its timer were still on when a box appeared. Tests compare the log with the sequence
 * Pass builds. A pass in which no reading clears itsAllBad ends in the total-failure box, and the
 * box's answer decides whether the run starts again.
 */
#include "SupportFixture.h"

#include "support/HelpForm.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/graphics/FontEngine.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// Every box the supporter shows carries these flags, joined with its own button flags.
constexpr unsigned kBoxFlags = MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;
const char* const kFailureText =
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.";

// The supporter after start-up (help shown and timer stopped), with two
// calibration panels on the main window whose handlers log what they are asked.
class SupportCalibrationTest : public SupportTest {
protected:
    void SetUp() override
    {
        SupportTest::SetUp();
        // The first idle and 100 ms more bring the supporter past start-up. The help form it
        // showed is then hidden again.
        FirstIdle();
        Advance(100);
        sup->HelpForm()->Hide();
        for (int i = 0; i < 2; ++i) {
            // Each memo starts with eight "old" lines, and each button with the caption "Go" and a
            // handler that logs "go". A test can then tell exactly what a pass or the start of a
            // run replaced.
            memos[i] = NewMemo();
            buttons[i] = new TButton(main);
            buttons[i]->SetCaption("Go");
            buttons[i]->OnClick = [this](TObject*) { log.push_back("go"); };
            buttons[i]->SetParent(main);
            hidden[i] = new TLabel(main);
            hidden[i]->SetCaption("Press Start");
            hidden[i]->SetParent(main);
        }
        sup->SetOnBeginCalib([this](TObject* sender) {
            EXPECT_EQ(sender, sup);
            log.push_back("begin");
        });
        // Channel failingChannel throws, to drive a pass's error path. Only channels in usable
        // clear itsAllBad, so a pass that asks none of them is a total failure.
        sup->OnGetCalibString = [this](TObject* sender, std::uint8_t channel, bool& itsAllBad) -> std::string {
            EXPECT_EQ(sender, sup);
            log.push_back("get " + std::to_string(channel));
            if (channel == failingChannel)
                throw std::runtime_error("reading failed");
            if (usable.count(channel))
                itsAllBad = false;
            return "v" + std::to_string(channel);
        };
        sup->OnStartButtonClick = [this](TObject*) { log.push_back("start clicked"); };
        sup->OnStopButtonClick = [this](TObject*) { log.push_back("stop clicked"); };
        // Stands in for the box. It records the box, whether calibration was on and how long until
        // the next timer at that moment, then answers with boxAnswer.
        vcl::Application->OnMessageBox = [this](const std::string& text, const std::string& caption, unsigned flags) {
            boxes.push_back({text, caption, flags});
            log.push_back("box");
            calibratingAtBox = sup->Calibrating();
            timerAtBox = TimerWait();
            return boxAnswer;
        };
    }

    TMemo* NewMemo()
    {
        auto* memo = new TMemo(main);
        memo->SetParent(main);
        for (int channel = 0; channel < 8; ++channel)
            memo->Lines().Add("old");
        return memo;
    }

    void RegisterPanels()
    {
        for (int i = 0; i < 2; ++i)
            sup->AddCalibPanel(TCalibPanel(memos[i], buttons[i], hidden[i]));
    }

    // Milliseconds until the next message-loop timer. The tests read -1 as no timer set.
    static int TimerWait() { return MessageLoop()->Messages().MsUntilNextTimer(backend::Backend().NowMs()); }

    // The log one pass should leave. For example, Pass(2, true) gives begin, get 0, get 1, box.
    static std::vector<std::string> Pass(int channels, bool withBox = false)
    {
        std::vector<std::string> expected{"begin"};
        for (int channel = 0; channel < channels; ++channel)
            expected.push_back("get " + std::to_string(channel));
        if (withBox)
            expected.push_back("box");
        return expected;
    }

    TMemo* memos[2] = {};
    TButton* buttons[2] = {};
    TLabel* hidden[2] = {};
    std::vector<std::string> log;
    // Channel 3 is usable by default, so passes succeed unless a test clears this set.
    std::set<int> usable{3};
    int failingChannel = -1;
    // Starts true, so a test that expects false passes only when a box really saw the run stopped.
    bool calibratingAtBox = true;
    int timerAtBox = 0;
};

TEST_F(SupportCalibrationTest, EachPassAsksEveryChannelInOrderAndRewritesEveryStatusList)
{
    RegisterPanels();
    sup->StartCalibration();
    // No pass comes before the full 100 ms: 99 ms logs nothing, and the next millisecond brings
    // the first pass.
    Advance(99);
    EXPECT_TRUE(log.empty());
    Advance(1);
    EXPECT_EQ(log, Pass(8));
    for (TMemo* memo : memos) {
        ASSERT_EQ(memo->Lines().Count(), 8);
        for (int channel = 0; channel < 8; ++channel)
            EXPECT_EQ(memo->Lines()[channel], "Channel " + std::to_string(channel) + "\tv" + std::to_string(channel));
    }
    EXPECT_TRUE(sup->Calibrating());
    log.clear();
    Advance(100);
    EXPECT_EQ(log, Pass(8));
    EXPECT_TRUE(boxes.empty());
}

struct ReadingCase {
    const char* what;
    int channels;
    std::set<int> usable;
    bool failure;
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.what; }

class SupportReadingTest : public SupportCalibrationTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(SupportReadingTest, OneUsableReadingInAPassSuppressesTheFailureBox)
{
    RegisterPanels();
    sup->Channels = static_cast<std::uint8_t>(GetParam().channels);
    usable = GetParam().usable;
    // Cancel ends a failing run, so Calibrating afterwards tells whether the failure box appeared.
    boxAnswer = IDCANCEL;
    sup->StartCalibration();
    Advance(100);
    EXPECT_EQ(log, Pass(GetParam().channels, GetParam().failure));
    EXPECT_EQ(sup->Calibrating(), !GetParam().failure);
}

// The "no channels" case asks nothing, so nothing clears itsAllBad and the pass fails even though
// channel 0 is marked usable.
INSTANTIATE_TEST_SUITE_P(Readings, SupportReadingTest,
    ::testing::Values(ReadingCase{"none usable", 8, {}, true}, ReadingCase{"channel 0 usable", 8, {0}, false},
        ReadingCase{"channel 7 usable", 8, {7}, false}, ReadingCase{"no channels", 0, {0}, true},
        ReadingCase{"one channel", 1, {0}, false}));

class SupportFailureTest : public SupportCalibrationTest, public ::testing::WithParamInterface<int> {};

TEST_P(SupportFailureTest, ATotalFailureStopsTheRunBeforeAskingToRetry)
{
    RegisterPanels();
    usable.clear();
    boxAnswer = GetParam();
    sup->StartCalibration();
    Advance(100);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, kFailureText);
    EXPECT_EQ(boxes[0].Caption, "Total A/D failure");
    EXPECT_EQ(boxes[0].Flags, MB_RETRYCANCEL | MB_DEFBUTTON2 | kBoxFlags);
    // When the box appears the run is already stopped and its timer cleared, so no pass can fire
    // while the question is open.
    EXPECT_FALSE(calibratingAtBox);
    EXPECT_EQ(timerAtBox, -1);
    log.clear();
    // Retry starts the run again: the next pass comes a full 100 ms later and fails again, because
    // usable stays empty.
    if (GetParam() == IDRETRY) {
        EXPECT_TRUE(sup->Calibrating());
        EXPECT_EQ(buttons[0]->Caption(), "Stop");
        Advance(99);
        EXPECT_TRUE(log.empty());
        Advance(1);
        EXPECT_EQ(log, Pass(8, true));
    } else {
        EXPECT_FALSE(sup->Calibrating());
        EXPECT_EQ(TimerWait(), -1);
        for (TButton* button : buttons) {
            EXPECT_EQ(button->Caption(), "Start");
            button->Click();
        }
        EXPECT_EQ(log, (std::vector<std::string>{"start clicked", "start clicked"}));
    }
}

// IDOK stands for a box closed without either button. Like Cancel, it ends the run.
INSTANTIATE_TEST_SUITE_P(Answers, SupportFailureTest, ::testing::Values(IDRETRY, IDCANCEL, IDOK),
    [](const auto& info) { return info.param == IDRETRY ? "Retry" : info.param == IDCANCEL ? "Cancel" : "Closed"; });

TEST_F(SupportCalibrationTest, StartingARunGivesTheButtonsStopAndTheStopHandler)
{
    RegisterPanels();
    sup->StartCalibration();
    EXPECT_TRUE(sup->Calibrating());
    for (TButton* button : buttons) {
        EXPECT_EQ(button->Caption(), "Stop");
        button->Click();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"stop clicked", "stop clicked"}));
    sup->EndCalibration();
    EXPECT_EQ(buttons[1]->Caption(), "Start");
    EXPECT_EQ(TimerWait(), -1);
}

TEST_F(SupportCalibrationTest, WithoutChangeButtonsTheButtonsAreLeftAlone)
{
    RegisterPanels();
    // With ChangeButtons off, neither the captions nor the click handlers are swapped, either at
    // the start or after the run ends.
    sup->ChangeButtons = false;
    usable.clear();
    boxAnswer = IDCANCEL;
    sup->StartCalibration();
    EXPECT_EQ(buttons[0]->Caption(), "Go");
    Advance(100);
    EXPECT_FALSE(sup->Calibrating());
    log.clear();
    for (TButton* button : buttons) {
        EXPECT_EQ(button->Caption(), "Go");
        button->Click();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"go", "go"}));
}

TEST_F(SupportCalibrationTest, WithoutOnGetCalibStringTheFirstPassEndsTheRun)
{
    RegisterPanels();
    sup->OnGetCalibString = nullptr;
    sup->StartCalibration();
    Advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "box"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Error: calibration begun, but OnGetCalibString isn't assigned.");
    EXPECT_EQ(boxes[0].Caption, "OnGetCalibString Not Assigned");
    EXPECT_EQ(boxes[0].Flags, MB_OK | kBoxFlags);
    EXPECT_FALSE(calibratingAtBox);
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_EQ(buttons[0]->Caption(), "Start");
    EXPECT_TRUE(hidden[0]->Visible());
    EXPECT_EQ(TimerWait(), -1);
}

TEST_F(SupportCalibrationTest, WithoutPanelsThePassesStillRaiseTheEventsAndShowTheBoxes)
{
    usable.clear();
    boxAnswer = IDRETRY;
    sup->StartCalibration();
    Advance(100);
    Advance(100);
    // Pass(8, true) has ten entries (begin, eight gets and the box), so two retried passes log
    // twenty.
    EXPECT_EQ(log.size(), 2 * Pass(8, true).size());
    EXPECT_EQ(boxes.size(), 2u);
    for (TMemo* memo : memos)
        EXPECT_EQ(memo->Lines()[0], "old");
    EXPECT_EQ(buttons[0]->Caption(), "Go");
}

TEST_F(SupportCalibrationTest, TheHiddenControlIsHiddenAtEveryPass)
{
    RegisterPanels();
    sup->StartCalibration();
    Advance(100);
    EXPECT_FALSE(hidden[0]->Visible());
    EXPECT_FALSE(hidden[1]->Visible());
    // Showing the control again between passes does not last, because the next pass hides it.
    hidden[0]->Show();
    Advance(100);
    EXPECT_FALSE(hidden[0]->Visible());
}

// The panel names the variable, so the control it holds at each pass is the one written.
TEST_F(SupportCalibrationTest, APanelUsesTheControlItsVariableHoldsNow)
{
    RegisterPanels();
    TMemo* before = memos[0];
    memos[0] = NewMemo();
    // A null button variable is tolerated through a pass and EndCalibration, and the first panel's
    // button is still relabelled.
    buttons[1] = nullptr;
    sup->StartCalibration();
    Advance(100);
    // The old memo's line stays "old" because the panel follows memos[0], not the memo it held
    // when it was registered.
    EXPECT_EQ(before->Lines()[2], "old");
    EXPECT_EQ(memos[0]->Lines()[2], "Channel 2\tv2");
    sup->EndCalibration();
    EXPECT_EQ(buttons[0]->Caption(), "Start");
}

TEST_F(SupportCalibrationTest, AShortStatusListIsPaddedToTheChannel)
{
    RegisterPanels();
    memos[1]->Lines().Clear();
    sup->StartCalibration();
    Advance(100);
    ASSERT_EQ(memos[1]->Lines().Count(), 8);
    EXPECT_EQ(memos[1]->Lines()[7], "Channel 7\tv7");
}

// The tab after "Channel N" takes every reading to the same stop, whatever the number's width.
TEST_F(SupportCalibrationTest, TheReadingsOfAStatusListLineUpAtATabStop)
{
    TMemo* memo = memos[0];
    memo->SetBounds(8, 8, 200, 120);
    memo->BringToFront();
    RegisterPanels();
    sup->StartCalibration();
    Advance(100);
    Process();
    const TRowLayout& layout = memo->Layout();
    TRect text = memo->TextRect();
    // Every row has to fit inside the text rect, or the scan below would read pixels outside the
    // memo.
    ASSERT_GE(text.Height(), layout.Height());
    int label = TFontEngine::Instance().TextWidth(memo->Font(), "Channel 0");
    TColor background = ColorToRGB(memo->Color());
    // The first column right of the label with ink on the row: where its reading starts.
    auto readingStart = [&](int row) {
        int top = text.Top + layout.RowTop(row);
        for (int x = text.Left + label + 1; x < text.Right; ++x) {
            for (int y = top; y < top + layout.RowHeight(row); ++y) {
                if (PixelOf(memo, x, y) != background)
                    return x - text.Left;
            }
        }
        return -1;
    };
    // At the first stop after the label (stops are 48 pixels apart in the memo's font), with nothing drawn between.
    int first = readingStart(0);
    // For example, a label 50 pixels wide ends in interval 1 (50 / 48), so its reading must start
    // between 96 and 143 pixels in.
    EXPECT_EQ(first / 48, label / 48 + 1) << "the reading starts " << first << " pixels in";
    for (int row = 1; row < 8; ++row)
        EXPECT_EQ(readingStart(row), first) << "channel " << row << "; screen written to " << Snapshot("CalibrationLines");
}

TEST_F(SupportCalibrationTest, AnErrorInAPassIsReportedAndTheRunGoesOn)
{
    RegisterPanels();
    // A throw at channel 2 ends that pass after channel 1 was written. The exception's text
    // becomes the box, and the run carries on.
    failingChannel = 2;
    sup->StartCalibration();
    Advance(100);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "reading failed");
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_EQ(memos[0]->Lines()[1], "Channel 1\tv1");
    EXPECT_EQ(memos[0]->Lines()[2], "old");
    failingChannel = -1;
    log.clear();
    Advance(100);
    EXPECT_EQ(log, Pass(8));
}

// The error box runs its own loop, in which time passes: a pass that fails
// every time would otherwise open box after box inside it. No pass runs while
// the box is open, even when something there sets the timer again; the run
// goes on 100 ms after the box closes.
TEST_F(SupportCalibrationTest, NoPassRunsWhileTheErrorBoxOfAFailedPassIsOpen)
{
    RegisterPanels();
    failingChannel = 2;
    int open = 0;
    int deepest = 0;
    vcl::Application->OnMessageBox = [&](const std::string& text, const std::string&, unsigned) {
        boxes.push_back({text, "", 0});
        // open and deepest count nested boxes. deepest staying at 1 shows that no second box
        // opened inside the first.
        deepest = std::max(deepest, ++open);
        timerAtBox = TimerWait();
        const std::vector<std::string> before = log;
        // Setting OnBeginCalib can set the timer again, as the next test shows. This checks that
        // no pass runs during the 1000 ms spent in the box even then.
        sup->SetOnBeginCalib([this](TObject*) { log.push_back("begin"); });
        Advance(1000);
        EXPECT_EQ(log, before) << "a pass ran while the error box was open";
        --open;
        return IDOK;
    };
    sup->StartCalibration();
    Advance(100);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(timerAtBox, -1);
    EXPECT_TRUE(sup->Calibrating());
    // Once the box closes, the run goes on with a fresh 100 ms wait.
    EXPECT_EQ(TimerWait(), 100);
    failingChannel = -1;
    log.clear();
    Advance(100);
    EXPECT_EQ(log, Pass(8));
}

TEST_F(SupportCalibrationTest, SettingOnBeginCalibLeavesTheTimerAsTheRunRequires)
{
    sup->SetOnBeginCalib([](TObject*) {});
    EXPECT_EQ(TimerWait(), -1);
    sup->SetCalibrating(true);
    Advance(40);
    // Setting the handler 40 ms into the wait restarts it, so TimerWait gives 100 rather than the
    // 60 that were left.
    sup->SetOnBeginCalib([this](TObject*) { log.push_back("new begin"); });
    EXPECT_EQ(TimerWait(), 100);
    Advance(100);
    EXPECT_EQ(log.front(), "new begin");
}

TEST_F(SupportCalibrationTest, DestroyingTheSupporterStopsARun)
{
    RegisterPanels();
    sup->StartCalibration();
    delete sup;
    // Cleared so the fixture holds no pointer to the deleted supporter.
    sup = nullptr;
    EXPECT_EQ(TimerWait(), -1);
    Advance(200);
    EXPECT_TRUE(log.empty());
}

}
