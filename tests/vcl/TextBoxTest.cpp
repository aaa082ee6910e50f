#include "common/Headless.h"

#include "vcl/controls/Memo.h"
#include "vcl/controls/RichEdit.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/FontEngine.h"

#include <cstdlib>
#include <string>
#include <tuple>

using namespace vcl;
using namespace vcl::backend;

namespace {

// What the memo and the rich edit share, run on each of them.
enum TBoxKind { bkMemo, bkRich };

// The default tab stops of a box in the default font (MS Sans Serif 8 at 96
// dpi): its dialog base unit is 6 pixels wide, so 32 dialog units are 48 pixels.
constexpr int kStop = 48;

class TextBoxTest : public HeadlessTest {
protected:
    TForm* form = nullptr;
    TCustomMemo* box = nullptr;
    TStrings* lines = nullptr;

    void Make(TBoxKind kind)
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 360, 160);
        if (kind == bkMemo) {
            auto* memo = new TMemo(form);
            lines = &memo->Lines();
            box = memo;
        } else {
            auto* rich = new TRichEdit(form);
            lines = &rich->Lines();
            box = rich;
        }
        box->SetBounds(6, 6, 320, 100);
        box->SetReadOnly(true);
        box->SetParent(form);
        form->Show();
        form->FocusControl(box);
        Process();
    }
    void SetText(const std::string& text)
    {
        lines->SetText(text);
        Process();
    }
    int TextWidth(const std::string& s) { return TFontEngine::Instance().TextWidth(box->Font(), s); }
    // The band of the text area where a row is drawn, in the box's coordinates.
    TRect RowBand(int row)
    {
        TRect text = box->TextRect();
        int top = text.Top + box->Layout().RowTop(row);
        return {text.Left, top, text.Right, top + box->Layout().RowHeight(row)};
    }
    // A point x pixels into the text area on a row, on the screen.
    TPoint TextPoint(int x, int row)
    {
        TRect band = RowBand(row);
        return box->ClientToScreen({band.Left + x, (band.Top + band.Bottom) / 2});
    }
    // Presses and releases the left button at p, with a pause of pauseMs before every press but the first.
    void ClickTimesAt(TPoint p, int times, int pauseMs = 0)
    {
        MoveTo(p);
        for (int click = 0; click < times; ++click) {
            if (click > 0)
                HeadlessScreen().AdvanceClock(pauseMs);
            HeadlessScreen().PressMouse();
            HeadlessScreen().ReleaseMouse();
        }
        Process();
    }
    void DoubleClickAt(TPoint p) { ClickTimesAt(p, 2); }
    // Whether any pixel of columns [left, right) of the row's band differs from the background.
    bool InkIn(int row, int left, int right)
    {
        TRect band = RowBand(row);
        TColor background = ColorToRGB(box->Color());
        for (int x = band.Left + left; x < band.Left + right; ++x) {
            for (int y = band.Top; y < band.Bottom; ++y) {
                if (PixelOf(box, x, y) != background)
                    return true;
            }
        }
        return false;
    }
};

struct WordCase {
    const char* what;
    const char* at; // the text before the point double-clicked, plus the letter under it; empty: past the line's end
    const char* word;
};

class TextBoxWordTest : public TextBoxTest, public ::testing::WithParamInterface<std::tuple<TBoxKind, WordCase>> {};

TEST_P(TextBoxWordTest, ADoubleClickSelectsTheWordUnderIt)
{
    auto [kind, c] = GetParam();
    Make(kind);
    const std::string line = "offset calibration, gain_2 \xC2\xB1x";
    SetText("first line\r\n" + line);
    std::string before = c.at;
    int x = before.empty() ? TextWidth(line) + 20 : TextWidth(before.substr(0, before.size() - 1)) + 1;
    DoubleClickAt(TextPoint(x, 1));
    EXPECT_EQ(box->SelText(), c.word);
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Primary), c.word);
}

INSTANTIATE_TEST_SUITE_P(Words, TextBoxWordTest,
    ::testing::Combine(::testing::Values(bkMemo, bkRich),
        ::testing::Values(WordCase{"InsideAWord", "offs", "offset"}, WordCase{"UnderscoreAndDigit", "offset calibration, gain_", "gain_2"},
            WordCase{"OnPunctuation", "offset calibration,", ","}, WordCase{"OnABlank", "offset calibration, ", " "},
            WordCase{"NonAsciiJoinsTheWord", "offset calibration, gain_2 \xC2\xB1", "\xC2\xB1x"},
            WordCase{"PastTheEnd", "", "\xC2\xB1x"})),
    [](const auto& info) { return std::string(std::get<0>(info.param) == bkMemo ? "Memo" : "Rich") + std::get<1>(info.param).what; });

class TextBoxClickTest : public TextBoxTest, public ::testing::WithParamInterface<TBoxKind> {
protected:
    void SetUp() override
    {
        Make(GetParam());
        SetText("first line\r\n" + kLine + "\r\nlast");
    }
    // The middle of "calibration" on the second line.
    TPoint InWord() { return TextPoint(TextWidth("offset calib"), 1); }
    const std::string kLine = "offset calibration, gain_2";
};

TEST_P(TextBoxClickTest, ATripleClickSelectsTheLineAndAFourthPressStartsAnew)
{
    ClickTimesAt(InWord(), 3);
    EXPECT_EQ(box->SelText(), kLine);
    EXPECT_EQ(HeadlessScreen().SelectionText(TSelection::Primary), kLine);
    ClickTimesAt(InWord(), 1);
    EXPECT_EQ(box->SelText(), "");
    // Too slow for the third press: a new first click, not a line.
    ClickTimesAt(TextPoint(TextWidth("off"), 1), 2);
    ASSERT_EQ(box->SelText(), "offset");
    HeadlessScreen().AdvanceClock(static_cast<int>(TClickCounter::kDoubleClickMs) + 1);
    ClickTimesAt(TextPoint(TextWidth("off"), 1), 1);
    EXPECT_EQ(box->SelText(), "");
}

TEST_P(TextBoxClickTest, SlowHandsDoubleClickWithinTheDesktopsTime)
{
    const int pause = 900;
    ClickTimesAt(InWord(), 2, pause);
    EXPECT_EQ(box->SelText(), "") << "900 ms is no double click by default";
    TDesktopSettings slow;
    slow.DoubleClickMs = 1500;
    slow.DoubleClickDistance = 10;
    HeadlessScreen().SetDesktopSettings(slow);
    Process();
    HeadlessScreen().AdvanceClock(2000);
    ClickTimesAt(InWord(), 2, pause);
    EXPECT_EQ(box->SelText(), "calibration");
    ClickTimesAt(InWord(), 1, pause);
    EXPECT_EQ(box->SelText(), kLine);
    // The distance is the desktop's too.
    HeadlessScreen().AdvanceClock(2000);
    ClickTimesAt(InWord(), 1);
    ClickTimesAt({InWord().X + 9, InWord().Y}, 1);
    EXPECT_EQ(box->SelText(), "calibration");
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextBoxClickTest, ::testing::Values(bkMemo, bkRich),
    [](const auto& info) { return std::string(info.param == bkMemo ? "Memo" : "Rich"); });

class TextBoxTabTest : public TextBoxTest, public ::testing::WithParamInterface<TBoxKind> {
protected:
    void SetUp() override { Make(GetParam()); }
};

TEST_P(TextBoxTabTest, TextAfterATabStartsAtTheNextStop)
{
    ASSERT_GT(TextWidth("Calibration"), kStop);
    ASSERT_LT(TextWidth("Calibration"), 2 * kStop);
    SetText("a\tbc\r\n\t\tb\r\nCalibration\tb\r\nx");
    struct {
        int row;
        int offset;
        int x;
    } cases[] = {
        {0, 2, kStop}, // from inside the first stop to it
        {0, 4, kStop + TextWidth("bc")}, // text after the stop is measured from it
        {1, 1, kStop}, // a tab at the row's start
        {1, 2, 2 * kStop}, // a tab on a stop goes on to the next
        {2, 12, 2 * kStop}, // text wider than a stop
    };
    for (const auto& c : cases)
        EXPECT_EQ(box->Layout().XAt(c.row, c.offset), c.x) << "row " << c.row << ", offset " << c.offset;

    // Stops follow the box's font.
    box->Font().SetHeight(-22);
    Process();
    EXPECT_NEAR(box->Layout().XAt(0, 2), 2 * kStop, 16);
}

TEST_P(TextBoxTabTest, ATabIsDrawnAsRoomNotAsAGlyph)
{
    SetText("a\tb");
    int a = TextWidth("a");
    EXPECT_TRUE(InkIn(0, 0, a));
    EXPECT_FALSE(InkIn(0, a + 1, kStop));
    EXPECT_TRUE(InkIn(0, kStop, kStop + TextWidth("b")));
}

TEST_P(TextBoxTabTest, TheCaretStepsOverATabAndKeepsItsColumnAcrossRows)
{
    SetText("ab\tcd\r\nabcdefghijklmnopqrstuvwxyz");
    box->SetCaretPos({0, 2});
    Tap(VK_RIGHT);
    EXPECT_EQ(box->CaretPos(), (TTextPos{0, 3}));
    // The caret is drawn at the stop, down from the row's top where no letter reaches.
    TRect band = RowBand(0);
    EXPECT_EQ(PixelOf(box, band.Left + kStop, band.Top), ColorToRGB(box->Font().Color()));
    Tap(VK_LEFT);
    EXPECT_EQ(box->CaretPos(), (TTextPos{0, 2}));
    EXPECT_EQ(PixelOf(box, band.Left + kStop, band.Top), ColorToRGB(box->Color()));

    box->SetCaretPos({0, 3});
    Tap(VK_DOWN);
    EXPECT_EQ(box->CaretPos().Line, 1);
    EXPECT_LE(std::abs(box->Layout().XOf(box->CaretPos()) - kStop), TextWidth("m") / 2 + 1);
    Tap(VK_UP);
    EXPECT_EQ(box->CaretPos(), (TTextPos{0, 3}));
}

TEST_P(TextBoxTabTest, AClickOnATabsRoomPutsTheCaretOnItsNearerSide)
{
    SetText("a\tb");
    int middle = (TextWidth("a") + kStop) / 2;
    struct {
        int x;
        int offset;
    } cases[] = {
        {middle - 3, 1}, // the left half: before the tab
        {middle + 3, 2}, // the right half: after it
        {kStop + TextWidth("b") + 5, 3}, // past the end
    };
    for (const auto& c : cases) {
        // Apart in time, so that no two clicks make a double click.
        Advance(1000);
        ClickAt(TextPoint(c.x, 0));
        EXPECT_EQ(box->CaretPos(), (TTextPos{0, c.offset})) << "x " << c.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextBoxTabTest, ::testing::Values(bkMemo, bkRich),
    [](const auto& info) { return std::string(info.param == bkMemo ? "Memo" : "Rich"); });

}
