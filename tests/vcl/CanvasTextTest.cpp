/*
 * Renders text on small bitmaps and checks it mostly through measurement rather than exact pixels.
 * Ink finds the box of non-background pixels, InkInRows counts ink in a band of rows, and
 * TFontEngine metrics locate the baseline, underline and strike-out. TTextCanvas sets a black font
 * and, by default, a clear brush, so pixels the text does not touch stay at kWhite. The tests
 * cover TextOut, TextRect and DrawText, including wrapping, tfCalcRect measuring, '&' prefixes,
 * alignment and opaque cells.
 */
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/FontEngine.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;

namespace {

// Raw pixel value of an untouched bitmap pixel, compared directly against ScanLine entries.
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// The bounding box of the pixels that are not white; empty when there are none.
TRect Ink(const TBitmap& bitmap, std::uint32_t background = kWhite)
{
    // Starts inverted, Left at the width and Right at 0, so the first ink pixel sets all four
    // sides; with no ink it stays inverted and TRect{} is returned.
    TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.ScanLine(y)[x] != background)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
        }
    }
    return box.IsEmpty() ? TRect{} : box;
}

int InkInRows(const TBitmap& bitmap, int top, int bottom)
{
    int count = 0;
    // Rows are clamped to the bitmap, so a band reaching past either end counts only the rows that
    // exist; each comparison adds 0 or 1.
    for (int y = std::max(top, 0); y < std::min(bottom, bitmap.Height()); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            count += bitmap.ScanLine(y)[x] != kWhite;
    return count;
}

struct TTextCanvas {
    TBitmap Bitmap;
    TCanvas& Canvas;
    // Bitmap is declared before Canvas, which binds to that bitmap's canvas; the clear default
    // brush leaves the background of the text cell untouched.
    TTextCanvas(int w, int h, TBrushStyle brush = bsClear) : Bitmap(w, h), Canvas(Bitmap.Canvas())
    {
        Canvas.Brush.Style = brush;
        Canvas.Font.SetColor(clBlack);
    }
};

TEST(CanvasText, ExtentIsWidthAndLineHeight)
{
    TTextCanvas t(1, 1);
    TFontMetrics metrics = TFontEngine::Instance().Metrics(t.Canvas.Font);
    EXPECT_EQ(t.Canvas.TextHeight("Display"), metrics.LineHeight);
    EXPECT_EQ(t.Canvas.TextExtent("Display"), (TPoint{t.Canvas.TextWidth("Display"), metrics.LineHeight}));
    // Widths add up, so nothing is added or taken away between these two letters.
    EXPECT_EQ(t.Canvas.TextWidth("ab"), t.Canvas.TextWidth("a") + t.Canvas.TextWidth("b"));
}

TEST(CanvasText, GlyphsLandInsideTheTextCell)
{
    TTextCanvas t(80, 30);
    // The literal is split after \xB1 so the following 1 is not read as one more hex digit of the
    // escape.
    t.Canvas.TextOut(7, 5, "Display \xC2\xB1""10V");
    TPoint extent = t.Canvas.TextExtent("Display \xC2\xB1""10V");
    TRect ink = Ink(t.Bitmap);
    ASSERT_FALSE(ink.IsEmpty());
    // The antialiased edge of a slanted last letter ("V") may spill one column past its advance.
    EXPECT_EQ(ink.Intersect(Bounds(7, 5, extent.X + 1, extent.Y)), ink);
    EXPECT_GE(ink.Left, 7);
    // The capitals reach near the cell's top, and the cell is not much wider than the ink.
    EXPECT_LE(ink.Top, 5 + 4);
    EXPECT_GE(ink.Right, 7 + extent.X - 3);
}

TEST(CanvasText, TextOutMovesThePenToTheTextsEnd)
{
    TTextCanvas t(60, 20);
    t.Canvas.TextOut(3, 4, "abc");
    t.Canvas.Pen.Color = clRed;
    // If TextOut left the pen at (3 + width, 4), the red line starts there and colours that pixel.
    t.Canvas.LineTo(t.Canvas.TextWidth("abc") + 3, 6);
    EXPECT_EQ(t.Canvas.Pixel(t.Canvas.TextWidth("abc") + 3, 4), clRed);
}

TEST(CanvasText, PlusMinusSignHasItsOwnGlyph)
{
    auto render = [](const std::string& text) {
        TTextCanvas t(20, 20);
        t.Canvas.TextOut(2, 2, text);
        // The 400 pixels are the whole 20 x 20 bitmap.
        return std::vector<std::uint32_t>(t.Bitmap.Bits(), t.Bitmap.Bits() + 400);
    };
    std::vector<std::uint32_t> plusMinus = render("\xC2\xB1");
    std::vector<std::uint32_t> blank(400, kWhite);
    EXPECT_NE(plusMinus, blank);
    // A private-use character shows the face's missing-glyph box; "±" must not.
    EXPECT_NE(plusMinus, render("\xEE\x80\x80"));
    EXPECT_NE(plusMinus, render("+"));
}

TEST(CanvasText, GlyphCoverageBlendsTheFontColourOverTheSurface)
{
    TTextCanvas t(40, 50);
    t.Canvas.Font.SetHeight(-40);
    t.Canvas.Font.SetColor(clRed);
    t.Canvas.TextOut(2, 2, "I");
    bool solid = false;
    // Every pixel, background included, must lie on the blend line from white to red; at least one
    // must be pure red so the letter has full coverage somewhere.
    for (int i = 0; i < 40 * 50; ++i) {
        TColor c = PixelToColor(t.Bitmap.Bits()[i]);
        // Between white and red: full red, equal green and blue.
        ASSERT_EQ(GetRValue(c), 255);
        ASSERT_EQ(GetGValue(c), GetBValue(c));
        solid = solid || c == clRed;
    }
    EXPECT_TRUE(solid);
}

TEST(CanvasText, OpaqueBrushFillsTheCellFirst)
{
    TTextCanvas t(60, 20, bsSolid);
    t.Canvas.Brush.Color = clYellow;
    t.Canvas.TextOut(4, 3, "Hi");
    TPoint extent = t.Canvas.TextExtent("Hi");
    // With an opaque brush the ink box is exactly the text cell, and its first and last corner
    // pixels carry the brush colour.
    EXPECT_EQ(Ink(t.Bitmap), Bounds(4, 3, extent.X, extent.Y));
    EXPECT_EQ(t.Canvas.Pixel(4, 3), clYellow);
    EXPECT_EQ(t.Canvas.Pixel(4 + extent.X - 1, 3 + extent.Y - 1), clYellow);
}

TEST(CanvasText, TextStaysInsideClipAndTextRect)
{
    TTextCanvas t(60, 30);
    t.Canvas.SetOrigin({10, 2});
    t.Canvas.SetClipRect({14, 0, 30, 30});
    // The run of W's is far wider than the clip; its ink must stay between columns 14 and 29.
    t.Canvas.TextOut(0, 0, "WWWWWWWW");
    TRect ink = Ink(t.Bitmap);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, 14);
    EXPECT_LE(ink.Right, 30);

    TTextCanvas r(60, 30, bsSolid);
    r.Canvas.Brush.Color = clYellow;
    r.Canvas.TextRect({5, 5, 20, 12}, 0, 0, "WWWWWWWW");
    // TextRect fills the whole rectangle with the brush and clips the text to it, so the ink is
    // exactly the rectangle.
    EXPECT_EQ(Ink(r.Bitmap), (TRect{5, 5, 20, 12}));
}

TEST(CanvasText, UnderlineAndStrikeOutStylesAddRules)
{
    auto inkRows = [](TFontStyles style) {
        TTextCanvas t(60, 20);
        t.Canvas.Font.SetStyle(style);
        t.Canvas.TextOut(0, 0, "ace");
        return Ink(t.Bitmap);
    };
    TRect plain = inkRows(0);
    TRect underlined = inkRows(fsUnderline);
    EXPECT_GT(underlined.Bottom, plain.Bottom);
    TTextCanvas t(60, 20);
    t.Canvas.Font.SetStyle(fsStrikeOut);
    t.Canvas.TextOut(0, 0, "ace");
    // The strike-out runs unbroken across the text at mid height.
    TFontMetrics metrics = TFontEngine::Instance().Metrics(t.Canvas.Font);
    // The baseline lies Ascent below the cell top at y 0, and StrikeOutPosition is counted upwards
    // from it.
    int row = metrics.Ascent - metrics.StrikeOutPosition;
    for (int x = 0; x < t.Canvas.TextWidth("ace"); ++x)
        EXPECT_EQ(t.Canvas.Pixel(x, row), clBlack) << x;
}

TEST(CanvasText, DrawTextWrapsAtSpacesAndHardBreaks)
{
    TTextCanvas t(200, 100);
    int line = t.Canvas.TextHeight("x");
    // One pixel wider than the longer pair, so "one two" and "three four" each fit but three words
    // do not, as the assertion checks.
    int width = std::max(t.Canvas.TextWidth("one two"), t.Canvas.TextWidth("three four")) + 1;
    ASSERT_LT(width, t.Canvas.TextWidth("one two three"));
    struct Case {
        std::string Text;
        TTextFlags Flags;
        int Lines;
    };
    // Word breaking splits four words into two pairs; \r\n, \n and a lone \r each end a line; an
    // empty line between breaks counts; a trailing break adds none; tfSingleLine ignores breaks;
    // empty text has no lines.
    const Case cases[] = {
        {"one two three four", tfWordBreak, 2},
        {"one two three four", tfLeft, 1},
        {"one\r\ntwo\nthree\rfour", tfLeft, 4},
        {"one\r\ntwo\nthree\rfour", tfWordBreak, 4},
        {"one\r\n\r\ntwo", tfWordBreak, 3},
        {"one\r\n", tfLeft, 1},
        {"one\r\ntwo", tfSingleLine | tfWordBreak, 1},
        {"", tfWordBreak, 0},
    };
    for (const Case& c : cases) {
        TRect r = Bounds(10, 10, width, 5);
        // With tfCalcRect the call returns the height and moves r.Bottom from its 5-pixel start to
        // fit the lines.
        EXPECT_EQ(t.Canvas.DrawText(c.Text, r, c.Flags | tfCalcRect), c.Lines * line) << c.Text;
        EXPECT_EQ(r.Bottom, 10 + c.Lines * line) << c.Text;
        TRect drawn = Bounds(10, 10, width, 100);
        EXPECT_EQ(t.Canvas.DrawText(c.Text, drawn, c.Flags), c.Lines * line) << c.Text;
    }
    // Every case drew on the same bitmap at left 10, so the leftmost ink is exactly there.
    EXPECT_EQ(Ink(t.Bitmap).Left, 10);
}

TEST(CanvasText, WrappedLinesAreDrawnOneBelowTheOther)
{
    TTextCanvas t(200, 60);
    int line = t.Canvas.TextHeight("x");
    // Two pixels wider than "alpha", so "alpha beta" breaks into two lines.
    TRect r = Bounds(0, 0, t.Canvas.TextWidth("alpha") + 2, 60);
    t.Canvas.DrawText("alpha beta", r, tfWordBreak);
    EXPECT_GT(InkInRows(t.Bitmap, 0, line), 0);
    EXPECT_GT(InkInRows(t.Bitmap, line, 2 * line), 0);
    EXPECT_EQ(InkInRows(t.Bitmap, 2 * line, 60), 0);
    EXPECT_LT(Ink(t.Bitmap).Right, r.Right);
}

TEST(CanvasText, WordLongerThanTheLineIsCutBetweenLetters)
{
    TTextCanvas t(200, 80);
    int line = t.Canvas.TextHeight("x");
    TRect r = Bounds(0, 0, t.Canvas.TextWidth("abcd"), 80);
    // "abcdabcdab" in a box as wide as "abcd" is cut into abcd, abcd and ab: three lines, and the
    // width is left as it was.
    EXPECT_EQ(t.Canvas.DrawText("abcdabcdab", r, tfWordBreak | tfCalcRect), 3 * line);
    EXPECT_EQ(r.Width(), t.Canvas.TextWidth("abcd"));
    // Even a rectangle narrower than one letter takes a letter a line.
    TRect narrow = Bounds(0, 0, 1, 80);
    // The two-byte plus-minus sign counts as one letter, so three letters give three lines.
    EXPECT_EQ(t.Canvas.DrawText("\xC2\xB1xy", narrow, tfWordBreak | tfCalcRect), 3 * line);
}

TEST(CanvasText, CalcRectFitsASingleLine)
{
    TTextCanvas t(10, 10);
    TRect r = Bounds(3, 4, 1000, 1000);
    int height = t.Canvas.DrawText("Display", r, tfSingleLine | tfCalcRect);
    EXPECT_EQ(height, t.Canvas.TextHeight("Display"));
    // tfCalcRect shrinks a large rectangle to the text's width and one line height, keeping its
    // top-left corner.
    EXPECT_EQ(r, Bounds(3, 4, t.Canvas.TextWidth("Display"), height));
    // Nothing was drawn.
    EXPECT_TRUE(Ink(t.Bitmap).IsEmpty());
}

TEST(CanvasText, PrefixUnderlinesTheNextLetter)
{
    TTextCanvas t(80, 40);
    struct Case {
        std::string Text;
        TTextFlags Flags;
        std::string Shown;
    };
    // A lone '&' is hidden, "&&" shows one '&', a trailing '&' shows nothing, and tfNoPrefix shows
    // the text as written; the measured width must match the shown text.
    const Case cases[] = {
        {"&File", 0, "File"},
        {"Save && Exit", 0, "Save & Exit"},
        {"End&", 0, "End"},
        {"&File", tfNoPrefix, "&File"},
    };
    for (const Case& c : cases) {
        TRect r = Bounds(0, 0, 500, 50);
        t.Canvas.DrawText(c.Text, r, c.Flags | tfSingleLine | tfCalcRect);
        EXPECT_EQ(r.Width(), t.Canvas.TextWidth(c.Shown)) << c.Text;
    }

    TTextCanvas marked(80, 20);
    TTextCanvas plain(80, 20);
    TRect r = Bounds(2, 1, 70, 18);
    marked.Canvas.DrawText("&File", r, 0);
    plain.Canvas.DrawText("File", r, 0);
    TFontMetrics metrics = TFontEngine::Instance().Metrics(plain.Canvas.Font);
    // The rectangle's top 1, plus Ascent to the baseline, plus UnderlinePosition below it.
    int row = 1 + metrics.Ascent + metrics.UnderlinePosition;
    int letter = plain.Canvas.TextWidth("F");
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            // The marked drawing must equal the plain one except for a black band under "F",
            // columns 2 to 1 + the width of F.
            bool underline = y >= row && y < row + metrics.UnderlineThickness && x >= 2 && x < 2 + letter;
            TColor expected = underline ? clBlack : plain.Canvas.Pixel(x, y);
            ASSERT_EQ(marked.Canvas.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(CanvasText, DrawTextAlignsInTheRectangle)
{
    struct Case {
        TTextFlags Flags;
        int Dx, Dy; // offset of the ink from left-top alignment, in units of the free space
    };
    TTextCanvas reference(100, 40);
    TRect r = Bounds(5, 5, 80, 30);
    reference.Canvas.DrawText("Ab", r, tfSingleLine);
    TRect base = Ink(reference.Bitmap);
    // Space left over by the text; each case's offset is a multiple of half of it, so tfCenter
    // moves the ink by freeX / 2 with integer division.
    int freeX = r.Width() - reference.Canvas.TextWidth("Ab");
    int freeY = r.Height() - reference.Canvas.TextHeight("Ab");
    const Case cases[] = {
        {tfSingleLine | tfRight, 2, 0},
        {tfSingleLine | tfCenter, 1, 0},
        {tfSingleLine | tfBottom, 0, 2},
        {tfSingleLine | tfVerticalCenter | tfCenter, 1, 1},
        // Vertical placement belongs to single lines only.
        {tfBottom, 0, 0},
    };
    for (const Case& c : cases) {
        TTextCanvas t(100, 40);
        TRect box = r;
        t.Canvas.DrawText("Ab", box, c.Flags);
        EXPECT_EQ(Ink(t.Bitmap), base.Offset(freeX * c.Dx / 2, freeY * c.Dy / 2)) << c.Flags;
    }
}

TEST(CanvasText, DrawTextWithOpaqueBrushFillsEachLinesCell)
{
    TTextCanvas t(100, 40, bsSolid);
    t.Canvas.Brush.Color = clYellow;
    TRect r = Bounds(0, 0, 100, 40);
    t.Canvas.DrawText("ab\ncdef", r, tfLeft);
    int line = t.Canvas.TextHeight("x");
    // Each line's cell is filled only as wide as its own text: just inside "ab" is yellow and one
    // column past it white; the last row of "cdef" is filled and the row below is not.
    EXPECT_EQ(t.Canvas.Pixel(t.Canvas.TextWidth("ab") - 1, 0), clYellow);
    EXPECT_EQ(t.Canvas.Pixel(t.Canvas.TextWidth("ab") + 1, 0), clWhite);
    EXPECT_EQ(t.Canvas.Pixel(t.Canvas.TextWidth("cdef") - 1, 2 * line - 1), clYellow);
    EXPECT_EQ(t.Canvas.Pixel(0, 2 * line), clWhite);
}

}
