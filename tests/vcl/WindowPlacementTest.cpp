#include "common/Headless.h"

#include "vcl/forms/Form.h"

#include <algorithm>

using namespace vcl;
using namespace vcl::backend;

namespace {

class WindowPlacementTest : public HeadlessTest {
protected:
    TForm* NewForm(int left, int top, int width, int height)
    {
        auto* form = new TForm(Application);
        form->SetBounds(left, top, width, height);
        return form;
    }
};

struct PlacementCase {
    TPosition position;
    bool systemPlaced;
};

class PlacementRuleTest : public WindowPlacementTest, public ::testing::WithParamInterface<PlacementCase> {};

// The desktop places the windows whose position the program leaves to it; the
// program keeps the place of every other.
TEST_P(PlacementRuleTest, TheDesktopPlacesOnlyDefaultPositions)
{
    TForm* form = NewForm(10, 20, 200, 100);
    form->SetPosition(GetParam().position);
    form->Show();
    EXPECT_EQ(HeadlessScreen().SystemPlaced(form->WindowId()), GetParam().systemPlaced);
}

INSTANTIATE_TEST_SUITE_P(Positions, PlacementRuleTest,
    ::testing::Values(PlacementCase{poDefault, true}, PlacementCase{poDefaultPosOnly, true},
        PlacementCase{poDefaultSizeOnly, false}, PlacementCase{poDesigned, false}, PlacementCase{poScreenCenter, false},
        PlacementCase{poDesktopCenter, false}, PlacementCase{poMainFormCenter, false},
        PlacementCase{poOwnerFormCenter, false}));

TEST_F(WindowPlacementTest, AShrinkingScreenKeepsTheMaximizedFormOnTheWorkArea)
{
    TForm* form = NewForm(0, 0, 300, 200);
    form->SetBorderStyle(bsSingle);
    form->SetWindowState(wsMaximized);
    form->Show();
    Process();
    ASSERT_EQ(form->BoundsRect(), HeadlessScreen().WorkArea());
    HeadlessScreen().SetScreenSize(800, 600);
    Process();
    EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 800, 560}));
    const TFrameExtents fe = HeadlessScreen().FrameExtents(TFrameKind::Single);
    EXPECT_EQ(HeadlessScreen().ClientRect(form->WindowId()), (TRect{fe.Left, fe.Top, 800 - fe.Right, 560 - fe.Bottom}));
    // The back buffer follows: the board is drawn on the whole new surface.
    EXPECT_EQ(form->Surface().Width(), 800 - fe.Left - fe.Right);
}

struct ComeBackCase {
    TRect before; // the form's outer rectangle on the 1024 × 768 screen
    TPoint after; // its corner once the screen is 800 × 600 (work area 800 × 560)
};

class ComeBackTest : public WindowPlacementTest, public ::testing::WithParamInterface<ComeBackCase> {};

TEST_P(ComeBackTest, AShrinkingScreenBringsAFormBackOntoIt)
{
    const TRect& r = GetParam().before;
    TForm* form = NewForm(r.Left, r.Top, r.Width(), r.Height());
    TForm* hidden = NewForm(r.Left, r.Top, r.Width(), r.Height());
    form->Show();
    Process();
    HeadlessScreen().SetScreenSize(800, 600);
    Process();
    EXPECT_EQ((TPoint{form->Left(), form->Top()}), GetParam().after);
    // No surface is wider than the screen.
    const TFrameExtents fe = HeadlessScreen().FrameExtents(TFrameKind::Sizeable);
    EXPECT_EQ(form->Width(), std::min(r.Width(), 800 + fe.Left + fe.Right));
    EXPECT_EQ(HeadlessScreen().ClientRect(form->WindowId()).Left, GetParam().after.X + fe.Left);
    // A hidden form is left where it was.
    EXPECT_EQ(hidden->Left(), r.Left);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComeBackTest,
    ::testing::Values(ComeBackCase{Bounds(100, 50, 300, 200), {100, 50}}, // inside: stays
        ComeBackCase{Bounds(700, 500, 300, 200), {500, 360}}, // off the right and bottom
        ComeBackCase{Bounds(-50, -30, 300, 200), {0, 0}}, // off the left and top
        ComeBackCase{Bounds(600, 100, 1000, 200), {0, 100}})); // wider than the screen

}
