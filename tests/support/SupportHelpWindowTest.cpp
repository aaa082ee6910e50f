/*
 * Checks the help window that the setup supporter builds at the first idle moment: its size scaled
 * from the screen, its controls and layout, and its hidden start followed by a centred,
 * stay-on-top showing. A parameterised suite repeats the size check for four screen sizes. Each
 * size goes to the fixture's constructor, so the headless screen has that size before SetUp runs.
 */
#include "SupportFixture.h"

#include "support/HelpForm.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/RichEdit.h"

#include <ostream>

using namespace vcl;

namespace {

// One screen size with the help window's expected client size on it, which is the base 305 × 138
// scaled by the screen factor.
struct ScreenCase {
    int screenWidth;
    int screenHeight;
    int clientWidth;
    int clientHeight;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.screenWidth << " x " << c.screenHeight; }

// GetParam() already works in the constructor, so the fixture's screen is built at the case's
// size.
class SupportHelpSizeTest : public SupportTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    SupportHelpSizeTest()
        : SupportTest(GetParam().screenWidth, GetParam().screenHeight)
    {
    }
};

// The factor is the smaller of screen height / 450 and screen width / 800,
// from the whole screen: the work area, 40 pixels lower, would give 705 × 319 on 1920 × 1080.
TEST_P(SupportHelpSizeTest, TheHelpWindowGrowsWithTheScreen)
{
    FirstIdle();
    THelpForm* help = sup->HelpForm();
    ASSERT_NE(help, nullptr);
    const int w = GetParam().clientWidth;
    const int h = GetParam().clientHeight;
    EXPECT_EQ(help->ClientWidth(), w);
    EXPECT_EQ(help->ClientHeight(), h);
    // The text takes the added room; the button keeps to the bottom and, up to
    // the anchors' integer steps, to the centre.
    EXPECT_EQ(help->HelpRich->BoundsRect(), Bounds(0, 24, w, 73 + h - 138));
    // The button is 25 high and sits 8 pixels above the bottom edge, so h = 177 gives a top of
    // 144.
    EXPECT_EQ(help->StartButton->Top(), h - 8 - 25);
    EXPECT_NEAR(help->StartButton->Left() + help->StartButton->Width() / 2.0, w / 2.0, 2.0);
    EXPECT_EQ(help->StartButton->Width(), 173);
}

// On 1024 × 768 the factor is min(768/450, 1024/800) = 1.28, and 305 × 138 rounds to 390 × 177; on
// 640 × 480 the factor would be 0.8, yet the size stays 305 × 138, so the window never shrinks
// below its base.
INSTANTIATE_TEST_SUITE_P(Screens, SupportHelpSizeTest,
    ::testing::Values(ScreenCase{640, 480, 305, 138}, ScreenCase{800, 600, 305, 138}, ScreenCase{1024, 768, 390, 177},
        ScreenCase{1920, 1080, 732, 331}));

TEST_F(SupportTest, TheHelpWindowIsBuiltHiddenWithItsControls)
{
    FirstIdle();
    THelpForm* help = sup->HelpForm();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->Visible());
    EXPECT_EQ(help->Name(), "HelpForm");
    EXPECT_EQ(help->Caption(), "Instructions for Settings utility");
    EXPECT_EQ(help->FormStyle(), fsStayOnTop);
    EXPECT_EQ(help->Position(), poMainFormCenter);
    EXPECT_EQ(help->BorderStyle(), bsSizeable);
    EXPECT_EQ(help->HelpLabel->Caption(), "How to use this program");
    EXPECT_EQ(help->HelpLabel->Align(), alTop);
    EXPECT_EQ(help->HelpLabel->Alignment(), taCenter);
    EXPECT_EQ(help->HelpLabel->Font().Name(), "Verdana");
    EXPECT_EQ(help->HelpLabel->Font().Size(), 12);
    EXPECT_EQ(help->HelpLabel->Font().Style(), fsBold);
    EXPECT_EQ(help->HelpRich->Color(), TColor(0xDDDDDD));
    EXPECT_TRUE(help->HelpRich->ReadOnly());
    EXPECT_EQ(help->HelpRich->ScrollBars(), ssVertical);
    EXPECT_EQ(help->StartButton->Caption(), "Start");
    EXPECT_TRUE(help->StartButton->Default());
    EXPECT_TRUE(help->StartButton->Cancel());
    // Start is both the default and the cancel button; the help window has no close button.
    EXPECT_EQ(help->FindComponent("CloseButton"), nullptr);

    // The help opens only when the supporter's 100 ms timer fires.
    Advance(100);
    ASSERT_TRUE(help->Visible());
    EXPECT_TRUE(HeadlessScreen().StayOnTop(help->WindowId()));
    EXPECT_TRUE(HeadlessScreen().Resizable(help->WindowId()));
    // Centred on the main window.
    EXPECT_NEAR(help->Left() + help->Width() / 2.0, main->Left() + main->Width() / 2.0, 1.0);
    EXPECT_NEAR(help->Top() + help->Height() / 2.0, main->Top() + main->Height() / 2.0, 1.0);
}

}
