#include "common/Headless.h"

#include "board/BoardHighlight.h"
#include "board/ShadeRing.h"
#include "vcl/forms/Form.h"

#include <array>

using namespace vcl;

namespace {

using RGBTriple = std::array<int, 3>;

RGBTriple PixelAt(const TBitmap& bitmap, int x, int y)
{
    std::uint32_t p = bitmap.ScanLine(y)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

void Fill(TBitmap& bitmap, TColor color)
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = color;
    canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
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
    HeadlessScreen().Composite(screen);
    TPoint centre = circle->ClientToScreen({32, 4});
    EXPECT_EQ(PixelAt(screen, centre.X, centre.Y), (RGBTriple{192, 192, 64}));
}

// Pixels of the card's circle sizes, in their own colours and looks, where
// rounding each quantity's whole formula to a float once gives another pixel
// than rounding every product and sum inside it on its own. Each base colour
// puts the channel sums within a hair of a half, so the small shift in A
// carries them across it. The figures in the comments are the one-rounding
// value first, then the per-operation one.
struct RoundingCase {
    int width, height;
    float strength;
    TColor color;
    bool whiteCore;
    TColor base;
    int x, y;
    RGBTriple expected;
};

constexpr RoundingCase kRoundOncePixels[] = {
    // 37 × 33 lit: U := 6 × SX − 1 is −0.66666669; with 6 × SX rounded first to
    // 0.33333334 it is −0.66666663. A is 0.50000024, not 0.49999988: red
    // 191.50003 → 192, not 191.49998 → 191; blue 63.49997 → 63, not 64.
    {37, 33, 0.75f, clYellow, false, RGB(128, 128, 127), 6, 8, {192, 192, 63}},
    // 27 × 40 lit: U and V agree, D := U × U + V × V is 0.76594347, with the
    // squares rounded first 0.76594341. A 0.74890816, not 0.74890852: red
    // 197.49997 → 197, not 197.50005 → 198.
    {27, 40, 0.75f, clYellow, false, RGB(26, 26, 229), 7, 5, {197, 197, 58}},
    // 70 × 24 focus: V is −0.13043477, not −0.13043475, and D 0.65238392, not
    // 0.65238398. A 0.92324543, not 0.92324638: red 237.49996 → 237, not
    // 237.50018 → 238.
    {70, 24, 1.0f, clYellow, true, RGB(27, 27, 228), 7, 10, {237, 237, 18}},
    // 51 × 55 idle: 25 × SX is just below 1, so U is −2.2351742e−8; rounded on
    // its own the product is 1 and U is 0. V is 0.85185188, not 0.85185182.
    // A 0.20370376, not 0.20370364: blue 61.500014 → 62, not 61.499985 → 61.
    {51, 55, 0.25f, clBlue, false, RGB(27, 81, 12), 25, 50, {21, 64, 62}},
    // 51 × 55 focus: U and V agree, D rounds down to 0.93573886 where the
    // rounded squares sum up to 0.93573892. A 0.52262497, not 0.52262402: red
    // 105.49988 → 105, not 105.50009 → 106.
    {51, 55, 1.0f, clBlue, true, RGB(221, 221, 34), 32, 52, {105, 105, 150}},
};

TEST_F(HighlightLooksTest, EachQuantityIsRoundedToAFloatOnce)
{
    for (const RoundingCase& c : kRoundOncePixels) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " pixel (" << c.x << ", " << c.y << ")");
        TBitmap bitmap(c.width, c.height);
        Fill(bitmap, c.base);
        ShadeRing(bitmap, c.width - 1, c.height - 1, c.strength, c.color, c.whiteCore);
        EXPECT_EQ(PixelAt(bitmap, c.x, c.y), c.expected);
    }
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
        Fill(bitmap, RGB(128, 128, 128));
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
    HeadlessScreen().ClearPresented();
    circle->SetHighlightType(htSettings);
    Process();
    EXPECT_EQ(HeadlessScreen().PresentCount(), 0) << "an equal type repaints nothing";
    circle->SetHighlightType(htCalibration);
    Process();
    EXPECT_EQ(circle->RingColor(), 0x000000FF);
    EXPECT_GT(HeadlessScreen().PresentCount(), 0);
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
