/*
 * Tests TBitmap as a store of 32-bit pixel words. A new bitmap is white, resizing keeps the
 * top-left pixels that still fit, and row access is bounds-checked. The canvas is created on first
 * use and its clip follows the bitmap's size. A failed SetSizeForOverwrite leaves the bitmap
 * empty, Assign copies the pixels, and OnChange fires only when size, transparency or content
 * actually changes.
 */
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>
#include <new>

using namespace vcl;

namespace {

// Every newly exposed pixel must equal this exact word, whether it comes from construction or from
// growing the bitmap.
constexpr std::uint32_t kWhite = 0x00FFFFFF;

TEST(GraphicsBitmap, NewBitmapIsWhite)
{
    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    TBitmap bitmap(3, 2);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bitmap.Bits()[i], kWhite);
    // Rows lie back to back with no padding: row 1 starts Width (3) words after row 0.
    EXPECT_EQ(bitmap.ScanLine(1), bitmap.Bits() + 3);
}

TEST(GraphicsBitmap, SetSizeKeepsThePixelsThatStillFit)
{
    struct Case {
        int Width, Height;
    };
    // Each case crosses the 3x2 original differently: both sides grow, both shrink, width shrinks
    // while height grows, and the reverse.
    for (Case c : {Case{5, 4}, Case{2, 1}, Case{2, 5}, Case{4, 1}}) {
        TBitmap bitmap(3, 2);
        // Pixel (x,y) holds 10*y+x, so (2,1) holds 12 and a shifted or transposed copy would show.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                bitmap.ScanLine(y)[x] = static_cast<std::uint32_t>(10 * y + x);
        bitmap.SetSize(c.Width, c.Height);
        for (int y = 0; y < c.Height; ++y) {
            for (int x = 0; x < c.Width; ++x) {
                // Only positions inside the old 3x2 area keep their values.
                std::uint32_t expected = (x < 3 && y < 2) ? static_cast<std::uint32_t>(10 * y + x) : kWhite;
                EXPECT_EQ(bitmap.ScanLine(y)[x], expected) << c.Width << "x" << c.Height << " at " << x << "," << y;
            }
        }
    }
}

TEST(GraphicsBitmap, NegativeSizeIsEmpty)
{
    TBitmap bitmap(2, 2);
    bitmap.SetSize(-1, 5);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(GraphicsBitmap, ScanLineOutsideTheBitmapThrows)
{
    TBitmap bitmap(2, 2);
    // Row 2 is one past the last row of a 2-row bitmap, and both ends are rejected.
    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphic);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);
}

TEST(GraphicsBitmap, CanvasIsCreatedOnceAndItsClipFollowsTheSize)
{
    TBitmap bitmap(2, 2);
    TCanvas& canvas = bitmap.Canvas();
    // The reference taken here is still the canvas after SetSize, and it sees the 6x3 clip.
    EXPECT_EQ(&bitmap.Canvas(), &canvas);
    EXPECT_EQ(canvas.Surface(), &bitmap);
    bitmap.SetSize(6, 3);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 6, 3}));
    canvas.Brush.Color = clRed;
    canvas.FillRect({0, 0, 6, 3});
    EXPECT_EQ(canvas.Pixel(5, 2), clRed);
}

TEST(GraphicsBitmap, SizingForOverwriteThatCannotBeHadLeavesAnEmptyBitmap)
{
    TBitmap bitmap(4, 3);
    TCanvas& canvas = bitmap.Canvas();
    int changes = 0;
    bitmap.OnChange = [&](TGraphic*) { ++changes; };
    bitmap.SetSizeForOverwrite(5, 2);
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 5, 2}));
    EXPECT_EQ(changes, 1);
    // Past the pixel memory's limit: refused, and nothing stale is left to draw into.
    EXPECT_THROW(bitmap.SetSizeForOverwrite(20000, 20000), std::bad_alloc);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 0, 0}));
    // The test only requires this fill through the emptied canvas to return.
    canvas.Brush.Color = clRed;
    canvas.FillRect({0, 0, 5, 2});
}

TEST(GraphicsBitmap, AssignCopiesPixelsIntoAnIndependentBitmap)
{
    TBitmap source(2, 1);
    source.ScanLine(0)[1] = 0x123456;
    TBitmap copy(7, 7);
    // The canvas is forced into existence first, so Assign must also update an existing canvas's
    // clip to 2x1.
    copy.Canvas();
    copy.Assign(source);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Height(), 1);
    EXPECT_EQ(copy.ScanLine(0)[1], 0x123456u);
    EXPECT_EQ(copy.Canvas().ClipRect(), (TRect{0, 0, 2, 1}));
    source.ScanLine(0)[1] = 0;
    EXPECT_EQ(copy.ScanLine(0)[1], 0x123456u);
}

TEST(GraphicsBitmap, ChangesAreReportedOnlyWhenSomethingChanged)
{
    TBitmap bitmap(2, 2);
    int changes = 0;
    bitmap.OnChange = [&](TGraphic* sender) {
        EXPECT_EQ(sender, &bitmap);
        ++changes;
    };
    // Repeating the current size or transparency is no change and must not notify.
    bitmap.SetSize(2, 2);
    bitmap.SetTransparent(false);
    EXPECT_EQ(changes, 0);
    bitmap.SetWidth(3);
    bitmap.SetTransparent(true);
    TBitmap other(1, 1);
    bitmap.Assign(other);
    // The width change, the transparency change and Assign notify once each, for 3.
    EXPECT_EQ(changes, 3);
}

}
