#pragma once

#include "vcl/text/TextLines.h"

#include <string>
#include <vector>

namespace vcl {

// One displayed row: the bytes [Begin, End) of line Line. The rows of a wrapped
// line follow each other without gaps; the blanks at a break stay at the end
// of the row before it, where they take no room.
struct TTextRow {
    int Line = 0;
    int Begin = 0;
    int End = 0;
};

// Lines of text laid out in rows one under the other, the part that the
// memo's plain layout and the rich edit's formatted one share: lines break at
// blanks where they can and between letters inside a word wider than the row;
// a position is found from its row and a point. A derived layout measures,
// keeps the rows and places them; it always keeps at least one row, so that a
// caret always has one.
class TRowLayout {
public:
    virtual ~TRowLayout() = default;

    // The rows of the last layout. The text controls call these whenever they
    // paint, scroll or move the caret.
    virtual int RowCount() const = 0;
    virtual const TTextRow& Row(int index) const = 0;
    // Pixels from the text's top to the row's top, and the row's height.
    virtual int RowTop(int row) const = 0;
    virtual int RowHeight(int row) const = 0;

    // The height of all rows.
    int Height() const;
    // The row at y pixels below the text's top, the first or last beyond the ends.
    int RowAt(int y) const;
    // The row that shows pos; a position at a break belongs to the row after the break.
    int RowOf(TTextPos pos) const;
    // Pixels from the text area's left edge to pos, a row's indent included.
    int XOf(TTextPos pos) const { return XAt(RowOf(pos), pos.Offset); }
    // The same for an offset kept within the given row, so that a row's end
    // can be measured although the position there belongs to the next row.
    int XAt(int row, int offset) const;
    // The position in the row nearest to x pixels from the text area's left
    // edge. The end of a row that a break follows is the start of the next
    // row, so the last place it offers is before its last letter.
    TTextPos PosAt(int row, int x) const;

protected:
    // Forgets the lines laid out so far, before a new layout.
    void ClearLines() { FFirstRow.clear(); }
    // Lays line out after the lines before it, handing its rows to AddRow: in
    // rows no wider than width, or on one row when width is 0 or less.
    void LayOutLine(int line, int width);
    // Spaces and tabs: where a line may break; blanks at the end of a row take no room.
    static bool IsBlankAt(const std::string& text, int offset)
    {
        char c = text[static_cast<size_t>(offset)];
        return c == ' ' || c == '\t';
    }

    // What the shared parts ask of the derived layout while they lay out and measure.
    virtual const std::string& LineText(int line) const = 0;
    // The width of bytes [begin, end) of a line drawn from a row's start.
    virtual int Width(int line, int begin, int end) const = 0;
    // How far the row's text is moved right by its alignment.
    virtual int Indent(int /*row*/) const { return 0; }
    virtual void AddRow(int line, int begin, int end) = 0;

private:
    // Where the row that starts at begin ends: after the blanks that follow
    // the last word that fits, or inside a word wider than the row.
    int RowEnd(int line, int begin, int width) const;

    std::vector<int> FFirstRow; // the first row of each line
};

}
