/*
 * Handles caret movement, selection and editing input for a multi-line text control. Mouse points
 * become text positions through the row layout. Keys go first to NavigationKey and then to
 * EditingKey, and typed characters are encoded as UTF-8 and replace the selection. FAnchor and
 * FCaret bound the selection, and FCaretColumn keeps the x that Up and Down aim for. Whenever keys
 * change the anchor or caret, and when a mouse drag ends, a nonempty selection is offered to the
 * clipboard's selection text.
 */
#include "vcl/controls/CustomMemo.h"

#include "vcl/core/Keys.h"
#include "vcl/core/TextEncoding.h"
#include "vcl/loop/Clipboard.h"
#include "vcl/text/TextWords.h"

#include <climits>

namespace vcl {

TTextPos TCustomMemo::PosAtPoint(int x, int y) const
{
    const TRowLayout& layout = Layout();
    // y moves into layout space by taking off the text rectangle's top and adding the vertical
    // scroll, and x by taking off LayoutLeft; the row is found first, then the offset within it.
    return layout.PosAt(layout.RowAt(y - TextRect().Top + ScrollY()), x - LayoutLeft());
}

void TCustomMemo::MoveCaret(TTextPos pos, bool extend, bool keepColumn)
{
    // Clamping keeps positions past the end of the text, or past a line's end, inside the text.
    FCaret = Clamped(pos);
    if (Focused())
        FCaretBlink.Restart(Handle());
    // Without extend the anchor collapses onto the caret, so any selection is dropped.
    if (!extend)
        FAnchor = FCaret;
    AccessNotify(this, aeCaret);
    // In this file only toRow passes keepColumn, so Up then Down across a short line returns to
    // the same x instead of the short line's end.
    if (!keepColumn)
        FCaretColumn = Layout().XOf(FCaret);
    EnsureCaretVisible();
    Invalidate();
}

void TCustomMemo::SelectWordAt(TTextPos pos)
{
    pos = Clamped(pos);
    if (Lines().Count() == 0)
        return;
    // The anchor goes to the word's start and the caret, extending, to its end, so the selection
    // covers the whole word.
    TWordSpan word = WordAt(Lines()[pos.Line], pos.Offset);
    FAnchor = {pos.Line, word.Begin};
    MoveCaret({pos.Line, word.End}, true);
}

void TCustomMemo::EnsureCaretVisible()
{
    const TRowLayout& layout = Layout();
    int row = layout.RowOf(FCaret);
    if (row < FTopRow) {
        SetTopRow(row);
    } else {
        // The first top row that shows the caret's row whole.
        int bottom = layout.RowTop(row) + layout.RowHeight(row);
        int top = FTopRow;
        // Example with 20-pixel rows, a 50-pixel view, FTopRow 0 and the caret on row 3: bottom is
        // 80; 80-0 and 80-20 exceed 50, 80-40 does not, so the top becomes row 2. A row taller
        // than the view stops the loop at that row.
        while (top < row && bottom - layout.RowTop(top) > TextRect().Height())
            ++top;
        SetTopRow(top);
    }
    if (FWordWrap)
        return;
    // Unwrapped text scrolls sideways by a quarter of the width to bring the caret back in.
    int width = TextRect().Width();
    int x = layout.XOf(FCaret);
    // Example with width 400: caret x 450 and scroll 0 give 450-400+100 = 150, leaving the caret
    // 300 pixels in; caret x 50 and scroll 200 give max(0, 50-100) = 0.
    if (x < FScrollX)
        FScrollX = std::max(0, x - width / 4);
    else if (x >= FScrollX + width)
        FScrollX = x - width + width / 4;
}

void TCustomMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    // Shift+click keeps the old anchor and so extends the selection to the clicked point.
    MoveCaret(PosAtPoint(x, y), (shift & ssShift) != 0);
    FSelecting = true;
}

void TCustomMemo::MouseMove(TShiftState shift, int x, int y)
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
    MoveCaret(PosAtPoint(x, y), true);
}

void TCustomMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && FSelecting)
        EndMouseSelection();
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomMemo::KeyDown(unsigned& key, TShiftState shift)
{
    // The base handler runs first; if it zeroes key, the key != 0 test skips this control's own
    // handling.
    TCustomControl::KeyDown(key, shift);
    // Snapshots let the code tell whether the key moved the selection, so the clipboard is offered
    // text only on a real change.
    const TTextPos anchor = FAnchor;
    const TTextPos caret = FCaret;
    // Zeroing key marks it consumed for the caller.
    if (key != 0 && (NavigationKey(key, shift) || EditingKey(key, shift)))
        key = 0;
    if (FAnchor != anchor || FCaret != caret)
        OfferSelection();
}

void TCustomMemo::EndMouseSelection()
{
    FSelecting = false;
    OfferSelection();
}

void TCustomMemo::OfferSelection()
{
    // An empty selection leaves the clipboard's selection text as it was.
    if (FAnchor != FCaret)
        Clipboard().SetSelectedText(SelText());
}

bool TCustomMemo::NavigationKey(unsigned key, TShiftState shift)
{
    const TStrings& lines = Lines();
    const TRowLayout& layout = Layout();
    bool extend = (shift & ssShift) != 0;
    bool ctrl = (shift & ssCtrl) != 0;
    int row = layout.RowOf(FCaret);
    // The target row is clamped into the layout's rows, and the caret lands at the remembered
    // FCaretColumn with that column kept.
    auto toRow = [this, &layout, extend](int target) {
        target = std::clamp(target, 0, RowCount() - 1);
        MoveCaret(layout.PosAt(target, FCaretColumn), extend, true);
    };
    switch (key) {
    case VK_LEFT:
        // With a selection, plain Left collapses to the selection's start instead of stepping one
        // character.
        if (FAnchor != FCaret && !extend && !ctrl)
            MoveCaret(SelStartPos(), false);
        else if (FCaret.Offset > 0 && ctrl)
            MoveCaret({FCaret.Line, PrevWordStart(lines[FCaret.Line], FCaret.Offset)}, extend);
        else if (FCaret.Offset > 0)
            MoveCaret({FCaret.Line, PrevCharOffset(lines[FCaret.Line], FCaret.Offset)}, extend);
        else if (FCaret.Line > 0)
            MoveCaret({FCaret.Line - 1, static_cast<int>(lines[FCaret.Line - 1].size())}, extend);
        return true;
    case VK_RIGHT:
        // Caret at a line's end: Ctrl or not, Right moves to the next line's start, and at the
        // text's end it does nothing.
        if (FAnchor != FCaret && !extend && !ctrl)
            MoveCaret(SelEndPos(), false);
        else if (FCaret < End() && FCaret.Offset < static_cast<int>(lines[FCaret.Line].size()) && ctrl)
            MoveCaret({FCaret.Line, NextWordStart(lines[FCaret.Line], FCaret.Offset)}, extend);
        else if (FCaret < End() && FCaret.Offset < static_cast<int>(lines[FCaret.Line].size()))
            MoveCaret({FCaret.Line, NextCharOffset(lines[FCaret.Line], FCaret.Offset)}, extend);
        else if (FCaret.Line + 1 < lines.Count())
            MoveCaret({FCaret.Line + 1, 0}, extend);
        return true;
    case VK_UP:
        toRow(row - 1);
        return true;
    case VK_DOWN:
        toRow(row + 1);
        return true;
    case VK_PRIOR: {
        // The view and the caret move by the same number of rows, so the caret keeps its place on
        // screen unless a clamp stops either one.
        int page = VisibleRows();
        SetTopRow(FTopRow - page);
        toRow(row - page);
        return true;
    }
    case VK_NEXT: {
        int page = VisibleRows();
        SetTopRow(FTopRow + page);
        toRow(row + page);
        return true;
    }
    case VK_HOME:
        // Home goes to the start of the caret's visual row, which is not the line's start when
        // wrapped; Ctrl+Home goes to the start of the text.
        MoveCaret(ctrl ? TTextPos{} : TTextPos{FCaret.Line, layout.Row(row).Begin}, extend);
        return true;
    case VK_END:
        // The very large x puts the caret at the end of the visual row.
        MoveCaret(ctrl ? End() : layout.PosAt(row, INT_MAX / 2), extend);
        return true;
    default:
        break;
    }
    if (!ctrl)
        return false;
    switch (key) {
    case 'A':
        SelectAll();
        return true;
    case 'C':
    case VK_INSERT:
        CopyToClipboard();
        return true;
    default:
        return false;
    }
}

bool TCustomMemo::EditingKey(unsigned key, TShiftState shift)
{
    bool ctrl = (shift & ssCtrl) != 0;
    if (key == VK_BACK || key == VK_DELETE) {
        // Keys of the text box even when it is read-only: they never reach the form.
        if (FReadOnly)
            return true;
        if (FAnchor == FCaret) {
            bool back = key == VK_BACK;
            // Nothing lies before the start or after the end of the text.
            if (back ? FCaret == TTextPos{} : FCaret >= End())
                return true;
            const TStrings& lines = Lines();
            const std::string& s = lines[FCaret.Line];
            int size = static_cast<int>(s.size());
            if (back)
                FAnchor = FCaret.Offset > 0 ? TTextPos{FCaret.Line, PrevCharOffset(s, FCaret.Offset)}
                                            : TTextPos{FCaret.Line - 1, static_cast<int>(lines[FCaret.Line - 1].size())};
            else
                FAnchor = FCaret.Offset < size ? TTextPos{FCaret.Line, NextCharOffset(s, FCaret.Offset)} : TTextPos{FCaret.Line + 1, 0};
        }
        // Replacing with empty text deletes the selection.
        ReplaceSelection({});
        return true;
    }
    // A read-only control leaves Enter to the form's default button.
    if (key == VK_RETURN && !FReadOnly && !ctrl) {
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

void TCustomMemo::KeyPress(char32_t& ch)
{
    TCustomControl::KeyPress(ch);
    // Control characters and DEL pass on untouched; Enter, Backspace and Delete are handled
    // through EditingKey instead.
    if (ch < 0x20 || ch == 0x7F)
        return;
    if (!FReadOnly) {
        std::string typed;
        AppendUtf8(typed, ch);
        ReplaceSelection(typed);
    }
    // The character is consumed even when read-only, so printable keys never reach anything after
    // this control.
    ch = 0;
}

void TCustomMemo::ReplaceSelection(const std::string& text)
{
    // Caret and anchor both go to the position ReplaceText returns, so the selection collapses;
    // the layout is rebuilt before FCaretColumn is taken from it.
    FCaret = FAnchor = ReplaceText(SelStartPos(), SelEndPos(), text);
    Relayout();
    AccessNotify(this, aeText);
    FCaretColumn = Layout().XOf(FCaret);
    EnsureCaretVisible();
}

}
