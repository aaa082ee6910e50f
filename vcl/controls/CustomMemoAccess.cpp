/*
 * Presents the memo to assistive technology as one text whose lines are joined by single LF
 * characters. OffsetOf and PosOf convert between line and byte positions and character offsets,
 * counting each line break as one character. The caret, the selection, character rectangles, line
 * ranges and hit testing are built on them and on the row layout.
 */
#include "vcl/backend/Backend.h"
#include "vcl/controls/CustomMemo.h"
#include "vcl/text/TextLines.h"

#include <algorithm>

namespace vcl {

TAccessStates TCustomMemo::AccessStates() const
{
    // Always multi-line and focusable, and either read-only or editable as ReadOnly says.
    return TCustomControl::AccessStates() | asMultiLine | asFocusable | (ReadOnly() ? asReadOnly : asEditable);
}

std::string TCustomMemo::AccessText() const
{
    const TStrings& lines = Lines();
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

int TCustomMemo::OffsetOf(TTextPos pos) const
{
    const TStrings& lines = Lines();
    int offset = 0;
    for (int i = 0; i < pos.Line && i < lines.Count(); ++i)
        offset += CharCount(lines[i], static_cast<int>(lines[i].size())) + 1;
    // A line past the end adds nothing further.
    return pos.Line < lines.Count() ? offset + CharCount(lines[pos.Line], pos.Offset) : offset;
}

TTextPos TCustomMemo::PosOf(int offset) const
{
    const TStrings& lines = Lines();
    for (int line = 0; line < lines.Count(); ++line) {
        const std::string& s = lines[line];
        int byte = 0;
        // Walks one character at a time, so offset counts characters while byte counts bytes.
        while (offset > 0 && byte < static_cast<int>(s.size())) {
            byte = NextCharOffset(s, byte);
            --offset;
        }
        // For lines "ab" and "cd", offset 2 gives {0,2} and offset 3 gives {1,0}; the last line
        // takes any excess and stops at its end.
        if (offset == 0 || line + 1 == lines.Count())
            return {line, byte};
        --offset; // the line break
    }
    // Reached only when there are no lines.
    return {};
}

bool TCustomMemo::SetAccessCaretOffset(int offset)
{
    // SetCaretPos clamps the position and drops the selection.
    SetCaretPos(PosOf(offset));
    return true;
}

bool TCustomMemo::SetAccessTextSelection(int start, int end)
{
    Select(PosOf(start), PosOf(end));
    return true;
}

TAccessTextRun TCustomMemo::AccessDefaultTextRun() const
{
    TAccessTextRun run;
    run.Family = Font().Name();
    run.SizePt = Font().Size();
    run.Bold = (Font().Style() & fsBold) != 0;
    run.Italic = (Font().Style() & fsItalic) != 0;
    run.Underline = (Font().Style() & fsUnderline) != 0;
    // A disabled memo reports the gray text colour instead of the font's.
    run.Rgb = ColorToPixel(Enabled() ? Font().Color() : clGrayText);
    run.BackRgb = ColorToPixel(Color());
    run.Language = "en";
    return run;
}

TRect TCustomMemo::AccessCharacterRect(int offset) const
{
    // A line break's offset maps to the end of its line and gets a zero-width rectangle; an offset
    // outside the text, or a memo without a host, gets an empty one.
    const int length = CharCount(AccessText(), static_cast<int>(AccessText().size()));
    if (!Host() || offset < 0 || offset >= length)
        return {};
    const TRowLayout& layout = Layout();
    const TTextPos pos = PosOf(offset);
    const int row = layout.RowOf(pos);
    const TTextRow& shown = layout.Row(row);
    const std::string& line = Lines()[pos.Line];
    // The next character's byte is kept within the row, so a character is not measured across a
    // wrap.
    const int next = std::min(pos.Offset < static_cast<int>(line.size()) ? NextCharOffset(line, pos.Offset) : pos.Offset,
        shown.End);
    const int left = LayoutLeft() + layout.XAt(row, pos.Offset);
    const int right = LayoutLeft() + layout.XAt(row, std::max(next, pos.Offset));
    // The row's top in control coordinates: the text area's top plus the row's layout top, minus
    // the vertical scroll.
    const int top = TextRect().Top + layout.RowTop(row) - ScrollY();
    const TPoint origin = ClientToScreen({left, top});
    return backend::CurrentScale().Edges(Bounds(origin.X, origin.Y, right - left, layout.RowHeight(row)));
}

std::pair<int, int> TCustomMemo::AccessLineAt(int offset) const
{
    const TRowLayout& layout = Layout();
    const int row = layout.RowOf(PosOf(offset));
    const TTextRow& shown = layout.Row(row);
    const int first = OffsetOf({shown.Line, shown.Begin});
    int end = OffsetOf({shown.Line, shown.End});
    // The last row of a line takes the line break after it.
    const bool lastOfLine = row + 1 == layout.RowCount() || layout.Row(row + 1).Line != shown.Line;
    // The last line has no break after it, so its range ends with its text; for unwrapped lines
    // "ab" and "cd", offset 1 gives 0..3.
    if (lastOfLine && shown.Line + 1 < Lines().Count())
        ++end;
    return {first, end};
}

// The character whose place holds the point, as the extents give them.
int TCustomMemo::AccessOffsetAtPoint(TPoint screenPoint) const
{
    // The point comes in screen units and is mapped back to pixels before it becomes client
    // coordinates.
    const TPoint p = ScreenToClient(backend::CurrentScale().Pixel(screenPoint));
    if (!TextRect().Contains(p) || Lines().Count() == 0)
        return -1;
    const TRowLayout& layout = Layout();
    // RowAt takes a y in the layout's own coordinates, so the scroll offset is added back.
    const int row = layout.RowAt(p.Y - TextRect().Top + ScrollY());
    const TTextRow& shown = layout.Row(row);
    const std::string& line = Lines()[shown.Line];
    const int x = p.X - LayoutLeft();
    int offset = shown.Begin;
    // Advances while the point lies at or past the next character's left edge; a point right of
    // the row's text stops at the row's end.
    while (offset < shown.End) {
        const int next = NextCharOffset(line, offset);
        if (x < layout.XAt(row, next))
            break;
        offset = next;
    }
    return OffsetOf({shown.Line, offset});
}

}
