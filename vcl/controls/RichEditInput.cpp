/*
 * Handles the rich edit's caret, selection, scrolling and mouse and keyboard input. FAnchor and
 * FCaret bound the selection. Every caret move goes through MoveCaret, which also records
 * FCaretColumn, the x that up and down keys keep. Mouse points become positions through the
 * layout's RowAt and PosAt. Typing, Enter, Backspace and Delete all end in ReplaceSelection, which
 * edits the document, refreshes Lines and the layout, and scrolls the caret into view. Keys the
 * control uses are zeroed so nothing after it handles them.
 */
#include "vcl/controls/RichEdit.h"

#include "vcl/backend/Backend.h"
#include "vcl/core/TextEncoding.h"

#include <climits>

namespace vcl {

TTextPos TRichEdit::PosAtPoint(int x, int y) const
{
    TRect text = TextRect();
    // The point is made relative to the text area, and the vertical and horizontal scroll amounts
    // are added to reach layout coordinates.
    return FLayout.PosAt(FLayout.RowAt(y - text.Top + ScrollY()), x - text.Left + FScrollX);
}

void TRichEdit::MoveCaret(TTextPos pos, bool extend, bool keepColumn)
{
    FCaret = Clamped(pos);
    if (!extend)
        FAnchor = FCaret;
    if (!keepColumn)
        FCaretColumn = FLayout.XOf(FCaret);
    EnsureCaretVisible();
    Invalidate();
}

void TRichEdit::EnsureCaretVisible()
{
    int row = FLayout.RowOf(FCaret);
    if (row < FTopRow) {
        SetTopRow(row);
    } else {
        // The first top row that shows the caret's row whole.
        int bottom = FLayout.Row(row).Top + FLayout.Row(row).Height;
        int top = FTopRow;
        // For example, with 20-pixel rows, a text area 100 high and the caret on a row ending at
        // 160, top advances until its row starts at 60 or lower on the page, that is, row 3.
        while (top < row && bottom - FLayout.Row(top).Top > TextRect().Height())
            ++top;
        SetTopRow(top);
    }
    if (FWordWrap)
        return;
    // Unwrapped text scrolls sideways by a quarter of the width to bring the caret back in.
    int width = TextRect().Width();
    int x = FLayout.XOf(FCaret);
    if (x < FScrollX)
        FScrollX = std::max(0, x - width / 4);
    else if (x >= FScrollX + width)
        FScrollX = x - width + width / 4;
}

void TRichEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    // Shift-click keeps the old anchor and extends the selection to the clicked place.
    MoveCaret(PosAtPoint(x, y), (shift & ssShift) != 0);
    FSelecting = true;
}

void TRichEdit::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!FSelecting)
        return;
    // Dragging past the top or bottom scrolls a row each move.
    TRect text = TextRect();
    if (y < text.Top)
        SetTopRow(FTopRow - 1);
    else if (y >= text.Bottom)
        SetTopRow(FTopRow + 1);
    // Each move while dragging extends the selection from the anchor fixed at the mouse-down.
    MoveCaret(PosAtPoint(x, y), true);
}

void TRichEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        FSelecting = false;
    TCustomControl::MouseUp(button, shift, x, y);
}

void TRichEdit::KeyDown(unsigned& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    // A key either handler takes is set to 0 so that the form does not act on it as well.
    if (key != 0 && (NavigationKey(key, shift) || EditingKey(key, shift)))
        key = 0;
}

bool TRichEdit::NavigationKey(unsigned key, TShiftState shift)
{
    bool extend = (shift & ssShift) != 0;
    bool ctrl = (shift & ssCtrl) != 0;
    int row = FLayout.RowOf(FCaret);
    auto toRow = [this, extend](int target) {
        // The target is clamped to existing rows, and PosAt at FCaretColumn picks the nearest
        // place in that row.
        target = std::clamp(target, 0, RowCount() - 1);
        MoveCaret(FLayout.PosAt(target, FCaretColumn), extend, true);
    };
    auto paragraph = [this](int line) { return FDocument.Paragraphs[static_cast<size_t>(line)].Text(); };
    switch (key) {
    case backend::VK_LEFT:
        // With a selection and no Shift, Left only collapses to the selection's start; Right
        // collapses to its end.
        if (FAnchor != FCaret && !extend)
            MoveCaret(SelStartPos(), false);
        else if (FCaret.Offset > 0)
            MoveCaret({FCaret.Line, PrevCharOffset(paragraph(FCaret.Line), FCaret.Offset)}, extend);
        else if (FCaret.Line > 0)
            MoveCaret({FCaret.Line - 1, static_cast<int>(paragraph(FCaret.Line - 1).size())}, extend);
        return true;
    case backend::VK_RIGHT:
        if (FAnchor != FCaret && !extend)
            MoveCaret(SelEndPos(), false);
        else if (FCaret < End() && FCaret.Offset < static_cast<int>(paragraph(FCaret.Line).size()))
            MoveCaret({FCaret.Line, NextCharOffset(paragraph(FCaret.Line), FCaret.Offset)}, extend);
        else if (FCaret.Line + 1 < FDocument.Count())
            MoveCaret({FCaret.Line + 1, 0}, extend);
        return true;
    case backend::VK_UP:
        toRow(row - 1);
        return true;
    case backend::VK_DOWN:
        toRow(row + 1);
        return true;
    case backend::VK_PRIOR: {
        int page = VisibleRows();
        // Page keys scroll the view and move the caret by the same number of visible rows.
        SetTopRow(FTopRow - page);
        toRow(row - page);
        return true;
    }
    case backend::VK_NEXT: {
        int page = VisibleRows();
        SetTopRow(FTopRow + page);
        toRow(row + page);
        return true;
    }
    case backend::VK_HOME:
        // Home goes to the start of the caret's row, not of its paragraph; Ctrl+Home goes to the
        // start of the text.
        MoveCaret(ctrl ? TTextPos{} : TTextPos{FCaret.Line, FLayout.Row(row).Begin}, extend);
        return true;
    case backend::VK_END:
        // An x far beyond any row makes PosAt return the row's last place, which is before the
        // break when the row wraps.
        MoveCaret(ctrl ? End() : FLayout.PosAt(row, INT_MAX / 2), extend);
        return true;
    default:
        break;
    }
    if (!ctrl)
        return false;
    switch (key) {
    // Select all and copy do not check FReadOnly, so they work in a read-only edit.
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

bool TRichEdit::EditingKey(unsigned key, TShiftState shift)
{
    bool ctrl = (shift & ssCtrl) != 0;
    if (key == backend::VK_BACK || key == backend::VK_DELETE) {
        // Keys of the text box even when it is read-only: they never reach the form.
        if (FReadOnly)
            return true;
        if (FAnchor == FCaret) {
            bool back = key == backend::VK_BACK;
            // Nothing lies before the start or after the end of the text.
            if (back ? FCaret == TTextPos{} : FCaret >= End())
                return true;
            std::string s = FDocument.Paragraphs[static_cast<size_t>(FCaret.Line)].Text();
            int size = static_cast<int>(s.size());
            if (back)
                FAnchor = FCaret.Offset > 0 ? TTextPos{FCaret.Line, PrevCharOffset(s, FCaret.Offset)}
                                            : TTextPos{FCaret.Line - 1, FDocument.Paragraphs[static_cast<size_t>(FCaret.Line - 1)].Size()};
            else
                FAnchor = FCaret.Offset < size ? TTextPos{FCaret.Line, NextCharOffset(s, FCaret.Offset)} : TTextPos{FCaret.Line + 1, 0};
        }
        // Either the user's selection or the one-letter span just made is replaced with nothing.
        ReplaceSelection({});
        return true;
    }
    // A read-only rich edit leaves Enter to the form's default button.
    if (key == backend::VK_RETURN && !FReadOnly && !ctrl) {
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

void TRichEdit::KeyPress(char32_t& ch)
{
    TCustomControl::KeyPress(ch);
    // Control characters and DEL are left in ch for others; editing keys arrive through KeyDown
    // instead.
    if (ch < 0x20 || ch == 0x7F)
        return;
    if (!FReadOnly) {
        std::string text;
        AppendUtf8(text, ch);
        ReplaceSelection(text);
    }
    // Printable characters are consumed even when read-only, so they do not reach the form.
    ch = 0;
}

void TRichEdit::ReplaceSelection(const std::string& text)
{
    // Caret and anchor both land after the inserted text, collapsing the selection.
    FCaret = FAnchor = FDocument.Replace(SelStartPos(), SelEndPos(), text);
    SyncLines();
    Relayout();
    // The column is measured only after Relayout, because XOf reads the new rows.
    FCaretColumn = FLayout.XOf(FCaret);
    EnsureCaretVisible();
}

}
