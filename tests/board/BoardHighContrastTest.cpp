#include "BoardFixture.h"

#include "vcl/forms/DesktopLookState.h"
#include "vcl/graphics/Contrast.h"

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

// The radio panel a popup focuses draws no focus of its own; the
// high-contrast look frames it two pixels thick in the highlight colour.
TEST_F(BoardHighContrastTest, TheFocusedRadioPanelIsFramedInTheHighContrastLook)
{
    ShowMain();
    ClickOn(offset1);
    ASSERT_TRUE(offsetPanel->Focused());
    const int middle = offsetPanel->Height() / 2;
    const TColor highlight = ColorToRGB(clHighlight);
    EXPECT_NE(PixelOf(offsetPanel, 0, middle), highlight);

    Look(true);
    ASSERT_TRUE(offsetPanel->Focused());
    for (const int x : {0, 1, offsetPanel->Width() - 2, offsetPanel->Width() - 1})
        EXPECT_EQ(PixelOf(offsetPanel, x, middle), highlight) << x;
    EXPECT_EQ(PixelOf(offsetPanel, 2, middle), ColorToRGB(offsetPanel->Color()));
    EXPECT_GE(ContrastRatio(highlight, offsetPanel->Color()), 3.0);
}

}
