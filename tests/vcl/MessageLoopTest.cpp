/*
 * Checks the message loop through a hidden window from AllocateHWnd, whose callback writes each
 * message it gets into a text log. Each test drives timers, posted and sent messages, idle calls,
 * Run or a throwing handler, and then compares the log or the counters with what should have
 * arrived and in what order.
 */
#include "common/Headless.h"

#include "vcl/core/Exceptions.h"
#include "vcl/forms/Form.h"

#include <string>
#include <vector>

using namespace vcl;

namespace {

class MessageLoopTest : public HeadlessTest {
protected:
    std::vector<std::string> log;
    HWND window = 0;

    void SetUp() override
    {
        // WM_TIMER is logged by its WParam, which is the timer id. Any other message is logged by
        // its distance from WM_USER, so WM_USER + 3 with WParam 30 becomes "msg 3:30".
        window = AllocateHWnd([this](TMessage& m) {
            if (m.Msg == WM_TIMER)
                log.push_back("timer " + std::to_string(m.WParam));
            else
                log.push_back("msg " + std::to_string(m.Msg - WM_USER) + ":" + std::to_string(m.WParam));
        });
    }
};

TEST_F(MessageLoopTest, IdleComesBeforeATimerOfAHundredMilliseconds)
{
    SetTimer(window, 1, 100);
    Application->OnIdle = [this](TObject*, bool&) { log.push_back("idle"); };
    // Two turns: the first finds nothing and idles (waiting moves the virtual
    // clock to the deadline); the second delivers the tick.
    Application->HandleMessage();
    Application->HandleMessage();
    // This is an ASSERT so that a short log stops the test before log[1] is read out of range.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "idle");
    EXPECT_EQ(log[1], "timer 1");
}

TEST_F(MessageLoopTest, TimerTicksFollowTheClockAndStopWhenKilled)
{
    SetTimer(window, 7, 100);
    Advance(99);
    EXPECT_TRUE(log.empty());
    Advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"timer 7"}));
    // A late loop does not make up missed ticks: one tick per turn.
    Advance(350);
    EXPECT_EQ(log.size(), 2u);
    KillTimer(window, 7);
    // After KillTimer, a whole second of clock adds nothing to the log.
    Advance(1000);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MessageLoopTest, PostedMessagesArriveLaterInOrderAndSentOnesAtOnce)
{
    PostMessage(window, WM_USER + 1, 10, 0);
    PostMessage(window, WM_USER + 2, 20, 0);
    // The sent message runs inside this call. The two posted ones wait in the queue until Process
    // and then come in the order they were posted.
    SendMessage(window, WM_USER + 3, 30, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"msg 3:30"}));
    Process();
    EXPECT_EQ(log, (std::vector<std::string>{"msg 3:30", "msg 1:10", "msg 2:20"}));
}

TEST_F(MessageLoopTest, MessagesToARemovedWindowAreDropped)
{
    PostMessage(window, WM_USER + 1, 1, 0);
    SetTimer(window, 1, 10);
    // Removing the window drops the message and the timer already queued for it, and posting to
    // the removed handle returns false.
    DeallocateHWnd(window);
    EXPECT_FALSE(PostMessage(window, WM_USER + 2, 2, 0));
    Advance(100);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageLoopTest, PerformIsSynchronousAndReturnsTheResult)
{
    struct TEcho : TForm {
        using TForm::TForm;
        std::vector<unsigned> seen;
        // WM_USER + 5 is answered here with twice its WParam, and every other message goes to
        // TForm. Perform hands back m.Result, so 21 gives 42, and seen shows the handler ran
        // exactly once.
        void WndProc(TMessage& m) override
        {
            if (m.Msg == WM_USER + 5) {
                seen.push_back(m.Msg);
                m.Result = m.WParam * 2;
                return;
            }
            TForm::WndProc(m);
        }
    };
    auto* form = new TEcho(Application);
    EXPECT_EQ(form->Perform(WM_USER + 5, 21, 0), 42);
    EXPECT_EQ(form->seen.size(), 1u);
}

TEST_F(MessageLoopTest, RunEndsWhenTheMainFormCloses)
{
    TForm* form = nullptr;
    Application->CreateForm(form);
    int idles = 0;
    // Not done: the headless screen has no input to wait for.
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        // The second idle call closes the form made by CreateForm. Run must then return with
        // Terminated set, and no further idle call may happen.
        if (++idles == 2)
            form->Close();
    };
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(idles, 2);
}

TEST_F(MessageLoopTest, AnExceptionInAHandlerReachesTheErrorBoxAndTheLoopGoesOn)
{
    std::vector<std::string> boxes;
    Application->OnMessageBox = [&](const std::string& text, const std::string&, unsigned) {
        boxes.push_back(text);
        return IDOK;
    };
    // The exception from this handler goes to OnMessageBox with its text. The message posted after
    // it to the logging window is still delivered.
    HWND failing = AllocateHWnd([](TMessage&) { throw Exception("tick failed"); });
    PostMessage(failing, WM_USER, 0, 0);
    PostMessage(window, WM_USER + 1, 1, 0);
    Process();
    EXPECT_EQ(boxes, (std::vector<std::string>{"tick failed"}));
    EXPECT_EQ(log, (std::vector<std::string>{"msg 1:1"}));
}

}
