/*
 * A memo of plain lines. The lines collection hands every change to the memo, which passes it on
 * to ContentChanged unless an edit is under way. ReplaceText makes an edit with FEditing set, so
 * its several line changes count as one. BuildLayout wraps the lines into rows, which PaintRow
 * draws one at a time.
 */
#include "vcl/controls/Memo.h"

#include <vector>

namespace vcl {

void TMemoStrings::Changed() { FMemo->LinesChanged(); }

TMemo::TMemo(TComponent* owner)
    : TCustomMemo(owner)
    , FLines(this)
{
    SetBounds(0, 0, 185, 89);
}

std::string TMemo::Text() const
{
    std::string text;
    for (int i = 0; i < FLines.Count(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += FLines[i];
    }
    return text;
}

// This is integer division: a text area 50 high with a 16-pixel line gives 3 rows.
int TMemo::VisibleRows() const { return std::max(1, TextRect().Height() / FWrap.LineHeight()); }

void TMemo::LinesChanged()
{
    if (!FEditing)
        ContentChanged();
}

// A width of 0 means no wrapping; with WordWrap the width is kept at least 1.
void TMemo::BuildLayout() { FWrap.Build(FLines, Font(), WordWrap() ? std::max(1, TextRect().Width()) : 0); }

void TMemo::PaintRow(TCanvas& canvas, int row, int y, bool showSelection)
{
    std::vector<TTextPiece> pieces = FWrap.Pieces(row);
    int x = LayoutLeft();
    if (!Enabled())
        canvas.Font.SetColor(clGrayText);
    canvas.Brush.Style = bsClear;
    for (const TTextPiece& piece : pieces)
        canvas.TextOut(x + piece.X, y, piece.Text);
    auto [from, to] = RowSelection(row);
    if (!showSelection || from >= to)
        return;
    TRect selected{x + FWrap.XAt(row, from.Offset), y, x + FWrap.XAt(row, to.Offset), y + FWrap.RowHeight(row)};
    TColor textColor = canvas.Font.Color();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clHighlight;
    canvas.FillRect(selected);
    canvas.Brush.Style = bsClear;
    canvas.Font.SetColor(clHighlightText);
    // The text is drawn again, clipped to the selection, in the highlight text colour over the
    // highlight fill.
    for (const TTextPiece& piece : pieces)
        canvas.TextRect(selected, x + piece.X, y, piece.Text);
    canvas.Font.SetColor(textColor);
}

TTextPos TMemo::ReplaceText(TTextPos from, TTextPos to, const std::string& text)
{
    std::vector<std::string> parts = SplitLines(text);
    FEditing = true;
    if (FLines.Count() == 0)
        FLines.Add({});
    std::string head = FLines[from.Line].substr(0, static_cast<size_t>(from.Offset));
    std::string tail = FLines[to.Line].substr(static_cast<size_t>(to.Offset));
    for (int line = to.Line; line > from.Line; --line)
        FLines.Delete(line);
    int caretOffset = static_cast<int>((parts.size() == 1 ? head.size() : 0) + parts.back().size());
    TTextPos after{from.Line + static_cast<int>(parts.size()) - 1, caretOffset};
    parts.front() = head + parts.front();
    parts.back() += tail;
    FLines.SetStrings(from.Line, parts.front());
    for (size_t i = 1; i < parts.size(); ++i)
        FLines.Insert(from.Line + static_cast<int>(i), parts[i]);
    FEditing = false;
    return after;
}

}
