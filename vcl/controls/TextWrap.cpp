/*
 * Lays lines of text out in rows and maps between byte positions and pixel offsets within a row.
 * Build copies the lines and the font, then for each line records the index of its first row in
 * FFirstRow and appends that line's rows, wrapped by WrapLine. WrapLine measures substrings
 * through the shared font engine. RowOf, XOf and PosAt read only FLines, FRows and FFirstRow, so
 * Build must run before any of them. Offsets are UTF-8 byte offsets, and NextCharOffset and
 * PrevCharOffset step over whole code points.
 */
#include "vcl/controls/TextWrap.h"

#include "vcl/core/Strings.h"
#include "vcl/graphics/FontEngine.h"

#include <algorithm>
#include <cstdlib>

namespace vcl {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}

int NextCharOffset(const std::string& text, int offset)
{
    int size = static_cast<int>(text.size());
    // At or past the end the offset stays at the text's size.
    if (offset >= size)
        return size;
    ++offset;
    while (offset < size && IsContinuation(text[static_cast<size_t>(offset)]))
        ++offset;
    return offset;
}

int PrevCharOffset(const std::string& text, int offset)
{
    if (offset <= 0)
        return 0;
    --offset;
    while (offset > 0 && IsContinuation(text[static_cast<size_t>(offset)]))
        --offset;
    return offset;
}

void TTextWrap::Build(const TStrings& lines, const TFont& font, int width)
{
    FLines = lines.Items();
    // An empty list becomes one empty line, so row 0 always exists.
    if (FLines.empty())
        FLines.emplace_back();
    FFont.Assign(font);
    FRows.clear();
    FFirstRow.clear();
    for (int line = 0; line < static_cast<int>(FLines.size()); ++line) {
        // Recorded before the line's rows are appended, so it is the index of the line's first
        // row.
        FFirstRow.push_back(RowCount());
        int size = static_cast<int>(FLines[static_cast<size_t>(line)].size());
        if (width > 0)
            WrapLine(line, width);
        else
            FRows.push_back({line, 0, size});
    }
}

int TTextWrap::TextWidth(const std::string& text) const { return TFontEngine::Instance().TextWidth(FFont, text); }

int TTextWrap::Width(int line, int begin, int end) const
{
    return TextWidth(FLines[static_cast<size_t>(line)].substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

void TTextWrap::WrapLine(int line, int width)
{
    const std::string& s = FLines[static_cast<size_t>(line)];
    int size = static_cast<int>(s.size());
    auto at = [&s](int i) { return s[static_cast<size_t>(i)]; };
    int begin = 0;
    do {
        // Trailing spaces take no room, so the rest fits when its words do.
        int restEnd = size;
        // Trailing spaces don't count toward the fit, but they stay in the row.
        while (restEnd > begin && at(restEnd - 1) == ' ')
            --restEnd;
        if (Width(line, begin, restEnd) <= width) {
            // The last row of a line runs to the line's end, trailing spaces included.
            FRows.push_back({line, begin, size});
            return;
        }
        int fitEnd = begin; // the end of the last word that fits
        int wordEnd = begin;
        for (int i = begin;;) {
            int wordStart = i;
            while (wordStart < size && at(wordStart) == ' ')
                ++wordStart;
            wordEnd = wordStart;
            while (wordEnd < size && at(wordEnd) != ' ')
                ++wordEnd;
            // Stops at the end of the line, when no word is left, or at the first word that would
            // overflow measured from the row's start.
            if (wordEnd == wordStart || Width(line, begin, wordEnd) > width)
                break;
            fitEnd = wordEnd;
            i = wordEnd;
        }
        int end = fitEnd;
        if (end > begin) {
            // Spaces after the last word that fits join this row, so the next row begins at a
            // word.
            while (end < size && at(end) == ' ')
                ++end;
        } else {
            // A word wider than the row is cut, at least one letter a row so that every row makes progress.
            end = NextCharOffset(s, begin);
            // Grows the cut one code point at a time while it fits, never past the end of the
            // word. The first code point is always taken, even if it alone is too wide.
            for (int next = NextCharOffset(s, end); next <= wordEnd && end < wordEnd && Width(line, begin, next) <= width;
                 next = NextCharOffset(s, next))
                end = next;
        }
        FRows.push_back({line, begin, end});
        begin = end;
    } while (begin < size);
}

std::string TTextWrap::RowText(int index) const
{
    const TTextRow& row = Row(index);
    return FLines[static_cast<size_t>(row.Line)].substr(static_cast<size_t>(row.Begin), static_cast<size_t>(row.End - row.Begin));
}

int TTextWrap::RowOf(TTextPos pos) const
{
    int line = std::clamp(pos.Line, 0, static_cast<int>(FLines.size()) - 1);
    int row = FFirstRow[static_cast<size_t>(line)];
    // Moves on while the next row of the same line begins at or before the offset, so an offset
    // equal to the next row's Begin lands in that row.
    while (row + 1 < RowCount() && FRows[static_cast<size_t>(row + 1)].Line == line && FRows[static_cast<size_t>(row + 1)].Begin <= pos.Offset)
        ++row;
    return row;
}

int TTextWrap::XOf(TTextPos pos) const
{
    const TTextRow& row = Row(RowOf(pos));
    // Offsets outside the row are clamped to its start or end before measuring.
    return Width(row.Line, row.Begin, std::clamp(pos.Offset, row.Begin, row.End));
}

TTextPos TTextWrap::PosAt(int rowIndex, int x) const
{
    const TTextRow& row = Row(rowIndex);
    const std::string& s = FLines[static_cast<size_t>(row.Line)];
    // A row is broken when the next row belongs to the same line.
    bool broken = rowIndex + 1 < RowCount() && FRows[static_cast<size_t>(rowIndex + 1)].Line == row.Line;
    int last = broken ? PrevCharOffset(s, row.End) : row.End;
    int best = row.Begin;
    // The row's start is the first candidate, at distance |x| from x.
    int bestDistance = std::abs(x);
    for (int offset = row.Begin; offset < last;) {
        offset = NextCharOffset(s, offset);
        int width = Width(row.Line, row.Begin, offset);
        if (std::abs(width - x) < bestDistance) {
            best = offset;
            bestDistance = std::abs(width - x);
        }
        // Stops at the first offset whose width reaches x.
        if (width >= x)
            break;
    }
    return {row.Line, best};
}

}
