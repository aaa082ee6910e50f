#include "BoardFixture.h"

#include "vcl/forms/DesktopLookState.h"
#include "vcl/graphics/Contrast.h"

#include <vector>

using namespace vcl;

namespace {

class BoardHighContrastTest : public BoardTest {
protected:
    void TearDown() override { ApplyDesktopLook({}); }

    void Look(bool highContrast)
    {
        ApplyDesktopLook({highContrast, 0});
        Process();
    }
};

// Each ring is outlined at its edge, black outside white, so that it stands
// out whatever the photograph shows there; the photograph and the ring's
// shading inside the outline stay as they are.
TEST_F(BoardHighContrastTest, TheRingsAreOutlinedAndThePhotographStays)
{
    ShowMain();
    const int middle = offset1->Height() / 2;
    const TPoint centre{offset1->Width() / 2, middle};
    const TColor inside = PixelOf(offset1, centre.X, centre.Y);
    const TColor shading = PixelOf(offset1, 4, middle);
    const TColor photograph = PixelOf(image, image->Width() - 2, image->Height() - 2);
    ASSERT_NE(PixelOf(offset1, 0, middle), ColorToRGB(clBlack));

    Look(true);
    for (TBoardHighlight* circle : {offset1, offset2, gain, power}) {
        SCOPED_TRACE(circle->Name());
        const int y = circle->Height() / 2;
        EXPECT_EQ(PixelOf(circle, 0, y), ColorToRGB(clBlack));
        EXPECT_EQ(PixelOf(circle, 1, y), ColorToRGB(clWhite));
        EXPECT_EQ(PixelOf(circle, circle->Width() / 2, 0), ColorToRGB(clBlack));
    }
    EXPECT_EQ(PixelOf(offset1, centre.X, centre.Y), inside);
    EXPECT_EQ(PixelOf(offset1, 4, middle), shading);
    EXPECT_EQ(PixelOf(image, image->Width() - 2, image->Height() - 2), photograph);
}

// Switching to the high-contrast look and back leaves every pixel of the main
// window as it was.
TEST_F(BoardHighContrastTest, TheNormalLookComesBackPixelForPixel)
{
    ShowMain();
    auto pixels = [&] {
        std::vector<TColor> all;
        for (int y = 0; y < main->ClientHeight(); ++y)
            for (int x = 0; x < main->ClientWidth(); ++x)
                all.push_back(PixelOf(main, x, y));
        return all;
    };
    const std::vector<TColor> before = pixels();
    Look(true);
    EXPECT_NE(pixels(), before);
    Look(false);
    EXPECT_EQ(pixels(), before);
}

// A circle's looks hold what lies beneath it, a neighbour's edge too; a board
// first shown in the high-contrast look keeps no neighbour's outline in them
// once the look is the normal one again.
TEST_F(BoardHighContrastTest, NoOutlineStaysInANeighboursLooks)
{
    const TRect bounds = Bounds(offset1->Left() + offset1->Width() - 3, offset1->Top(), 40, offset1->Height());
    TBoardHighlight* neighbour = AddCircle("Neighbour", htSettings, bounds, nullptr);
    const TPoint edge{offset1->Left() + offset1->Width() - 1, offset1->Top() + offset1->Height() / 2};
    Look(true);
    ShowMain();
    const TColor high = PixelOf(image, edge.X, edge.Y);
    Look(false);
    const TColor switched = PixelOf(image, edge.X, edge.Y);
    EXPECT_NE(switched, high);
    // The same neighbour made anew, its looks first built in the normal look.
    delete neighbour;
    AddCircle("Neighbour", htSettings, bounds, nullptr);
    Process();
    EXPECT_EQ(switched, PixelOf(image, edge.X, edge.Y));
}

// The radio panel a popup focuses draws no focus of its own; the
// high-contrast look frames it two pixels thick in the highlight colour.
TEST_F(BoardHighContrastTest, TheFocusedRadioPanelIsFramedInTheHighContrastLook)
{
    ShowMain();
    ClickOn(offset1);
    ASSERT_TRUE(offsetPanel->Focused());
    const int middle = offsetPanel->Height() / 2;
    const TColor normal = PixelOf(offsetPanel, 0, middle);
    EXPECT_EQ(normal, ColorToRGB(offsetPanel->Color())) << "the normal look draws no focus";

    Look(true);
    ASSERT_TRUE(offsetPanel->Focused());
    const TColor highlight = ColorToRGB(clHighlight);
    for (const int x : {0, 1, offsetPanel->Width() - 2, offsetPanel->Width() - 1})
        EXPECT_EQ(PixelOf(offsetPanel, x, middle), highlight) << x;
    EXPECT_EQ(PixelOf(offsetPanel, 2, middle), ColorToRGB(offsetPanel->Color()));
    EXPECT_GE(ContrastRatio(highlight, offsetPanel->Color()), 3.0);
}

}
