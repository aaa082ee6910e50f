/*
 * Holds the row logic shared by the text layouts. LayOutLine records each line's first row and
 * cuts the line into rows with RowEnd, handing them to the derived AddRow. The queries then find
 * rows by y or by position and positions by x, measuring through the derived Width. Lines must be
 * laid out in order after ClearLines, because FFirstRow is indexed by line.
 */
#include "vcl/text/RowLayout.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>

namespace vcl {

int TRowLayout::Height() const
{
    int last = RowCount() - 1;
    return last < 0 ? 0 : RowTop(last) + RowHeight(last);
}

int TRowLayout::RowAt(int y) const
{
    auto rows = std::views::iota(0, RowCount());
    // partition_point needs row tops in ascending order; it finds the first row below y. With tops
    // 0, 16 and 32, y 20 gives row 1, and y above the first row clamps to row 0.
    int after = *std::ranges::partition_point(rows, [this, y](int row) { return RowTop(row) <= y; });
    return std::clamp(after - 1, 0, RowCount() - 1);
}

int TRowLayout::RowOf(TTextPos pos) const
{
    int line = std::clamp(pos.Line, 0, static_cast<int>(FFirstRow.size()) - 1);
    int row = FFirstRow[static_cast<size_t>(line)];
    // With rows [0, 6) and [6, 10) of one line, offset 6 lands in the second row.
    while (row + 1 < RowCount() && Row(row + 1).Line == line && Row(row + 1).Begin <= pos.Offset)
        ++row;
    return row;
}

int TRowLayout::XAt(int index, int offset) const
{
    const TTextRow& row = Row(index);
    return Indent(index) + Width(row.Line, row.Begin, std::clamp(offset, row.Begin, row.End));
}

TTextPos TRowLayout::PosAt(int rowIndex, int x) const
{
    const TTextRow& row = Row(rowIndex);
    const std::string& s = LineText(row.Line);
    bool broken = rowIndex + 1 < RowCount() && Row(rowIndex + 1).Line == row.Line;
    int last = broken ? PrevCharOffset(s, row.End) : row.End;
    x -= Indent(rowIndex);
    int best = row.Begin;
    int bestDistance = std::abs(x);
    for (int offset = row.Begin; offset < last;) {
        offset = NextCharOffset(s, offset);
        int width = Width(row.Line, row.Begin, offset);
        if (std::abs(width - x) < bestDistance) {
            best = offset;
            bestDistance = std::abs(width - x);
        }
        // Widths only grow along the row, so the search stops once it reaches x.
        if (width >= x)
            break;
    }
    return {row.Line, best};
}

void TRowLayout::LayOutLine(int line, int width)
{
    FFirstRow.push_back(RowCount());
    int size = static_cast<int>(LineText(line).size());
    if (width <= 0) {
        AddRow(line, 0, size);
        return;
    }
    int begin = 0;
    // The do-while gives an empty line one row too.
    do {
        int end = RowEnd(line, begin, width);
        AddRow(line, begin, end);
        begin = end;
    } while (begin < size);
}

int TRowLayout::RowEnd(int line, int begin, int width) const
{
    const std::string& s = LineText(line);
    int size = static_cast<int>(s.size());
    // Blanks at the end take no room, so the rest fits when its words do.
    int restEnd = size;
    while (restEnd > begin && IsBlankAt(s, restEnd - 1))
        --restEnd;
    // If the rest fits, the row runs to the line's end, trailing blanks included.
    if (Width(line, begin, restEnd) <= width)
        return size;
    int fitEnd = begin; // the end of the last word that fits
    int wordEnd = begin;
    for (int i = begin;;) {
        int wordStart = i;
        while (wordStart < size && IsBlankAt(s, wordStart))
            ++wordStart;
        wordEnd = wordStart;
        while (wordEnd < size && !IsBlankAt(s, wordEnd))
            ++wordEnd;
        if (wordEnd == wordStart || Width(line, begin, wordEnd) > width)
            break;
        fitEnd = wordEnd;
        i = wordEnd;
    }
    int end = fitEnd;
    if (end > begin) {
        while (end < size && IsBlankAt(s, end))
            ++end;
        return end;
    }
    // A word wider than the row is cut, at least one letter a row so that every row makes progress.
    end = NextCharOffset(s, begin);
    // Extends the cut letter by letter while it stays within the word and still fits.
    for (int next = NextCharOffset(s, end); next <= wordEnd && end < wordEnd && Width(line, begin, next) <= width;
         next = NextCharOffset(s, next))
        end = next;
    return end;
}

}
