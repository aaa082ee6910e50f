#pragma once

#include "vcl/graphics/Font.h"

#include <compare>
#include <string>
#include <vector>

namespace vcl {

class TStrings;

// A place in a list of lines: the line's index and a byte offset into it.
struct TTextPos {
    int Line = 0;
    int Offset = 0;
    friend auto operator<=>(const TTextPos&, const TTextPos&) = default;
};

// One displayed row: the bytes [Begin, End) of line Line. The rows of a wrapped
// line follow each other without gaps; the spaces at a break stay at the end
// of the row before it, where they take no room.
struct TTextRow {
    int Line = 0;
    int Begin = 0;
    int End = 0;
};

// Breaks lines of text into rows no wider than a width: at spaces where it
// can, between letters inside a word wider than a row. Measures positions and
// finds the position under a point. No lines lay out as one empty line, so
// that a caret always has a row.
class TTextWrap {
public:
    // Lays the lines out in the font; a width of 0 or less keeps every line on one row.
    void Build(const TStrings& lines, const TFont& font, int width);

    int RowCount() const { return static_cast<int>(FRows.size()); }
    const TTextRow& Row(int index) const { return FRows.at(static_cast<size_t>(index)); }
    std::string RowText(int index) const;
    // The row that shows pos; a position at a break belongs to the row after the break.
    int RowOf(TTextPos pos) const;
    // Pixels from the start of pos's row to pos.
    int XOf(TTextPos pos) const;
    // The position in the row nearest to x pixels from the row's start. The
    // end of a row that a break follows is the start of the next row, so the
    // last place it offers is before its last letter.
    TTextPos PosAt(int row, int x) const;
    int TextWidth(const std::string& text) const;

private:
    void WrapLine(int line, int width);
    int Width(int line, int begin, int end) const;

    std::vector<std::string> FLines;
    TFont FFont;
    std::vector<TTextRow> FRows;
    std::vector<int> FFirstRow; // the first row of each line
};

// Byte offset of the character after (before) the one at offset in UTF-8 text.
int NextCharOffset(const std::string& text, int offset);
int PrevCharOffset(const std::string& text, int offset);

}
