// The contract of vcl/backend/Backend.h, checked on the backend the fixture
// picks: the headless one, or X11 on a real display (bare or with a window manager).

#include "ContractFixture.h"

#include "vcl/backend/ClickCounter.h"
#include "vcl/core/Keys.h"
#include "vcl/graphics/Bitmap.h"

using namespace vcl;
using namespace vcl::backend;

namespace {

// Fill colours that tell the windows apart when the cases read screen pixels.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kMagenta = 0xFF00FF;

// Bounds takes left, top, width and height: A covers x 100 to 419 and y 100 to 299, the tool
// window x 480 to 679 and y 140 to 289, and C x 400 to 649 and y 200 to 359.
const TRect kRectA = Bounds(100, 100, 320, 200);
const TRect kRectTool = Bounds(480, 140, 200, 150);
const TRect kRectC = Bounds(400, 200, 250, 160);
// Outside every window the cases make.
const TPoint kNowhere{1000, 900};

// Builds a predicate for WaitFor, IndexOf and Has matching one event type on one window.
auto Is(TEventType type, WindowId window)
{
    return [type, window](const TEvent& e) { return e.Type == type && e.Window == window; };
}

TEST_F(BackendContract, WindowsWithoutAFrameKindHaveNoFrame)
{
    for (TFrameKind kind : {TFrameKind::None, TFrameKind::PopupMenu}) {
        // A zero sum of all four sides is taken as a frame with no thickness.
        const TFrameExtents frame = B().FrameExtents(kind);
        EXPECT_EQ(frame.Left + frame.Top + frame.Right + frame.Bottom, 0) << static_cast<int>(kind);
    }
}

TEST_F(BackendContract, FramedKindsHaveACaptionAboveTheClientArea)
{
    if (!HasFrames())
        GTEST_SKIP() << "no window manager: no window has a frame";
    for (TFrameKind kind : {TFrameKind::Single, TFrameKind::Sizeable, TFrameKind::Dialog, TFrameKind::ToolWindow}) {
        const TFrameExtents frame = B().FrameExtents(kind);
        // Each framed kind's top side, where the caption lies, is thicker than its bottom side.
        EXPECT_GT(frame.Top, frame.Bottom) << static_cast<int>(kind);
        EXPECT_GE(frame.Left, 0) << static_cast<int>(kind);
    }
    // Placed by its client rectangle, the frame lies around it: the caption shows above the client area.
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    ShowAll({a});
    const TFrameExtents frame = B().FrameExtents(TFrameKind::Sizeable);
    // Half the top extent above the client's top row is inside the caption band: with a top extent
    // of 30 that is y 85.
    EXPECT_NE(User().Pixel({kRectA.Left + 40, kRectA.Top - frame.Top / 2}), kRed);
    EXPECT_EQ(User().Pixel({kRectA.Left + 40, kRectA.Top}), kRed);
}

TEST_F(BackendContract, WindowsLandExactlyOnTheirClientRectangles)
{
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    const WindowId c = Create(TFrameKind::Single, false, kRectC, kBlue);
    ShowAll({a, c});
    EXPECT_EQ(B().ClientRect(a), kRectA);
    EXPECT_EQ(B().ClientRect(c), kRectC);
    // Right and Bottom are exclusive: (100, 100) is A's first pixel and (99, 110) lies just
    // outside it; (649, 359) is C's last pixel and (650, 359) lies beside it.
    EXPECT_EQ(User().Pixel({kRectA.Left, kRectA.Top}), kRed);
    EXPECT_NE(User().Pixel({kRectA.Left - 1, kRectA.Top + 10}), kRed);
    EXPECT_EQ(User().Pixel({kRectC.Right - 1, kRectC.Bottom - 1}), kBlue);
    EXPECT_NE(User().Pixel({kRectC.Right, kRectC.Bottom - 1}), kBlue);

    // Hidden, moved and shown again: exactly where it was asked to be, and the library is not
    // told of the rectangle it set itself.
    const TRect moved = Bounds(700, 500, 200, 120);
    // The client rectangle reads back as set even while hidden, before the window shows again.
    B().Hide(c);
    B().SetClientRect(c, moved);
    EXPECT_EQ(B().ClientRect(c), moved);
    B().Show(c, true);
    Paint(c);
    Settle();
    // The log is taken after Settle so every event caused by the move and show is in it.
    const std::vector<TEvent> log = TakeLog();
    EXPECT_EQ(User().Pixel({moved.Left, moved.Top}), kBlue);
    EXPECT_NE(User().Pixel({moved.Left - 1, moved.Top}), kBlue);
    EXPECT_FALSE(Has(log, [](const TEvent& e) { return e.Type == TEventType::Moved || e.Type == TEventType::Resized; }))
        << Describe(log);
    EXPECT_EQ(B().ActiveWindow(), c) << "showing with activation activates";
}

TEST_F(BackendContract, PresentCopiesOnlyTheGivenRectangles)
{
    const WindowId a = Create(TFrameKind::Single, false, kRectA, kRed);
    ShowAll({a});
    // Paints client x 10 to 39 and y 20 to 59; the red pixels just right of and below that patch
    // show the rest of the window was left as it was.
    PaintRect(a, Bounds(10, 20, 30, 40), kGreen);
    Settle();
    EXPECT_EQ(User().Pixel({kRectA.Left + 10, kRectA.Top + 20}), kGreen);
    EXPECT_EQ(User().Pixel({kRectA.Left + 39, kRectA.Top + 59}), kGreen);
    EXPECT_EQ(User().Pixel({kRectA.Left + 40, kRectA.Top + 59}), kRed);
    EXPECT_EQ(User().Pixel({kRectA.Left + 39, kRectA.Top + 60}), kRed);
}

TEST_F(BackendContract, StayOnTopWindowsStayAboveNormalOnes)
{
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    const WindowId tool = Create(TFrameKind::ToolWindow, true, kRectTool, kGreen);
    const WindowId c = Create(TFrameKind::Single, false, kRectC, kBlue);
    // (520, 250) lies in both the tool window and C.
    ShowAll({a, tool, c});
    // The tool window and C overlap around (520, 250); C was shown later.
    EXPECT_EQ(User().Pixel({520, 250}), kGreen) << "above a window shown after it";
    // (420, 340) is inside C only, clear of A and of the tool window.
    User().Click({420, 340});
    // Waiting for the release makes sure the whole click was handled before activation and pixels
    // are read.
    WaitFor(Is(TEventType::MouseUp, c));
    Settle();
    EXPECT_EQ(B().ActiveWindow(), c);
    EXPECT_EQ(User().Pixel({520, 250}), kGreen) << "above the window clicked";
}

TEST_F(BackendContract, DropDownsShowAboveStayOnTopWindowsAndNeverTakeTheKeyboard)
{
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    const WindowId tool = Create(TFrameKind::ToolWindow, true, kRectTool, kGreen);
    ShowAll({a, tool});
    // The drop-down covers x 450 to 549 and y 180 to 299, overlapping the stay-on-top tool window
    // at (500, 200).
    const WindowId dropDown = Create(TFrameKind::PopupMenu, false, Bounds(450, 180, 100, 120), kMagenta);
    ShowAll({dropDown}, false);
    EXPECT_EQ(User().Pixel({500, 200}), kMagenta);
    // (630, 190) is in the tool window outside the drop-down, so the tool window still shows
    // there.
    EXPECT_EQ(User().Pixel({kRectTool.Left + 150, kRectTool.Top + 50}), kGreen);

    User().Click({500, 200});
    User().Type('x');
    WaitFor(Is(TEventType::Text, a));
    Settle();
    std::vector<TEvent> log = TakeLog();
    const int down = IndexOf(log, Is(TEventType::MouseDown, dropDown));
    ASSERT_GE(down, 0) << "the drop-down gets its clicks\n" << Describe(log);
    // Positions are relative to the drop-down's client area: (500 - 450, 200 - 180) gives (50,
    // 20).
    EXPECT_EQ(log[static_cast<std::size_t>(down)].Pos, TPoint(50, 20));
    // No window is activated by the drop-down's showing or by the click into it, so A stays active
    // and receives the typed x.
    EXPECT_FALSE(Has(log, [](const TEvent& e) { return e.Type == TEventType::Activated; })) << Describe(log);
    EXPECT_EQ(B().ActiveWindow(), a);
    EXPECT_TRUE(Has(log, [&](const TEvent& e) { return e.Type == TEventType::Text && e.Window == a && e.Text == "x"; }))
        << "typing while a drop-down is open goes to the active window\n" << Describe(log);

    // A press outside all windows goes to the drop-down, so that it can close.
    User().Click(kNowhere);
    WaitFor(Is(TEventType::MouseUp, dropDown));
    log = TakeLog();
    const int outside = IndexOf(log, Is(TEventType::MouseDown, dropDown));
    ASSERT_GE(outside, 0) << Describe(log);
    EXPECT_EQ(log[static_cast<std::size_t>(outside)].ScreenPos, kNowhere);
    // (1000 - 450, 900 - 180) gives (550, 720): a position outside the drop-down, in its own
    // coordinates.
    EXPECT_EQ(log[static_cast<std::size_t>(outside)].Pos, TPoint(kNowhere.X - 450, kNowhere.Y - 180));
    EXPECT_GT(IndexOf(log, Is(TEventType::MouseUp, dropDown)), outside) << "and so does its release\n" << Describe(log);
}

TEST_F(BackendContract, AClickActivatesAnInactiveWindowBeforeItsPress)
{
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    const WindowId c = Create(TFrameKind::Single, false, kRectC, kBlue);
    ShowAll({a, c});
    std::vector<TEvent> log = TakeLog();
    // A is expected active after ShowAll showed both windows.
    EXPECT_EQ(B().ActiveWindow(), a);
    EXPECT_FALSE(Has(log, [](const TEvent& e) { return e.Type == TEventType::Activated; }))
        << "showing without activation leaves the active window alone, and what the library asked is not reported\n"
        << Describe(log);

    User().Click({420, 340});
    WaitFor(Is(TEventType::MouseUp, c));
    log = TakeLog();
    const int activated = IndexOf(log, Is(TEventType::Activated, c));
    const int down = IndexOf(log, Is(TEventType::MouseDown, c));
    ASSERT_GE(activated, 0) << Describe(log);
    // ByClick marks an activation caused by the click, and the press arrives only after it.
    EXPECT_TRUE(log[static_cast<std::size_t>(activated)].ByClick);
    EXPECT_GT(down, activated);
    EXPECT_TRUE(Has(log, Is(TEventType::Deactivated, a))) << Describe(log);
    EXPECT_EQ(B().ActiveWindow(), c);

    // The active window is destroyed directly, without closing it first.
    B().DestroyWindow(c);
    EXPECT_EQ(B().ActiveWindow(), NoWindow) << "destroying the active window leaves none active";
}

TEST_F(BackendContract, MovesNameTheWindowUnderThePointerOrNone)
{
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    ShowAll({a});
    User().MoveTo({150, 130});
    ASSERT_TRUE(WaitFor(Is(TEventType::MouseMove, a)));
    std::vector<TEvent> log = TakeLog();
    // (150 - 100, 130 - 100) gives (50, 30) in A's client coordinates.
    EXPECT_EQ(log.back().Pos, TPoint(50, 30));
    EXPECT_EQ(log.back().ScreenPos, TPoint(150, 130));

    User().MoveTo(kNowhere);
    ASSERT_TRUE(WaitFor(Is(TEventType::MouseMove, NoWindow)));
    log = TakeLog();
    EXPECT_EQ(log.back().Pos, kNowhere) << "leaving all windows: Pos is the screen position";
    EXPECT_EQ(log.back().ScreenPos, kNowhere);
    EXPECT_EQ(B().CursorPos(), kNowhere);
}

TEST_F(BackendContract, PositionsOverAFrameBelongToItsWindow)
{
    if (!HasFrames())
        GTEST_SKIP() << "no window manager: no window has a frame";
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    ShowAll({a});
    // The caption's middle row, above the client area, so positions there have a negative client
    // y.
    const int captionY = kRectA.Top - B().FrameExtents(TFrameKind::Sizeable).Top / 2;
    // Into the client area, then up onto the caption, as a hand moves.
    User().MoveTo({150, 130});
    WaitFor(Is(TEventType::MouseMove, a));
    User().MoveTo({150, captionY});
    ASSERT_TRUE(WaitFor([&](const TEvent& e) { return e.Type == TEventType::MouseMove && e.ScreenPos.Y == captionY; }))
        << Describe(TakeLog());
    const TEvent over = TakeLog().back();
    EXPECT_EQ(over.Window, a);
    // Over the caption the position stays in client coordinates, so y is captionY minus 100, below
    // zero.
    EXPECT_EQ(over.Pos, TPoint(50, captionY - kRectA.Top));
}

TEST_F(BackendContract, MovesQueuedForOneWindowCoalesce)
{
    // A frameless window, so only the client area takes pointer events.
    const WindowId a = Create(TFrameKind::None, false, kRectA, kRed);
    ShowAll({a});
    User().MoveTo({150, 130});
    User().MoveTo({160, 140});
    User().MoveTo({170, 150});
    // The three moves are queued together and then read in one pass, so the one MouseMove reported
    // carries the last position.
    User().Pause(200);
    ASSERT_TRUE(WaitFor([](const TEvent& e) { return e.ScreenPos == TPoint(170, 150); }));
    Settle();
    const std::vector<TEvent> log = TakeLog();
    int moves = 0;
    for (const TEvent& e : log)
        moves += e.Type == TEventType::MouseMove ? 1 : 0;
    EXPECT_EQ(moves, 1) << Describe(log);
}

TEST_F(BackendContract, APressHoldsThePointerForItsWindowUntilTheRelease)
{
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    const WindowId c = Create(TFrameKind::Single, false, kRectC, kBlue);
    ShowAll({a, c});

    // Pressed in C, released where none of the windows is.
    User().MoveTo({420, 340});
    User().Press(0);
    WaitFor(Is(TEventType::MouseDown, c));
    User().MoveTo(kNowhere);
    User().Release(0);
    WaitFor([](const TEvent& e) { return e.Type == TEventType::MouseUp; });
    Settle();
    std::vector<TEvent> log = TakeLog();
    int up = IndexOf(log, [](const TEvent& e) { return e.Type == TEventType::MouseUp; });
    ASSERT_GE(up, 0) << Describe(log);
    // The release outside every window still belongs to C, the window that took the press.
    EXPECT_EQ(log[static_cast<std::size_t>(up)].Window, c);
    EXPECT_EQ(log[static_cast<std::size_t>(up)].ScreenPos, kNowhere);
    // (1000 - 400, 900 - 200) gives (600, 700), beyond C's 250 by 160 client area.
    EXPECT_EQ(log[static_cast<std::size_t>(up)].Pos, TPoint(kNowhere.X - kRectC.Left, kNowhere.Y - kRectC.Top));
    EXPECT_TRUE(Has(log, [](const TEvent& e) { return e.Type == TEventType::MouseMove && e.Window == NoWindow; }))
        << "after the release the pointer is outside all windows\n" << Describe(log);
    EXPECT_FALSE(Has(log,
        [&](const TEvent& e) {
            // The last column or row of C, e.g. x 249, would show a position clamped to C's edge.
            return e.Type == TEventType::MouseMove && e.Window != NoWindow
                && (e.Pos.X == kRectC.Width() - 1 || e.Pos.Y == kRectC.Height() - 1);
        }))
        << "no move to an edge the pointer never visited\n" << Describe(log);
    EXPECT_EQ(B().CursorPos(), kNowhere);

    // A drag out of A, back in and out again ends with its release, and the next press is not
    // taken for a button still down.
    User().MoveTo({300, 150});
    User().Press(0);
    WaitFor(Is(TEventType::MouseDown, a));
    User().MoveTo(kNowhere);
    User().Pause(100);
    User().MoveTo({310, 160});
    User().Pause(100);
    User().MoveTo({1100, 950});
    User().Release(0);
    WaitFor([](const TEvent& e) { return e.Type == TEventType::MouseUp; });
    User().Click({200, 200});
    // (200, 200) is A's client point (100, 100); this wait ends only after the new click's
    // release.
    WaitFor([](const TEvent& e) { return e.Type == TEventType::MouseUp && e.Pos == TPoint{100, 100}; });
    log = TakeLog();
    up = IndexOf(log, [](const TEvent& e) { return e.Type == TEventType::MouseUp; });
    ASSERT_GE(up, 0) << Describe(log);
    EXPECT_EQ(log[static_cast<std::size_t>(up)].Window, a);
    EXPECT_EQ(log[static_cast<std::size_t>(up)].ScreenPos, TPoint(1100, 950));
    EXPECT_TRUE(Has(log, [&](const TEvent& e) {
        return e.Type == TEventType::MouseMove && e.Window == a && e.ScreenPos == TPoint(1100, 950);
    })) << "moves outside during the drag go to the pressed window\n" << Describe(log);
    EXPECT_TRUE(Has(log, [&](const TEvent& e) {
        return e.Type == TEventType::MouseDown && e.Window == a && e.Pos == TPoint{100, 100};
    })) << "the click after the drag arrives where it was made\n" << Describe(log);
}

TEST_F(BackendContract, PressesCountAsClicksDoubleAndTripleClicks)
{
    const WindowId a = Create(TFrameKind::None, false, kRectA, kRed);
    ShowAll({a});
    // Both limits come from TClickCounter, so the cases follow its settings: one step just inside
    // the distance, one 300 ms past the time.
    const int near = TClickCounter::kDoubleClickDistance;
    const int late = static_cast<int>(TClickCounter::kDoubleClickMs) + 300;
    struct Step {
        const char* What;
        TPoint At;
        int Button;
        int PauseBefore;
        int Clicks;
    };
    // The second press is near pixels away on both axes and still counts; a triple click resets to
    // one on the fourth press; a press one pixel beyond the distance starts anew; after the late
    // pause a press at that same spot counts one again; a different button starts its own count.
    const Step steps[] = {
        {"a first press", {200, 200}, 0, 0, 1},
        {"the second, soon and near", {200 + near, 200 - near}, 0, 0, 2},
        {"the third makes a triple click", {200, 200}, 0, 0, 3},
        {"a fourth press starts anew", {200, 200}, 0, 0, 1},
        {"a press too far away", {200 + near + 1, 200}, 0, 0, 1},
        {"a press too late", {200 + near + 1, 200}, 0, late, 1},
        {"another button", {200 + near + 1, 200}, 1, 0, 1},
        {"that button's second press", {200 + near + 1, 200}, 1, 0, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        if (step.PauseBefore > 0)
            User().Pause(step.PauseBefore);
        User().Click(step.At, step.Button);
        ASSERT_TRUE(WaitFor([&](const TEvent& e) { return e.Type == TEventType::MouseUp && e.ScreenPos == step.At; }));
        const std::vector<TEvent> log = TakeLog();
        const int down = IndexOf(log, Is(TEventType::MouseDown, a));
        ASSERT_GE(down, 0) << Describe(log);
        EXPECT_EQ(log[static_cast<std::size_t>(down)].Clicks, step.Clicks);
        EXPECT_EQ(log[static_cast<std::size_t>(down)].Button, step.Button);
    }
}

TEST_F(BackendContract, KeysGoToTheActiveWindow)
{
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    ShowAll({a});
    User().Type('x');
    WaitFor(Is(TEventType::KeyUp, a));
    std::vector<TEvent> log = TakeLog();
    // A letter's KeyDown carries its uppercase code, 'X', while the Text event carries the typed
    // lowercase "x".
    const int down = IndexOf(log, [&](const TEvent& e) { return e.Type == TEventType::KeyDown && e.Key == 'X'; });
    const int text = IndexOf(log, [&](const TEvent& e) { return e.Type == TEventType::Text && e.Text == "x"; });
    ASSERT_GE(down, 0) << Describe(log);
    EXPECT_EQ(log[static_cast<std::size_t>(down)].Window, a);
    EXPECT_GT(text, down) << "the typed text follows its key\n" << Describe(log);

    User().AltChord('s');
    WaitFor([](const TEvent& e) { return e.Type == TEventType::KeyUp && e.Key == 'S'; });
    Settle();
    log = TakeLog();
    // The Alt key's own KeyDown comes first, then S's KeyDown with the Alt modifier set.
    const int alt = IndexOf(log, [](const TEvent& e) { return e.Type == TEventType::KeyDown && e.Key == VK_MENU; });
    const int s = IndexOf(log, [](const TEvent& e) {
        return e.Type == TEventType::KeyDown && e.Key == 'S' && (e.Modifiers & kmAlt);
    });
    ASSERT_GE(alt, 0) << Describe(log);
    EXPECT_GT(s, alt) << Describe(log);
    EXPECT_FALSE(Has(log, [](const TEvent& e) { return e.Type == TEventType::Text; })) << "Alt+S types nothing";
}

TEST_F(BackendContract, WaitingReturnsAtOnceForAWaitingEventElseAfterTheTimeout)
{
    const WindowId a = Create(TFrameKind::Sizeable, false, kRectA, kRed);
    ShowAll({a});
    User().Type('x');
    User().Pause(100);
    std::int64_t before = B().NowMs();
    // With events already queued the wait returns well before its 10 second limit.
    EXPECT_TRUE(B().WaitEvent(10000));
    EXPECT_LT(B().NowMs() - before, 5000);
    // WaitEvent only reports that something is waiting; the queued key events are still there for
    // PollEvent.
    EXPECT_TRUE(WaitFor(Is(TEventType::KeyUp, a))) << "the events stay for PollEvent";
    Settle();
    TakeLog();

    before = B().NowMs();
    // A display can still send something after the drain, so the 150 ms are only required when
    // nothing was found to take.
    EXPECT_TRUE(B().WaitEvent(150));
    TEvent event;
    if (!B().PollEvent(event)) {
        EXPECT_GE(B().NowMs() - before, 150) << "with nothing to take, the wait lasts its timeout";
    }

    if (!VirtualClock())
        GTEST_SKIP() << "a display can always send something: a wait without limit would not end";
    // Only a virtual clock can promise that nothing arrives; there a wait without limit returns
    // false instead of blocking.
    EXPECT_FALSE(B().WaitEvent(-1)) << "nothing can arrive: a wait without limit says so";
}

TEST_F(BackendContract, TheScaleWrapperMapsBothWays)
{
    TBackend& logical = WrapInScale(2);
    EXPECT_EQ(logical.Scale(), TScale::Whole(2));
    const TRect screen = logical.ScreenRect();
    // The fixture's screen is 1280 by 1024 screen pixels, so at scale 2 it is 640 by 512 logical
    // pixels.
    EXPECT_EQ(screen, TRect(0, 0, 1280 / 2, 1024 / 2));
    const WindowId a = Create(TFrameKind::Single, false, Bounds(60, 50, 160, 100), kRed);
    ShowAll({a});
    EXPECT_EQ(logical.ClientRect(a), Bounds(60, 50, 160, 100));
    // Logical pixel (60, 50) is screen pixels (120..121, 100..101).
    EXPECT_EQ(User().Pixel({120, 100}), kRed);
    EXPECT_NE(User().Pixel({119, 100}), kRed);
    // The window's 160 by 100 logical pixels cover 320 by 200 screen pixels, x 120 to 439 and y
    // 100 to 299.
    EXPECT_EQ(User().Pixel({120 + 320 - 1, 100 + 200 - 1}), kRed);
    EXPECT_NE(User().Pixel({120 + 320, 100 + 200 - 1}), kRed);

    // A screen point lies in the logical pixel whose screen pixels hold it.
    User().MoveTo({121, 103});
    ASSERT_TRUE(WaitFor(Is(TEventType::MouseMove, a)));
    const TEvent move = TakeLog().back();
    // Screen (121, 103) halves to logical (60, 51), which is client point (0, 1) of a window at
    // logical (60, 50).
    EXPECT_EQ(move.Pos, TPoint(0, 1));
    EXPECT_EQ(move.ScreenPos, TPoint(60, 51));
    EXPECT_EQ(logical.CursorPos(), TPoint(60, 51));
}

}
