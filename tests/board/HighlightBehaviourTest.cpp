/*
 * Drives the board's highlight circles with simulated mouse moves, clicks and frame close
 * requests, and checks how their groups behave. Circles with the same title and type light
 * together. One member owns the group's single popup, which opens on hover. Moving from the circle
 * into the popup pins it and sets close-on-leave, and a click pins it until Done. Other tests
 * cover the popup's layout and placement, clamping to a 1024-wide screen, the check mark on the
 * Settings menu entry, and which screen rectangles are repainted on a hover change.
 */
#include "BoardFixture.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/StatusBar.h"
#include "vcl/forms/Screen.h"

using namespace vcl;

namespace {

using HighlightBehaviourTest = BoardTest;

// Counts every TPopupForm among Screen's forms that is currently visible. Hidden popups still
// exist as forms, so a close shows up as a lower count rather than a missing form.
int VisiblePopups()
{
    int count = 0;
    for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
        if (dynamic_cast<TPopupForm*>(vcl::Screen->Forms(i)) && vcl::Screen->Forms(i)->Visible())
            ++count;
    }
    return count;
}

TEST_F(HighlightBehaviourTest, EnteringOneCircleLightsTheGroupAndOpensOnePopup)
{
    ShowMain();
    // offset1 and offset2 share the title "Offset Calibration" and type htSettings, so they form
    // one group; gain belongs to another.
    MoveOnto(offset2);
    EXPECT_TRUE(offset1->Hover());
    EXPECT_TRUE(offset2->Hover());
    EXPECT_FALSE(gain->Hover());
    ASSERT_NE(offset2->Popup(), nullptr);
    EXPECT_EQ(offset1->Popup(), nullptr) << "the entered circle owns the group's popup";
    EXPECT_TRUE(offset2->Popup()->Visible());
    EXPECT_EQ(offset2->Popup()->Caption(), "Offset Calibration");
    // The popup's Tag holds the circle's highlight type.
    EXPECT_EQ(offset2->Popup()->Tag(), static_cast<int>(htSettings));
    EXPECT_EQ(VisiblePopups(), 1);

    MoveTo(Outside());
    // Leaving hides the popup but keeps it, so the same pointer is still valid and is shown again
    // on the next entry.
    EXPECT_FALSE(offset2->Popup()->Visible());
    EXPECT_FALSE(offset1->Hover());
    EXPECT_FALSE(offset2->Hover());

    // Entering another member later shows the same popup again, unpinned.
    MoveOnto(offset1);
    EXPECT_EQ(offset1->Popup(), nullptr);
    EXPECT_TRUE(offset2->Popup()->Visible());
    EXPECT_FALSE(offset2->Pinned());
    EXPECT_EQ(VisiblePopups(), 1);
}

TEST_F(HighlightBehaviourTest, EnteringALitCircleDoesNotBringItsPopupForward)
{
    ShowMain();
    ClickOn(offset1);
    ASSERT_TRUE(offset1->Pinned());
    // Activate the main window, then enter the other, already lit, member.
    MoveTo(main->ClientToScreen({900, 600}));
    TPoint p = main->ClientToScreen({900, 600});
    HeadlessScreen().Click(p.X, p.Y);
    Process();
    ASSERT_EQ(vcl::Screen->ActiveForm(), main);
    MoveOnto(offset2);
    EXPECT_EQ(vcl::Screen->ActiveForm(), main);
    EXPECT_TRUE(offset1->Popup()->Visible());
}

TEST_F(HighlightBehaviourTest, LeavingIntoThePopupPinsItAndLeavingThePopupClosesIt)
{
    ShowMain();
    MoveOnto(offset1);
    TPopupForm* popup = offset1->Popup();
    ASSERT_NE(popup, nullptr);
    // Client x = 2 lies left of the status memo, which starts at x = 6, and y = 40 is below the
    // 9-pixel panel, so the pointer lands on the popup's own surface.
    MoveTo(popup->ClientToScreen({2, 40}));
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(offset1->Pinned());
    EXPECT_TRUE(popup->CloseOnLeave());
    EXPECT_EQ(vcl::Screen->ActiveForm(), popup);
    // While a group's popup is pinned open, the group's menu entry is expected to be checked.
    EXPECT_TRUE(TopMenu("&Settings")->Items(0)->Checked());

    // Onto one of its own children: still inside, still open.
    MoveOnto(popup->FindComponent("StatusMemo") ? static_cast<TControl*>(popup->FindComponent("StatusMemo")) : popup);
    EXPECT_TRUE(popup->Visible());

    MoveTo(Outside());
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(offset1->Hover());
    EXPECT_FALSE(offset2->Hover());
    // Leaving the popup closes it and also clears close-on-leave and the menu check.
    EXPECT_FALSE(popup->CloseOnLeave());
    EXPECT_FALSE(TopMenu("&Settings")->Items(0)->Checked());
}

TEST_F(HighlightBehaviourTest, AClickPinsUntilDone)
{
    ShowMain();
    int clicks = 0;
    offset2->OnClick = [&](TObject*) { ++clicks; };
    ClickOn(offset2);
    TPopupForm* popup = offset2->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(offset2->Pinned());
    EXPECT_FALSE(popup->CloseOnLeave()) << "a click never changes close-on-leave";
    // The out, in and out moves would close a hover-opened popup. A click-pinned popup and its lit
    // group survive them.
    MoveTo(Outside());
    MoveTo(popup->ClientToScreen({2, 40}));
    MoveTo(Outside());
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(offset1->Hover());

    // As with StatusMemo above, the test falls back to the popup if no DoneButton exists.
    ClickOn(popup->FindComponent("DoneButton") ? static_cast<TControl*>(popup->FindComponent("DoneButton")) : popup);
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(offset1->Hover());
    EXPECT_FALSE(offset2->Hover());
}

TEST_F(HighlightBehaviourTest, PopupsOfSeveralGroupsStayOpenTogether)
{
    ShowMain();
    ClickOn(offset1);
    MoveOnto(gain);
    ClickOn(gain);
    ClickOn(power);
    EXPECT_EQ(VisiblePopups(), 3);
    EXPECT_TRUE(offset1->Hover());
    EXPECT_TRUE(gain->Hover());
    EXPECT_TRUE(power->Hover());
}

TEST_F(HighlightBehaviourTest, APopupIsBuiltAfterItsPanel)
{
    ShowMain();
    MoveOnto(offset1);
    TPopupForm* popup = offset1->Popup();
    ASSERT_NE(popup, nullptr);
    // 273 is the panel's width, and 118 = 9 (panel) + 1 + 58 (memo) + 6 + 25 (buttons) + 19
    // (status bar).
    EXPECT_EQ(popup->ClientWidth(), 273);
    EXPECT_EQ(popup->ClientHeight(), 118);
    EXPECT_EQ(offsetPanel->Parent(), popup);
    EXPECT_EQ(offsetPanel->BoundsRect(), Bounds(0, 0, 273, 9));
    EXPECT_TRUE(offsetPanel->Visible());
    EXPECT_TRUE(offsetPanel->InPopup());
    auto child = [popup](const char* name) { return static_cast<TControl*>(popup->FindComponent(name)); };
    ASSERT_NE(child("StatusMemo"), nullptr);
    // 6 + 261 + 6 = 273 gives the memo a 6-pixel margin on each side. The three buttons at 6, 107
    // and 209 are each 58 wide, so the last ends at 267, again 6 from the edge.
    EXPECT_EQ(child("StatusMemo")->BoundsRect(), Bounds(6, 10, 261, 58));
    EXPECT_EQ(child("PreviousButton")->BoundsRect(), Bounds(6, 74, 58, 25));
    EXPECT_EQ(child("NextButton")->BoundsRect(), Bounds(107, 74, 58, 25));
    EXPECT_EQ(child("DoneButton")->BoundsRect(), Bounds(209, 74, 58, 25));
    EXPECT_EQ(child("PopupStatus")->BoundsRect(), Bounds(0, 99, 273, 19));
    EXPECT_EQ(popup->PopupStatus, child("PopupStatus"));
    EXPECT_EQ(static_cast<TMemo*>(child("StatusMemo"))->Lines().Text(), "Offset text.\r\n");
    EXPECT_TRUE(static_cast<TMemo*>(child("StatusMemo"))->ReadOnly());
    // The minimum constraints equal the initial size, so the popup can grow but never shrink below
    // its built layout.
    EXPECT_EQ(popup->Constraints().MinWidth(), popup->Width());
    EXPECT_EQ(popup->Constraints().MinHeight(), popup->Height());
    EXPECT_EQ(popup->ActiveControl(), offsetPanel);

    // Placed where the panel stood, moved as far as the board image moved.
    EXPECT_EQ(popup->Left(), 208 + image->Left() - image->DesignLeft());
    EXPECT_EQ(popup->Top(), 520 + image->Top() - image->DesignTop());
    EXPECT_EQ(HeadlessScreen().Frame(popup->WindowId()), backend::TFrameKind::SizeToolWindow);
    EXPECT_TRUE(HeadlessScreen().StayOnTop(popup->WindowId()));
}

TEST_F(HighlightBehaviourTest, APopupWithoutPanelSitsUnderTheBoardImage)
{
    ShowMain();
    MoveOnto(power);
    TPopupForm* popup = power->Popup();
    ASSERT_NE(popup, nullptr);
    // With no panel to size it, the popup takes a fixed 194×141 and sits 38 pixels below the
    // image's bottom edge. Its memo is empty and focus goes to Done.
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    EXPECT_EQ(popup->Left(), image->Left());
    EXPECT_EQ(popup->Top(), image->Top() + image->Height() + 38);
    EXPECT_EQ(popup->Tag(), static_cast<int>(htOptions));
    auto* memo = static_cast<TMemo*>(popup->FindComponent("StatusMemo"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Lines().Count(), 0);
    EXPECT_EQ(popup->ActiveControl(), popup->FindComponent("DoneButton"));
}

TEST_F(HighlightBehaviourTest, PopupsAreKeptOnTheScreen)
{
    // One panel lies far beyond the right edge and one lies above and left of the origin, to force
    // clamping on both sides.
    TRadioPanel* farRight = AddPanel(Bounds(2000, 520, 273, 9), "right");
    TRadioPanel* farLeft = AddPanel(Bounds(-400, -300, 273, 9), "left");
    TBoardHighlight* right = AddCircle("Right", htSettings, Bounds(300, 100, 20, 20), farRight);
    TBoardHighlight* left = AddCircle("Left", htSettings, Bounds(350, 100, 20, 20), farLeft);
    ShowMain();
    ClickOn(right);
    ClickOn(left);
    ASSERT_NE(right->Popup(), nullptr);
    ASSERT_NE(left->Popup(), nullptr);
    // The screen is 1024 wide, so the right popup is pulled back until its right edge touches it;
    // the left one is pushed to 0,0.
    EXPECT_EQ(right->Popup()->Left() + right->Popup()->Width(), 1024);
    EXPECT_EQ(left->Popup()->Left(), 0);
    EXPECT_EQ(left->Popup()->Top(), 0);
}

TEST_F(HighlightBehaviourTest, AnOptionsCircleTitledSetupFindsTheMainWindow)
{
    TBoardHighlight* setup = AddCircle("Set&up", htOptions, Bounds(400, 100, 30, 30), nullptr);
    ShowMain();
    MoveOnto(setup);
    EXPECT_TRUE(setup->Hover());
    // This options circle has no panel, and the test expects it to light without opening any
    // popup.
    EXPECT_EQ(setup->Popup(), nullptr);
    EXPECT_EQ(VisiblePopups(), 0);
}

TEST_F(HighlightBehaviourTest, TitlesDifferingInCaseOrAmpersandsAreOtherGroups)
{
    // lower differs only in case, amp only by an ampersand, and option only in type. None of them
    // lights with gain.
    TBoardHighlight* lower = AddCircle("Gain calibration", htSettings, Bounds(400, 100, 30, 30), nullptr);
    TBoardHighlight* amp = AddCircle("&Gain Calibration", htSettings, Bounds(450, 100, 30, 30), nullptr);
    TBoardHighlight* option = AddCircle("Gain Calibration", htOptions, Bounds(500, 100, 30, 30), nullptr);
    ShowMain();
    MoveOnto(gain);
    EXPECT_FALSE(lower->Hover());
    EXPECT_FALSE(amp->Hover());
    EXPECT_FALSE(option->Hover());
    ClickOn(gain);
    // Same caption and tag as gain's popup: it lights but opens none.
    MoveOnto(amp);
    EXPECT_TRUE(amp->Hover());
    EXPECT_EQ(amp->Popup(), nullptr);
    // Other tag: its own popup.
    MoveOnto(option);
    EXPECT_NE(option->Popup(), nullptr);
}

TEST_F(HighlightBehaviourTest, TheGroupShowsWhetherItsPopupIsActive)
{
    ShowMain();
    MoveOnto(offset1);
    EXPECT_TRUE(offset1->PopupActive());
    EXPECT_TRUE(offset2->PopupActive());
    EXPECT_FALSE(gain->PopupActive());
    // Composites the real screen and samples row 1 at the circle's horizontal centre. lookPixel
    // samples the same spot in one of the circle's three prepared bitmaps, so a match tells which
    // look is being shown.
    auto screenPixel = [this](TBoardHighlight* circle) {
        TBitmap screen;
        HeadlessScreen().Composite(screen);
        TPoint p = circle->ClientToScreen({circle->Width() / 2, 1});
        // The mask drops the top byte so that only the RGB value is compared.
        return screen.ScanLine(p.Y)[p.X] & 0xFFFFFF;
    };
    auto lookPixel = [](const TBitmap& look, TBoardHighlight* circle) { return look.ScanLine(1)[circle->Width() / 2] & 0xFFFFFF; };
    // Focus look while the popup is active.
    EXPECT_EQ(screenPixel(offset2), lookPixel(offset2->FocusBitmap(), offset2));

    ClickOn(offset1);
    TPoint elsewhere = main->ClientToScreen({900, 600});
    HeadlessScreen().Click(elsewhere.X, elsewhere.Y);
    Process();
    EXPECT_FALSE(offset2->PopupActive());
    // Lit look once the main window takes activation away from the still-pinned popup.
    EXPECT_EQ(screenPixel(offset2), lookPixel(offset2->LitBitmap(), offset2));

    // Done is called directly with a null sender; afterwards the group shows the idle look.
    offset1->DoneClick(nullptr);
    Process();
    EXPECT_EQ(screenPixel(offset2), lookPixel(offset2->IdleBitmap(), offset2));
}

TEST_F(HighlightBehaviourTest, ThePopupsOuterEdgeCountsAsOutside)
{
    ShowMain();
    MoveOnto(offset1);
    TPopupForm* popup = offset1->Popup();
    MoveTo(popup->ClientToScreen({2, 40}));
    ASSERT_TRUE(popup->CloseOnLeave());
    // The leave message is sent by hand after each move so the popup judges exactly that pointer
    // position. The bottom-right pixel at Width−1, Height−1 still counts as inside.
    HeadlessScreen().MoveMouse(popup->Left() + popup->Width() - 1, popup->Top() + popup->Height() - 1);
    popup->Perform(CM_MOUSELEAVE);
    EXPECT_TRUE(popup->Visible());
    // One pixel further right, x = Left + Width, is outside, and the popup closes.
    HeadlessScreen().MoveMouse(popup->Left() + popup->Width(), popup->Top() + 5);
    popup->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(popup->Visible());
}

TEST_F(HighlightBehaviourTest, WithoutCloseOnLeaveThePopupStaysWhenTheMouseLeavesIt)
{
    ShowMain();
    ClickOn(offset1);
    TPopupForm* popup = offset1->Popup();
    // A click-pinned popup has close-on-leave off, so even a pointer at 5,5, outside the popup,
    // does not close it.
    HeadlessScreen().MoveMouse(5, 5);
    popup->Perform(CM_MOUSELEAVE);
    EXPECT_TRUE(popup->Visible());
}

TEST_F(HighlightBehaviourTest, AnEnlargedPopupKeepsItsLayoutAndCannotShrink)
{
    ShowMain();
    ClickOn(offset1);
    TPopupForm* popup = offset1->Popup();
    // Growing by 100 in each direction: the memo grows to 361×158, the bottom row moves down by
    // 100, and Done stays 6 pixels from the right at 373 − 6 − 58 = 309.
    popup->SetClientSize(373, 218);
    auto child = [popup](const char* name) { return static_cast<TControl*>(popup->FindComponent(name)); };
    EXPECT_EQ(offsetPanel->BoundsRect(), Bounds(0, 0, 273, 9));
    EXPECT_EQ(child("StatusMemo")->BoundsRect(), Bounds(6, 10, 361, 158));
    EXPECT_EQ(child("PreviousButton")->BoundsRect(), Bounds(6, 174, 58, 25));
    EXPECT_EQ(child("NextButton")->Top(), 174);
    // Next keeps its centre proportional. Its centre is 107 + 29, half of the 58-pixel width, and
    // it scales as 136 × 373 / 273 = 185 in integer division, so Left = 185 − 29 = 156.
    EXPECT_EQ(child("NextButton")->Left(), (107 + 29) * 373 / 273 - 29);
    EXPECT_EQ(child("DoneButton")->BoundsRect(), Bounds(309, 174, 58, 25));
    EXPECT_EQ(child("PopupStatus")->BoundsRect(), Bounds(0, 199, 373, 19));
    // A request below the minimum constraints leaves the client size at 273×118.
    popup->SetClientSize(100, 50);
    EXPECT_EQ(popup->ClientWidth(), 273);
    EXPECT_EQ(popup->ClientHeight(), 118);
}

TEST_F(HighlightBehaviourTest, ClosingByTheFrameRunsTheSameClose)
{
    ShowMain();
    ClickOn(offset1);
    TPopupForm* popup = offset1->Popup();
    // Closing from the window frame must undo the same state as Done: it hides the popup, unlights
    // the group and unchecks the menu entry.
    HeadlessScreen().RequestClose(popup->WindowId());
    Process();
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(offset2->Hover());
    EXPECT_FALSE(TopMenu("&Settings")->Items(0)->Checked());
}

// The popup closed by its frame while the mouse stays on the circle: a click
// there, on the owner or on another member, pins nothing and checks nothing.
TEST_F(HighlightBehaviourTest, AClickAfterTheFrameClosedThePopupPinsNothing)
{
    for (TBoardHighlight* clicked : {offset1, offset2}) {
        SCOPED_TRACE(clicked->Name());
        ShowMain();
        MoveOnto(clicked);
        // Either member may own the popup, depending on which one was entered, so the test takes
        // whichever pointer is set.
        TPopupForm* popup = offset1->Popup() ? offset1->Popup() : offset2->Popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Visible());
        HeadlessScreen().RequestClose(popup->WindowId());
        Process();
        ClickOn(clicked);
        EXPECT_FALSE(popup->Visible());
        EXPECT_FALSE(popup->Highlight()->Pinned());
        EXPECT_FALSE(TopMenu("&Settings")->Items(0)->Checked());
        EXPECT_FALSE(clicked->Hover());
        MoveTo(Outside());
    }
}

TEST_F(HighlightBehaviourTest, AHoverChangeRepaintsOnlyTheCirclesOfTheGroup)
{
    ShowMain();
    MoveOnto(offset1);
    MoveTo(Outside());
    auto insideAGroupCircle = [this](const TRect& r) {
        for (TBoardHighlight* circle : {offset1, offset2}) {
            // r lies inside the circle's visible rectangle exactly when their union equals that
            // rectangle.
            if (circle->VisibleSurfaceRect().Union(r) == circle->VisibleSurfaceRect())
                return true;
        }
        return false;
    };
    for (bool enter : {true, false}) {
        HeadlessScreen().ClearPresented();
        if (enter)
            MoveOnto(offset2);
        else
            MoveTo(Outside());
        // Only the rectangles presented during this one enter or leave are collected, because the
        // list was cleared just above.
        auto rects = HeadlessScreen().PresentedRects(main->WindowId());
        EXPECT_FALSE(rects.empty());
        for (const TRect& r : rects)
            EXPECT_TRUE(insideAGroupCircle(r)) << (enter ? "enter" : "leave") << ": " << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height();
    }
}

TEST_F(HighlightBehaviourTest, APanelServesOneGroupOnly)
{
    // gain already has gainPanel; offsetPanel serves the Offset group, so the assignment is
    // refused.
    gain->SetRadioPanel(offsetPanel);
    EXPECT_EQ(gain->RadioPanel(), gainPanel);
    TBoardHighlight* sameGroup = AddCircle("Offset Calibration", htSettings, Bounds(10, 10, 20, 20), nullptr);
    // A circle with the same title and type joins the Offset group and may take its panel. A null
    // assignment clears it.
    sameGroup->SetRadioPanel(offsetPanel);
    EXPECT_EQ(sameGroup->RadioPanel(), offsetPanel);
    sameGroup->SetRadioPanel(nullptr);
    EXPECT_EQ(sameGroup->RadioPanel(), nullptr);
}

}
