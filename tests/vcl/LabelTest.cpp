/*
 * Tests TLabel on a visible headless form: auto-sizing to the caption's lines and font, the stored
 * size during loading, the inherited font, word wrap, alignment to the parent, where the text lies
 * under each alignment and layout, access letters, opaque and transparent backgrounds, and
 * disabled drawing. The helpers read the form's rendered surface at the label's SurfaceOrigin and
 * mask each pixel to its low 24 bits. Each helper calls Process() first, so pending painting is
 * done before pixels are read. Expected sizes come from the same TFontEngine the label uses, so
 * the tests follow whatever font is in effect.
 */
#include "common/Headless.h"

#include "vcl/controls/Label.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/FontEngine.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using namespace vcl;

namespace {

class LabelTest : public HeadlessTest {
protected:
    TForm* form = nullptr;

    void SetUp() override
    {
        // Each test starts with a 400 x 300 form that is shown and processed, so labels added to
        // it paint onto its surface.
        form = new TForm(Application);
        form->SetBounds(40, 40, 400, 300);
        form->Show();
        Process();
    }

    // The 65 x 17 bounds are set before the caption; with AutoSize on, the caption then resizes
    // the label while its (20, 30) corner stays put.
    TLabel* NewLabel(const std::string& caption)
    {
        auto* label = new TLabel(form);
        label->SetParent(form);
        label->SetBounds(20, 30, 65, 17);
        label->SetCaption(caption);
        return label;
    }

    // Expected sizes are asked of the label's own current font, so they stay right after the font
    // changes.
    int LineHeight(const TLabel* label) { return TFontEngine::Instance().Metrics(label->Font()).LineHeight; }
    int TextWidth(const TLabel* label, const std::string& text) { return TFontEngine::Instance().TextWidth(label->Font(), text); }

    // The box around the pixels of the label that differ from its background,
    // within rows [top, bottom) (all rows by default), in label coordinates.
    TRect Ink(TLabel* label, int top = 0, int bottom = -1)
    {
        Process();
        const TBitmap& surface = form->Surface();
        TPoint o = label->SurfaceOrigin();
        std::uint32_t background = ColorToPixel(label->Color());
        // The box starts inverted (left = width, top = height, right = bottom = 0); each differing
        // pixel widens it, and if none is found it stays empty and an empty rectangle is returned.
        TRect box{label->Width(), label->Height(), 0, 0};
        for (int y = top; y < (bottom < 0 ? label->Height() : bottom); ++y) {
            for (int x = 0; x < label->Width(); ++x) {
                // Masking to 0xFFFFFF ignores the top byte of the pixel.
                if ((surface.ScanLine(o.Y + y)[o.X + x] & 0xFFFFFF) != background)
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
            }
        }
        return box.IsEmpty() ? TRect{} : box;
    }

    // The label's pixels, row by row.
    std::vector<std::uint32_t> Pixels(TLabel* label)
    {
        Process();
        std::vector<std::uint32_t> pixels;
        TPoint o = label->SurfaceOrigin();
        for (int y = 0; y < label->Height(); ++y)
            for (int x = 0; x < label->Width(); ++x)
                pixels.push_back(form->Surface().ScanLine(o.Y + y)[o.X + x] & 0xFFFFFF);
        return pixels;
    }

    std::uint32_t PixelAt(TLabel* label, int x, int y)
    {
        Process();
        TPoint o = label->SurfaceOrigin();
        return form->Surface().ScanLine(o.Y + y)[o.X + x] & 0xFFFFFF;
    }
};

struct AutoSizeCase {
    const char* caption;
    int lines;
    // The text whose width the label takes: its widest line as drawn.
    const char* widest;
};

// Gives gtest a readable caption in place of raw bytes for each parameter.
void PrintTo(const AutoSizeCase& c, std::ostream* os) { *os << '"' << c.caption << '"'; }

class LabelAutoSizeTest : public LabelTest, public ::testing::WithParamInterface<AutoSizeCase> {};

TEST_P(LabelAutoSizeTest, TheLabelTakesTheSizeOfItsText)
{
    const AutoSizeCase& c = GetParam();
    TLabel* label = NewLabel(c.caption);
    // Height is the number of lines times the line height; an empty line between two others still
    // counts, so "a\r\n\r\nb" is 3 lines.
    EXPECT_EQ(label->Height(), c.lines * LineHeight(label));
    EXPECT_EQ(label->Width(), TextWidth(label, c.widest));
    EXPECT_EQ(label->Left(), 20);
    EXPECT_EQ(label->Top(), 30);
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelAutoSizeTest,
    ::testing::Values(AutoSizeCase{"DISPLAY\r\nCHANNEL", 2, "CHANNEL"}, AutoSizeCase{"Wide first line\r\nnarrow", 2, "Wide first line"},
        AutoSizeCase{"a\r\n\r\nb", 3, "a"}, AutoSizeCase{"One line", 1, "One line"},
        // An empty caption keeps one line's height, as wide as a space.
        AutoSizeCase{"", 1, " "},
        // "&" marks an access letter and takes no room; "&&" is one ampersand.
        AutoSizeCase{"&File", 1, "File"}, AutoSizeCase{"Fish && Chips", 1, "Fish & Chips"}));

TEST_F(LabelTest, AutoSizeFollowsCaptionAndFontAndStopsWhenOff)
{
    TLabel* label = NewLabel("DISPLAY");
    int oneLine = label->Height();
    label->SetCaption("DISPLAY\r\nCHANNEL");
    EXPECT_EQ(label->Height(), 2 * oneLine);
    label->Font().SetSize(18);
    EXPECT_EQ(label->Height(), 2 * LineHeight(label));
    // The 18-point lines are taller than the default ones, so the label grew with the font and not
    // just with the line count.
    EXPECT_GT(label->Height(), 2 * oneLine);
    EXPECT_EQ(label->Width(), TextWidth(label, "CHANNEL"));

    // With AutoSize off, bounds, caption and font changes all leave the size alone; turning it
    // back on refits it at once to the 8-point caption.
    label->SetAutoSize(false);
    label->SetBounds(0, 16, 73, 33);
    label->SetCaption("A much longer caption than fits");
    label->Font().SetSize(8);
    EXPECT_EQ(label->Width(), 73);
    EXPECT_EQ(label->Height(), 33);
    label->SetAutoSize(true);
    EXPECT_EQ(label->Width(), TextWidth(label, "A much longer caption than fits"));
}

// A form description sets the size before it switches AutoSize off; the
// stored size must survive, and an auto-sized label fits its text once loaded.
TEST_F(LabelTest, LoadingKeepsTheStoredSizeUntilLoaded)
{
    auto load = [this](bool autoSize) {
        auto* label = new TLabel(form);
        // csLoading stands for reading a form description, where SetBounds comes before
        // SetAutoSize; until Loaded() the label must not fit its text, or the stored 73 x 33 would
        // be lost.
        label->SetState(csLoading, true);
        label->SetParent(form);
        label->SetBounds(0, 16, 73, 33);
        label->SetAlignment(taCenter);
        label->SetAutoSize(autoSize);
        label->SetCaption("DISPLAY\r\nCHANNEL");
        EXPECT_EQ(label->Width(), 73);
        EXPECT_EQ(label->Height(), 33);
        label->Loaded();
        return label;
    };
    TLabel* fixed = load(false);
    EXPECT_EQ(fixed->Width(), 73);
    EXPECT_EQ(fixed->Height(), 33);
    TLabel* fitted = load(true);
    EXPECT_EQ(fitted->Width(), TextWidth(fitted, "CHANNEL"));
    EXPECT_EQ(fitted->Height(), 2 * LineHeight(fitted));
}

TEST_F(LabelTest, TheParentsFontIsInheritedAndResizesTheLabel)
{
    TLabel* label = NewLabel("Inherited");
    // The font change is made on the form after the label exists; the label follows it and refits
    // its size.
    form->Font().SetSize(14);
    EXPECT_TRUE(label->Font().SameAs(form->Font()));
    EXPECT_EQ(label->Height(), LineHeight(label));
    EXPECT_EQ(label->Width(), TextWidth(label, "Inherited"));
}

TEST_F(LabelTest, AWordWrappedLabelKeepsItsWidthAndGrowsDown)
{
    TLabel* label = NewLabel("");
    label->SetWordWrap(true);
    label->SetWidth(60);
    label->SetCaption("one two three four five six");
    // A wrapped label keeps its width of 60 and grows down by whole lines, so its height is a
    // multiple of the line height.
    EXPECT_EQ(label->Width(), 60);
    EXPECT_GT(label->Height(), LineHeight(label));
    EXPECT_EQ(label->Height() % LineHeight(label), 0);
    TRect ink = Ink(label);
    EXPECT_LE(ink.Right, 60);
    EXPECT_GT(ink.Bottom, LineHeight(label));
}

TEST_F(LabelTest, AnAlignedTopLabelSpansItsParentAndTakesItsTextHeight)
{
    TLabel* label = NewLabel("");
    label->SetAlign(alTop);
    label->SetAlignment(taCenter);
    label->Font().SetName("Tahoma");
    label->Font().SetSize(18);
    label->Font().SetStyle(fsBold);
    label->SetCaption("MDQ-20 Series");
    // alTop puts the label at (0, 0) across the form's client width and keeps the height of one
    // line of its own larger font.
    EXPECT_EQ(label->Left(), 0);
    EXPECT_EQ(label->Top(), 0);
    EXPECT_EQ(label->Width(), form->ClientWidth());
    EXPECT_EQ(label->Height(), LineHeight(label));
    // Widening the form widens the aligned label to match.
    form->SetWidth(500);
    EXPECT_EQ(label->Width(), form->ClientWidth());
    EXPECT_EQ(label->Height(), LineHeight(label));
}

// The real two-line label of the display selector: fixed size, centred both ways.
TEST_F(LabelTest, CentredTwoLineTextLiesInTheMiddle)
{
    TLabel* label = NewLabel("DISPLAY\r\nCHANNEL");
    label->SetAutoSize(false);
    label->SetBounds(0, 16, 73, 33);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->Font().SetColor(clBlack);
    TRect ink = Ink(label);
    ASSERT_FALSE(ink.IsEmpty());
    // The ink's margins above and below may differ by 3 pixels, because glyphs don't fill their
    // line box evenly.
    EXPECT_LE(std::abs(ink.Top - (33 - ink.Bottom)), 3) << "top " << ink.Top << " bottom " << ink.Bottom;
    // Each line is centred on its own.
    int firstTop = (33 - 2 * LineHeight(label)) / 2;
    for (int line = 0; line < 2; ++line) {
        int top = firstTop + line * LineHeight(label);
        TRect lineInk = Ink(label, top, top + LineHeight(label));
        ASSERT_FALSE(lineInk.IsEmpty()) << "line " << line;
        EXPECT_LE(std::abs(lineInk.Left - (73 - lineInk.Right)), 2) << "line " << line << ": " << lineInk.Left << ".." << lineInk.Right;
    }
}

struct PlacementCase {
    TAlignment alignment;
    TTextLayout layout;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << "alignment " << c.alignment << " layout " << c.layout; }

class LabelPlacementTest : public LabelTest, public ::testing::WithParamInterface<PlacementCase> {};

// The ink moves by exactly the space the text leaves, compared with the top-left placement.
TEST_P(LabelPlacementTest, AlignmentAndLayoutShiftTheTextBlock)
{
    const int width = 120;
    const int height = 50;
    // Each placement gets a fresh label that is deleted after measuring, so the two measurements
    // never overlap on the surface.
    auto place = [&](TAlignment alignment, TTextLayout layout) {
        TLabel* label = NewLabel("Gain\r\nGain");
        label->SetAutoSize(false);
        label->SetBounds(10, 10, width, height);
        label->SetAlignment(alignment);
        label->SetLayout(layout);
        TRect ink = Ink(label);
        delete label;
        return ink;
    };
    TRect reference = place(taLeftJustify, tlTop);
    TRect ink = place(GetParam().alignment, GetParam().layout);
    // A label with the default font, used only for measuring.
    TLabel* probe = NewLabel("");
    int spareX = width - TextWidth(probe, "Gain");
    int spareY = height - 2 * LineHeight(probe);
    // The shift is the spare room, halved for centring and rounded down: with a Gain width of 24,
    // spareX = 96, so a centred label moves 48 and a right-justified one 96.
    int dx = GetParam().alignment == taCenter ? spareX / 2 : GetParam().alignment == taRightJustify ? spareX : 0;
    int dy = GetParam().layout == tlCenter ? spareY / 2 : GetParam().layout == tlBottom ? spareY : 0;
    EXPECT_EQ(ink.Top - reference.Top, dy);
    EXPECT_EQ(ink.Bottom - reference.Bottom, dy);
    EXPECT_EQ(ink.Left - reference.Left, dx);
}

INSTANTIATE_TEST_SUITE_P(Placements, LabelPlacementTest,
    ::testing::Values(PlacementCase{taLeftJustify, tlCenter}, PlacementCase{taLeftJustify, tlBottom}, PlacementCase{taCenter, tlTop},
        PlacementCase{taRightJustify, tlTop}, PlacementCase{taCenter, tlCenter}, PlacementCase{taRightJustify, tlBottom}));

TEST_F(LabelTest, AnAccessLetterIsUnderlinedUnlessShowAccelCharIsOff)
{
    TLabel* marked = NewLabel("&File");
    marked->Font().SetColor(clBlack);
    TFontMetrics metrics = TFontEngine::Instance().Metrics(marked->Font());
    auto underlineUnderF = [&](TLabel* label) {
        Process();
        TPoint o = label->SurfaceOrigin();
        // The underline row is the font's ascent plus its underline position, counted from the
        // label's top.
        int y = metrics.Ascent + metrics.UnderlinePosition;
        int solid = 0;
        // Counts the pure black pixels under the width of the F; at least that width minus one is
        // needed, which allows one edge pixel of smoothing.
        for (int x = 0; x < TextWidth(label, "F"); ++x)
            solid += (form->Surface().ScanLine(o.Y + y)[o.X + x] & 0xFFFFFF) == 0;
        return solid;
    };
    EXPECT_GE(underlineUnderF(marked), TextWidth(marked, "F") - 1);
    // With ShowAccelChar off, "&" is drawn as a plain character: the label is as wide as "&File"
    // and nothing is underlined.
    marked->SetShowAccelChar(false);
    EXPECT_EQ(marked->Width(), TextWidth(marked, "&File"));
    EXPECT_EQ(underlineUnderF(marked), 0);
}

TEST_F(LabelTest, ADoubledAmpersandDrawsOneAmpersand)
{
    TLabel* doubled = NewLabel("Fish && Chips");
    TLabel* literal = NewLabel("Fish & Chips");
    literal->SetShowAccelChar(false);
    // Moving the second label to top 100 keeps the two from overlapping; Pixels reads each from
    // its own origin, so the arrays can be compared.
    literal->SetTop(100);
    ASSERT_EQ(doubled->Width(), literal->Width());
    EXPECT_EQ(Pixels(doubled), Pixels(literal));
}

TEST_F(LabelTest, AnOpaqueLabelFillsItsColourAndATransparentOneLetsTheParentShow)
{
    form->SetColor(clYellow);
    TLabel* label = NewLabel("x");
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 60, 20);
    // ParentColor starts on, so the label takes the form's yellow until a colour of its own is
    // set.
    EXPECT_TRUE(label->ParentColor());
    EXPECT_EQ(label->Color(), clYellow);
    label->SetColor(clRed);
    // The point (55, 15) lies far right of the single "x", so it shows only the background.
    EXPECT_EQ(PixelAt(label, 55, 15), ColorToPixel(clRed));
    label->SetTransparent(true);
    EXPECT_EQ(PixelAt(label, 55, 15), ColorToPixel(clYellow));
}

TEST_F(LabelTest, ADisabledLabelIsEngraved)
{
    TLabel* label = NewLabel("Off");
    label->Font().SetColor(clBlack);
    TRect enabled = Ink(label);
    label->SetEnabled(false);
    TRect disabled = Ink(label);
    EXPECT_EQ(disabled.Left, enabled.Left);
    // The engraved text has an offset copy one pixel lower, which extends the ink down by one,
    // clipped by the label's height.
    EXPECT_EQ(disabled.Bottom, std::min(enabled.Bottom + 1, label->Height()));
    TPoint o = label->SurfaceOrigin();
    bool black = false;
    for (int y = 0; y < label->Height(); ++y)
        for (int x = 0; x < label->Width(); ++x)
            black = black || (form->Surface().ScanLine(o.Y + y)[o.X + x] & 0xFFFFFF) == 0;
    // Every pixel is scanned for the pure black of the font colour.
    EXPECT_FALSE(black) << "disabled text is drawn grey, not in the font colour";
}

}
