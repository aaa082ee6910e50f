#include "common/Headless.h"

#include "board/BoardHighlight.h"
#include "board/ShadeRing.h"
#include "vcl/controls/Form.h"

#include <array>

using namespace vcl;

namespace {

using RGBTriple = std::array<int, 3>;

RGBTriple PixelAt(const TBitmap& bitmap, int x, int y)
{
    std::uint32_t p = bitmap.ScanLine(y)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

// Circles on a uniformly grey form (red, green and blue 128).
class HighlightLooksTest : public HeadlessTest {
protected:
    TForm* form = nullptr;

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        form->SetColor(RGB(128, 128, 128));
    }

    TBoardHighlight* PaintedCircle(int width, int height, THighlightType type = htSettings)
    {
        auto* circle = new TBoardHighlight(form);
        circle->SetParent(form);
        circle->SetHighlightType(type);
        circle->SetBounds(20, 30, width, height);
        form->Show();
        Process();
        return circle;
    }
};

struct PixelCase {
    int x, y;
    RGBTriple idle, lit, focus;
};

constexpr PixelCase kSettingsPixels[] = {
    {32, 32, {138, 138, 118}, {143, 143, 113}, {148, 148, 108}},
    {32, 4, {192, 192, 64}, {223, 223, 32}, {255, 255, 255}},
    {32, 3, {176, 176, 80}, {199, 199, 56}, {255, 255, 128}},
    {32, 0, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}},
    {0, 0, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}},
};

TEST_F(HighlightLooksTest, TheThreeLooksOfASettingsCircleOverGrey)
{
    TBoardHighlight* circle = PaintedCircle(65, 65);
    ASSERT_TRUE(circle->FirstPaintDone());
    for (const PixelCase& c : kSettingsPixels) {
        SCOPED_TRACE(testing::Message() << "pixel (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(PixelAt(circle->IdleBitmap(), c.x, c.y), c.idle);
        EXPECT_EQ(PixelAt(circle->LitBitmap(), c.x, c.y), c.lit);
        EXPECT_EQ(PixelAt(circle->FocusBitmap(), c.x, c.y), c.focus);
    }
    // The idle look is what the screen shows.
    TBitmap screen;
    Screen().Composite(screen);
    TPoint centre = circle->ClientToScreen({32, 4});
    EXPECT_EQ(PixelAt(screen, centre.X, centre.Y), (RGBTriple{192, 192, 64}));
}

TEST_F(HighlightLooksTest, AnOptionsCircleIsBlueAndFainter)
{
    TBoardHighlight* circle = PaintedCircle(65, 65, htOptions);
    EXPECT_EQ(PixelAt(circle->IdleBitmap(), 32, 32), (RGBTriple{123, 123, 133}));
}

TEST_F(HighlightLooksTest, ANonSquareCircleShadesTheInscribedEllipseOnly)
{
    TBoardHighlight* circle = PaintedCircle(70, 24);
    const TBitmap& idle = circle->IdleBitmap();
    ASSERT_EQ(idle.Width(), 70);
    ASSERT_EQ(idle.Height(), 24);
    for (auto [x, y] : {std::pair{0, 0}, {69, 0}, {0, 23}, {69, 23}, {3, 2}, {66, 21}})
        EXPECT_EQ(PixelAt(idle, x, y), (RGBTriple{128, 128, 128})) << x << "," << y;
    // The ring passes the ends of both axes.
    EXPECT_NE(PixelAt(idle, 35, 1), (RGBTriple{128, 128, 128}));
    EXPECT_NE(PixelAt(idle, 4, 12), (RGBTriple{128, 128, 128}));
}

TEST_F(HighlightLooksTest, DegenerateSizesAreLeftUnshaded)
{
    for (auto [w, h] : {std::pair{0, 0}, {1, 40}, {40, 1}, {0, 40}}) {
        TBitmap bitmap(std::max(w, 1), std::max(h, 1));
        TCanvas& canvas = bitmap.Canvas();
        canvas.Brush.Color = RGB(128, 128, 128);
        canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
        ShadeRing(bitmap, w - 1, h - 1, 1.0f, clYellow, true);
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x)
                ASSERT_EQ(PixelAt(bitmap, x, y), (RGBTriple{128, 128, 128})) << w << "x" << h;
        }
    }
}

TEST_F(HighlightLooksTest, ANewCircleHasTheSettingsDefaults)
{
    auto* circle = new TBoardHighlight(form);
    EXPECT_EQ(circle->Width(), 65);
    EXPECT_EQ(circle->Height(), 65);
    EXPECT_EQ(circle->HighlightType(), htSettings);
    EXPECT_EQ(circle->RingColor(), 0x0000FFFF);
    EXPECT_EQ(circle->IdleStrength(), 0.5f);
    EXPECT_EQ(circle->LitStrength(), 0.75f);
    EXPECT_EQ(circle->FocusStrength(), 1.0f);
    EXPECT_TRUE(circle->CreatePopup());
    EXPECT_FALSE(circle->Hover());
}

TEST_F(HighlightLooksTest, TypeChangesAfterTheFirstPaintKeepTheLooks)
{
    TBoardHighlight* circle = PaintedCircle(65, 65);
    Screen().ClearPresented();
    circle->SetHighlightType(htSettings);
    Process();
    EXPECT_EQ(Screen().PresentCount(), 0) << "an equal type repaints nothing";
    circle->SetHighlightType(htCalibration);
    Process();
    EXPECT_EQ(circle->RingColor(), 0x000000FF);
    EXPECT_GT(Screen().PresentCount(), 0);
    EXPECT_EQ(PixelAt(circle->IdleBitmap(), 32, 4), (RGBTriple{192, 192, 64}));
}

struct TitleCase {
    const char* title;
    const char* plain;
    const char* ident;
};

constexpr TitleCase kTitles[] = {
    {"LED Display", "LED Display", "LEDDisplay"},
    {"Offset Calibration", "Offset Calibration", "OffsetCalibration"},
    {"Power Connector", "Power Connector", "PowerConnector"},
    {"&Setup", "Setup", "Setup"},
    {"Gain_2", "Gain_2", "Gain_2"},
    {"12V Supply", "12V Supply", "VSupply"},
    {"--> ±5 V range", "--> ±5 V range", "Vrange"},
    {"_x y", "_x y", "_xy"},
    {"", "", ""},
    {"123", "123", ""},
};

TEST_F(HighlightLooksTest, TitlesGiveTheirPlainAndIdentifierForms)
{
    auto* circle = new TBoardHighlight(form);
    for (const TitleCase& c : kTitles) {
        circle->SetTitle(c.title);
        EXPECT_EQ(circle->Title(), c.title);
        EXPECT_EQ(circle->PlainTitle(), c.plain) << c.title;
        EXPECT_EQ(circle->IdentTitle(), c.ident) << c.title;
        EXPECT_EQ(TitleToIdent(c.title), c.ident);
    }
}

}
