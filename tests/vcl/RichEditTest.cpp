/*
 * Checks TRichEdit in a headless form: loading RTF or plain text into Lines, laying paragraphs out
 * into rows, drawing checked pixel by pixel, scrolling with the wheel, the scroll bar and keys,
 * selecting and copying, editing, and the read-only case. The fixture's helpers turn a layout row
 * into the pixel band where it is drawn and into screen points for the mouse. They take the
 * current TopRow into account, so they stay right after scrolling.
 */
#include "common/Headless.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/RichEdit.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/FontEngine.h"
#include "vcl/loop/Clipboard.h"

#include <sstream>
#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

// A single paragraph long enough to wrap several times at 305 pixels. Row Begin and End index
// straight into this string.
const std::string kLong = "These potentiometers provide offset calibration. Adjust one of them to increase or decrease a "
                          "channel by a flat amount at all levels, then check the reading again.";

class RichEditTest : public HeadlessTest {
protected:
    TForm* form = nullptr;
    TRichEdit* rich = nullptr;

    void SetUp() override
    {
        form = new TForm(Application);
        // The size-toolwindow border style is set here, before the form's bounds.
        form->SetBorderStyle(bsSizeToolWin);
        form->SetBounds(100, 100, 340, 160);
        rich = new TRichEdit(form);
        // Anchored to all four sides, so widening the form by 300 widens the control from 305 to
        // 605.
        rich->SetBounds(0, 24, 305, 73);
        rich->SetReadOnly(true);
        rich->SetScrollBars(ssVertical);
        rich->SetParent(form);
        rich->SetAnchors(akLeft | akTop | akRight | akBottom);
        form->Show();
        // With the focus here, Tap reaches the control and a selection is drawn in the highlight
        // colour.
        form->FocusControl(rich);
        Process();
    }

    void Load(const std::string& text)
    {
        // The text goes through Lines().LoadFromStream, and Process then lets layout and painting
        // catch up before anything is measured.
        std::istringstream stream(text);
        rich->Lines().LoadFromStream(stream);
        Process();
    }
    // Forty paragraphs "Line 0" to "Line 39" in the control's font.
    void LoadManyLines()
    {
        // No font table is given, so every row is in the control's own font.
        std::string rtf = "{\\rtf1 ";
        for (int i = 0; i < 40; ++i)
            rtf += "Line " + std::to_string(i) + "\\par ";
        Load(rtf + "}");
    }
    // The band of the text area where a row is drawn, in the control's coordinates.
    TRect RowBand(int row)
    {
        TRect text = rich->TextRect();
        const TRichRow& r = rich->Layout().Row(row);
        // Row Tops are measured from the first row of the document, so the top visible row's Top
        // is subtracted. For example, with row 6 at the top and starting at 90, row 7 starting at
        // 105 is drawn at text.Top + 15.
        int top = text.Top + r.Top - rich->Layout().Row(rich->TopRow()).Top;
        return {text.Left, top, text.Right, top + r.Height};
    }
    // A point in the text: x pixels into the text area on the given row.
    TPoint TextPoint(int x, int row)
    {
        TRect band = RowBand(row);
        // The point is halfway down the band, so it sits inside the row's glyphs.
        return rich->ClientToScreen({band.Left + x, (band.Top + band.Bottom) / 2});
    }
    TPoint ScrollBarPoint(int x, int y) { return rich->VertScrollBar()->ClientToScreen({x, y}); }
    // Everything drawn in the text area, row after row.
    std::vector<TColor> TextArea()
    {
        // Whole views are compared before and after scrolling to show that the drawing changed or
        // came back.
        std::vector<TColor> pixels;
        TRect text = rich->TextRect();
        for (int y = text.Top; y < text.Bottom; ++y) {
            for (int x = text.Left; x < text.Right; ++x)
                pixels.push_back(PixelOf(rich, x, y));
        }
        return pixels;
    }
};

TEST_F(RichEditTest, LoadingTwoParagraphsGivesTwoLines)
{
    Load("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First {\\b paragraph}\\par Second\\par}");
    // The bold group stays inside the first paragraph, so it adds no line of its own.
    ASSERT_EQ(rich->Lines().Count(), 2);
    EXPECT_EQ(rich->Lines()[0], "First paragraph");
    EXPECT_EQ(rich->Lines()[1], "Second");
    EXPECT_EQ(rich->RowCount(), 2);
}

TEST_F(RichEditTest, TextThatIsNoRtfOrWithPlainTextSetLoadsAsLines)
{
    // Input without an RTF header is split at line breaks. The byte 0xB1 comes back as the UTF-8
    // plus-minus sign, and the trailing line break adds no empty third line.
    Load("one\r\ntwo \xB1 5\r\n");
    EXPECT_EQ(rich->Lines().Items(), (std::vector<std::string>{"one", "two \u00B1 5"}));
    rich->SetPlainText(true);
    Load("{\\rtf1 a\\par b}");
    // With PlainText set, RTF markup is kept literally as one line.
    EXPECT_EQ(rich->Lines().Items(), (std::vector<std::string>{"{\\rtf1 a\\par b}"}));
}

TEST_F(RichEditTest, ABoldRunIsDrawnWiderAndDarkerThanTheSameTextUnbolded)
{
    Load("{\\rtf1{\\fonttbl{\\f0 Verdana;}}\\f0\\fs24{\\b Sample text}\\par Sample text\\par}");
    ASSERT_EQ(rich->RowCount(), 2);
    TColor background = ColorToRGB(clWindow);
    // ink adds 255 minus the green value of every pixel in the band, so darker and wider text
    // scores higher. right is the last column that differs from the background.
    auto measure = [&](int row, int& ink, int& right) {
        TRect band = RowBand(row);
        ink = 0;
        right = 0;
        for (int y = band.Top; y < band.Bottom; ++y) {
            for (int x = band.Left; x < band.Right; ++x) {
                TColor c = PixelOf(rich, x, y);
                ink += 255 - GetGValue(c);
                if (c != background)
                    right = std::max(right, x);
            }
        }
    };
    int boldInk = 0, boldRight = 0, plainInk = 0, plainRight = 0;
    measure(0, boldInk, boldRight);
    measure(1, plainInk, plainRight);
    EXPECT_GT(plainInk, 0);
    // Bold must carry more than 10 percent more ink, for example more than 1100 when plain text
    // gives 1000.
    EXPECT_GT(boldInk, plainInk * 11 / 10);
    EXPECT_GT(boldRight, plainRight);
    TFont bold;
    bold.SetName("Verdana");
    bold.SetSize(12);
    bold.SetStyle(fsBold);
    // \fs counts half-points, so \fs24 is the 12-point font given here. The bold row's width must
    // equal the engine's own width for that text.
    EXPECT_EQ(rich->Layout().RowWidth(0), TFontEngine::Instance().TextWidth(bold, "Sample text"));
}

TEST_F(RichEditTest, RunsShowTheirFaceSizeAndColourFromTheDocument)
{
    rich->SetColor(RGB(221, 221, 221));
    // \fs32 is 16 points and \fs24 is 12. Colour 0 is 64,64,64 and colour 1 is 255,255,64. \cf0
    // makes all text dark grey, and \cf1 makes only "Yellow" yellow.
    Load("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;}"
         "\\f0\\fs32\\cf0{\\b Title}\\par\\fs24{\\cf1\\b Yellow} body\\par}");
    ASSERT_EQ(rich->RowCount(), 2);
    TFont title;
    title.SetName("Verdana");
    title.SetSize(16);
    title.SetStyle(fsBold);
    TFont body;
    body.SetName("Verdana");
    body.SetSize(12);
    EXPECT_EQ(rich->Layout().Row(0).Height, TFontEngine::Instance().Metrics(title).LineHeight);
    EXPECT_GE(rich->Layout().Row(1).Height, TFontEngine::Instance().Metrics(body).LineHeight);
    EXPECT_LT(rich->Layout().Row(1).Height, rich->Layout().Row(0).Height);
    // Glyph edges blend with the grey background, so colours are told apart by their tint.
    auto count = [&](int row, bool (*tinted)(TColor)) {
        TRect band = RowBand(row);
        int n = 0;
        for (int y = band.Top; y < band.Bottom; ++y) {
            for (int x = band.Left; x < band.Right; ++x)
                n += tinted(PixelOf(rich, x, y));
        }
        return n;
    };
    // Against the 221 grey background, yellow keeps red equal to green with blue clearly lower.
    // Grey ink keeps all three equal, and only ink gives values under 120.
    auto yellow = [](TColor c) { return GetRValue(c) == GetGValue(c) && GetBValue(c) + 40 < GetRValue(c); };
    auto darkGrey = [](TColor c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) < 120; };
    EXPECT_GT(count(0, darkGrey), 0);
    EXPECT_EQ(count(0, yellow), 0);
    EXPECT_GT(count(1, yellow), 0);
    EXPECT_GT(count(1, darkGrey), 0);
    // A point near the bottom right corner, past the text, shows the colour set with SetColor.
    EXPECT_EQ(PixelOf(rich, rich->Width() - 20, rich->Height() - 4), RGB(221, 221, 221));
}

TEST_F(RichEditTest, ALongParagraphWrapsAtTheWidthAndWrapsAgainWhenWidened)
{
    // \fs20 is the 10-point font measured below.
    Load("{\\rtf1{\\fonttbl{\\f0 Verdana;}}\\f0\\fs20 " + kLong + "}");
    TFont font;
    font.SetName("Verdana");
    font.SetSize(10);
    auto width = [&font](const std::string& s) { return TFontEngine::Instance().TextWidth(font, s); };
    // Each row without its trailing spaces must fit. Each row but the last must end at a space,
    // and the row plus the next word must not fit, which makes the wrapping greedy. Joining all
    // rows must give back kLong with nothing lost or repeated.
    auto expectGreedy = [&] {
        int limit = rich->TextRect().Width();
        std::string joined;
        for (int i = 0; i < rich->RowCount(); ++i) {
            const TRichRow& row = rich->Layout().Row(i);
            std::string text = kLong.substr(static_cast<size_t>(row.Begin), static_cast<size_t>(row.End - row.Begin));
            joined += text;
            // find_last_not_of returns npos for an all-space row, and npos + 1 wraps to 0, giving
            // an empty shown text.
            std::string shown = text.substr(0, text.find_last_not_of(' ') + 1);
            EXPECT_LE(width(shown), limit) << shown;
            if (i + 1 < rich->RowCount()) {
                EXPECT_EQ(text.back(), ' ') << "row " << i << " ends inside a word";
                std::string next = kLong.substr(static_cast<size_t>(row.End));
                next = next.substr(0, next.find(' '));
                EXPECT_GT(width(text + next), limit) << "row " << i << " had room for " << next;
            }
        }
        EXPECT_EQ(joined, kLong);
    };
    int narrowRows = rich->RowCount();
    ASSERT_GE(narrowRows, 3);
    expectGreedy();

    form->SetBounds(form->Left(), form->Top(), form->Width() + 300, form->Height());
    Process();
    // 305 + 300 = 605, so the anchors did widen the control.
    EXPECT_EQ(rich->Width(), 605);
    EXPECT_LT(rich->RowCount(), narrowRows);
    expectGreedy();
}

TEST_F(RichEditTest, RowsWithMixedRunsFitTheWidthAndShareABaseline)
{
    // Characters 40 to 89 are bold 16-point text inside otherwise default text of the same
    // paragraph.
    Load("{\\rtf1 " + kLong.substr(0, 40) + "{\\b\\fs32 " + kLong.substr(40, 50) + "}" + kLong.substr(90) + "}");
    ASSERT_GE(rich->RowCount(), 3);
    std::string joined;
    for (int i = 0; i < rich->RowCount(); ++i) {
        EXPECT_LE(rich->Layout().RowWidth(i), rich->TextRect().Width());
        const TRichRow& row = rich->Layout().Row(i);
        joined += rich->Lines()[0].substr(static_cast<size_t>(row.Begin), static_cast<size_t>(row.End - row.Begin));
        if (i > 0) {
            // Rows follow each other with no gap or overlap.
            EXPECT_EQ(row.Top, rich->Layout().Row(i - 1).Top + rich->Layout().Row(i - 1).Height);
        }
    }
    EXPECT_EQ(joined, kLong);
    // Every piece of a row is drawn on one baseline, so a row holding big text is taller.
    EXPECT_GT(rich->Layout().Row(1).Ascent, rich->Layout().Row(rich->RowCount() - 1).Ascent);
}

TEST_F(RichEditTest, AWordWiderThanTheRowIsCutBetweenLettersAndWithoutWrapStaysWhole)
{
    // A word of 80 W's is wider than a row, so it has to be cut between letters.
    std::string word(80, 'W');
    Load("{\\rtf1 " + word + " {\\b " + word + "}}");
    ASSERT_GE(rich->RowCount(), 4);
    std::string joined;
    for (int i = 0; i < rich->RowCount(); ++i) {
        const TRichRow& row = rich->Layout().Row(i);
        // Every row holds at least one character, so cutting never leaves an empty row.
        EXPECT_LT(row.Begin, row.End);
        EXPECT_LE(rich->Layout().RowWidth(i), rich->TextRect().Width());
        joined += rich->Lines()[0].substr(static_cast<size_t>(row.Begin), static_cast<size_t>(row.End - row.Begin));
    }
    EXPECT_EQ(joined, word + " " + word);
    rich->SetWordWrap(false);
    // Without word wrap, the whole paragraph stays on one row however wide it is.
    EXPECT_EQ(rich->RowCount(), 1);
}

TEST_F(RichEditTest, ATabInRtfMovesToTheNextStopAndSplitsTheRun)
{
    // The stops are the text boxes' (see TextBoxTest): 48 pixels apart in the default font.
    Load("{\\rtf1 a\\tab b\\tab\\tab c}");
    EXPECT_EQ(rich->Lines()[0], "a\tb\t\tc");
    // Index 2 is 'b', which follows "a" and a tab, so it starts at the first stop, 48. Index 5 is
    // 'c', which follows two tabs after 'b': the first goes to 96 and the second to 144.
    EXPECT_EQ(rich->Layout().XAt(0, 2), 48);
    EXPECT_EQ(rich->Layout().XAt(0, 5), 144);
    // Each tab ends a piece, and the two tabs in a row leave no piece between them, so there are
    // three pieces: "a", "b" and "c".
    ASSERT_EQ(rich->Layout().Pieces(0).size(), 3u);
    EXPECT_EQ(rich->Layout().Pieces(0)[2].Text, "c");
}

TEST_F(RichEditTest, ACentredParagraphIsDrawnInTheMiddle)
{
    // \pard resets the paragraph format, so the second paragraph is left aligned again.
    Load("{\\rtf1\\qc Centre\\par\\pard Left\\par}");
    const TRichRow& centred = rich->Layout().Row(0);
    int room = rich->TextRect().Width() - rich->Layout().RowWidth(0);
    // The indent is half the spare width, rounded down. For example, 251 spare pixels give 125.
    EXPECT_EQ(centred.Indent, room / 2);
    EXPECT_EQ(rich->Layout().Row(1).Indent, 0);
    // Columns are scanned before rows, so the first ink found is the leftmost one. -1 means the
    // row has no ink.
    auto leftmostInk = [&](int row) {
        TRect band = RowBand(row);
        for (int x = band.Left; x < band.Right; ++x) {
            for (int y = band.Top; y < band.Bottom; ++y) {
                if (PixelOf(rich, x, y) != ColorToRGB(clWindow))
                    return x;
            }
        }
        return -1;
    };
    // A tolerance of 2 pixels allows for the blank space a glyph may have before its ink.
    EXPECT_NEAR(leftmostInk(0), rich->TextRect().Left + room / 2, 2);
    EXPECT_NEAR(leftmostInk(1), rich->TextRect().Left, 2);
}

TEST_F(RichEditTest, TheWheelScrollsTheView)
{
    LoadManyLines();
    std::vector<TColor> top = TextArea();
    MoveTo(TextPoint(10, 1));
    // Two notches down move the top row to 6, three rows per notch. Five notches back up stop at
    // row 0 and give back the first drawing.
    HeadlessScreen().Wheel(-2);
    Process();
    EXPECT_EQ(rich->TopRow(), 6);
    EXPECT_EQ(rich->VertScrollBar()->Position(), 6);
    EXPECT_NE(TextArea(), top);
    HeadlessScreen().Wheel(5);
    Process();
    EXPECT_EQ(rich->TopRow(), 0);
    EXPECT_EQ(TextArea(), top);
}

TEST_F(RichEditTest, TheScrollBarStepsPagesAndDrags)
{
    LoadManyLines();
    TScrollBar* bar = rich->VertScrollBar();
    ASSERT_TRUE(bar->CanScroll());
    TRect down = bar->DownArrowRect();
    // One click on the down arrow scrolls by one row.
    ClickAt(ScrollBarPoint(down.Left + 8, down.Top + 8));
    EXPECT_EQ(rich->TopRow(), 1);
    TRect thumb = bar->ThumbRect();
    // A click in the track below the thumb scrolls by one page, VisibleRows.
    ClickAt(ScrollBarPoint(8, thumb.Bottom + 1));
    EXPECT_EQ(rich->TopRow(), 1 + rich->VisibleRows());

    thumb = bar->ThumbRect();
    MoveTo(ScrollBarPoint(8, thumb.Top + 2));
    HeadlessScreen().PressMouse();
    // Dragging the thumb far past either end stops at the last page (40 - VisibleRows) or at row
    // 0.
    MoveTo(ScrollBarPoint(8, bar->Height() + 50));
    EXPECT_EQ(rich->TopRow(), 40 - rich->VisibleRows());
    MoveTo(ScrollBarPoint(8, -50));
    EXPECT_EQ(rich->TopRow(), 0);
    HeadlessScreen().ReleaseMouse();
    Process();
}

TEST_F(RichEditTest, TheLastPageOfRowsOfDifferentHeightsEndsWithTheLastRowWhole)
{
    std::string rtf = "{\\rtf1 ";
    // Every third paragraph is 20-point "Big", so rows differ in height.
    for (int i = 0; i < 12; ++i)
        rtf += (i % 3 == 0 ? "{\\fs40 Big}" : "small") + std::string("\\par ");
    Load(rtf + "}");
    Tap(VK_END, kmCtrl);
    int last = rich->RowCount() - 1;
    const TRichLayout& layout = rich->Layout();
    int room = rich->TextRect().Height();
    int top = layout.Row(rich->TopRow()).Top;
    EXPECT_LE(layout.Row(last).Top + layout.Row(last).Height - top, room);
    // One row less at the top would leave the last one cut.
    EXPECT_GT(layout.Row(last).Top + layout.Row(last).Height - layout.Row(rich->TopRow() - 1).Top, room);
    EXPECT_EQ(rich->VertScrollBar()->Position(), rich->TopRow());
    // At the end, the wheel must not scroll any further.
    HeadlessScreen().Wheel(-3);
    Process();
    EXPECT_EQ(layout.Row(rich->TopRow()).Top, top);
}

TEST_F(RichEditTest, KeysMoveTheCaretAndScroll)
{
    LoadManyLines();
    int page = rich->VisibleRows();
    Tap(VK_END, kmCtrl);
    EXPECT_EQ(rich->CaretPos(), (TTextPos{39, 7}));
    EXPECT_EQ(rich->TopRow(), 40 - page);
    Tap(VK_HOME, kmCtrl);
    EXPECT_EQ(rich->CaretPos(), (TTextPos{0, 0}));
    EXPECT_EQ(rich->TopRow(), 0);
    for (int i = 0; i < page; ++i)
        Tap(VK_DOWN);
    EXPECT_EQ(rich->TopRow(), 1);
    Tap(VK_NEXT);
    EXPECT_EQ(rich->TopRow(), 1 + page);
    EXPECT_EQ(rich->CaretPos().Line, 2 * page);
    Tap(VK_PRIOR);
    EXPECT_EQ(rich->TopRow(), 1);
    Tap(VK_UP);
    Tap(VK_END);
    // End puts the caret after the last character. A one-digit "Line n" has 6 characters.
    EXPECT_EQ(rich->CaretPos(), (TTextPos{page - 1, 6}));
}

TEST_F(RichEditTest, DraggingSelectsAcrossRunsAndCtrlCCopiesThePlainText)
{
    Load("{\\rtf1 alpha {\\b beta} gamma\\par delta}");
    Clipboard().SetAsText("");
    // Index 6 is the start of "beta", after "alpha ". The drag ends after "de" on the second row.
    MoveTo(TextPoint(rich->Layout().XAt(0, 6), 0));
    HeadlessScreen().PressMouse();
    MoveTo(TextPoint(rich->Layout().XAt(1, 2), 1));
    HeadlessScreen().ReleaseMouse();
    Process();
    // The selection uses \r\n between paragraphs, while the screen's selections get \n.
    EXPECT_EQ(rich->SelText(), "beta gamma\r\nde");
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Primary), "beta gamma\nde");
    Tap('C', kmCtrl);
    EXPECT_EQ(Clipboard().AsText(), "beta gamma\r\nde");
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Clipboard), "beta gamma\nde");
    // The selection shows in the highlight colour while the control has the focus.
    TRect band = RowBand(0);
    // Index 10 is the space after "beta", which is inside the selection. Index 5 is the space
    // after "alpha", which is outside it.
    EXPECT_EQ(PixelOf(rich, rich->TextRect().Left + rich->Layout().XAt(0, 10) + 1, (band.Top + band.Bottom) / 2), ColorToRGB(clHighlight));
    EXPECT_EQ(PixelOf(rich, rich->TextRect().Left + rich->Layout().XAt(0, 5) + 1, (band.Top + band.Bottom) / 2), ColorToRGB(clWindow));
}

TEST_F(RichEditTest, ShiftKeysSelectAndCtrlAThenCtrlInsertCopiesEverything)
{
    Load("{\\rtf1 alpha {\\b beta}\\par gamma}");
    // Column 6 is the start of "beta", so Shift+End selects just "beta".
    rich->SetCaretPos({0, 6});
    Tap(VK_END, kmShift);
    Tap('C', kmCtrl);
    EXPECT_EQ(Clipboard().AsText(), "beta");
    Tap(VK_RIGHT, kmShift);
    Tap(VK_RIGHT, kmShift);
    // The first Shift+Right takes the paragraph break as one step, and the second takes the 'g'.
    EXPECT_EQ(rich->SelText(), "beta\r\ng");
    Tap('A', kmCtrl);
    Tap(VK_INSERT, kmCtrl);
    EXPECT_EQ(Clipboard().AsText(), "alpha beta\r\ngamma");
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Clipboard), "alpha beta\ngamma");
}

TEST_F(RichEditTest, AReadOnlyRichEditIgnoresTypingAndLeavesEnterToTheDefaultButton)
{
    Load("{\\rtf1 fixed {\\b text}}");
    auto* start = new TButton(form);
    start->SetParent(form);
    start->SetBounds(66, 100, 173, 25);
    start->SetDefault(true);
    int clicks = 0;
    start->OnClick = [&clicks](TObject*) { ++clicks; };
    Process();
    rich->SetCaretPos({0, 3});
    // Typing, Backspace, Delete, paste and cut all leave the read-only text as it was, and none of
    // them presses the button.
    HeadlessScreen().TypeText("abc");
    Tap(VK_BACK);
    Tap(VK_DELETE);
    Tap('V', kmCtrl);
    Tap('X', kmCtrl);
    EXPECT_EQ(rich->Lines()[0], "fixed text");
    EXPECT_EQ(clicks, 0);
    // Enter adds no paragraph. It clicks the form's default button instead.
    Tap(VK_RETURN);
    EXPECT_EQ(rich->Lines().Count(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RichEditTest, TypedTextTakesTheFormatBeforeItAndEnterSplitsTheParagraph)
{
    rich->SetReadOnly(false);
    Load("{\\rtf1 plain {\\b bold}}");
    Tap(VK_END);
    // "er" typed after "bold" joins that bold run. Left then Enter splits before the 'r', and the
    // new paragraph starts in bold too.
    HeadlessScreen().TypeText("er");
    Tap(VK_LEFT);
    Tap(VK_RETURN);
    EXPECT_EQ(rich->Lines().Items(), (std::vector<std::string>{"plain bolde", "r"}));
    const TRichDocument& document = rich->Document();
    EXPECT_EQ(document.Paragraphs[0].Runs.back().Text, "bolde");
    EXPECT_EQ(document.Paragraphs[0].Runs.back().Format.Style, static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(document.Paragraphs[1].Runs[0].Format.Style, static_cast<TFontStyles>(fsBold));
    // Backspace at the start of the second paragraph joins it to the first.
    Tap(VK_BACK);
    EXPECT_EQ(rich->Lines().Items(), (std::vector<std::string>{"plain bolder"}));
    Tap(VK_HOME);
    Tap(VK_DELETE);
    EXPECT_EQ(rich->Lines()[0], "lain bolder");
    EXPECT_EQ(rich->CaretPos(), (TTextPos{0, 0}));
}

TEST_F(RichEditTest, PastingLinesOverASelectionAcrossParagraphsJoinsItsEnds)
{
    rich->SetReadOnly(false);
    Load("{\\rtf1\\qc{\\b one} two\\par three {\\i four}\\par five}");
    // Column 4 is the start of "two". Shift+Down, Shift+Home and Shift+Right stretch the selection
    // to the 't' of "three".
    rich->SetCaretPos({0, 4});
    Tap(VK_DOWN, kmShift);
    Tap(VK_HOME, kmShift);
    Tap(VK_RIGHT, kmShift);
    EXPECT_EQ(rich->SelText(), "two\r\nt");
    Clipboard().SetAsText("2\r\nnew\n");
    Tap('V', kmCtrl);
    // The pasted "2" joins the start of the first paragraph. The trailing line break puts the rest
    // of the third paragraph after "new", and the caret ends at the start of that rest, {2, 0}.
    EXPECT_EQ(rich->Lines().Items(), (std::vector<std::string>{"one 2", "new", "hree four", "five"}));
    EXPECT_EQ(rich->CaretPos(), (TTextPos{2, 0}));
    const TRichDocument& document = rich->Document();
    EXPECT_EQ(document.Paragraphs[0].Runs[0].Format.Style, static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(document.Paragraphs[1].Alignment, taCenter);
    EXPECT_EQ(document.Paragraphs[2].Runs.back().Text, "four");
    EXPECT_EQ(document.Paragraphs[2].Runs.back().Format.Style, static_cast<TFontStyles>(fsItalic));
}

TEST_F(RichEditTest, ChangingLinesKeepsTheFormatsOfTheParagraphsLeftAlone)
{
    Load("{\\rtf1{\\b First}\\par{\\i Second}\\par Third}");
    // Replacing, adding and deleting lines touch only those paragraphs, so "First" keeps its bold
    // run.
    rich->Lines().SetStrings(1, "Changed");
    rich->Lines().Add("Fourth");
    rich->Lines().Delete(2);
    const TRichDocument& document = rich->Document();
    ASSERT_EQ(document.Count(), 3);
    EXPECT_EQ(document.Paragraphs[0].Runs[0].Format.Style, static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(document.Paragraphs[1].Text(), "Changed");
    EXPECT_EQ(document.Paragraphs[2].Text(), "Fourth");
    EXPECT_EQ(rich->RowCount(), 3);
    // After Clear there are no paragraphs, but the layout keeps one empty row for the caret.
    rich->Lines().Clear();
    EXPECT_EQ(rich->Document().Count(), 0);
    EXPECT_EQ(rich->RowCount(), 1);
    EXPECT_EQ(rich->CaretPos(), (TTextPos{0, 0}));
}

TEST_F(RichEditTest, PaintsASunkenBoxInTheWindowColour)
{
    Load("{\\rtf1 x}");
    // Outer shadow, inner dark shadow and a bottom-right highlight make the sunken border.
    EXPECT_EQ(PixelOf(rich, 0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(rich, 1, 1), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(PixelOf(rich, rich->Width() - 1, rich->Height() - 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelOf(rich, rich->TextRect().Left + 40, rich->TextRect().Top + 5), ColorToRGB(clWindow));
    // The defaults are checked here: a tab stop, word wrap on and RTF rather than plain text.
    EXPECT_TRUE(rich->TabStop());
    EXPECT_TRUE(rich->WordWrap());
    EXPECT_FALSE(rich->PlainText());
}

}
