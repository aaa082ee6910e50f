#include "vcl/core/Scale.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

constexpr TScale kOneAndAHalf = TScale::Quarters(6);

TEST(FractionalScale, EdgesRoundAndEveryDevicePixelHasOneLogicalPixel)
{
    // round(S·x), halves up.
    const std::vector<int> at125{0, 1, 3, 4, 5, 6, 8, 9, 10};
    const std::vector<int> at150{0, 2, 3, 5, 6, 8, 9, 11, 12};
    const std::vector<int> at175{0, 2, 4, 5, 7, 9, 11, 12, 14};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(TScale::Quarters(5).Edge(x), at125[x]);
        EXPECT_EQ(TScale::Quarters(6).Edge(x), at150[x]);
        EXPECT_EQ(TScale::Quarters(7).Edge(x), at175[x]);
    }
    EXPECT_EQ(kOneAndAHalf.Edge(-1), -1);
    EXPECT_EQ(kOneAndAHalf.Edge(-3), -4);
    for (int quarters = TScale::MinQuarters; quarters <= TScale::MaxQuarters; ++quarters) {
        SCOPED_TRACE(quarters);
        const TScale scale = TScale::Quarters(quarters);
        for (int d = -60; d < 60; ++d) {
            const int x = scale.Pixel(d);
            EXPECT_LE(scale.Edge(x), d);
            EXPECT_LT(d, scale.Edge(x + 1));
        }
        if (scale.IsWhole())
            EXPECT_EQ(scale.Edge(37), 37 * quarters / 4);
    }
    // Lines: round(S) pixels, at least one.
    const std::vector<std::pair<int, int>> lines{{4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {10, 3}, {14, 4}, {16, 4}};
    for (auto [quarters, width] : lines)
        EXPECT_EQ(TScale::Quarters(quarters).LineWidth(), width) << quarters;
}

// A window's worth of logical rectangles of many sizes, each filled with its own colour: every
// surface pixel shows the rectangle its logical pixel lies in, so nothing is left out or painted twice.
TEST(FractionalScale, RectanglesTileTheSurfaceWithoutGapsOrOverlaps)
{
    const int columns[] = {0, 1, 2, 5, 6, 11, 12, 13, 40, 41, 77};
    const int rows[] = {0, 3, 4, 7, 20, 21, 33};
    for (const TScale scale : {TScale::Quarters(5), TScale::Quarters(6), TScale::Quarters(7), TScale::Quarters(10)}) {
        SCOPED_TRACE(scale.Factor());
        TBitmap surface(scale.Edge(77), scale.Edge(33));
        TCanvas canvas(&surface, scale);
        ASSERT_EQ(canvas.ClipRect(), (TRect{0, 0, 77, 33}));
        auto colour = [](int i, int j) { return static_cast<TColor>(0x010203 * (i + 1) + 0x100000 * j); };
        // Overlaps would show as a sum: each rectangle adds its colour to what lies there.
        for (int y = 0; y < surface.Height(); ++y)
            std::fill(surface.ScanLine(y), surface.ScanLine(y) + surface.Width(), 0u);
        for (int j = 0; j + 1 < 7; ++j) {
            for (int i = 0; i + 1 < 11; ++i) {
                canvas.Brush.Color = colour(i, j);
                const TRect r{columns[i], rows[j], columns[i + 1], rows[j + 1]};
                const TRect d = scale.Edges(r);
                for (int y = d.Top; y < d.Bottom; ++y)
                    for (int x = d.Left; x < d.Right; ++x)
                        ASSERT_EQ(surface.ScanLine(y)[x], 0u) << "painted twice at " << x << "," << y;
                canvas.FillRect(r);
            }
        }
        int wrong = 0;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                const TPoint p = scale.Pixel(TPoint{x, y});
                int i = 0, j = 0;
                while (columns[i + 1] <= p.X)
                    ++i;
                while (rows[j + 1] <= p.Y)
                    ++j;
                wrong += surface.ScanLine(y)[x] != ColorToPixel(colour(i, j));
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The rows or columns of a line: how many surface pixels thick it is across.
int Thickness(const TBitmap& surface, bool across, int at)
{
    int count = 0;
    const int length = across ? surface.Height() : surface.Width();
    for (int i = 0; i < length; ++i)
        count += (across ? surface.ScanLine(i)[at] : surface.ScanLine(at)[i]) != 0x00FFFFFF;
    return count;
}

// A white surface of size × size logical pixels at a scale, and a canvas on it.
struct TWhiteSurface {
    TBitmap Bitmap;
    TCanvas Canvas;
    explicit TWhiteSurface(int size, TScale scale = kOneAndAHalf) : Bitmap(scale.Edge(size), scale.Edge(size)), Canvas(&Bitmap, scale)
    {
        Canvas.Brush.Color = clWhite;
        Canvas.FillRect({0, 0, size, size});
    }
};

TEST(FractionalScale, LinesAndFramesAreWholePixelsThickWhereverTheyStand)
{
    for (int at = 2; at < 8; ++at) {
        SCOPED_TRACE(at);
        TWhiteSurface white(20);
        TBitmap& surface = white.Bitmap;
        TCanvas& canvas = white.Canvas;
        canvas.Pen.Color = clBlack;
        canvas.MoveTo(1, at);
        canvas.LineTo(18, at);
        canvas.MoveTo(at + 10, 1);
        canvas.LineTo(at + 10, 18);
        EXPECT_EQ(Thickness(surface, true, kOneAndAHalf.Edge(4)), 2);
        EXPECT_EQ(Thickness(surface, false, kOneAndAHalf.Edge(14)), 2);

        canvas.FillRect({0, 0, 20, 20});
        canvas.Brush.Color = clBlack;
        canvas.FrameRect({at, at + 1, 19 - at, 20 - at});
        const int middle = kOneAndAHalf.Edge(10);
        EXPECT_EQ(Thickness(surface, true, middle), 4); // top and bottom
        EXPECT_EQ(Thickness(surface, false, middle), 4); // left and right
    }
    // A frame along the clip's edge keeps its thickness inside the clip.
    TBitmap surface(kOneAndAHalf.Edge(20), kOneAndAHalf.Edge(20));
    TCanvas canvas(&surface, kOneAndAHalf);
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, 20, 20});
    canvas.SetClipRect({3, 3, 17, 17});
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(3, 3);
    canvas.LineTo(16, 3);
    canvas.LineTo(16, 16);
    EXPECT_EQ(Thickness(surface, true, kOneAndAHalf.Edge(10)), 2);
    EXPECT_EQ(Thickness(surface, false, kOneAndAHalf.Edge(10)), 2);
}

// The dotted focus rectangle at 1.5, at odd and even places: away from its corners its dots are
// two pixels along and two across on every edge, with gaps of two.
TEST(FractionalScale, FocusRectangleDotsAreWholePixels)
{
    for (int at = 3; at < 5; ++at) {
        SCOPED_TRACE(at);
        TWhiteSurface white(30);
        const TBitmap& surface = white.Bitmap;
        const TRect r{at, at, at + 21, at + 17};
        white.Canvas.DrawFocusRect(r);
        const TRect d = kOneAndAHalf.Edges(r);
        auto black = [&surface](int x, int y) { return surface.ScanLine(y)[x] == 0; };
        // Along each edge, the runs of dots and gaps but the first and the last, which a corner may cut.
        auto runs = [&](TPoint from, TPoint step, int length) {
            std::vector<int> lengths{1};
            for (int i = 1; i < length; ++i) {
                const bool same = black(from.X + step.X * i, from.Y + step.Y * i) == black(from.X + step.X * (i - 1), from.Y + step.Y * (i - 1));
                if (same)
                    ++lengths.back();
                else
                    lengths.push_back(1);
            }
            lengths.pop_back();
            lengths.erase(lengths.begin());
            return lengths;
        };
        for (const auto& [name, lengths] : {std::pair{"top", runs({d.Left, d.Top}, {1, 0}, d.Width())},
                 std::pair{"bottom", runs({d.Left, d.Bottom - 1}, {1, 0}, d.Width())},
                 std::pair{"left", runs({d.Left, d.Top}, {0, 1}, d.Height())},
                 std::pair{"right", runs({d.Right - 1, d.Top}, {0, 1}, d.Height())}}) {
            SCOPED_TRACE(name);
            ASSERT_GE(lengths.size(), 8u);
            for (int length : lengths)
                EXPECT_EQ(length, 2);
        }
        // Across: a dot away from the corners is two pixels thick on each edge.
        auto firstDot = [&](TPoint from, TPoint step) {
            while (!black(from.X, from.Y))
                from = {from.X + step.X, from.Y + step.Y};
            return from;
        };
        const TPoint top = firstDot({d.Left + 4, d.Top}, {1, 0});
        const TPoint bottom = firstDot({d.Left + 4, d.Bottom - 1}, {1, 0});
        const TPoint left = firstDot({d.Left, d.Top + 4}, {0, 1});
        const TPoint right = firstDot({d.Right - 1, d.Top + 4}, {0, 1});
        EXPECT_TRUE(black(top.X, top.Y + 1) && !black(top.X, top.Y + 2));
        EXPECT_TRUE(black(bottom.X, bottom.Y - 1) && !black(bottom.X, bottom.Y - 2));
        EXPECT_TRUE(black(left.X + 1, left.Y) && !black(left.X + 2, left.Y));
        EXPECT_TRUE(black(right.X - 1, right.Y) && !black(right.X - 2, right.Y));
    }
}

// The widths of the painted runs of a surface's rows, rows without paint left out.
std::vector<int> RowWidths(const TBitmap& surface)
{
    std::vector<int> widths;
    for (int y = 0; y < surface.Height(); ++y) {
        const int width = Thickness(surface, false, y);
        if (width > 0)
            widths.push_back(width);
    }
    return widths;
}

// Shapes such as arrows and check marks are filled outlines, at the surface's resolution: at 1
// they cover the pixels their rows of pixels covered, at 2 they are finer than doubled pixels,
// at 1.5 they narrow row by row where enlarged pixels would repeat rows.
TEST(FractionalScale, ShapesAreFilledAtTheSurfacesResolution)
{
    auto arrow = [](TScale scale) {
        TWhiteSurface white(12, scale);
        white.Canvas.Brush.Color = clBlack;
        white.Canvas.FillPolygon({{2, 2}, {9, 2}, {5.5, 6}});
        return RowWidths(white.Bitmap);
    };
    EXPECT_EQ(arrow(TScale()), (std::vector<int>{7, 5, 3, 1}));
    EXPECT_EQ(arrow(TScale::Whole(2)), (std::vector<int>{14, 12, 10, 8, 6, 4, 2}));
    const std::vector<int> fractional = arrow(kOneAndAHalf);
    ASSERT_GE(fractional.size(), 5u);
    for (size_t i = 1; i < fractional.size(); ++i)
        EXPECT_LT(fractional[i], fractional[i - 1]) << "row " << i;

    // The menu's check mark: at 1 the three one-pixel strokes it was drawn with.
    TBitmap strokes(16, 14), filled(16, 14);
    for (TBitmap* b : {&strokes, &filled}) {
        b->Canvas().Brush.Color = clWhite;
        b->Canvas().FillRect({0, 0, 16, 14});
    }
    strokes.Canvas().Pen.Color = clBlack;
    for (int t = 0; t < 3; ++t) {
        strokes.Canvas().MoveTo(5, 7 + t);
        strokes.Canvas().LineTo(7, 9 + t);
        strokes.Canvas().LineTo(12, 4 + t);
    }
    filled.Canvas().Brush.Color = clBlack;
    filled.Canvas().FillPolygon({{5, 6.5}, {7.5, 9}, {12, 4.5}, {12, 7.5}, {7.5, 12}, {5, 9.5}});
    EXPECT_EQ(std::vector<std::uint32_t>(filled.Bits(), filled.Bits() + 16 * 14),
        std::vector<std::uint32_t>(strokes.Bits(), strokes.Bits() + 16 * 14));

    // Two triangles sharing a slanted edge cover their square once, with no gap between them.
    for (const TScale scale : {TScale::Quarters(5), kOneAndAHalf, TScale::Quarters(7)}) {
        SCOPED_TRACE(scale.Factor());
        TBitmap first(scale.Edge(12), scale.Edge(12)), second(scale.Edge(12), scale.Edge(12));
        for (auto [surface, corner] : {std::pair{&first, TPointF{1, 10}}, std::pair{&second, TPointF{10, 1}}}) {
            TCanvas canvas(surface, scale);
            canvas.Brush.Color = clWhite;
            canvas.FillRect({0, 0, 12, 12});
            canvas.Brush.Color = clBlack;
            canvas.FillPolygon({{1, 1}, corner, {10, 10}});
        }
        // The pixels whose centres lie in the square.
        auto centred = [&scale](double x) { return static_cast<int>(std::ceil(scale.Factor() * x - 0.5)); };
        const TRect square{centred(1), centred(1), centred(10), centred(10)};
        int wrong = 0;
        for (int y = square.Top; y < square.Bottom; ++y)
            for (int x = square.Left; x < square.Right; ++x)
                wrong += (first.ScanLine(y)[x] == 0) == (second.ScanLine(y)[x] == 0);
        EXPECT_EQ(wrong, 0);
    }
}

// The ink's centre, weighted by darkness, in surface pixels.
std::pair<double, double> Centre(const TBitmap& surface)
{
    double sx = 0, sy = 0, total = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const double ink = 255 - (surface.ScanLine(y)[x] & 0xFF);
            sx += ink * (x + 0.5);
            sy += ink * (y + 0.5);
            total += ink;
        }
    }
    return {sx / total, sy / total};
}

// A ring of 1× pixels drawn over its part at any logical place stays centred on the part's
// place on the scale's exact grid, and keeps its ink: each surface pixel averages what lies under it.
TEST(FractionalScale, PicturesAreAreaAveragedOnTheExactGrid)
{
    TBitmap ring(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const double r = std::hypot(x - 4, y - 4);
            ring.ScanLine(y)[x] = r >= 2.5 && r < 4 ? 0x00000000u : 0x00FFFFFFu;
        }
    }
    double plainInk = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            plainInk += 255 - (ring.ScanLine(y)[x] & 0xFF);
    for (const TScale scale : {TScale::Quarters(5), TScale::Quarters(6), TScale::Quarters(7)}) {
        for (int at = 3; at < 7; ++at) {
            SCOPED_TRACE(testing::Message() << scale.Factor() << " at " << at);
            TBitmap surface(scale.Edge(20), scale.Edge(20));
            TCanvas canvas(&surface, scale);
            canvas.Brush.Color = clWhite;
            canvas.FillRect({0, 0, 20, 20});
            canvas.SetOrigin({1, 0});
            canvas.Draw(at, at + 1, ring);
            const auto [x, y] = Centre(surface);
            EXPECT_NEAR(x, scale.Factor() * (at + 1 + 4.5), 0.02);
            EXPECT_NEAR(y, scale.Factor() * (at + 1 + 4.5), 0.02);
            double ink = 0;
            for (int v = 0; v < surface.Height(); ++v)
                for (int u = 0; u < surface.Width(); ++u)
                    ink += 255 - (surface.ScanLine(v)[u] & 0xFF);
            EXPECT_NEAR(ink, plainInk * scale.Factor() * scale.Factor(), plainInk * 0.01);
        }
    }
}

// Text is rendered at S times its size with the logical advances of scale 1: its ink is half
// as large again as at scale 1 and holds shades a 1.5 enlargement of 1× glyphs could not place.
TEST(FractionalScale, TextIsRenderedAtTheLargerSizeOnTheSameLayout)
{
    const std::string text = "Offset Calibration";
    auto render = [&](TScale scale, TBitmap& surface) {
        surface.SetSize(scale.Edge(160), scale.Edge(24));
        TCanvas canvas(&surface, scale);
        canvas.Brush.Color = clWhite;
        canvas.FillRect({0, 0, 160, 24});
        canvas.Brush.Style = bsClear;
        canvas.Font.SetColor(clBlack);
        canvas.TextOut(5, 3, text);
        return canvas.TextWidth(text);
    };
    auto inkBox = [](const TBitmap& b) {
        TRect box{b.Width(), b.Height(), 0, 0};
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (b.ScanLine(y)[x] != 0x00FFFFFF)
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
        return box;
    };
    TBitmap plain, fractional;
    EXPECT_EQ(render(TScale(), plain), render(kOneAndAHalf, fractional));
    const TRect a = inkBox(plain);
    const TRect b = inkBox(fractional);
    ASSERT_FALSE(a.IsEmpty());
    EXPECT_NEAR(b.Width(), 1.5 * a.Width(), 3);
    EXPECT_NEAR(b.Height(), 1.5 * a.Height(), 2);
    EXPECT_NEAR(b.Left, 1.5 * a.Left, 2);
    // Glyph stems at the surface's resolution: ink edges inside logical pixels, not only on their mapped edges.
    int inside = 0;
    for (int y = b.Top; y < b.Bottom; ++y) {
        for (int x = b.Left + 1; x < b.Right; ++x) {
            const bool edge = (fractional.ScanLine(y)[x] == 0x00FFFFFF) != (fractional.ScanLine(y)[x - 1] == 0x00FFFFFF);
            inside += edge && kOneAndAHalf.Pixel(x) == kOneAndAHalf.Pixel(x - 1);
        }
    }
    EXPECT_GT(inside, 20);
}

}
