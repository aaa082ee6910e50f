#include "vcl/backend/Backend.h"
#include "vcl/controls/CustomMemo.h"
#include "vcl/text/TextLines.h"

namespace vcl {

TAccessStates TCustomMemo::AccessStates() const
{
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
    return pos.Line < lines.Count() ? offset + CharCount(lines[pos.Line], pos.Offset) : offset;
}

TTextPos TCustomMemo::PosOf(int offset) const
{
    const TStrings& lines = Lines();
    for (int line = 0; line < lines.Count(); ++line) {
        const std::string& s = lines[line];
        int byte = 0;
        while (offset > 0 && byte < static_cast<int>(s.size())) {
            byte = NextCharOffset(s, byte);
            --offset;
        }
        if (offset == 0 || line + 1 == lines.Count())
            return {line, byte};
        --offset; // the line break
    }
    return {};
}

bool TCustomMemo::SetAccessCaretOffset(int offset)
{
    SetCaretPos(PosOf(offset));
    return true;
}

bool TCustomMemo::SetAccessTextSelection(int start, int end)
{
    Select(PosOf(start), PosOf(end));
    return true;
}

int TCustomMemo::AccessOffsetAtPoint(TPoint screenPoint) const
{
    const TPoint p = ScreenToClient(backend::CurrentScale().Pixel(screenPoint));
    if (!TextRect().Contains(p))
        return -1;
    return OffsetOf(Clamped(PosAtPoint(p.X, p.Y)));
}

}
