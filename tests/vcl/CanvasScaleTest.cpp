#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/FontEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vcl;

namespace {

constexpr int kScale = 2;

std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap) { return {bitmap.Bits(), bitmap.Bits() + bitmap.Width() * bitmap.Height()}; }

// The bitmap with each pixel repeated as a factor × factor block.
std::vector<std::uint32_t> Enlarged(const TBitmap& bitmap, int factor)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < bitmap.Height() * factor; ++y)
        for (int x = 0; x < bitmap.Width() * factor; ++x)
            out.push_back(bitmap.ScanLine(y / factor)[x / factor]);
    return out;
}

// A logical w × h surface at scale 1 and one at kScale, each with a canvas set up alike.
struct TScalePair {
    TBitmap Plain;
    TBitmap Scaled;
    TCanvas PlainCanvas;
    TCanvas ScaledCanvas;
    TScalePair(int w, int h)
        : Plain(w, h), Scaled(w * kScale, h * kScale), PlainCanvas(&Plain), ScaledCanvas(&Scaled, TScale::Whole(kScale))
    {
    }
    void Draw(const std::function<void(TCanvas&)>& draw)
    {
        draw(PlainCanvas);
        draw(ScaledCanvas);
    }
};

TEST(CanvasScale, PrimitivesOfLogicalPixelsCoverTheirScaledBlocks)
{
    struct Case {
        const char* Name;
        std::function<void(TCanvas&)> Draw;
    };
    const Case cases[] = {
        {"framed rectangle", [](TCanvas& c) { c.Rectangle(2, 3, 15, 11); }},
        {"wide pen", [](TCanvas& c) { c.Pen.Width = 3; c.Rectangle(2, 2, 16, 12); }},
        {"dashed frame", [](TCanvas& c) { c.Pen.Style = psDot; c.Brush.Style = bsClear; c.Rectangle(1, 1, 17, 13); }},
        {"fill and frame", [](TCanvas& c) { c.FillRect({1, 1, 9, 5}); c.Brush.Color = clRed; c.FrameRect({4, 4, 16, 13}); }},
        {"lines", [](TCanvas& c) { c.MoveTo(1, 1); c.LineTo(16, 1); c.LineTo(3, 12); c.LineTo(3, 5); }},
        {"pixels", [](TCanvas& c) { c.SetPixel(0, 0, clRed); c.SetPixel(17, 13, clBlue); c.SetPixel(9, 6, clBlack); }},
        {"origin and clip", [](TCanvas& c) {
             c.SetOrigin({3, 2});
             c.SetClipRect({4, 3, 12, 9});
             c.Rectangle(0, 0, 12, 10);
             c.MoveTo(0, 0);
             c.LineTo(12, 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScalePair pair(18, 14);
        pair.Draw([&](TCanvas& canvas) {
            canvas.Brush.Color = clGray;
            c.Draw(canvas);
        });
        EXPECT_EQ(PixelsOf(pair.Scaled), Enlarged(pair.Plain, kScale));
    }
}

TEST(CanvasScale, CurvesAreComputedAtTheSurfacesResolution)
{
    // An ellipse or a rounded corner of a scaled canvas is the one a plain canvas draws over the
    // same surface pixels with a pen as many pixels wide: smoother than enlarged logical pixels.
    struct Case {
        const char* Name;
        std::function<void(TCanvas&, int)> Draw;
    };
    const Case cases[] = {
        {"ellipse", [](TCanvas& c, int s) { c.Ellipse(1 * s, 2 * s, 16 * s, 13 * s); }},
        {"round rect", [](TCanvas& c, int s) { c.RoundRect(1 * s, 1 * s, 17 * s, 13 * s, 9 * s, 7 * s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap scaled(18 * kScale, 14 * kScale);
        TCanvas canvas(&scaled, TScale::Whole(kScale));
        canvas.Brush.Color = clGray;
        c.Draw(canvas, 1);

        TBitmap reference(18 * kScale, 14 * kScale);
        TCanvas plain(&reference);
        plain.Brush.Color = clGray;
        plain.Pen.Width = kScale;
        c.Draw(plain, kScale);
        EXPECT_EQ(PixelsOf(scaled), PixelsOf(reference));

        TBitmap logical(18, 14);
        logical.Canvas().Brush.Color = clGray;
        c.Draw(logical.Canvas(), 1);
        EXPECT_NE(PixelsOf(scaled), Enlarged(logical, kScale));
    }
}

TEST(CanvasScale, BitmapsAreEnlargedFromTheirOwnPixels)
{
    // Shades a nearest-neighbour enlargement must keep exact; no two neighbours alike.
    TBitmap source(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            source.ScanLine(y)[x] = 0x00102030u + static_cast<std::uint32_t>(y * 0x010000 + x * 0x0203);

    TBitmap surface(10 * kScale, 8 * kScale);
    TCanvas canvas(&surface, TScale::Whole(kScale));
    canvas.SetOrigin({2, 1});
    canvas.Draw(1, 2, source);
    for (int y = 0; y < 3 * kScale; ++y)
        for (int x = 0; x < 5 * kScale; ++x)
            ASSERT_EQ(surface.ScanLine((1 + 2) * kScale + y)[(2 + 1) * kScale + x], source.ScanLine(y / kScale)[x / kScale])
                << x << "," << y;
    EXPECT_EQ(canvas.Pixel(1 + 4, 2 + 2), PixelToColor(source.ScanLine(2)[4]));
    EXPECT_EQ(canvas.Pixel(0, 0), clWhite);

    // Where the source rectangle passes the source's edge, the destination keeps its pixels, in
    // every row of the enlargement.
    TBitmap edge(4 * kScale, 3 * kScale);
    auto background = [](int y) { return 0x00FF0000u + static_cast<std::uint32_t>(y); };
    for (int y = 0; y < edge.Height(); ++y)
        std::fill(edge.ScanLine(y), edge.ScanLine(y) + edge.Width(), background(y));
    TCanvas edgeCanvas(&edge, TScale::Whole(kScale));
    edgeCanvas.CopyRect({0, 0, 4, 3}, source.Canvas(), {3, 0, 7, 3});
    for (int y = 0; y < 3 * kScale; ++y) {
        for (int x = 0; x < 4 * kScale; ++x) {
            std::uint32_t expected = x < 2 * kScale ? source.ScanLine(y / kScale)[3 + x / kScale] : background(y);
            ASSERT_EQ(edge.ScanLine(y)[x], expected) << x << "," << y;
        }
    }

    // Between two scaled surfaces a copy moves the pixels as they are.
    TBitmap copy(10 * kScale, 8 * kScale);
    TCanvas copyCanvas(&copy, TScale::Whole(kScale));
    copyCanvas.CopyRect({0, 0, 10, 8}, canvas, {-2, -1, 8, 7});
    EXPECT_EQ(PixelsOf(copy), PixelsOf(surface));
}

struct TTextPair : TScalePair {
    TTextPair(int w, int h) : TScalePair(w, h)
    {
        Draw([](TCanvas& c) {
            c.Brush.Style = bsClear;
            c.Font.SetColor(clBlack);
        });
    }
};

// The ink of a surface: bounding box and whether any of the surface's kScale × kScale blocks
// holds pixels that differ (text drawn at the surface's resolution, not enlarged).
struct TInk {
    TRect Box;
    std::set<std::uint32_t> Shades;
    bool FinerThanBlocks = false;
};

TInk InkOf(const TBitmap& bitmap)
{
    TInk ink;
    TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            std::uint32_t p = bitmap.ScanLine(y)[x];
            if (p == 0x00FFFFFF)
                continue;
            ink.Shades.insert(p);
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
            if (p != bitmap.ScanLine(y / kScale * kScale)[x / kScale * kScale])
                ink.FinerThanBlocks = true;
        }
    }
    ink.Box = box.IsEmpty() ? TRect{} : box;
    return ink;
}

TEST(CanvasScale, TextIsRenderedAtTheSurfacesResolutionAndLaidOutAsAtScaleOne)
{
    const std::string text = "Range \xC2\xB1""10 V, Offset";
    TTextPair pair(140, 24);
    pair.Draw([&](TCanvas& c) { c.TextOut(6, 4, text); });
    EXPECT_EQ(pair.ScaledCanvas.TextWidth(text), pair.PlainCanvas.TextWidth(text));
    EXPECT_EQ(pair.ScaledCanvas.TextHeight(text), pair.PlainCanvas.TextHeight(text));

    TInk plain = InkOf(pair.Plain);
    TInk scaled = InkOf(pair.Scaled);
    ASSERT_FALSE(plain.Box.IsEmpty());
    EXPECT_TRUE(scaled.FinerThanBlocks);
    // Antialiased edges: many shades between the font colour and white.
    EXPECT_GT(scaled.Shades.size(), 20u);
    EXPECT_TRUE(scaled.Shades.count(0x00000000));
    // The same text cell: the ink spans what the plain ink spans, give or take a logical pixel.
    const TRect& p = plain.Box;
    const TRect& s = scaled.Box;
    EXPECT_NEAR(s.Left, p.Left * kScale, kScale);
    EXPECT_NEAR(s.Right, p.Right * kScale, kScale);
    EXPECT_NEAR(s.Top, p.Top * kScale, kScale);
    EXPECT_NEAR(s.Bottom, p.Bottom * kScale, kScale);
}

TEST(CanvasScale, LaidOutTextKeepsItsPlacesClipsAndRules)
{
    // Right-aligned with an underlined access key; an underlined font clipped to its rectangle.
    TTextPair pair(90, 40);
    const TRect keyed{10, 3, 80, 20};
    const TRect clipped{10, 22, 40, 38};
    pair.Draw([&](TCanvas& c) {
        TRect r = keyed;
        c.DrawText("&Channel 8", r, tfRight | tfSingleLine);
        c.Font.SetStyle(fsUnderline);
        r = clipped;
        c.DrawText("Calibration", r, tfLeft | tfSingleLine);
    });
    TInk plain = InkOf(pair.Plain);
    TInk scaled = InkOf(pair.Scaled);
    EXPECT_LE(scaled.Box.Right, keyed.Right * kScale);
    EXPECT_NEAR(scaled.Box.Right, plain.Box.Right * kScale, kScale);

    // Both rules are whole rows of logical pixels where they are at scale 1.
    TFontMetrics m = TFontEngine::Instance().Metrics(pair.PlainCanvas.Font);
    TCanvas& c = pair.ScaledCanvas;
    c.Font.SetStyle(0);
    int keyLeft = keyed.Right - c.TextWidth("Channel 8");
    struct Rule {
        int Top, Left, Right;
    };
    const Rule rules[] = {
        {keyed.Top + m.Ascent + m.UnderlinePosition, keyLeft, keyLeft + c.TextWidth("C")},
        {clipped.Top + m.Ascent + m.UnderlinePosition, clipped.Left, clipped.Right},
    };
    for (const Rule& rule : rules) {
        for (int y = rule.Top * kScale; y < (rule.Top + m.UnderlineThickness) * kScale; ++y)
            for (int x = rule.Left * kScale; x < rule.Right * kScale; ++x)
                ASSERT_EQ(pair.Scaled.ScanLine(y)[x], 0u) << x << "," << y;
        EXPECT_EQ(pair.PlainCanvas.Pixel(rule.Left, rule.Top), clBlack);
    }
    // Nothing of the clipped text passes its rectangle's right edge.
    for (int y = clipped.Top * kScale; y < clipped.Bottom * kScale; ++y)
        for (int x = clipped.Right * kScale; x < pair.Scaled.Width(); ++x)
            ASSERT_EQ(pair.Scaled.ScanLine(y)[x], 0x00FFFFFFu) << x << "," << y;
}

}
