#pragma once

#include "vcl/controls/RichDocument.h"
#include "vcl/controls/TextWrap.h"
#include "vcl/graphics/Font.h"

#include <string>
#include <vector>

namespace vcl {

// One displayed row of rich text: the bytes [Begin, End) of paragraph Line,
// Top pixels below the text's top, Height high, its baseline Ascent below
// Top, moved Indent pixels right by the paragraph's alignment. As in the
// memo, the blanks at a break stay at the end of the row before it.
struct TRichRow {
    int Line = 0;
    int Begin = 0;
    int End = 0;
    int Top = 0;
    int Height = 0;
    int Ascent = 0;
    int Indent = 0;
};

// What one call of the text renderer draws: a part of one run between tabs,
// X pixels from the row's start.
struct TRichPiece {
    std::string Text;
    const TFont* Font = nullptr;
    int X = 0;
};

// Lays formatted paragraphs out in rows. Each run is measured and drawn in
// its own font, the document's open settings taken from a base font; rows
// wrap at blanks where they can and between letters inside a word wider than
// the row, and take the height of their tallest font, all sharing one
// baseline. A tab moves to the next half-inch stop from the row's start. No
// paragraphs lay out as one empty row, so that a caret always has a row.
class TRichLayout {
public:
    // Lays the document out for a text area width pixels wide; without wrap
    // every paragraph is one row, aligned within the width all the same.
    void Build(const TRichDocument& document, const TFont& base, int width, bool wrap);

    int RowCount() const { return static_cast<int>(FRows.size()); }
    const TRichRow& Row(int index) const { return FRows.at(static_cast<size_t>(index)); }
    // The height of all rows.
    int Height() const;
    // The row at y pixels below the text's top, the first or last beyond the ends.
    int RowAt(int y) const;
    // The row that shows pos; a position at a break belongs to the row after the break.
    int RowOf(TTextPos pos) const;
    // Pixels from the text area's left edge to pos, the indent included.
    int XOf(TTextPos pos) const { return XAt(RowOf(pos), pos.Offset); }
    // The same for an offset kept within the given row, so that a row's end
    // can be measured although the position there belongs to the next row.
    int XAt(int row, int offset) const;
    // The position in the row nearest to x pixels from the text area's left
    // edge. The end of a row that a break follows is the start of the next
    // row, so the last place it offers is before its last letter.
    TTextPos PosAt(int row, int x) const;
    // The width of the row's text without the blanks at its end.
    int RowWidth(int row) const;
    std::vector<TRichPiece> Pieces(int row) const;

private:
    struct TRunSpan {
        int Begin = 0;
        int End = 0;
        TFont Font;
    };
    struct TParagraphLayout {
        std::string Text;
        std::vector<TRunSpan> Runs;
        TFont MarkFont;
        TAlignment Alignment = taLeftJustify;
    };

    const TParagraphLayout& Paragraph(int line) const { return FParagraphs.at(static_cast<size_t>(line)); }
    // Walks bytes [begin, end) of a paragraph from a row's start; returns the
    // width and, when asked, collects the pieces to draw.
    int Walk(const TParagraphLayout& paragraph, int begin, int end, std::vector<TRichPiece>* pieces) const;
    int Width(int line, int begin, int end) const { return Walk(Paragraph(line), begin, end, nullptr); }
    void WrapParagraph(int line, int width);
    void AddRow(int line, int begin, int end);

    std::vector<TParagraphLayout> FParagraphs;
    std::vector<TRichRow> FRows;
    std::vector<int> FFirstRow; // the first row of each paragraph
    int FWidth = 0;
};

}
