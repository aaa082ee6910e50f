/*
 * Checks copying between bitmap canvases: CopyRect's nearest-neighbour scaling, mirroring and
 * clipping, and separate source and destination origins. It also covers copies within one surface,
 * BitBlt's refusals, and Draw and StretchDraw, including transparency. Paint and Letters turn rows
 * of letters into pixels and back, so each expectation reads as a small picture.
 */
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

// Pixels named by letters: each letter is its own colour, '.' is white.
TColor Letter(char c) { return c == '.' ? clWhite : RGB(c, 0, 0); }

// The size comes from the first row's length and the row count, so rows must be non-empty and of
// equal length. Each letter becomes a red level equal to its character code.
void Paint(TBitmap& bitmap, const std::vector<std::string>& rows)
{
    bitmap.SetSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.ScanLine(y)[x] = ColorToPixel(Letter(rows[y][x]));
}

std::vector<std::string> Letters(const TBitmap& bitmap)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            TColor c = PixelToColor(bitmap.ScanLine(y)[x]);
            // Any non-white pixel reads back as the character whose code is its red level.
            // Untouched white destination pixels read as '.'.
            row += c == clWhite ? '.' : static_cast<char>(GetRValue(c));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CanvasCopy, CopyRectCopiesAndScalesByNearestNeighbour)
{
    struct Case {
        const char* Name;
        TRect Dest;
        TRect Source;
        std::vector<std::string> Expected;
    };
    // In "same size", source columns 1–2 of rows 1–2 (f g / j k) land at destination columns 1–2
    // of rows 0–1. A destination whose right is left of its left, or bottom above its top,
    // reverses the order. In "partly outside the source", source column 4 doesn't exist, so
    // destination column 2 stays white.
    const Case cases[] = {
        {"same size", {1, 0, 3, 2}, {1, 1, 3, 3}, {".fg...", ".jk...", "......", "......"}},
        {"double", {0, 0, 4, 4}, {0, 0, 2, 2}, {"aabb..", "aabb..", "eeff..", "eeff..", }},
        // Each destination pixel takes the source pixel under its centre.
        {"half", {0, 0, 2, 2}, {0, 0, 4, 4}, {"fh....", "np....", "......", "......"}},
        {"mirrored", {4, 0, 0, 1}, {0, 0, 4, 1}, {"dcba..", "......", "......", "......"}},
        {"flipped", {0, 2, 1, 0}, {0, 0, 1, 2}, {"e.....", "a.....", "......", "......"}},
        {"partly outside the source", {0, 0, 3, 1}, {2, 3, 5, 4}, {"op....", "......", "......", "......"}},
        {"partly outside the destination", {4, 2, 8, 4}, {0, 0, 4, 2}, {"......", "......", "....ab", "....ef"}},
    };
    TBitmap source;
    Paint(source, {"abcd", "efgh", "ijkl", "mnop"});
    for (const Case& c : cases) {
        // Each case gets a fresh white 6 × 4 destination, so no case sees another's pixels.
        TBitmap dest(6, 4);
        dest.Canvas().CopyRect(c.Dest, source.Canvas(), c.Source);
        EXPECT_EQ(Letters(dest), c.Expected) << c.Name;
    }
}

TEST(CanvasCopy, CopyRectUsesBothOriginsAndTheDestinationClip)
{
    TBitmap source;
    Paint(source, {"abcd", "efgh"});
    TBitmap dest(5, 3);
    TCanvas from(&source);
    from.SetOrigin({1, 0});
    TCanvas to(&dest);
    to.SetOrigin({2, 1});
    to.SetClipRect({0, 0, 4, 3});
    // The source origin (1, 0) makes canvas columns 0–2 read bitmap columns 1–3 (b c d). The
    // destination origin (2, 1) writes them to bitmap columns 2–4 of rows 1–2. The clip, in
    // surface coordinates, ends before column 4, so d and h are cut.
    to.CopyRect({0, 0, 3, 2}, from, {0, 0, 3, 2});
    EXPECT_EQ(Letters(dest), (std::vector<std::string>{".....", "..bc.", "..fg."}));
}

TEST(CanvasCopy, OverlappingCopyOnOneSurfaceReadsTheOriginal)
{
    TBitmap bitmap;
    Paint(bitmap, {"abcde"});
    // A copy that wrote each pixel before reading the next would repeat 'a' along the row. The
    // expected "aabcd" needs the original source pixels.
    bitmap.Canvas().CopyRect({1, 0, 5, 1}, bitmap.Canvas(), {0, 0, 4, 1});
    EXPECT_EQ(Letters(bitmap)[0], "aabcd");
}

TEST(CanvasCopy, BitBltCopiesPlainBlocksOnly)
{
    TBitmap source;
    Paint(source, {"ab", "cd"});
    TBitmap dest(3, 2);
    EXPECT_TRUE(BitBlt(dest.Canvas(), 1, 0, 2, 2, source.Canvas(), 0, 0));
    EXPECT_EQ(Letters(dest), (std::vector<std::string>{".ab", ".cd"}));

    TBitmap untouched(3, 2);
    TCanvas detached;
    // With the extra eighth argument, or with a surfaceless canvas on either side, BitBlt returns
    // false and leaves the destination white.
    EXPECT_FALSE(BitBlt(untouched.Canvas(), 0, 0, 2, 2, source.Canvas(), 0, 0, 0x00EE0086));
    EXPECT_FALSE(BitBlt(untouched.Canvas(), 0, 0, 2, 2, detached, 0, 0));
    EXPECT_FALSE(BitBlt(detached, 0, 0, 2, 2, source.Canvas(), 0, 0));
    EXPECT_EQ(Letters(untouched), (std::vector<std::string>{"...", "..."}));
}

TEST(CanvasCopy, DrawAndStretchDrawGoThroughTheGraphic)
{
    TBitmap picture;
    Paint(picture, {"ab", "cd"});
    TBitmap dest(5, 4);
    TCanvas& canvas = dest.Canvas();
    canvas.Draw(3, 2, picture);
    // Draw puts the 2 × 2 picture unscaled at (3, 2). StretchDraw's column centres 0.5, 1.5 and
    // 2.5 map to source 0.33, 1.0 and 1.67, that is columns 0, 1 and 1.
    canvas.StretchDraw({0, 0, 3, 2}, picture);
    // Three columns from two: the middle column's centre falls in the second source column.
    EXPECT_EQ(Letters(dest), (std::vector<std::string>{"abb..", "cdd..", "...ab", "...cd"}));
}

TEST(CanvasCopy, TransparentBitmapLeavesOutItsBottomLeftColour)
{
    TBitmap picture;
    Paint(picture, {"zaz", "zbz"});
    TBitmap dest;
    Paint(dest, {"....", "...."});
    picture.SetTransparent(true);
    // The bottom-left 'z' is taken as the transparent colour, so destination columns 1 and 3 keep
    // their white and only a and b arrive.
    dest.Canvas().Draw(1, 0, picture);
    EXPECT_EQ(Letters(dest), (std::vector<std::string>{"..a.", "..b."}));
}

}
