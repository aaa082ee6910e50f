/*
 * Draws rectangles, ellipses and rounded rectangles on small bitmaps and checks the result pixel
 * by pixel. The checks compare either against fixed row pictures from Picture or against
 * InsideEllipse and InsideRoundRect, which restate the pixel-centre rule in floating point.
 * TShapeCanvas gives each test a black pen and grey brush with the chosen styles, and DrawShape
 * lets one loop cover all three shapes. ExpectRuleHolds turns an inside test into an expected
 * colour for each pixel: white outside, black where a 4-neighbour is outside, grey otherwise.
 */
#include "common/PixelArt.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// Starts with a newline so a failed comparison prints each picture below its label, one bitmap row
// per line.
std::string Show(const std::vector<std::string>& rows)
{
    std::string out = "\n";
    for (const auto& row : rows)
        out += row + "\n";
    return out;
}

// Variadic so a braced list of rows can be passed straight in, since its commas would otherwise
// split the macro argument; the do-while makes the macro a single statement.
#define EXPECT_PICTURE(bitmap, ...)                                                                                      \
    do {                                                                                                                 \
        std::vector<std::string> expected_ = __VA_ARGS__;                                                                \
        std::vector<std::string> actual_ = Picture(bitmap);                                                              \
        EXPECT_EQ(actual_, expected_) << "actual:" << Show(actual_) << "expected:" << Show(expected_);                   \
    } while (0)

enum TShape { shRectangle, shEllipse, shRoundRect };

// ew and eh are only used by shRoundRect.
void DrawShape(TCanvas& canvas, TShape shape, const TRect& r, int ew = 0, int eh = 0)
{
    switch (shape) {
    case shRectangle: canvas.Rectangle(r); break;
    case shEllipse: canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
    case shRoundRect: canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, ew, eh); break;
    }
}

// Bitmap must stay declared before Canvas: members are initialised in declaration order, and
// Canvas is bound to the canvas of the already built bitmap.
struct TShapeCanvas {
    TBitmap Bitmap;
    TCanvas& Canvas;
    TShapeCanvas(int w, int h, TPenStyle pen, TBrushStyle brush) : Bitmap(w, h), Canvas(Bitmap.Canvas())
    {
        Canvas.Pen.Color = clBlack;
        Canvas.Pen.Style = pen;
        Canvas.Brush.Color = clGray;
        Canvas.Brush.Style = brush;
    }
};

TEST(CanvasShapes, RectangleCoversLeftTopButNotRightBottomEdges)
{
    struct Case {
        TPenStyle Pen;
        TBrushStyle Brush;
        std::vector<std::string> Expected;
    };
    // Rectangle(1, 1, 5, 4) on 7 x 5 covers columns 1 to 4 and rows 1 to 3: right and bottom are
    // exclusive, so column 5 and row 4 stay blank in every case.
    const Case cases[] = {
        {psSolid, bsSolid, {".......", ".####..", ".#gg#..", ".####..", "......."}},
        {psClear, bsSolid, {".......", ".gggg..", ".gggg..", ".gggg..", "......."}},
        {psSolid, bsClear, {".......", ".####..", ".#..#..", ".####..", "......."}},
        {psClear, bsClear, {".......", ".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pen " << c.Pen << " brush " << c.Brush);
        TShapeCanvas s(7, 5, c.Pen, c.Brush);
        s.Canvas.Rectangle(1, 1, 5, 4);
        EXPECT_PICTURE(s.Bitmap, c.Expected);
    }
}

TEST(CanvasShapes, ReversedCornersDrawTheSameRectangle)
{
    TShapeCanvas s(7, 5, psSolid, bsSolid);
    s.Canvas.Rectangle(5, 4, 1, 1);
    EXPECT_PICTURE(s.Bitmap, {".......", ".####..", ".#gg#..", ".####..", "......."});
}

TEST(CanvasShapes, WidePenThickensTheRingInwards)
{
    TShapeCanvas s(8, 7, psSolid, bsSolid);
    s.Canvas.Pen.Width = 2;
    // With a 2-pixel pen the ring on Rectangle(0, 0, 7, 6) fills rows 0-1 and 4-5 and columns 0-1
    // and 5-6, leaving the brush only columns 2-4 of rows 2-3; column 7 and row 6 stay outside.
    s.Canvas.Rectangle(0, 0, 7, 6);
    EXPECT_PICTURE(s.Bitmap, {"#######.", "#######.", "##ggg##.", "##ggg##.", "#######.", "#######.", "........"});
}

TEST(CanvasShapes, DashedRectangleOutlineIsDashedWithGapsInTheBrushColour)
{
    // The top row shows the dash pattern, and because the brush is solid its gaps take the brush
    // colour.
    TShapeCanvas s(30, 3, psDash, bsSolid);
    s.Canvas.Rectangle(0, 0, 30, 3);
    // 18 pixels on, 6 off, running clockwise from the top-left corner.
    EXPECT_EQ(Picture(s.Bitmap)[0], std::string(18, '#') + std::string(6, 'g') + std::string(6, '#'));
    // The side pixels are steps 30 (right) and 61 (left) of the walk: both inside a dash.
    EXPECT_EQ(Picture(s.Bitmap)[1], "#" + std::string(28, 'g') + "#");

    // With a clear brush the dot pattern's gaps keep the untouched background: three on, three off
    // across the whole top row.
    TShapeCanvas clear(30, 3, psDot, bsClear);
    clear.Canvas.Rectangle(0, 0, 30, 3);
    EXPECT_EQ(Picture(clear.Bitmap)[0], "###...###...###...###...###...");
}

// On a 34 x 18 bitmap a grey rounded body with a black rim, then a yellow disc without outline.
TEST(CanvasShapes, RoundRectBodyWithDiscWithoutOutline)
{
    TShapeCanvas s(34, 18, psSolid, bsSolid);
    // The body covers rows 1-16 and columns 1-32 with 9 x 9 corners; the disc drawn afterwards
    // with a clear pen is fill only.
    s.Canvas.RoundRect(1, 1, 33, 17, 9, 9);
    s.Canvas.Pen.Style = psClear;
    s.Canvas.Brush.Color = clYellow;
    s.Canvas.Ellipse(8, 6, 14, 12);

    const std::string blank(34, '.');
    const std::string rim = "..." + std::string(28, '#') + "...";
    const std::string shoulder = "..#" + std::string(28, 'g') + "#..";
    const std::string body = ".#" + std::string(30, 'g') + "#.";
    // Ellipse(8, 6, 14, 12) spans columns 8-13 on rows 7-10 and narrows to columns 9-12 on its
    // first and last rows, 6 and 11.
    std::string discEdge = body;
    discEdge.replace(9, 4, "yyyy");
    std::string discMiddle = body;
    discMiddle.replace(8, 6, "yyyyyy");
    EXPECT_PICTURE(s.Bitmap,
        {blank, rim, shoulder, body, body, body, discEdge, discMiddle, discMiddle, discMiddle, discMiddle, discEdge, body, body,
            body, shoulder, rim, blank});
}

// The stated rules, pixel by pixel: a pixel belongs to an ellipse when its centre lies inside or
// on the inscribed ellipse, and the outline is every such pixel with a 4-neighbour outside.
bool InsideEllipse(const TRect& r, int x, int y)
{
    // a and b are the semi-axes, the centre is (Left + a, Top + b), and the pixel is tested at x +
    // 0.5, y + 0.5. For {3, 3, 5, 4}: a = 1, b = 0.5, centre (4, 3.5); pixel (3, 3) gives dx =
    // -0.5, dy = 0, sum 0.25, so it is inside.
    double a = r.Width() / 2.0;
    double b = r.Height() / 2.0;
    double dx = (x + 0.5 - (r.Left + a)) / a;
    double dy = (y + 0.5 - (r.Top + b)) / b;
    // The small tolerance keeps centres lying exactly on the ellipse inside despite rounding in
    // the divisions.
    return dx * dx + dy * dy <= 1.0 + 1e-12;
}

bool InsideRoundRect(const TRect& r, int ew, int eh, int x, int y)
{
    if (!r.Contains({x, y}))
        return false;
    // Fold the pixel into the top-left corner box.
    int fx = std::min(x, r.Left + r.Right - 1 - x);
    // Mirroring uses Left + Right - 1 so the last column folds onto Left; for {1, 1, 33, 17}, x =
    // 30 folds to 3.
    int fy = std::min(y, r.Top + r.Bottom - 1 - y);
    // A folded centre at or past the corner ellipse's centre line lies on a straight side or in
    // the middle. With Left 1 and ew 9 that line is 5.5, so fx = 3 (centre 3.5) still goes to the
    // ellipse test.
    if (fx + 0.5 >= r.Left + ew / 2.0 || fy + 0.5 >= r.Top + eh / 2.0)
        return true;
    return InsideEllipse({r.Left, r.Top, r.Left + ew, r.Top + eh}, fx, fy);
}

void ExpectRuleHolds(const TBitmap& bitmap, const std::function<bool(int, int)>& inside)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            TColor expected = clWhite;
            if (inside(x, y)) {
                // Neighbours off the bitmap are outside for both inside tests, so a shape touching
                // the bitmap edge gets its outline there too.
                bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                expected = edge ? clBlack : clGray;
            }
            // ASSERT stops at the first wrong pixel, so one failure prints one picture.
            ASSERT_EQ(PixelToColor(bitmap.ScanLine(y)[x]), expected) << "pixel " << x << "," << y << Show(Picture(bitmap));
        }
    }
}

TEST(CanvasShapes, EllipseFollowsThePixelCentreRule)
{
    const TRect rects[] = {{0, 0, 16, 32}, {0, 0, 32, 16}, {1, 2, 8, 9}, {2, 1, 13, 6}, {0, 0, 1, 9}, {3, 3, 5, 4}, {1, 1, 24, 24}};
    for (const TRect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom);
        // One extra column and row form a margin that must stay white, checking that Right and
        // Bottom are exclusive for ellipses too.
        TShapeCanvas s(r.Right + 1, r.Bottom + 1, psSolid, bsSolid);
        s.Canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
        ExpectRuleHolds(s.Bitmap, [&](int x, int y) { return InsideEllipse(r, x, y); });
    }
}

TEST(CanvasShapes, RoundRectFollowsTheCornerRule)
{
    struct Case {
        TRect R;
        int Ew, Eh;
    };
    // The {0, 0, 10, 6} case asks for 30 x 30 corners, larger than the rectangle.
    const Case cases[] = {
        {{1, 1, 33, 17}, 9, 9}, {{0, 0, 16, 32}, 10, 6}, {{0, 0, 32, 16}, 6, 10}, {{2, 1, 12, 9}, 4, 7}, {{0, 0, 10, 6}, 30, 30}, {{0, 0, 9, 9}, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.R.Right << "x" << c.R.Bottom << " corner " << c.Ew << "x" << c.Eh);
        TShapeCanvas s(c.R.Right + 1, c.R.Bottom + 1, psSolid, bsSolid);
        s.Canvas.RoundRect(c.R.Left, c.R.Top, c.R.Right, c.R.Bottom, c.Ew, c.Eh);
        // The model clamps the corner size to the rectangle, so that case gets 10 x 6 corners and
        // equals the inscribed ellipse.
        int ew = std::min(c.Ew, c.R.Width());
        int eh = std::min(c.Eh, c.R.Height());
        ExpectRuleHolds(s.Bitmap, [&](int x, int y) { return InsideRoundRect(c.R, ew, eh, x, y); });
    }
}

// A tall shape and its wide counterpart must be transposes of each other; this catches any
// asymmetry between the row-wise spans and the column-wise result.
TEST(CanvasShapes, TallAndWideShapesAreTransposes)
{
    for (TShape shape : {shEllipse, shRoundRect}) {
        for (TPenStyle pen : {psSolid, psClear}) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " pen " << pen);
            TShapeCanvas tall(16, 32, pen, bsSolid);
            TShapeCanvas wide(32, 16, pen, bsSolid);
            // Corner sizes are swapped along with the rectangle, 7 x 12 against 12 x 7, so each
            // wide shape mirrors its tall one across the diagonal.
            DrawShape(tall.Canvas, shape, {0, 0, 16, 32}, 7, 12);
            DrawShape(wide.Canvas, shape, {0, 0, 32, 16}, 12, 7);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(tall.Bitmap.ScanLine(y)[x], wide.Bitmap.ScanLine(x)[y]) << x << "," << y;
        }
    }
}

TEST(CanvasShapes, TallEllipseTouchesEachEdgeAtItsMiddle)
{
    TShapeCanvas s(16, 32, psClear, bsSolid);
    s.Canvas.Ellipse(0, 0, 16, 32);
    auto rows = Picture(s.Bitmap);
    // Centre (8, 16), semi-axes 8 and 16: the top row's pixel centres at y = 0.5 reach
    // 8 * sqrt(1 - (15.5/16)^2) = 1.98 to either side of x = 8.
    EXPECT_EQ(rows[0], "......gggg......");
    EXPECT_EQ(rows[31], rows[0]);
    // Rows 15 and 16 have centres half a pixel from the centre line and reach about 7.996 to each
    // side, past the outermost centres 7.5 away, so they span the full width.
    EXPECT_EQ(rows[15], std::string(16, 'g'));
    EXPECT_EQ(rows[16], std::string(16, 'g'));
}

TEST(CanvasShapes, DegenerateShapesDrawNothing)
{
    for (TShape shape : {shRectangle, shEllipse, shRoundRect}) {
        TShapeCanvas s(4, 4, psSolid, bsSolid);
        // A zero-width rectangle, then a zero-height one; neither may leave any pen or brush
        // pixel.
        DrawShape(s.Canvas, shape, {2, 1, 2, 3}, 2, 2);
        DrawShape(s.Canvas, shape, {0, 2, 3, 2}, 2, 2);
        EXPECT_PICTURE(s.Bitmap, {"....", "....", "....", "...."});
    }
}

}
