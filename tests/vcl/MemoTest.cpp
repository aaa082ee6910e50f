/*
 * Tests a read-only, vertically scrolled TMemo anchored inside a sizeable tool window. The tests
 * cover word wrapping and rewrapping, batched updates, scrolling by wheel, arrows, track and
 * thumb, caret keys and word steps, read-only keys, mouse and keyboard selection and how it
 * reaches the desktop's PRIMARY and CLIPBOARD selections, editing, painting and caret blinking.
 * Rows() reads the layout back by moving and selecting with the keyboard, so the wrapping tests
 * also depend on the caret keys working. Each action is followed by Process() or a helper that
 * processes, so layout and painting are done before anything is checked.
 */
#include "common/Headless.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/Memo.h"
#include "vcl/forms/DesktopLookState.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/FontEngine.h"
#include "vcl/loop/Clipboard.h"

#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

// One long line with many words, used to check wrapping at both memo widths.
const std::string kExplanation = "These potentiometers provide offset calibration. Adjust one of them to increase or "
                                 "decrease a channel by a flat amount at all levels.";

class MemoTest : public HeadlessTest {
protected:
    TForm* form = nullptr;
    TMemo* memo = nullptr;

    void SetUp() override
    {
        form = new TForm(Application);
        // The memo is anchored on all four sides, so resizing the form resizes it by the same
        // amounts.
        form->SetBorderStyle(bsSizeToolWin);
        form->SetBounds(100, 100, 281, 150);
        memo = new TMemo(form);
        memo->SetBounds(6, 10, 261, 58);
        memo->SetReadOnly(true);
        memo->SetScrollBars(ssVertical);
        memo->SetParent(form);
        memo->SetAnchors(akLeft | akTop | akRight | akBottom);
        form->Show();
        // The memo takes the focus here, so key taps go to it unless a test moves the focus.
        form->FocusControl(memo);
        Process();
    }

    void FillLines(int count)
    {
        for (int i = 0; i < count; ++i)
            memo->Lines().Add("Line " + std::to_string(i));
        Process();
    }
    int TextWidth(const std::string& s) { return TFontEngine::Instance().TextWidth(memo->Font(), s); }
    int LineHeight() { return TFontEngine::Instance().Metrics(memo->Font()).LineHeight; }
    // A point in the memo's text: x pixels into the text of the row shown at visibleRow.
    TPoint TextPoint(int x, int visibleRow)
    {
        TRect text = memo->TextRect();
        // The point lies halfway down the chosen visible row, measured from the text rectangle,
        // not the memo's border.
        return memo->ClientToScreen({text.Left + x, text.Top + visibleRow * LineHeight() + LineHeight() / 2});
    }
    TPoint ScrollBarPoint(int x, int y) { return memo->VertScrollBar()->ClientToScreen({x, y}); }

    // The rows as laid out, read back through the caret: from a row's start to the next row's start.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        memo->SetCaretPos({});
        for (int row = 0; row < memo->RowCount(); ++row) {
            Tap(VK_HOME);
            Tap(row + 1 < memo->RowCount() ? VK_DOWN : VK_END, kmShift);
            rows.push_back(memo->SelText());
            Tap(VK_RIGHT);
        }
        return rows;
    }
};

// Every row fits the text area, and no row could have taken the next word as well.
void ExpectGreedyWrap(TMemo* memo, const std::vector<std::string>& rows, const std::string& text)
{
    auto width = [memo](const std::string& s) { return TFontEngine::Instance().TextWidth(memo->Font(), s); };
    int limit = memo->TextRect().Width();
    std::string joined;
    for (size_t i = 0; i < rows.size(); ++i) {
        joined += rows[i];
        // Trailing blanks may hang past the edge, so only the text before them has to fit.
        std::string shown = rows[i].substr(0, rows[i].find_last_not_of(' ') + 1);
        EXPECT_LE(width(shown), limit) << shown;
        if (i + 1 < rows.size()) {
            // Each row but the last must end in a blank, meaning the wrap fell between words.
            EXPECT_EQ(rows[i].back(), ' ') << "row " << i << " ends inside a word";
            std::string next = rows[i + 1].substr(0, rows[i + 1].find(' '));
            // Greedy check: adding the first word of the next row would have gone past the limit.
            EXPECT_GT(width(rows[i] + next), limit) << "row " << i << " had room for " << next;
        }
    }
    // The rows must join back into the exact text, so wrapping neither drops nor adds characters.
    EXPECT_EQ(joined, text);
}

TEST_F(MemoTest, ALongLineWrapsAtWordsAndWrapsAgainWhenTheFormGrows)
{
    memo->Lines().Add(kExplanation);
    Process();
    ASSERT_GE(memo->RowCount(), 3);
    std::vector<std::string> narrow = Rows();
    ExpectGreedyWrap(memo, narrow, kExplanation);

    // Through its four anchors the memo grows by the same 300 x 40: 261 + 300 = 561 and 58 + 40 =
    // 98.
    form->SetBounds(form->Left(), form->Top(), form->Width() + 300, form->Height() + 40);
    Process();
    EXPECT_EQ(memo->Width(), 561);
    EXPECT_EQ(memo->Height(), 98);
    std::vector<std::string> wide = Rows();
    EXPECT_LT(wide.size(), narrow.size());
    ExpectGreedyWrap(memo, wide, kExplanation);
}

// Lines added between BeginUpdate and EndUpdate are laid out once, at the
// end: until then the memo keeps the layout it had.
TEST_F(MemoTest, LinesAddedInAnUpdateAreLaidOutOnceAtItsEnd)
{
    FillLines(2);
    memo->Lines().BeginUpdate();
    for (int i = 0; i < 10000; ++i)
        memo->Lines().Add("Card " + std::to_string(i));
    // During the update the layout stays at the 2 earlier rows.
    EXPECT_EQ(memo->RowCount(), 2);
    memo->Lines().EndUpdate();
    // EndUpdate lays out all 10002 lines at once; after that, each Add is laid out straight away.
    EXPECT_EQ(memo->RowCount(), 10002);
    memo->Lines().Add("one more");
    EXPECT_EQ(memo->RowCount(), 10003);
}

TEST_F(MemoTest, AWordWiderThanTheRowIsCutBetweenLetters)
{
    // Eighty W's are wider than a row, so the word has to be cut between letters; no row may come
    // out empty.
    std::string word(80, 'W');
    memo->Lines().Add(word);
    Process();
    std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    std::string joined;
    for (const std::string& row : rows) {
        EXPECT_LE(TextWidth(row), memo->TextRect().Width());
        EXPECT_FALSE(row.empty());
        joined += row;
    }
    EXPECT_EQ(joined, word);
}

TEST_F(MemoTest, WithoutWordWrapEachLineIsOneRow)
{
    memo->SetWordWrap(false);
    memo->Lines().Add(kExplanation);
    // With word wrap off, the long line stays one row and the empty line still makes a row.
    memo->Lines().Add("");
    Process();
    EXPECT_EQ(memo->RowCount(), 2);
}

TEST_F(MemoTest, TheWheelScrollsThreeRowsANotchAndTheThumbFollows)
{
    FillLines(40);
    TScrollBar* bar = memo->VertScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->CanScroll());
    TRect thumb = bar->ThumbRect();
    MoveTo(TextPoint(10, 1));
    // Each notch scrolls 3 rows: -2 moves down 6, and +5 moves up 15, stopped at row 0. The thumb
    // moves with the position but keeps its height.
    HeadlessScreen().Wheel(-2);
    Process();
    EXPECT_EQ(memo->TopRow(), 6);
    EXPECT_EQ(bar->Position(), 6);
    EXPECT_GT(bar->ThumbRect().Top, thumb.Top);
    EXPECT_EQ(bar->ThumbRect().Height(), thumb.Height());
    HeadlessScreen().Wheel(5);
    Process();
    EXPECT_EQ(memo->TopRow(), 0);
    EXPECT_EQ(bar->ThumbRect(), thumb);
}

TEST_F(MemoTest, TheThumbIsAsLongAsThePagesShareOfTheRows)
{
    FillLines(40);
    TScrollBar* bar = memo->VertScrollBar();
    int track = bar->Height() - bar->UpArrowRect().Height() - bar->DownArrowRect().Height();
    // The thumb's share of the track matches the visible rows' share of all rows, with at least 8
    // pixels: a 40-pixel track showing 4 of 40 rows gives 4, raised to 8. The tolerance of 1
    // allows for rounding.
    int expected = std::max(8, track * memo->VisibleRows() / memo->RowCount());
    EXPECT_NEAR(bar->ThumbRect().Height(), expected, 1);
}

TEST_F(MemoTest, ArrowsStepAndRepeatWhileHeldAndTheTrackPages)
{
    FillLines(40);
    TScrollBar* bar = memo->VertScrollBar();
    TRect down = bar->DownArrowRect();
    MoveTo(ScrollBarPoint(down.Left + 8, down.Top + 8));
    // A press on the down arrow steps one row at once; holding starts repeating after 350 ms and
    // then steps every 50 ms.
    HeadlessScreen().PressMouse();
    Process();
    EXPECT_EQ(memo->TopRow(), 1);
    Advance(349);
    EXPECT_EQ(memo->TopRow(), 1);
    Advance(1);
    EXPECT_EQ(memo->TopRow(), 2);
    Advance(50);
    EXPECT_EQ(memo->TopRow(), 3);
    HeadlessScreen().ReleaseMouse();
    Process();
    // After release, no more steps come, however long time runs.
    Advance(500);
    EXPECT_EQ(memo->TopRow(), 3);

    TRect up = bar->UpArrowRect();
    HeadlessScreen().Click(ScrollBarPoint(up.Left + 8, up.Top + 8).X, ScrollBarPoint(up.Left + 8, up.Top + 8).Y);
    Process();
    EXPECT_EQ(memo->TopRow(), 2);

    // A press below the thumb pages down by the rows that fit.
    TRect thumb = bar->ThumbRect();
    // A click just below the thumb pages down by the number of visible rows.
    HeadlessScreen().Click(ScrollBarPoint(8, thumb.Bottom + 1).X, ScrollBarPoint(8, thumb.Bottom + 1).Y);
    Process();
    EXPECT_EQ(memo->TopRow(), 2 + memo->VisibleRows());
}

TEST_F(MemoTest, DraggingTheThumbScrollsInProportion)
{
    FillLines(40);
    TScrollBar* bar = memo->VertScrollBar();
    TRect thumb = bar->ThumbRect();
    // Grabbing the thumb 2 pixels below its top and dragging past the bar's end stops at the last
    // page, with the thumb against the down arrow; dragging back to the grab point returns to row
    // 0.
    MoveTo(ScrollBarPoint(8, thumb.Top + 2));
    HeadlessScreen().PressMouse();
    MoveTo(ScrollBarPoint(8, bar->Height() + 50));
    EXPECT_EQ(memo->TopRow(), memo->RowCount() - memo->VisibleRows());
    EXPECT_EQ(bar->ThumbRect().Bottom, bar->DownArrowRect().Top);
    MoveTo(ScrollBarPoint(8, thumb.Top + 2));
    EXPECT_EQ(memo->TopRow(), 0);
    HeadlessScreen().ReleaseMouse();
    Process();
}

TEST_F(MemoTest, WithNothingToScrollTheBarShowsButHasNoThumb)
{
    memo->Lines().Add("short");
    Process();
    TScrollBar* bar = memo->VertScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Visible());
    // With nothing to scroll, the bar stays visible but has no thumb, and the wheel does nothing.
    EXPECT_FALSE(bar->CanScroll());
    EXPECT_TRUE(bar->ThumbRect().IsEmpty());
    MoveTo(TextPoint(5, 0));
    HeadlessScreen().Wheel(-1);
    Process();
    EXPECT_EQ(memo->TopRow(), 0);
}

TEST_F(MemoTest, KeysMoveTheCaretAndScrollByRows)
{
    FillLines(40);
    int page = memo->VisibleRows();
    Tap(VK_END, kmCtrl);
    EXPECT_EQ(memo->CaretPos(), (TTextPos{39, 7}));
    EXPECT_EQ(memo->TopRow(), 40 - page);
    Tap(VK_HOME, kmCtrl);
    EXPECT_EQ(memo->CaretPos(), (TTextPos{0, 0}));
    EXPECT_EQ(memo->TopRow(), 0);
    // Moving down as many times as a page holds takes the caret one row past the view, which
    // scrolls by exactly one row.
    for (int i = 0; i < page; ++i)
        Tap(VK_DOWN);
    EXPECT_EQ(memo->TopRow(), 1);
    // Page Down moves the view and the caret by a page each; Page Up brings both back.
    Tap(VK_NEXT);
    EXPECT_EQ(memo->TopRow(), 1 + page);
    EXPECT_EQ(memo->CaretPos().Line, 2 * page);
    Tap(VK_PRIOR);
    EXPECT_EQ(memo->TopRow(), 1);
    EXPECT_EQ(memo->VertScrollBar()->Position(), 1);
}

// Ctrl and the arrows step by words: to the start of the next or the
// previous word, over blanks and marks, and across line breaks at the ends.
TEST_F(MemoTest, CtrlArrowsStepByWords)
{
    memo->Lines().Add("Don't  panic, now");
    memo->Lines().Add("next");
    Process();
    memo->SetFocus();
    Process();
    // In "Don't  panic, now" (17 characters), Ctrl+Right stops at 3 (the apostrophe), 4 (t), 7
    // (past two blanks), 12 (the comma), 14, then 17 at the end of the line, then the next line's
    // start. Ctrl+Left retraces these stops back to 4.
    const std::vector<std::pair<unsigned, TTextPos>> steps = {{VK_RIGHT, {0, 3}}, {VK_RIGHT, {0, 4}},
        {VK_RIGHT, {0, 7}}, {VK_RIGHT, {0, 12}}, {VK_RIGHT, {0, 14}}, {VK_RIGHT, {0, 17}}, {VK_RIGHT, {1, 0}},
        {VK_LEFT, {0, 17}}, {VK_LEFT, {0, 14}}, {VK_LEFT, {0, 12}}, {VK_LEFT, {0, 7}}, {VK_LEFT, {0, 4}}};
    for (const auto& [key, expected] : steps) {
        Tap(key, kmCtrl);
        EXPECT_EQ(memo->CaretPos(), expected) << (key == VK_RIGHT ? "right to " : "left to ") << expected.Offset;
    }
    // With Shift the selection grows by the word.
    Tap(VK_RIGHT, kmCtrl | kmShift);
    // From 4, Ctrl+Shift+Right reaches 7, which selects "t" and the two blanks.
    EXPECT_EQ(memo->SelText(), "t  ");
}

TEST_F(MemoTest, AReadOnlyMemoIgnoresTypingButLeavesEnterToTheDefaultButton)
{
    memo->Lines().Add("fixed text");
    auto* done = new TButton(form);
    done->SetParent(form);
    done->SetBounds(100, 80, 58, 25);
    done->SetDefault(true);
    int clicks = 0;
    done->OnClick = [&clicks](TObject*) { ++clicks; };
    Process();
    // Puts the caret inside the text so the keys have something they could change.
    memo->SetCaretPos({0, 5});
    HeadlessScreen().TypeText("abc");
    Tap(VK_BACK);
    Tap(VK_DELETE);
    Tap('V', kmCtrl);
    Tap('X', kmCtrl);
    // Typing, Backspace, Delete, paste and cut all leave a read-only memo unchanged.
    EXPECT_EQ(memo->Text(), "fixed text");
    EXPECT_EQ(clicks, 0);
    // The memo doesn't take Enter for itself, so Enter clicks the default button.
    Tap(VK_RETURN);
    EXPECT_EQ(memo->Text(), "fixed text");
    EXPECT_EQ(clicks, 1);
}

// The desktop's selections get the text with LF line ends: PRIMARY when the
// drag ends, CLIPBOARD only on Ctrl+C.
TEST_F(MemoTest, DraggingSelectsAndCtrlCCopiesTheSelection)
{
    memo->Lines().Add("alpha beta gamma");
    memo->Lines().Add("delta");
    Process();
    // Emptying the clipboard first makes the CLIPBOARD check after the drag meaningful.
    Clipboard().SetAsText("");
    MoveTo(TextPoint(TextWidth("alpha "), 0));
    HeadlessScreen().PressMouse();
    MoveTo(TextPoint(TextWidth("de"), 1));
    Process();
    // While the button is still held, PRIMARY stays empty; it is set only when the drag ends.
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Primary), "");
    HeadlessScreen().ReleaseMouse();
    Process();
    // The memo's own text uses CRLF, while the desktop's selections get the same text with LF.
    EXPECT_EQ(memo->SelText(), "beta gamma\r\nde");
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Primary), "beta gamma\nde");
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Clipboard), "");
    Tap('C', kmCtrl);
    EXPECT_EQ(Clipboard().AsText(), "beta gamma\r\nde");
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Clipboard), "beta gamma\nde");
}

// The ways a selection can be made, from keys, the mouse or the program.
enum TSelectWay { swShiftEnd, swCtrlShiftEnd, swCtrlA, swDoubleClick, swPlainClick, swArrow, swByTheProgram };

struct PrimaryCase {
    const char* how;
    TSelectWay way;
    const char* primary; // what the desktop's primary selection holds after it
};

class MemoPrimaryTest : public MemoTest, public ::testing::WithParamInterface<PrimaryCase> {};

// Selections the user makes become the primary selection; an empty one and one the program makes do not.
TEST_P(MemoPrimaryTest, UserSelectionsBecomeThePrimarySelection)
{
    memo->Lines().Add("alpha beta");
    memo->Lines().Add("gamma");
    Process();
    // Offset 6 is the start of "beta" on the first line.
    memo->SetCaretPos({0, 6});
    switch (GetParam().way) {
    case swShiftEnd: Tap(VK_END, kmShift); break;
    case swCtrlShiftEnd: Tap(VK_END, kmCtrl | kmShift); break;
    case swCtrlA: Tap('A', kmCtrl); break;
    case swDoubleClick:
    case swPlainClick:
        MoveTo(TextPoint(TextWidth("ga"), 1));
        // One press-and-release puts the caret in "gamma"; two select the word under it.
        for (int i = 0; i < (GetParam().way == swDoubleClick ? 2 : 1); ++i) {
            HeadlessScreen().PressMouse();
            HeadlessScreen().ReleaseMouse();
        }
        break;
    case swArrow: Tap(VK_RIGHT); break;
    case swByTheProgram: memo->SelectAll(); break;
    }
    Process();
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Primary), GetParam().primary);
}

INSTANTIATE_TEST_SUITE_P(Ways, MemoPrimaryTest,
    ::testing::Values(PrimaryCase{"ShiftEnd", swShiftEnd, "beta"}, PrimaryCase{"CtrlShiftEnd", swCtrlShiftEnd, "beta\ngamma"},
        PrimaryCase{"CtrlA", swCtrlA, "alpha beta\ngamma"}, PrimaryCase{"DoubleClick", swDoubleClick, "gamma"},
        PrimaryCase{"PlainClick", swPlainClick, ""}, PrimaryCase{"Arrow", swArrow, ""},
        PrimaryCase{"ByTheProgram", swByTheProgram, ""}),
    [](const ::testing::TestParamInfo<PrimaryCase>& info) { return std::string(info.param.how); });

TEST_F(MemoTest, ShiftArrowsAndCtrlASelectFromTheKeyboard)
{
    memo->Lines().Add("alpha beta");
    memo->Lines().Add("gamma");
    Process();
    memo->SetCaretPos({0, 6});
    // Four Shift+Right steps from offset 6 select "beta"; the next one crosses the line break as
    // one step, and one more adds "g".
    for (int i = 0; i < 4; ++i)
        Tap(VK_RIGHT, kmShift);
    EXPECT_EQ(memo->SelText(), "beta");
    Tap(VK_RIGHT, kmShift);
    Tap(VK_RIGHT, kmShift);
    EXPECT_EQ(memo->SelText(), "beta\r\ng");
    // A plain Left collapses the selection to its start, (0, 6).
    Tap(VK_LEFT);
    EXPECT_EQ(memo->SelText(), "");
    EXPECT_EQ(memo->CaretPos(), (TTextPos{0, 6}));
    Tap('A', kmCtrl);
    Tap('C', kmCtrl);
    EXPECT_EQ(Clipboard().AsText(), "alpha beta\r\ngamma");
}

TEST_F(MemoTest, AnEditableMemoTakesTypingEnterBackspaceAndDelete)
{
    memo->SetReadOnly(false);
    HeadlessScreen().TypeText("Hello");
    Tap(VK_RETURN);
    HeadlessScreen().TypeText("World");
    Process();
    EXPECT_EQ(memo->Text(), "Hello\r\nWorld");
    Tap(VK_BACK);
    EXPECT_EQ(memo->Text(), "Hello\r\nWorl");
    Tap(VK_HOME);
    // Backspace at a line's start joins it to the line above, leaving the caret at the join,
    // offset 5.
    Tap(VK_BACK);
    EXPECT_EQ(memo->Text(), "HelloWorl");
    EXPECT_EQ(memo->CaretPos(), (TTextPos{0, 5}));
    Tap(VK_DELETE);
    EXPECT_EQ(memo->Text(), "Helloorl");
    Tap(VK_END);
    // Delete at the end of the text changes nothing.
    Tap(VK_DELETE);
    EXPECT_EQ(memo->Text(), "Helloorl");
    HeadlessScreen().TypeText("\xC2\xB1");
    Process();
    // Left steps over the typed bytes as one character, so Backspace then removes the "l" before
    // them.
    Tap(VK_LEFT);
    Tap(VK_BACK);
    EXPECT_EQ(memo->Text(), "Helloor\xC2\xB1");
}

TEST_F(MemoTest, TypingAndPastingReplaceTheSelection)
{
    memo->SetReadOnly(false);
    memo->Lines().Add("one two three");
    memo->Lines().Add("four");
    Process();
    memo->SetCaretPos({0, 4});
    // From offset 4, three Shift+Right steps select "two", and typing "2" replaces it.
    for (int i = 0; i < 3; ++i)
        Tap(VK_RIGHT, kmShift);
    HeadlessScreen().TypeText("2");
    Process();
    EXPECT_EQ(memo->Text(), "one 2 three\r\nfour");
    Clipboard().SetAsText("a\r\nb\nc");
    // Selects from after "2" to the end of the text; the paste replaces that, and its mixed LF and
    // CRLF line ends all become CRLF.
    Tap(VK_END, kmCtrl | kmShift);
    Tap('V', kmCtrl);
    EXPECT_EQ(memo->Text(), "one 2a\r\nb\r\nc");
    EXPECT_EQ(memo->CaretPos(), (TTextPos{2, 1}));
    Tap(VK_LEFT);
    // From the start of the last line back to the start of the text, so Ctrl+X cuts everything but
    // "c".
    Tap(VK_HOME, kmCtrl | kmShift);
    Tap('X', kmCtrl);
    EXPECT_EQ(memo->Text(), "c");
    EXPECT_EQ(Clipboard().AsText(), "one 2a\r\nb\r\n");
}

TEST_F(MemoTest, ChangingTheLinesKeepsTheCaretInsideTheText)
{
    FillLines(40);
    Tap(VK_END, kmCtrl);
    // Clearing and refilling with one short line pulls the caret and the top row back inside the
    // text, and leaves nothing to scroll.
    memo->Lines().Clear();
    memo->Lines().Add("x");
    Process();
    EXPECT_EQ(memo->CaretPos(), (TTextPos{0, 0}));
    EXPECT_EQ(memo->TopRow(), 0);
    EXPECT_FALSE(memo->VertScrollBar()->CanScroll());
}

TEST_F(MemoTest, PaintsASunkenWhiteBoxWithTheSelectionInHighlightColours)
{
    memo->Lines().Add("alpha beta");
    Process();
    auto pixel = [&](int x, int y) {
        TPoint o = memo->SurfaceOrigin();
        return PixelToColor(form->Surface().ScanLine(o.Y + y)[o.X + x]);
    };
    // A sunken border: button shadow outside and dark shadow inside at the top left, and highlight
    // at the bottom right.
    EXPECT_EQ(pixel(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(1, 1), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(pixel(memo->Width() - 1, memo->Height() - 1), ColorToRGB(clBtnHighlight));
    TRect text = memo->TextRect();
    int afterText = text.Left + TextWidth("alpha beta") + 5;
    // A point 5 pixels past the end of the text is plain window colour, and stays so after Ctrl+A:
    // the highlight covers only the text.
    EXPECT_EQ(pixel(afterText, text.Top + 3), ColorToRGB(clWindow));
    Tap('A', kmCtrl);
    EXPECT_EQ(pixel(text.Left + 1, text.Top + 1), ColorToRGB(clHighlight));
    EXPECT_EQ(pixel(afterText, text.Top + 3), ColorToRGB(clWindow));
    // Without the focus the selection hides.
    memo->SetTabStop(false);
    auto* other = new TMemo(form);
    other->SetParent(form);
    other->SetBounds(6, 80, 100, 30);
    // Moving the focus to another memo makes the first one paint its selection like the rest of
    // the text.
    form->FocusControl(other);
    Process();
    EXPECT_EQ(pixel(text.Left + 1, text.Top + 1), ColorToRGB(clWindow));
}

}

// The caret blinks as the desktop's look says: steady with no blink time
// (the default), hidden and shown in turn with one, shown at once when it
// moves, and steady again when blinking is turned off while it is hidden.
TEST_F(MemoTest, TheCaretBlinksOnlyWhenTheDesktopAsksForIt)
{
    struct TNormalLookAfter {
        // The destructor puts the normal desktop look back even when an ASSERT ends the test
        // early.
        ~TNormalLookAfter() { ApplyDesktopLook({}); }
    } normalAfter;
    memo->SetReadOnly(false);
    Process();
    const TRect text = memo->TextRect();
    // The caret is shown when the pixel 2 rows down at the text's left edge has the font colour.
    auto caretShown = [&] { return PixelOf(memo, text.Left, text.Top + 2) == ColorToRGB(memo->Font().Color()); };
    ASSERT_TRUE(caretShown());
    Advance(5000);
    EXPECT_TRUE(caretShown()) << "steady without a blink time";

    // Sets a blink time of 500 ms: the caret hides exactly at 500 ms (not at 499) and shows again
    // 500 ms later.
    ApplyDesktopLook({false, 500});
    Process();
    EXPECT_TRUE(caretShown());
    Advance(499);
    EXPECT_TRUE(caretShown());
    Advance(1);
    EXPECT_FALSE(caretShown()) << "hidden after the blink time";
    Advance(500);
    EXPECT_TRUE(caretShown()) << "shown again after another";
    Advance(500);
    ASSERT_FALSE(caretShown());
    // Pressing a caret key shows the caret at once and restarts the blink.
    Tap(VK_END);
    EXPECT_TRUE(caretShown()) << "a caret that moves is shown at once";

    Advance(500);
    ASSERT_FALSE(caretShown());
    // Turning blinking off while the caret is hidden must show it again and keep it steady.
    ApplyDesktopLook({});
    Process();
    EXPECT_TRUE(caretShown()) << "steady again when blinking is turned off";
    Advance(5000);
    EXPECT_TRUE(caretShown());
}
