/*
 * Mouse, keyboard and caret handling for the memo. A position is a line and a byte offset, and the
 * selection lies between the anchor and the caret. MoveCaret is the path for caret moves: it
 * clamps the position, keeps or drops the anchor, remembers the caret's x for vertical moves and
 * scrolls the caret into view. Keys go first to NavigationKey, then to EditingKey, and each key
 * that changes the text goes through ReplaceSelection, which edits the lines, lays them out again
 * and places the caret.
 */
#include "vcl/controls/Memo.h"

#include "vcl/backend/Backend.h"
#include "vcl/core/TextEncoding.h"

#include <cctype>
#include <climits>
#include <vector>

namespace vcl {

namespace {

enum TCharClass { ccSpace, ccWord, ccPunctuation };

// Letters, digits, the underscore and every non-ASCII character make words.
TCharClass ClassOf(char c)
{
    auto u = static_cast<unsigned char>(c);
    if (u == ' ' || u == '\t')
        return ccSpace;
    // Bytes from 0x80 up, which make up any multi-byte UTF-8 character, count as word, so such
    // characters never split a word.
    if (u >= 0x80 || std::isalnum(u) || u == '_')
        return ccWord;
    return ccPunctuation;
}

// Splits at CR LF, LF or CR; unlike a list of lines, a break at the end gives a last, empty part.
std::vector<std::string> SplitLines(const std::string& text)
{
    // The list starts with one part, so empty text gives one empty part; "a\r\nb\n" gives "a", "b"
    // and "".
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// For a positive b this rounds toward minus infinity: FloorDiv(-1, 16) is -1 where -1 / 16 is 0,
// so a point just above the text area maps to the row above the top one.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}

TTextPos TMemo::PosAtPoint(int x, int y) const
{
    TRect text = TextRect();
    // The row is kept within the text's rows, and x is shifted by the sideways scroll.
    int row = std::clamp(FTopRow + FloorDiv(y - text.Top, LineHeight()), 0, RowCount() - 1);
    return FWrap.PosAt(row, x - text.Left + FScrollX);
}

void TMemo::MoveCaret(TTextPos pos, bool extend, bool keepColumn)
{
    FCaret = Clamped(pos);
    if (!extend)
        FAnchor = FCaret;
    // Vertical moves pass keepColumn, so the caret returns to its first x after crossing short
    // rows.
    if (!keepColumn)
        FCaretColumn = FWrap.XOf(FCaret);
    EnsureCaretVisible();
    Invalidate();
}

void TMemo::EnsureCaretVisible()
{
    int row = FWrap.RowOf(FCaret);
    if (row < FTopRow)
        SetTopRow(row);
    else if (row >= FTopRow + VisibleRows())
        SetTopRow(row - VisibleRows() + 1);
    if (FWordWrap)
        return;
    // Unwrapped text scrolls sideways by a quarter of the width to bring the caret back in.
    int width = TextRect().Width();
    int x = FWrap.XOf(FCaret);
    if (x < FScrollX)
        FScrollX = std::max(0, x - width / 4);
    else if (x >= FScrollX + width)
        FScrollX = x - width + width / 4;
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    MoveCaret(PosAtPoint(x, y), (shift & ssShift) != 0);
    FSelecting = true;
}

void TMemo::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!FSelecting)
        return;
    // Dragging past the top or bottom scrolls a row each move.
    TRect text = TextRect();
    // Scrolling first lets PosAtPoint map the point against the new top row.
    if (y < text.Top)
        SetTopRow(FTopRow - 1);
    else if (y >= text.Bottom)
        SetTopRow(FTopRow + 1);
    MoveCaret(PosAtPoint(x, y), true);
}

void TMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        FSelecting = false;
    TCustomControl::MouseUp(button, shift, x, y);
}

void TMemo::SelectWordAt(TTextPos pos)
{
    pos = Clamped(pos);
    if (FLines.Count() == 0)
        return;
    const std::string& s = FLines[pos.Line];
    int size = static_cast<int>(s.size());
    if (size == 0)
        return;
    // At the end of a line the word is the one before the caret.
    int probe = pos.Offset < size ? pos.Offset : PrevCharOffset(s, size);
    TCharClass kind = ClassOf(s[static_cast<size_t>(probe)]);
    // The loop steps over whole characters with PrevCharOffset and NextCharOffset. On "foo bar" at
    // offset 7 the probe is 'r' and the word runs from 4 to 7, "bar"; a run of blanks or of
    // punctuation is selected the same way.
    int begin = probe;
    while (begin > 0 && ClassOf(s[static_cast<size_t>(PrevCharOffset(s, begin))]) == kind)
        begin = PrevCharOffset(s, begin);
    int end = NextCharOffset(s, probe);
    while (end < size && ClassOf(s[static_cast<size_t>(end)]) == kind)
        end = NextCharOffset(s, end);
    // The anchor goes at the word's start and the extended caret at its end, which selects the
    // word.
    FAnchor = {pos.Line, begin};
    MoveCaret({pos.Line, end}, true);
}

void TMemo::KeyDown(unsigned& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    // A key handled here is cleared so that it goes no further; a key the base handler already
    // cleared is left alone.
    if (key != 0 && (NavigationKey(key, shift) || EditingKey(key, shift)))
        key = 0;
}

bool TMemo::NavigationKey(unsigned key, TShiftState shift)
{
    bool extend = (shift & ssShift) != 0;
    bool ctrl = (shift & ssCtrl) != 0;
    int row = FWrap.RowOf(FCaret);
    // Targets past the first or last row are clamped, and the caret lands at the remembered
    // column.
    auto toRow = [this, extend](int target) {
        target = std::clamp(target, 0, RowCount() - 1);
        MoveCaret(FWrap.PosAt(target, FCaretColumn), extend, true);
    };
    switch (key) {
    case backend::VK_LEFT:
        // With a selection and no Shift, Left collapses the selection to its start; at the start
        // of a line it goes to the end of the line before.
        if (FAnchor != FCaret && !extend)
            MoveCaret(SelStartPos(), false);
        else if (FCaret.Offset > 0)
            MoveCaret({FCaret.Line, PrevCharOffset(FLines[FCaret.Line], FCaret.Offset)}, extend);
        else if (FCaret.Line > 0)
            MoveCaret({FCaret.Line - 1, static_cast<int>(FLines[FCaret.Line - 1].size())}, extend);
        return true;
    case backend::VK_RIGHT:
        if (FAnchor != FCaret && !extend)
            MoveCaret(SelEndPos(), false);
        else if (FLines.Count() > 0 && FCaret.Offset < static_cast<int>(FLines[FCaret.Line].size()))
            MoveCaret({FCaret.Line, NextCharOffset(FLines[FCaret.Line], FCaret.Offset)}, extend);
        else if (FCaret.Line + 1 < FLines.Count())
            MoveCaret({FCaret.Line + 1, 0}, extend);
        return true;
    case backend::VK_UP:
        toRow(row - 1);
        return true;
    case backend::VK_DOWN:
        toRow(row + 1);
        return true;
    case backend::VK_PRIOR:
        // Scrolling and moving by the same page keeps the caret at its place in the view.
        SetTopRow(FTopRow - VisibleRows());
        toRow(row - VisibleRows());
        return true;
    case backend::VK_NEXT:
        SetTopRow(FTopRow + VisibleRows());
        toRow(row + VisibleRows());
        return true;
    case backend::VK_HOME:
        // Home goes to the start of the caret's row, which with wrapping may lie inside the line;
        // Ctrl+Home goes to the start of the text.
        MoveCaret(ctrl ? TTextPos{} : TTextPos{FCaret.Line, FWrap.Row(row).Begin}, extend);
        return true;
    case backend::VK_END:
        if (ctrl)
            MoveCaret({FLines.Count() - 1, FLines.Count() == 0 ? 0 : static_cast<int>(FLines[FLines.Count() - 1].size())}, extend);
        else
            MoveCaret(FWrap.PosAt(row, INT_MAX / 2), extend);
        return true;
    default:
        break;
    }
    // Without Ctrl, an unhandled key returns false so that EditingKey gets it.
    if (!ctrl)
        return false;
    switch (key) {
    case 'A':
        SelectAll();
        return true;
    case 'C':
        CopyToClipboard();
        return true;
    default:
        return false;
    }
}

bool TMemo::EditingKey(unsigned key, TShiftState shift)
{
    bool ctrl = (shift & ssCtrl) != 0;
    if (key == backend::VK_BACK || key == backend::VK_DELETE) {
        // Keys of the text box even when it is read-only: they never reach the form.
        if (FReadOnly || FLines.Count() == 0)
            return true;
        // With no selection, the anchor is put one character back or forward, or across the line
        // break at the edge of a line, and the deletion below removes that span.
        if (FAnchor == FCaret) {
            const std::string& s = FLines[FCaret.Line];
            int size = static_cast<int>(s.size());
            bool back = key == backend::VK_BACK;
            // Nothing lies before the start or after the end of the text.
            if (back ? FCaret == TTextPos{} : (FCaret.Offset >= size && FCaret.Line + 1 >= FLines.Count()))
                return true;
            if (back)
                FAnchor = FCaret.Offset > 0 ? TTextPos{FCaret.Line, PrevCharOffset(s, FCaret.Offset)}
                                            : TTextPos{FCaret.Line - 1, static_cast<int>(FLines[FCaret.Line - 1].size())};
            else
                FAnchor = FCaret.Offset < size ? TTextPos{FCaret.Line, NextCharOffset(s, FCaret.Offset)} : TTextPos{FCaret.Line + 1, 0};
        }
        ReplaceSelection({});
        return true;
    }
    // A read-only memo leaves Enter to the form's default button.
    if (key == backend::VK_RETURN && !FReadOnly && !ctrl) {
        // SplitLines makes "\n" into two parts, which breaks the line at the caret.
        ReplaceSelection("\n");
        return true;
    }
    if (ctrl && key == 'X') {
        CutToClipboard();
        return true;
    }
    if (ctrl && key == 'V') {
        PasteFromClipboard();
        return true;
    }
    return false;
}

void TMemo::KeyPress(char32_t& ch)
{
    TCustomControl::KeyPress(ch);
    // Control characters and DEL are left to other handlers; every other character is consumed,
    // and typed only when the memo is not read-only.
    if (ch < 0x20 || ch == 0x7F)
        return;
    if (!FReadOnly) {
        std::string typed;
        AppendUtf8(typed, ch);
        ReplaceSelection(typed);
    }
    ch = 0;
}

void TMemo::ReplaceSelection(const std::string& text)
{
    TTextPos from = SelStartPos();
    TTextPos to = SelEndPos();
    std::vector<std::string> parts = SplitLines(text);
    FEditing = true;
    if (FLines.Count() == 0)
        FLines.Add({});
    std::string head = FLines[from.Line].substr(0, static_cast<size_t>(from.Offset));
    std::string tail = FLines[to.Line].substr(static_cast<size_t>(to.Offset));
    for (int line = to.Line; line > from.Line; --line)
        FLines.Delete(line);
    int caretOffset = static_cast<int>((parts.size() == 1 ? head.size() : 0) + parts.back().size());
    FCaret = FAnchor = {from.Line + static_cast<int>(parts.size()) - 1, caretOffset};
    parts.front() = head + parts.front();
    parts.back() += tail;
    FLines.SetStrings(from.Line, parts.front());
    for (size_t i = 1; i < parts.size(); ++i)
        FLines.Insert(from.Line + static_cast<int>(i), parts[i]);
    FEditing = false;
    // Layout comes before the column because XOf reads the new rows.
    Relayout();
    FCaretColumn = FWrap.XOf(FCaret);
    EnsureCaretVisible();
}

}
