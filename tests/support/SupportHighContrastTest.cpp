#include "SupportFixture.h"

#include "support/HelpForm.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/RichEdit.h"
#include "vcl/forms/DesktopLookState.h"
#include "vcl/graphics/Contrast.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The help window shown, tall enough that its whole text is in view, in the
// look the test chooses; the normal look again afterwards.
class SupportHighContrastTest : public SupportTest {
protected:
    void SetUp() override
    {
        SupportTest::SetUp();
        FirstIdle();
        Advance(100);
        help = sup->HelpForm();
        ASSERT_TRUE(help && help->Visible());
        help->SetClientHeight(700);
        Process();
    }
    void TearDown() override { ApplyDesktopLook({}); }

    void Look(bool highContrast)
    {
        ApplyDesktopLook({highContrast, 0});
        Process();
    }

    std::vector<TColor> PixelsOf(const TControl* control) const
    {
        std::vector<TColor> pixels;
        for (int y = 0; y < control->ClientHeight(); ++y)
            for (int x = 0; x < control->ClientWidth(); ++x)
                pixels.push_back(PixelOf(control, x, y));
        return pixels;
    }

    THelpForm* help = nullptr;
};

// The hue a pixel of the help text shows: the words' colours keep theirs as
// they blend into the grey; "text" is the body's neutral ink.
std::string HueOf(TColor c)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (std::abs(r - g) < 30 && r - b > 40)
        return "yellow";
    if (r - g > 40 && r - b > 40)
        return "red";
    if (b - r > 40 && b - g > 40)
        return "blue";
    if (std::max({r, g, b}) - std::min({r, g, b}) < 16 && r < 0xC0)
        return "text";
    return {};
}

// The strongest contrast each hue reaches against the text's background,
// from the pixels: where a glyph covers a pixel whole, its ink shows unblended.
std::map<std::string, double> StrongestContrasts(const std::vector<TColor>& pixels, TColor background)
{
    std::map<std::string, double> strongest;
    for (const TColor pixel : pixels)
        if (const std::string hue = HueOf(pixel); !hue.empty())
            strongest[hue] = std::max(strongest[hue], ContrastRatio(pixel, background));
    return strongest;
}

TEST_F(SupportHighContrastTest, EveryWordOfTheHelpTextIsReadableInTheHighContrastLookAndKeepsItsColour)
{
    const TColor background = ColorToRGB(help->HelpRich->Color());
    std::map<std::string, double> normal = StrongestContrasts(PixelsOf(help->HelpRich), background);
    // The fault the look mends: the yellow and red words are too faint on the grey.
    EXPECT_LT(normal["yellow"], 1.5);
    EXPECT_LT(normal["red"], kTextContrast);

    Look(true);
    std::map<std::string, double> high = StrongestContrasts(PixelsOf(help->HelpRich), background);
    for (const char* hue : {"yellow", "red", "blue", "text"}) {
        SCOPED_TRACE(hue);
        ASSERT_TRUE(high.count(hue)) << "no pixel of this colour is left";
        EXPECT_GE(high[hue], kTextContrast);
    }
    Snapshot("help-high-contrast");
}

// Switching to the high-contrast look and back leaves every pixel as it was.
TEST_F(SupportHighContrastTest, TheNormalLookComesBackPixelForPixel)
{
    help->FocusControl(help->HelpRich);
    Process();
    const std::vector<TColor> before = PixelsOf(help);
    Look(true);
    EXPECT_NE(PixelsOf(help), before);
    Look(false);
    EXPECT_EQ(PixelsOf(help), before);
}

// In the high-contrast look the focused control is framed two pixels thick in
// the highlight colour, which stands out from the frames and the faces; the
// normal look keeps the dotted rectangle of a button and no frame for text.
TEST_F(SupportHighContrastTest, TheFocusIsFramedTwoPixelsThickInTheHighContrastLook)
{
    TButton* button = help->StartButton;
    TRichEdit* rich = help->HelpRich;
    const int buttonMiddle = button->Height() / 2;
    const int richMiddle = rich->Height() / 2;
    auto focusOf = [&](TWinControl* control) {
        help->FocusControl(control);
        Process();
    };

    focusOf(button);
    EXPECT_NE(PixelOf(button, 5, buttonMiddle), ColorToRGB(clHighlight)) << "the normal look's focus is dotted";
    Look(true);
    const TColor highlight = ColorToRGB(clHighlight);
    const TColor face = PixelOf(button, 7, buttonMiddle);
    EXPECT_EQ(PixelOf(button, 4, buttonMiddle), highlight);
    EXPECT_EQ(PixelOf(button, 5, buttonMiddle), highlight);
    EXPECT_GE(ContrastRatio(highlight, face), kTextContrast);
    for (const int x : {0, 1, button->Width() - 2, button->Width() - 1})
        EXPECT_EQ(PixelOf(button, x, buttonMiddle), ColorToRGB(clWindowFrame)) << "the button's frame at " << x;

    focusOf(rich);
    for (const int x : {0, 1, rich->Width() - 2, rich->Width() - 1})
        EXPECT_EQ(PixelOf(rich, x, richMiddle), highlight) << "the text's focus frame at " << x;
    // Against the window's face above the text and the text's grey inside the frame.
    EXPECT_GE(ContrastRatio(highlight, PixelOf(help, rich->Left() + rich->Width() / 2, rich->Top() - 1)), 3.0);
    EXPECT_GE(ContrastRatio(highlight, ColorToRGB(rich->Color())), 3.0);
    EXPECT_NE(PixelOf(button, 4, buttonMiddle), highlight) << "the button no longer has the focus";

    focusOf(button);
    EXPECT_EQ(PixelOf(rich, 0, richMiddle), ColorToRGB(clWindowFrame)) << "an unfocused text box has a black frame";
}

}
