/*
 * Checks how mouse enter and leave notifications are delivered and relayed among a form, a panel
 * inside it and a graphic control inside the panel. Each control is a TRecorder, which writes
 * these notifications into one shared log before normal handling. SetUp shows the form, processes
 * pending messages and clears the log, so each test sees only the notifications caused by its own
 * moves.
 */
#include "common/Headless.h"

#include "vcl/controls/GraphicControl.h"
#include "vcl/forms/Form.h"

#include <string>
#include <vector>

using namespace vcl;

namespace {

using Log = std::vector<std::string>;

// Records the mouse notifications it gets, then handles them as usual.
template <typename Base>
class TRecorder : public Base {
public:
    // The tag starts every logged entry, for example "panel enter". The log is the fixture's own
    // vector, so it outlives every recorder.
    TRecorder(TComponent* owner, Log& log, std::string name)
        : Base(owner)
        , FLog(log)
        , FTag(std::move(name))
    {
    }
    // The notification is logged first and then passed on to Base, so the control's usual
    // handling, including relaying to its parent, still runs.
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) {
            std::string from;
            // A non-zero LParam is read as the control the notification came from, and that
            // control's name is added, as in "form enter from Panel".
            if (m.LParam)
                from = " from " + reinterpret_cast<TControl*>(m.LParam)->Name();
            FLog.push_back(FTag + (m.Msg == CM_MOUSEENTER ? " enter" : " leave") + from);
        }
        Base::WndProc(m);
    }

private:
    Log& FLog;
    std::string FTag;
};

class MouseTrackingTest : public HeadlessTest {
protected:
    Log log;
    TRecorder<TForm>* form = nullptr;
    TRecorder<TPanel>* panel = nullptr;
    TRecorder<TGraphicControl>* spot = nullptr;

    void SetUp() override
    {
        form = new TRecorder<TForm>(Application, log, "form");
        // Form at (100, 100), 300 by 200 pixels. The panel covers form client x and y from 10 to
        // 160 and 10 to 110, and the spot covers 30 to 60 on both axes.
        form->SetBounds(100, 100, 300, 200);
        panel = new TRecorder<TPanel>(form, log, "panel");
        panel->SetName("Panel");
        panel->SetParent(form);
        panel->SetBounds(10, 10, 150, 100);
        // The form owns the spot, while the panel is its parent, so the spot is placed inside the
        // panel.
        spot = new TRecorder<TGraphicControl>(form, log, "spot");
        spot->SetName("Spot");
        spot->SetParent(panel);
        spot->SetBounds(20, 20, 30, 30);
        form->Show();
        Process();
        log.clear();
    }

    // The screen point of a client point of the form.
    TPoint At(int x, int y) const { return form->ClientToScreen({x, y}); }
};

TEST_F(MouseTrackingTest, EnterAndLeaveGoToTheControlsAndAreRelayedToTheirParents)
{
    MoveTo(At(5, 5));
    EXPECT_EQ(log, (Log{"form enter"}));
    log.clear();

    // (35, 35) falls inside the spot (30 to 60), so the form gets a leave and the spot gets an
    // enter, which is then relayed up to the panel and the form.
    MoveTo(At(10 + 25, 10 + 25));
    EXPECT_EQ(log, (Log{"form leave", "spot enter", "panel enter from Spot", "form enter from Panel"}));
    log.clear();

    // (110, 60) is inside the panel but right of the spot. Leaves go up the chain from the spot,
    // then the panel gets an enter that is relayed to the form.
    MoveTo(At(10 + 100, 10 + 50));
    EXPECT_EQ(log, (Log{"spot leave", "panel leave from Spot", "form leave from Panel", "panel enter", "form enter from Panel"}));
}

TEST_F(MouseTrackingTest, LeavingEveryWindowSendsLeave)
{
    MoveTo(At(5, 5));
    log.clear();
    // Screen point (2, 2) lies outside the form, which starts at (100, 100).
    MoveTo({2, 2});
    EXPECT_EQ(log, (Log{"form leave"}));
}

TEST_F(MouseTrackingTest, TheFrameAndMenuBarBelongToTheForm)
{
    MoveTo(At(30, 30));
    log.clear();
    // Five pixels below the form's top edge is the frame above the client area. The test expects
    // this to count as the form.
    TPoint caption{form->Left() + 50, form->Top() + 5};
    MoveTo(caption);
    EXPECT_EQ(log, (Log{"spot leave", "panel leave from Spot", "form leave from Panel", "form enter"}));
}

TEST_F(MouseTrackingTest, ADisabledControlLetsTheMouseThroughToItsParent)
{
    spot->SetEnabled(false);
    // (35, 35) is within the disabled spot, yet the panel is the one entered.
    MoveTo(At(35, 35));
    EXPECT_EQ(log, (Log{"panel enter", "form enter from Panel"}));
}

TEST_F(MouseTrackingTest, GetCursorPosFollowsTheMouse)
{
    MoveTo({321, 234});
    TPoint p;
    ASSERT_TRUE(GetCursorPos(p));
    EXPECT_EQ(p, (TPoint{321, 234}));
}

TEST_F(MouseTrackingTest, ADestroyedControlIsForgotten)
{
    MoveTo(At(35, 35));
    // The spot is deleted while the mouse is over it. After this, the next move must produce no
    // entry for the spot.
    delete spot;
    log.clear();
    MoveTo(At(100, 60));
    EXPECT_EQ(log, (Log{"panel enter", "form enter from Panel"}));
}

TEST_F(MouseTrackingTest, AClickIsAPressAndReleaseOverTheSameControl)
{
    int clicks = 0;
    spot->OnClick = [&](TObject*) { ++clicks; };
    TPoint inside = At(35, 35);
    // Process delivers the press and release so that OnClick runs.
    HeadlessScreen().Click(inside.X, inside.Y);
    Process();
    EXPECT_EQ(clicks, 1);
    // Pressed on the spot, released elsewhere: no click.
    HeadlessScreen().MoveMouse(inside.X, inside.Y);
    HeadlessScreen().PressMouse();
    TPoint outside = At(120, 80);
    // (120, 80) is inside the panel but outside the spot.
    HeadlessScreen().MoveMouse(outside.X, outside.Y);
    HeadlessScreen().ReleaseMouse();
    Process();
    EXPECT_EQ(clicks, 1);
}

}
