/*
 * Checks the canvas's pixel primitives on small bitmaps: fills, frames, single pixels, and lines
 * with their pen styles. It also checks how origin, clip rectangle and a missing surface limit
 * each of them. Picture renders a bitmap as rows of characters, so each expectation reads as a
 * picture, and a new bitmap reads as all white.
 */
#include "common/PixelArt.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

TEST(CanvasPixels, FillRectUsesTheBrushAndExcludesRightAndBottom)
{
    TBitmap bitmap(5, 4);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clRed;
    // Right and bottom are exclusive: {1, 1, 4, 3} fills columns 1–3 of rows 1–2.
    canvas.FillRect({1, 1, 4, 3});
    EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{".....", ".rrr.", ".rrr.", "....."}));

    canvas.Brush.Style = bsClear;
    canvas.Brush.Color = clBlue;
    // A clear brush makes FillRect draw nothing, whatever its colour.
    canvas.FillRect({0, 0, 5, 4});
    EXPECT_EQ(Picture(bitmap)[0], ".....");
}

TEST(CanvasPixels, FrameRectDrawsAOnePixelBrushRing)
{
    TBitmap bitmap(6, 5);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = clBlue;
    canvas.Brush.Color = clRed;
    // FrameRect paints with the brush, not the pen, so the blue pen leaves no mark. The ring
    // covers columns 1–4 and rows 0–3.
    canvas.FrameRect({1, 0, 5, 4});
    EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{".rrrr.", ".r..r.", ".r..r.", ".rrrr.", "......"}));
}

TEST(CanvasPixels, PixelReadsWhatSetPixelWrote)
{
    TBitmap bitmap(3, 2);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetPixel(2, 1, RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(2, 1), RGB(1, 2, 3));
    // The surface word holds red in bits 16–23, green in 8–15 and blue in 0–7, so RGB(1, 2, 3) is
    // stored as 0x00010203.
    EXPECT_EQ(bitmap.ScanLine(1)[2], 0x00010203u);
    EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
    // System colours are resolved when written.
    canvas.SetPixel(0, 0, clBtnFace);
    EXPECT_EQ(canvas.Pixel(0, 0), ColorToRGB(clBtnFace));
    // Reads past the 3 × 2 surface on either side yield clNone.
    EXPECT_EQ(canvas.Pixel(3, 0), clNone);
    EXPECT_EQ(canvas.Pixel(-1, 0), clNone);
}

TEST(CanvasPixels, LinesExcludeTheirEndPoint)
{
    struct Case {
        TPoint From, To;
        std::vector<std::string> Expected;
    };
    // Each line stops one pixel short of To. (1, 1) to (5, 1) inks columns 1–4, the diagonal (0,
    // 0) to (4, 4) inks four pixels, and a zero-length line inks none.
    const Case cases[] = {
        {{1, 1}, {5, 1}, {"......", ".####.", "......", "......"}},
        {{4, 3}, {0, 3}, {"......", "......", "......", ".####."}},
        {{0, 0}, {4, 4}, {"#.....", ".#....", "..#...", "...#.."}},
        {{2, 0}, {2, 3}, {"..#...", "..#...", "..#...", "......"}},
        {{3, 3}, {3, 3}, {"......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        TBitmap bitmap(6, 4);
        TCanvas& canvas = bitmap.Canvas();
        canvas.MoveTo(c.From.X, c.From.Y);
        canvas.LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(Picture(bitmap), c.Expected) << c.From.X << "," << c.From.Y << " to " << c.To.X << "," << c.To.Y;
    }
}

TEST(CanvasPixels, SteepLineHasOnePixelPerRowAndJoinsTheNextSegment)
{
    TBitmap bitmap(4, 8);
    TCanvas& canvas = bitmap.Canvas();
    canvas.MoveTo(0, 0);
    canvas.LineTo(2, 6);
    // The first segment leaves its end (2, 6) undrawn. The second starts there, so row 6 still
    // gets its pixel at column 2.
    canvas.LineTo(2, 8);
    auto rows = Picture(bitmap);
    int lastX = 0;
    for (int y = 0; y < 8; ++y) {
        size_t x = rows[y].find('#');
        ASSERT_NE(x, std::string::npos) << "row " << y;
        EXPECT_EQ(rows[y].rfind('#'), x) << "row " << y;
        // x never moves left going down, so the steep line neither skips rows nor backtracks.
        EXPECT_GE(static_cast<int>(x), lastX);
        lastX = static_cast<int>(x);
    }
    EXPECT_EQ(rows[6][2], '#');
}

TEST(CanvasPixels, DottedLineAndClearPen)
{
    TBitmap bitmap(12, 2);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Style = bsClear;
    canvas.Pen.Style = psDot;
    canvas.MoveTo(0, 0);
    canvas.LineTo(12, 0);
    canvas.Pen.Style = psClear;
    canvas.LineTo(0, 1);
    // psDot gives three pixels on and three off. The clear-pen segment leaves row 1 untouched.
    EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{"###...###...", "............"}));
}

// A control's canvas: origin (10, 5) on its parent's surface, clipped to the control's part.
TEST(CanvasPixels, OriginShiftsAndClipLimitsEveryPrimitive)
{
    TBitmap surface(24, 12);
    TCanvas canvas(&surface);
    canvas.SetOrigin({10, 5});
    canvas.SetClipRect({12, 6, 20, 10});
    canvas.Brush.Color = clRed;
    // These are canvas coordinates, but the clip is in surface coordinates, so only surface
    // columns 12–19 of rows 6–9 may change.
    canvas.FillRect({-10, -5, 40, 40});
    canvas.Brush.Color = clBlack;
    canvas.Ellipse(-20, -20, 40, 40);
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(-10, 1);
    canvas.LineTo(20, 1);
    // Canvas (0, 0) is surface (10, 5), outside the clip, so this pixel is dropped.
    canvas.SetPixel(0, 0, clBlue);

    auto rows = Picture(surface);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 24; ++x) {
            bool inClip = x >= 12 && x < 20 && y >= 6 && y < 10;
            if (!inClip) {
                EXPECT_EQ(rows[y][x], '.') << x << "," << y;
            }
        }
    }
    // The line at canvas row 1 is surface row 6; the ellipse's inside covers the rest of the clip.
    EXPECT_EQ(rows[6].substr(12, 8), "bbbbbbbb");
    EXPECT_EQ(rows[7].substr(12, 8), "########");
    // Canvas (2, 2) is surface (12, 7), inside both the clip and the ellipse. Pixel(0, 0) gives
    // clNone because its surface point lies outside the clip.
    EXPECT_EQ(canvas.Pixel(2, 2), clBlack);
    EXPECT_EQ(canvas.Pixel(0, 0), clNone);
}

TEST(CanvasPixels, CanvasWithoutSurfaceDoesNothing)
{
    TCanvas canvas;
    canvas.FillRect({0, 0, 10, 10});
    canvas.Rectangle(0, 0, 10, 10);
    canvas.Ellipse(0, 0, 10, 10);
    canvas.RoundRect(0, 0, 10, 10, 4, 4);
    canvas.LineTo(5, 5);
    canvas.SetPixel(1, 1, clRed);
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(canvas.Pixel(1, 1), clNone);
    // Without a surface every draw call has no effect, reads give clNone and the clip is empty.
    EXPECT_TRUE(canvas.ClipRect().IsEmpty());
}

TEST(CanvasPixels, ClipFollowsTheSurface)
{
    TBitmap a(4, 3);
    TBitmap b(2, 2);
    TCanvas canvas(&a);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 4, 3}));
    // Changing the surface resets the clip to the new surface's whole area, here 2 × 2.
    canvas.SetSurface(&b);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 2, 2}));
    // A clip beyond the surface is cut to the surface.
    canvas.SetClipRect({-5, -5, 50, 50});
    canvas.Brush.Color = clRed;
    canvas.FillRect({-10, -10, 10, 10});
    // The fill reaches beyond both clip and surface, yet only the four surface pixels change.
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"rr", "rr"}));
}

}
