/*
 * Tests how TTwoJumper draws and behaves. It makes a lying drawing in DrawBitmap, with a rounded
 * base and two pin ellipses, or a full rectangle in the jumper colour when closed. It turns that
 * drawing into ViewBitmap for the orientation and shows the view on screen. Pictures are compared
 * as rows with one character per pixel, built by PixelChar and Picture, and EXPECT_PICTURE prints
 * both sides when they differ. The canvas pixel rules are pinned first. Then come the default
 * drawings, the pin radius, the turning table, the deferred exchange of width and height, clicks,
 * outline styles, setters that skip repaints, and drawing at scaled resolutions.
 */
#include "common/Headless.h"

#include "board/TwoJumper.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

// One character a pixel: '-' button face, '#' black, 'g' grey, 'y' yellow,
// 'm' maroon, '.' white, '?' anything else.
char PixelChar(std::uint32_t pixel)
{
    // Colours are compared in pixel form, and the first matching entry wins.
    const std::pair<TColor, char> legend[] = {
        {clBtnFace, '-'}, {clBlack, '#'}, {clGray, 'g'}, {clYellow, 'y'}, {clMaroon, 'm'}, {clWhite, '.'}};
    for (const auto& [color, ch] : legend) {
        if (ColorToPixel(color) == pixel)
            return ch;
    }
    return '?';
}

// Rows run from Top to Bottom-1 and columns from Left to Right-1, so the right and bottom edges of
// area are excluded and each row has area-width characters.
std::vector<std::string> Picture(const TBitmap& bitmap, TRect area)
{
    std::vector<std::string> rows;
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::string row;
        for (int x = area.Left; x < area.Right; ++x)
            row += PixelChar(bitmap.ScanLine(y)[x]);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Picture(const TBitmap& bitmap) { return Picture(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}); }

// The leading newline puts the first row on its own line below the "actual:" or "expected:" label.
std::string Show(const std::vector<std::string>& rows)
{
    std::string out = "\n";
    for (const auto& row : rows)
        out += row + "\n";
    return out;
}

// Expected rows are taken as variadic arguments, so a braced list containing commas passes through
// the macro intact. The do-while(0) makes the macro act as one statement.
#define EXPECT_PICTURE(actualRows, ...)                                                                                  \
    do {                                                                                                                 \
        std::vector<std::string> expected_ = __VA_ARGS__;                                                                \
        std::vector<std::string> actual_ = actualRows;                                                                   \
        EXPECT_EQ(actual_, expected_) << "actual:" << Show(actual_) << "expected:" << Show(expected_);                   \
    } while (0)

// Indexes the array by the enumerator value, so it relies on otUp to otRight being 0 to 3 in that
// order.
std::string OrientationName(TOrientationType o)
{
    const char* names[] = {"Up", "Down", "Left", "Right"};
    return names[o];
}

TColor At(const TBitmap& bitmap, int x, int y) { return PixelToColor(bitmap.ScanLine(y)[x]); }

// The smallest rectangle holding every pixel of colour within area.
TRect BoundsOf(const TBitmap& bitmap, TColor color, TRect area)
{
    // found starts as an empty TRect, and each matching pixel's one-pixel rectangle is joined to
    // it. With no match the empty rectangle comes back, which the outline test compares against
    // TRect{}.
    TRect found;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            if (bitmap.ScanLine(y)[x] == ColorToPixel(color))
                found = found.Union({x, y, x + 1, y + 1});
        }
    }
    return found;
}

// The pixel rules of our canvas for the three shapes the jumper draws, each
// given as (left, top, right, bottom); below with a black pen and a grey brush
// on white. Right and bottom edges are never covered, with or without a pen.
//
// | Shape     | Pixels covered                                        | Pen psSolid (width 1)             | Pen psClear      |
// |-----------|-------------------------------------------------------|-----------------------------------|------------------|
// | Rectangle | columns left .. right-1, rows top .. bottom-1         | outermost ring black, inside grey | all covered grey |
// | Ellipse   | pixels whose centre lies inside the inscribed ellipse | covered pixels with a 4-neighbour | all covered grey |
// |           |                                                       | not covered black, the rest grey  |                  |
// | RoundRect | the rectangle, each corner cut by a quarter of the    | as for the ellipse                | all covered grey |
// |           | ellipse ew x eh (a row is cut alike on both sides)    |                                   |                  |
struct ShapeRuleCase {
    const char* Name;
    TPenStyle Pen;
    std::function<void(TCanvas&)> Draw;
    std::vector<std::string> Expected;
};

const ShapeRuleCase kShapeRules[] = {
    {"Rectangle(1,1,5,4) outlined", psSolid, [](TCanvas& c) { c.Rectangle(1, 1, 5, 4); },
        {"......", ".####.", ".#gg#.", ".####.", "......"}},
    {"Rectangle(1,1,5,4) without outline", psClear, [](TCanvas& c) { c.Rectangle(1, 1, 5, 4); },
        {"......", ".gggg.", ".gggg.", ".gggg.", "......"}},
    {"Ellipse(0,0,6,6) outlined", psSolid, [](TCanvas& c) { c.Ellipse(0, 0, 6, 6); },
        {".####..", "#gggg#.", "#gggg#.", "#gggg#.", "#gggg#.", ".####..", "......."}},
    {"Ellipse(0,0,6,6) without outline", psClear, [](TCanvas& c) { c.Ellipse(0, 0, 6, 6); },
        {".gggg..", "gggggg.", "gggggg.", "gggggg.", "gggggg.", ".gggg..", "......."}},
    {"RoundRect(0,0,8,6,4,4) outlined", psSolid, [](TCanvas& c) { c.RoundRect(0, 0, 8, 6, 4, 4); },
        {".######..", "#gggggg#.", "#gggggg#.", "#gggggg#.", "#gggggg#.", ".######..", "........."}},
    {"RoundRect(0,0,8,6,4,4) without outline", psClear, [](TCanvas& c) { c.RoundRect(0, 0, 8, 6, 4, 4); },
        {".gggggg..", "gggggggg.", "gggggggg.", "gggggggg.", "gggggggg.", ".gggggg..", "........."}},
    // Corners as on the jumper's base, RoundRect(1, 1, 33, 17, 9, 9): cut by two pixels in the
    // first row and one in the second, the outline stepping in without gaps.
    {"RoundRect(1,1,13,11,9,9) outlined", psSolid, [](TCanvas& c) { c.RoundRect(1, 1, 13, 11, 9, 9); },
        {"..............", "...########...", "..#gggggggg#..", ".#gggggggggg#.", ".#gggggggggg#.",
            ".#gggggggggg#.", ".#gggggggggg#.", ".#gggggggggg#.", ".#gggggggggg#.", "..#gggggggg#..", "...########...", ".............."}},
};

// All shapes run in one test, so SCOPED_TRACE names the case that fails.
TEST(JumperCanvasRules, ShapesCoverTheStatedPixels)
{
    for (const ShapeRuleCase& c : kShapeRules) {
        SCOPED_TRACE(c.Name);
        // The bitmap takes its size from the expected rows, one column past the right edge and one
        // row past the bottom. For Rectangle(1, 1, 5, 4) that gives 6 by 5, so the uncovered right
        // and bottom edges show as white '.'.
        TBitmap bitmap(static_cast<int>(c.Expected[0].size()), static_cast<int>(c.Expected.size()));
        TCanvas& canvas = bitmap.Canvas();
        canvas.Pen.Color = clBlack;
        canvas.Pen.Style = c.Pen;
        canvas.Brush.Color = clGray;
        c.Draw(canvas);
        EXPECT_PICTURE(Picture(bitmap), c.Expected);
    }
}

// Drawings as made by the worked values: RoundRect(1, 1, 33, 17, 9, 9) for the
// base and Ellipse(8, 6, 14, 12), Ellipse(20, 6, 26, 12) for the pins.
const std::vector<std::string> kOpen34x18 = {
    "----------------------------------",
    "---############################---",
    "--#gggggggggggggggggggggggggggg#--",
    "-#gggggggggggggggggggggggggggggg#-",
    "-#gggggggggggggggggggggggggggggg#-",
    "-#gggggggggggggggggggggggggggggg#-",
    "-#gggggggyyyyggggggggyyyyggggggg#-",
    "-#ggggggyyyyyyggggggyyyyyygggggg#-",
    "-#ggggggyyyyyyggggggyyyyyygggggg#-",
    "-#ggggggyyyyyyggggggyyyyyygggggg#-",
    "-#ggggggyyyyyyggggggyyyyyygggggg#-",
    "-#gggggggyyyyggggggggyyyyggggggg#-",
    "-#gggggggggggggggggggggggggggggg#-",
    "-#gggggggggggggggggggggggggggggg#-",
    "-#gggggggggggggggggggggggggggggg#-",
    "--#gggggggggggggggggggggggggggg#--",
    "---############################---",
    "----------------------------------",
};

// Closed, the jumper fills the whole 34 by 18 area: a black ring on the outermost pixels and
// maroon inside. The yellow pins show in the same places as in the open drawing, for example
// columns 9 to 12 in row 6.
const std::vector<std::string> kClosed34x18 = {
    "##################################",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmyyyymmmmmmmmyyyymmmmmmmm#",
    "#mmmmmmmyyyyyymmmmmmyyyyyymmmmmmm#",
    "#mmmmmmmyyyyyymmmmmmyyyyyymmmmmmm#",
    "#mmmmmmmyyyyyymmmmmmyyyyyymmmmmmm#",
    "#mmmmmmmyyyyyymmmmmmyyyyyymmmmmmm#",
    "#mmmmmmmmyyyymmmmmmmmyyyymmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm#",
    "##################################",
};

class JumperTest : public HeadlessTest {
protected:
    TForm* form = nullptr;

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(0, 0, 320, 240);
        // Although the form is white, the default pictures show button face around the base,
        // because a jumper whose parent is no radio panel takes no colour from it.
        form->SetColor(clWhite);
    }

    TTwoJumper* NewJumper(TWinControl* parent, int left, int top, int width = 34, int height = 18)
    {
        auto* jumper = new TTwoJumper(form);
        jumper->SetBounds(left, top, width, height);
        jumper->SetParent(parent);
        return jumper;
    }

    void ShowAndPaint()
    {
        form->Show();
        Process();
    }

    // What the screen shows in the control's area.
    std::vector<std::string> OnScreen(TControl* control)
    {
        TBitmap screen;
        HeadlessScreen().Composite(screen);
        TPoint p = control->ClientToScreen({0, 0});
        // Cuts the control's screen rectangle out of the composited screen, so the result can be
        // compared with ViewBitmap or the expected rows.
        return Picture(screen, Bounds(p.X, p.Y, control->Width(), control->Height()));
    }
};

TEST_F(JumperTest, ANewJumperLiesOpenWithTheDefaultColours)
{
    auto* jumper = new TTwoJumper(form);
    EXPECT_STREQ(jumper->ClassName(), "TTwoJumper");
    EXPECT_EQ(jumper->Width(), 34);
    EXPECT_EQ(jumper->Height(), 18);
    EXPECT_EQ(jumper->Orientation(), otUp);
    EXPECT_FALSE(jumper->Closed());
    EXPECT_EQ(jumper->BaseColor(), 8421504);
    EXPECT_EQ(jumper->PinColor(), 65535);
    EXPECT_EQ(jumper->JumperColor(), 128);
    EXPECT_EQ(jumper->BorderStyle(), bsSingle);
    EXPECT_TRUE(jumper->HasStyle(csReplicatable));
    EXPECT_TRUE(jumper->HasStyle(csClickEvents));
    EXPECT_FALSE(jumper->SwapPending());
    EXPECT_FALSE(jumper->Painted());
    // Pins otRight to 3, which OrientationName's array relies on.
    EXPECT_EQ(static_cast<int>(otRight), 3);
}

TEST_F(JumperTest, TheDefaultJumperDrawsBaseAndPinsAndShowsThemOnScreen)
{
    TTwoJumper* jumper = NewJumper(form, 20, 30);
    ShowAndPaint();
    EXPECT_TRUE(jumper->Painted());
    EXPECT_PICTURE(Picture(jumper->DrawBitmap()), kOpen34x18);
    // With otUp the view is the drawing unchanged.
    EXPECT_PICTURE(Picture(jumper->ViewBitmap()), kOpen34x18);
    EXPECT_PICTURE(OnScreen(jumper), kOpen34x18);

    jumper->SetClosed(true);
    Process();
    EXPECT_PICTURE(Picture(jumper->DrawBitmap()), kClosed34x18);
    EXPECT_PICTURE(OnScreen(jumper), kClosed34x18);
}

TEST_F(JumperTest, TheBoardJumperIsDrawnLyingThenStandsWithThePinsAboveEachOther)
{
    TTwoJumper* jumper = NewJumper(form, 40, 20, 16, 32);
    jumper->SetOrientation(otLeft);
    ShowAndPaint();
    const TBitmap& drawing = jumper->DrawBitmap();
    // The drawing is made lying, 32 by 16, from the standing 16 by 32 control with its sides
    // swapped.
    ASSERT_EQ(drawing.Width(), 32);
    ASSERT_EQ(drawing.Height(), 16);
    // RoundRect(1, 1, 31, 15, 8, 8): the corner is cut by two pixels in row 1, one in row 2.
    EXPECT_EQ(At(drawing, 2, 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(drawing, 3, 1), clBlack);
    EXPECT_EQ(At(drawing, 1, 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(drawing, 2, 2), clBlack);
    EXPECT_EQ(At(drawing, 3, 2), clGray);
    EXPECT_EQ(At(drawing, 1, 3), clBlack);
    EXPECT_EQ(At(drawing, 28, 14), clBlack);
    EXPECT_EQ(At(drawing, 29, 14), ColorToRGB(clBtnFace));
    // Pins Ellipse(7, 5, 13, 11) and Ellipse(19, 5, 25, 11).
    EXPECT_EQ(BoundsOf(drawing, clYellow, {0, 0, 16, 16}), (TRect{7, 5, 13, 11}));
    EXPECT_EQ(BoundsOf(drawing, clYellow, {16, 0, 32, 16}), (TRect{19, 5, 25, 11}));

    // A quarter turn counter-clockwise: the drawing's left pin ends at the bottom.
    const TBitmap& view = jumper->ViewBitmap();
    ASSERT_EQ(view.Width(), 16);
    ASSERT_EQ(view.Height(), 32);
    // With the otLeft mapping from (x, y) to (y, w-1-x) and w = 32, the left pin's columns 7 to 12
    // become rows 24 to 19, and its rows 5 to 10 become columns 5 to 10.
    EXPECT_EQ(BoundsOf(view, clYellow, {0, 16, 16, 32}), (TRect{5, 19, 11, 25}));
    EXPECT_EQ(BoundsOf(view, clYellow, {0, 0, 16, 16}), (TRect{5, 7, 11, 13}));
    EXPECT_EQ(jumper->Width(), 16);
    EXPECT_EQ(jumper->Height(), 32);
    EXPECT_EQ(OnScreen(jumper), Picture(view));
}

struct PinRadiusCase {
    int Width;
    int Height;
    int Radius;
};

class JumperPinRadiusTest : public JumperTest, public ::testing::WithParamInterface<PinRadiusCase> {};

// r is the smaller of (a div 3) and Round(H / 4) with a = Round(W / 3.5); halves go to the even neighbour.
TEST_P(JumperPinRadiusTest, PinsHaveTheRoundedRadius)
{
    const PinRadiusCase& c = GetParam();
    TTwoJumper* jumper = NewJumper(form, 10, 10, c.Width, c.Height);
    ShowAndPaint();
    // Worked for 34 by 18: a = Round(9.71) = 10, so the left pin's centre is x 11 and y 9. r =
    // min(10 div 3, Round(4.5)) = min(3, 4) = 3, giving Ellipse(8, 6, 14, 12). The right pin
    // mirrors around 34 - 11 = 23. RoundHalfEven gives the half-to-even rounding the formula uses.
    int a = RoundHalfEven(c.Width / 3.5);
    int centreX = a + 1;
    int centreY = c.Height / 2;
    const TBitmap& drawing = jumper->DrawBitmap();
    EXPECT_EQ(BoundsOf(drawing, clYellow, {0, 0, c.Width / 2, c.Height}),
        (TRect{centreX - c.Radius, centreY - c.Radius, centreX + c.Radius, centreY + c.Radius}));
    EXPECT_EQ(BoundsOf(drawing, clYellow, {c.Width / 2, 0, c.Width, c.Height}),
        (TRect{c.Width - centreX - c.Radius, centreY - c.Radius, c.Width - centreX + c.Radius, centreY + c.Radius}));
}

// Heights 10 and 26 reach halves: Round(2.5) = 2 and Round(6.5) = 6. For 60 by 26, a = 17, and 17
// div 3 = 5 is the smaller value.
INSTANTIATE_TEST_SUITE_P(Sizes, JumperPinRadiusTest,
    ::testing::Values(PinRadiusCase{60, 18, 4}, PinRadiusCase{60, 10, 2}, PinRadiusCase{60, 14, 4}, PinRadiusCase{60, 6, 2},
        PinRadiusCase{60, 26, 5}, PinRadiusCase{34, 18, 3}, PinRadiusCase{32, 16, 3}),
    [](const auto& info) { return "W" + std::to_string(info.param.Width) + "H" + std::to_string(info.param.Height); });

struct TurnCase {
    TOrientationType Orientation;
    std::vector<std::string> Expected;
};

class JumperTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(JumperTurnTest, EachPixelGoesWhereTheTableSays)
{
    // Each pixel holds its own letter.
    const std::vector<std::string> rows = {"abc", "def"};
    TBitmap drawing(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            drawing.ScanLine(y)[x] = static_cast<std::uint32_t>(rows[y][x]);
    }
    TBitmap view;
    TTwoJumper::TurnDrawing(drawing, view, GetParam().Orientation);
    std::vector<std::string> actual(static_cast<size_t>(view.Height()));
    for (int y = 0; y < view.Height(); ++y) {
        for (int x = 0; x < view.Width(); ++x)
            actual[static_cast<size_t>(y)] += static_cast<char>(view.ScanLine(y)[x]);
    }
    EXPECT_EQ(actual, GetParam().Expected);
}

// otLeft moves 'c' from the top-right corner to the top-left, a quarter turn counter-clockwise.
// otRight is the clockwise turn, and otDown turns the picture half way round.
INSTANTIATE_TEST_SUITE_P(Orientations, JumperTurnTest,
    ::testing::Values(TurnCase{otUp, {"abc", "def"}}, TurnCase{otDown, {"fed", "cba"}}, TurnCase{otLeft, {"cf", "be", "ad"}},
        TurnCase{otRight, {"da", "eb", "fc"}}),
    [](const auto& info) { return OrientationName(info.param.Orientation); });

class JumperOrientationTest : public JumperTest, public ::testing::WithParamInterface<TOrientationType> {};

// An odd height puts the pins off the middle line, so the drawing is not
// symmetric top to bottom and a wrong turn shows.
TEST_P(JumperOrientationTest, ThePaintedViewIsTheTurnedDrawing)
{
    TOrientationType orientation = GetParam();
    bool standing = orientation == otLeft || orientation == otRight;
    // Standing orientations get 17 by 35. Since the drawing is made lying, every case draws the
    // same 35 by 17 picture.
    TTwoJumper* jumper = NewJumper(form, 30, 40, standing ? 17 : 35, standing ? 35 : 17);
    jumper->SetOrientation(orientation);
    ShowAndPaint();
    const TBitmap& drawing = jumper->DrawBitmap();
    const TBitmap& view = jumper->ViewBitmap();
    ASSERT_EQ(drawing.Width(), 35);
    ASSERT_EQ(drawing.Height(), 17);
    ASSERT_EQ(view.Width(), jumper->Width());
    ASSERT_EQ(view.Height(), jumper->Height());
    int w = drawing.Width();
    int h = drawing.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            TPoint to{x, y};
            // Same mappings as the turning table: otLeft sends (x, y) to (y, w-1-x), and otRight
            // sends it to (h-1-y, x).
            switch (orientation) {
            case otUp: break;
            case otDown: to = {w - 1 - x, h - 1 - y}; break;
            case otLeft: to = {y, w - 1 - x}; break;
            case otRight: to = {h - 1 - y, x}; break;
            }
            ASSERT_EQ(At(view, to.X, to.Y), At(drawing, x, y)) << "drawing pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(OnScreen(jumper), Picture(view));
}

INSTANTIATE_TEST_SUITE_P(All, JumperOrientationTest, ::testing::Values(otUp, otDown, otLeft, otRight),
    [](const auto& info) { return OrientationName(info.param); });

// Changes are applied in order after an optional first paint. The expected size is checked after
// the paint that follows them.
struct SwapCase {
    const char* Name;
    TOrientationType Start;
    int Width;
    int Height;
    bool PaintedBefore;
    std::vector<TOrientationType> Changes;
    int ExpectedWidth;
    int ExpectedHeight;
};

class JumperSwapTest : public JumperTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(JumperSwapTest, SidesAreExchangedOnlyWhenAPaintedJumperCrossesPairs)
{
    const SwapCase& c = GetParam();
    TTwoJumper* jumper = NewJumper(form, 50, 50, c.Width, c.Height);
    jumper->SetOrientation(c.Start);
    if (c.PaintedBefore) {
        ShowAndPaint();
        ASSERT_EQ(jumper->Width(), c.Width);
        ASSERT_FALSE(jumper->SwapPending());
    }
    for (TOrientationType o : c.Changes)
        jumper->SetOrientation(o);
    // Changing the orientation does not resize the jumper by itself. The exchange happens during
    // the next paint, after which SwapPending is clear.
    EXPECT_EQ(jumper->Width(), c.Width) << "the change alone keeps the size";
    ShowAndPaint();
    EXPECT_FALSE(jumper->SwapPending());
    EXPECT_TRUE(jumper->Painted());
    EXPECT_EQ(jumper->Width(), c.ExpectedWidth);
    EXPECT_EQ(jumper->Height(), c.ExpectedHeight);
    // The paint after the exchange shows the turned picture at the new size, and later paints keep it.
    EXPECT_EQ(jumper->ViewBitmap().Width(), c.ExpectedWidth);
    EXPECT_EQ(jumper->ViewBitmap().Height(), c.ExpectedHeight);
    EXPECT_EQ(OnScreen(jumper), Picture(jumper->ViewBitmap()));
    // A further paint must not exchange again, so the sizes stay at the exchanged values.
    jumper->Invalidate();
    Process();
    EXPECT_EQ(jumper->Width(), c.ExpectedWidth);
    EXPECT_EQ(jumper->Height(), c.ExpectedHeight);
}

// A painted jumper exchanges width and height on its next paint if its orientation moved between
// lying (Up, Down) and standing (Left, Right) since the last paint. Going there and back still
// exchanges, and several crossings exchange only once. A jumper not yet painted keeps its bounds.
INSTANTIATE_TEST_SUITE_P(EdgeCases, JumperSwapTest,
    ::testing::Values(SwapCase{"UpToDownKeeps", otUp, 34, 18, true, {otDown}, 34, 18},
        SwapCase{"LeftToRightKeeps", otLeft, 16, 32, true, {otRight}, 16, 32},
        SwapCase{"UpToLeftStands", otUp, 34, 18, true, {otLeft}, 18, 34},
        SwapCase{"DownToRightStands", otDown, 34, 18, true, {otRight}, 18, 34},
        SwapCase{"LeftToUpLies", otLeft, 16, 32, true, {otUp}, 32, 16},
        SwapCase{"LoadedStandingKeepsItsSize", otUp, 16, 32, false, {otLeft}, 16, 32},
        SwapCase{"ThereAndBackStillExchanges", otUp, 34, 18, true, {otLeft, otUp}, 18, 34},
        SwapCase{"TwoCrossingsExchangeOnce", otUp, 34, 18, true, {otLeft, otDown, otRight}, 18, 34}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(JumperTest, WithoutAParentTheJumperDrawsOnButtonFaceAndClickOnlyToggles)
{
    auto* jumper = new TTwoJumper(form);
    TBitmap surface(34, 18);
    TCanvas painter(&surface);
    // Without a parent, painting onto a given canvas still yields the default open picture with
    // button face around the base.
    jumper->PaintControl(painter);
    EXPECT_PICTURE(Picture(surface), kOpen34x18);

    int clicks = 0;
    jumper->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, jumper);
        ++clicks;
    };
    // Calling Click directly toggles Closed and raises OnClick with the jumper as sender each
    // time.
    jumper->Click();
    EXPECT_TRUE(jumper->Closed());
    jumper->Click();
    EXPECT_FALSE(jumper->Closed());
    EXPECT_EQ(clicks, 2);
}

TEST_F(JumperTest, EachRealClickTogglesAndFiresOnClickOnceAfterTheToggle)
{
    TTwoJumper* jumper = NewJumper(form, 20, 20);
    ShowAndPaint();
    std::vector<bool> seen;
    jumper->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, jumper);
        seen.push_back(jumper->Closed());
    };
    ClickOn(jumper);
    EXPECT_PICTURE(OnScreen(jumper), kClosed34x18);
    ClickOn(jumper);
    EXPECT_PICTURE(OnScreen(jumper), kOpen34x18);
    ClickOn(jumper);
    // OnClick reads Closed after the toggle, so the first click reports true.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(JumperTest, ADisabledJumperDrawsTheSameButIgnoresClicks)
{
    TTwoJumper* enabled = NewJumper(form, 10, 10);
    TTwoJumper* disabled = NewJumper(form, 10, 60);
    enabled->SetClosed(true);
    disabled->SetClosed(true);
    disabled->SetEnabled(false);
    ShowAndPaint();
    EXPECT_EQ(Picture(disabled->ViewBitmap()), Picture(enabled->ViewBitmap()));
    EXPECT_PICTURE(OnScreen(disabled), kClosed34x18);

    int clicks = 0;
    disabled->OnClick = [&](TObject*) { ++clicks; };
    ClickOn(disabled);
    // A disabled jumper ignores the click: Closed stays unchanged and OnClick is not raised, while
    // its picture matches the enabled one.
    EXPECT_TRUE(disabled->Closed());
    EXPECT_EQ(clicks, 0);
}

struct OutlineCase {
    const char* Name;
    bool Closed;
    TBorderStyle Border;
    TPoint Pixel;
    TColor Expected;
};

class JumperOutlineTest : public JumperTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(JumperOutlineTest, TheOutlineIsBlackOnlyWithBsSingle)
{
    const OutlineCase& c = GetParam();
    TTwoJumper* jumper = NewJumper(form, 10, 10);
    jumper->SetBaseColor(clNavy);
    jumper->SetJumperColor(clPurple);
    jumper->SetClosed(c.Closed);
    jumper->SetBorderStyle(c.Border);
    ShowAndPaint();
    EXPECT_EQ(At(jumper->DrawBitmap(), c.Pixel.X, c.Pixel.Y), c.Expected);
    if (c.Border == bsNone) {
        EXPECT_EQ(BoundsOf(jumper->DrawBitmap(), clBlack, {0, 0, 34, 18}), TRect{}) << "no black pixel at all";
    }
}

// Pixel (3, 1) lies on the base's top outline and (1, 8) on its left edge. (0, 0) and (33, 17) are
// corners of the closed jumper's ring. With bsNone these pixels take the fill, navy base or purple
// jumper, and no black pixel remains.
INSTANTIATE_TEST_SUITE_P(Styles, JumperOutlineTest,
    ::testing::Values(OutlineCase{"OpenSingle", false, bsSingle, {3, 1}, clBlack},
        OutlineCase{"OpenNone", false, bsNone, {3, 1}, clNavy}, OutlineCase{"OpenNoneSide", false, bsNone, {1, 8}, clNavy},
        OutlineCase{"ClosedSingle", true, bsSingle, {0, 0}, clBlack},
        OutlineCase{"ClosedNone", true, bsNone, {0, 0}, clPurple},
        OutlineCase{"ClosedNoneEdge", true, bsNone, {33, 17}, clPurple}),
    [](const auto& info) { return std::string(info.param.Name); });

struct SetterCase {
    const char* Name;
    std::function<void(TTwoJumper&)> SameValue;
    std::function<void(TTwoJumper&)> NewValue;
};

class JumperSetterTest : public JumperTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(JumperSetterTest, AnEqualValueRequestsNoPaint)
{
    TTwoJumper* jumper = NewJumper(form, 10, 10);
    ShowAndPaint();
    // After ShowAndPaint nothing is pending, so any later pending paint comes from the setter.
    // Each SameValue passes the value a new jumper already holds.
    ASSERT_FALSE(form->HasPendingPaint());
    GetParam().SameValue(*jumper);
    EXPECT_FALSE(form->HasPendingPaint());
    GetParam().NewValue(*jumper);
    EXPECT_TRUE(form->HasPendingPaint());
}

INSTANTIATE_TEST_SUITE_P(Properties, JumperSetterTest,
    ::testing::Values(SetterCase{"Closed", [](TTwoJumper& j) { j.SetClosed(false); }, [](TTwoJumper& j) { j.SetClosed(true); }},
        SetterCase{"BaseColor", [](TTwoJumper& j) { j.SetBaseColor(clGray); }, [](TTwoJumper& j) { j.SetBaseColor(clRed); }},
        SetterCase{"PinColor", [](TTwoJumper& j) { j.SetPinColor(clYellow); }, [](TTwoJumper& j) { j.SetPinColor(clRed); }},
        SetterCase{"JumperColor", [](TTwoJumper& j) { j.SetJumperColor(clMaroon); }, [](TTwoJumper& j) { j.SetJumperColor(clRed); }},
        SetterCase{"BorderStyle", [](TTwoJumper& j) { j.SetBorderStyle(bsSingle); }, [](TTwoJumper& j) { j.SetBorderStyle(bsNone); }},
        SetterCase{"Orientation", [](TTwoJumper& j) { j.SetOrientation(otUp); }, [](TTwoJumper& j) { j.SetOrientation(otDown); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// At a scale above 1 the jumper is drawn at the screen's resolution: its view covers the
// jumper's screen pixels exactly, at odd and even places where a logical pixel covers one
// screen pixel or two, and at 2 it is no picture of doubled pixels (whose rows come in equal pairs).
TEST(ScaledJumper, IsDrawnAtTheScreensResolutionOverItsScreenPixels)
{
    for (const TScale scale : {TScale::Quarters(6), TScale::Quarters(7), TScale::Whole(2)}) {
        // The desktop is sized in device pixels through scale.Edge, so a logical 400 by 300 fits
        // on it.
        HeadlessDesktop desktop(scale.Edge(400), scale.Edge(300), scale);
        auto* form = new TForm(Application);
        form->SetBounds(31, 17, 320, 240);
        std::vector<TTwoJumper*> jumpers;
        int left = 5;
        for (TOrientationType orientation : {otUp, otDown, otLeft, otRight}) {
            for (int step : {0, 1, 2, 3}) {
                auto* jumper = new TTwoJumper(form);
                const bool standing = orientation == otLeft || orientation == otRight;
                // Each orientation gets its own column 45 logical pixels wide. Within a column,
                // each step moves the jumper one pixel right and 37 down, so the four copies start
                // at different offsets against the scale.
                jumper->SetBounds(left + step, 11 + 37 * step, standing ? 17 : 33, standing ? 33 : 17);
                jumper->SetOrientation(orientation);
                jumper->SetParent(form);
                jumpers.push_back(jumper);
            }
            left += 45;
        }
        form->Show();
        // This test has no fixture, so it processes messages through Application directly on its
        // own desktop.
        Application->ProcessMessages();
        TBitmap screen;
        desktop.HeadlessScreen().Composite(screen);
        const TRect client = desktop.HeadlessScreen().ClientRect(form->WindowId());
        const TPoint origin = form->SurfaceScreenOrigin();
        for (TTwoJumper* jumper : jumpers) {
            SCOPED_TRACE(testing::Message() << scale.Factor() << " " << OrientationName(jumper->Orientation()) << " at "
                                            << jumper->Left() << "," << jumper->Top());
            const TPoint at = jumper->ClientToScreen({0, 0});
            // Takes the jumper's place relative to the form's surface origin and converts it to
            // device edges with scale.Edges. Shifting it by the window's client origin gives the
            // screen rectangle the view must fill exactly.
            const TRect device = scale.Edges(Bounds(at.X - origin.X, at.Y - origin.Y, jumper->Width(), jumper->Height()))
                                     .Offset(client.Left, client.Top);
            const TBitmap& view = jumper->ViewBitmap();
            ASSERT_EQ(view.Width(), device.Width());
            ASSERT_EQ(view.Height(), device.Height());
            EXPECT_EQ(Picture(screen, device), Picture(view));
            if (scale.IsWhole()) {
                bool pairedRows = true;
                // Compares rows 0 and 1, rows 2 and 3, and so on. If every pair matched, the view
                // would be a logical drawing with each pixel doubled.
                for (int y = 0; y + 1 < view.Height(); y += 2)
                    pairedRows = pairedRows && std::equal(view.ScanLine(y), view.ScanLine(y) + view.Width(), view.ScanLine(y + 1));
                EXPECT_FALSE(pairedRows);
            }
        }
    }
}

}
