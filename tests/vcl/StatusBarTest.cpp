/*
 * Tests TStatusBar placement, painting and size grip on forms shown through the headless backend.
 * MakeForm creates a form with a bar on it, shows it and runs Process; PlaceByAnchors then swaps
 * alignment for explicit bounds and anchors. Painting is checked after Process through PixelOf, by
 * counting pixels that differ from clBtnFace or reading single bevel pixels, and layout through
 * BoundsRect and PanelRect. The grip test drives a drag with the headless mouse and checks the
 * form's size.
 */
#include "common/Headless.h"

#include "vcl/controls/StatusBar.h"
#include "vcl/forms/Form.h"

#include <string>

using namespace vcl;
using namespace vcl::backend;

namespace {

class StatusBarTest : public HeadlessTest {
protected:
    // The form is created with Application as owner and the bar with the form; neither is deleted
    // here.
    TForm* form = nullptr;
    TStatusBar* bar = nullptr;

    // The bar gets its parent before Show, so the first Process lays it out and paints it with the
    // form.
    void MakeForm(TBorderStyle style)
    {
        form = new TForm(Application);
        form->SetBorderStyle(style);
        form->SetBounds(100, 100, 300, 150);
        bar = new TStatusBar(form);
        bar->SetParent(form);
        form->Show();
        Process();
    }
    // As the popups place it: no alignment, explicit bounds, anchored to the bottom edge.
    void PlaceByAnchors()
    {
        bar->SetAlign(alNone);
        // 19 is the height the default bottom-aligned bar has, so the bar sits flush with the
        // client bottom as before.
        bar->SetBounds(0, form->ClientHeight() - 19, form->ClientWidth(), 19);
        bar->SetAnchors(akLeft | akRight | akBottom);
        Process();
    }
    // The pixels of r in the bar that differ from the button face.
    int NonFacePixels(const TRect& r)
    {
        // Process first so painting pending from earlier property changes reaches the pixels; r is
        // in bar coordinates and excludes its Right and Bottom.
        Process();
        int count = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                count += PixelOf(bar, x, y) != ColorToRGB(clBtnFace) ? 1 : 0;
        return count;
    }
};

TEST_F(StatusBarTest, ByDefaultItLiesAlongTheBottomAcrossTheForm)
{
    MakeForm(bsSingle);
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, form->ClientHeight() - 19, form->ClientWidth(), 19));
    // Alignment, not anchors, must keep the bar at the bottom across the new width after growing
    // the client by 40 by 30.
    form->SetClientSize(form->ClientWidth() + 40, form->ClientHeight() + 30);
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, form->ClientHeight() - 19, form->ClientWidth(), 19));
}

TEST_F(StatusBarTest, PlacedByBoundsAndAnchorsItFollowsTheFormsBottomEdge)
{
    MakeForm(bsSizeToolWin);
    PlaceByAnchors();
    form->SetBounds(form->Left(), form->Top(), form->Width() + 50, form->Height() + 20);
    Process();
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, form->ClientHeight() - 19, form->ClientWidth(), 19));
}

// A single panel with no bevel and no text must leave every pixel of the bar face-coloured.
TEST_F(StatusBarTest, OneBevelLessPanelDrawsNothingButTheFace)
{
    MakeForm(bsSingle);
    PlaceByAnchors();
    TStatusPanel* panel = bar->Panels().Add();
    ASSERT_EQ(bar->Panels().Count(), 1);
    EXPECT_EQ(bar->Panels()[0], panel);
    panel->SetBevel(pbNone);
    EXPECT_EQ(NonFacePixels(bar->ClientRect()), 0);
}

// Colours expected on the top-left and bottom-right edges of a panel's box for one bevel.
struct BevelCase {
    TStatusPanelBevel bevel;
    TColor topLeft;
    TColor bottomRight;
};

class StatusBarBevelTest : public StatusBarTest, public ::testing::WithParamInterface<BevelCase> {};

// A lone panel's box starts 2 pixels down and spans the bar; the left and top edges take topLeft,
// the right edge bottomRight, and a point 5 pixels in stays face.
TEST_P(StatusBarBevelTest, APanelsBevelFramesItsBox)
{
    MakeForm(bsSingle);
    bar->Panels().Add()->SetBevel(GetParam().bevel);
    Process();
    TRect box = bar->PanelRect(0);
    EXPECT_EQ(box, (TRect{0, 2, bar->Width(), bar->Height()}));
    EXPECT_EQ(PixelOf(bar, box.Left, box.Top), ColorToRGB(GetParam().topLeft));
    EXPECT_EQ(PixelOf(bar, box.Left, box.Bottom - 2), ColorToRGB(GetParam().topLeft));
    EXPECT_EQ(PixelOf(bar, box.Right - 1, box.Bottom - 1), ColorToRGB(GetParam().bottomRight));
    EXPECT_EQ(PixelOf(bar, box.Right - 1, box.Top), ColorToRGB(GetParam().bottomRight));
    EXPECT_EQ(PixelOf(bar, box.Left + 5, box.Top + 5), ColorToRGB(clBtnFace));
}

INSTANTIATE_TEST_SUITE_P(Bevels, StatusBarBevelTest,
    ::testing::Values(BevelCase{pbNone, clBtnFace, clBtnFace}, BevelCase{pbLowered, clBtnShadow, clBtnHighlight},
        BevelCase{pbRaised, clBtnHighlight, clBtnShadow}));

// Each box is its width less a 2-pixel gap: 80 gives 0 to 78, the next starts at 80 and 60 gives
// 80 to 138, and the last ignores its width of 10 and ends at the bar's right edge.
TEST_F(StatusBarTest, PanelsTakeTheirWidthsFromTheLeftAndTheLastReachesTheRightEdge)
{
    MakeForm(bsSingle);
    bar->Panels().Add()->SetWidth(80);
    bar->Panels().Add()->SetWidth(60);
    bar->Panels().Add()->SetWidth(10);
    EXPECT_EQ(bar->PanelRect(0), (TRect{0, 2, 78, 19}));
    EXPECT_EQ(bar->PanelRect(1), (TRect{80, 2, 138, 19}));
    EXPECT_EQ(bar->PanelRect(2), (TRect{140, 2, bar->Width(), 19}));
}

// inside trims the 1-pixel bevel; "Ready" is expected in the first 40 pixels and nowhere from 60
// on, and right-justified "Busy" only in the last 40 pixels of the last panel.
TEST_F(StatusBarTest, PanelTextIsDrawnInsideItsBoxAtItsAlignment)
{
    MakeForm(bsSingle);
    TStatusPanel* left = bar->Panels().Add();
    left->SetWidth(120);
    TStatusPanel* right = bar->Panels().Add();
    TRect leftBox = bar->PanelRect(0);
    TRect rightBox = bar->PanelRect(1);
    auto inside = [](TRect r) { return TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}; };
    EXPECT_EQ(NonFacePixels(inside(leftBox)), 0);
    left->SetText("Ready");
    EXPECT_GT(NonFacePixels({leftBox.Left + 1, 3, leftBox.Left + 40, 18}), 0);
    EXPECT_EQ(NonFacePixels({leftBox.Left + 60, 3, leftBox.Right - 1, 18}), 0);
    right->SetText("Busy");
    right->SetAlignment(taRightJustify);
    EXPECT_GT(NonFacePixels({rightBox.Right - 40, 3, rightBox.Right - 1, 18}), 0);
    EXPECT_EQ(NonFacePixels({rightBox.Left + 1, 3, rightBox.Left + 60, 18}), 0);
}

// SimpleText alone paints nothing while panels show; with SimplePanel on, a shadow pixel appears
// at the box's top-left and text near the left.
TEST_F(StatusBarTest, ASimplePanelShowsTheSimpleTextInsteadOfThePanels)
{
    MakeForm(bsSingle);
    bar->Panels().Add()->SetBevel(pbNone);
    bar->SetSimpleText("Working");
    EXPECT_EQ(NonFacePixels(bar->ClientRect()), 0);
    bar->SetSimplePanel(true);
    Process();
    EXPECT_EQ(PixelOf(bar, 0, 2), ColorToRGB(clBtnShadow));
    EXPECT_GT(NonFacePixels({1, 3, 60, 18}), 0);
}

// The minimum size is set to the current size so a drag back past the start clamps to it. The drag
// starts 8 pixels inside the grip, and moving 40 by 25 must grow the form by exactly that.
TEST_F(StatusBarTest, TheSizeGripShowsOnASizeableFormAndResizesIt)
{
    MakeForm(bsSizeToolWin);
    PlaceByAnchors();
    bar->Panels().Add()->SetBevel(pbNone);
    ASSERT_TRUE(bar->ShowsSizeGrip());
    EXPECT_GT(NonFacePixels(bar->SizeGripRect()), 0);
    form->Constraints().SetMinWidth(form->Width());
    form->Constraints().SetMinHeight(form->Height());
    int width = form->Width();
    int height = form->Height();
    TRect grip = bar->SizeGripRect();
    TPoint start = bar->ClientToScreen({grip.Left + 8, grip.Top + 8});
    HeadlessScreen().MoveMouse(start.X, start.Y);
    HeadlessScreen().PressMouse();
    HeadlessScreen().MoveMouse(start.X + 40, start.Y + 25);
    Process();
    EXPECT_EQ(form->Width(), width + 40);
    EXPECT_EQ(form->Height(), height + 25);
    // Not smaller than the form's limits.
    HeadlessScreen().MoveMouse(start.X - 100, start.Y - 100);
    HeadlessScreen().ReleaseMouse();
    Process();
    EXPECT_EQ(form->Width(), width);
    EXPECT_EQ(form->Height(), height);
}

// The grip needs a sizeable frame and a bar reaching the form's corner: narrowing an unaligned bar
// by 30 pixels moves it away and hides the grip.
TEST_F(StatusBarTest, NoSizeGripOnAFixedFrameOrAwayFromTheCorner)
{
    MakeForm(bsSingle);
    bar->Panels().Add()->SetBevel(pbNone);
    EXPECT_FALSE(bar->ShowsSizeGrip());
    EXPECT_EQ(NonFacePixels(bar->ClientRect()), 0);
    form->SetBorderStyle(bsSizeable);
    EXPECT_TRUE(bar->ShowsSizeGrip());
    bar->SetAlign(alNone);
    bar->SetWidth(bar->Width() - 30);
    EXPECT_FALSE(bar->ShowsSizeGrip());
}

}
