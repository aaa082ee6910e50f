#include "vcl/controls/Memo.h"

#include <cctype>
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
    if (u >= 0x80 || std::isalnum(u) || u == '_')
        return ccWord;
    return ccPunctuation;
}

}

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

int TMemo::VisibleRows() const { return std::max(1, TextRect().Height() / FWrap.LineHeight()); }

void TMemo::LinesChanged()
{
    if (!FEditing)
        ContentChanged();
}

void TMemo::BuildLayout() { FWrap.Build(FLines, Font(), WordWrap() ? std::max(1, TextRect().Width()) : 0); }

void TMemo::WndProc(TMessage& message)
{
    TCustomMemo::WndProc(message);
    if (message.Msg == WM_LBUTTONDBLCLK) {
        SelectWordAt(CaretPos());
        EndMouseSelection();
    }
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
    int begin = probe;
    while (begin > 0 && ClassOf(s[static_cast<size_t>(PrevCharOffset(s, begin))]) == kind)
        begin = PrevCharOffset(s, begin);
    int end = NextCharOffset(s, probe);
    while (end < size && ClassOf(s[static_cast<size_t>(end)]) == kind)
        end = NextCharOffset(s, end);
    Select({pos.Line, begin}, {pos.Line, end});
}

void TMemo::PaintRow(TCanvas& canvas, int row, int y, bool showSelection)
{
    std::string s = FWrap.RowText(row);
    int x = LayoutLeft();
    if (!Enabled())
        canvas.Font.SetColor(clGrayText);
    canvas.Brush.Style = bsClear;
    canvas.TextOut(x, y, s);
    auto [from, to] = RowSelection(row);
    if (!showSelection || from >= to)
        return;
    TRect selected{x + FWrap.XAt(row, from.Offset), y, x + FWrap.XAt(row, to.Offset), y + FWrap.RowHeight(row)};
    TColor textColor = canvas.Font.Color();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clHighlight;
    canvas.Font.SetColor(clHighlightText);
    canvas.TextRect(selected, x, y, s);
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
