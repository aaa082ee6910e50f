#pragma once

#include "vcl/graphics/Font.h"
#include "vcl/text/RichDocument.h"
#include "vcl/text/RowLayout.h"
#include "vcl/text/TabStops.h"

#include <string>
#include <vector>

namespace vcl {

// One displayed row of rich text: the bytes [Begin, End) of paragraph Line,
// Top pixels below the text's top, Height high, its baseline Ascent below
// Top, moved Indent pixels right by the paragraph's alignment.
struct TRichRow : TTextRow {
    int Top = 0;
    int Height = 0;
    int Ascent = 0;
    int Indent = 0;
};

// A part of one run between tabs, drawn in the run's font.
struct TRichPiece : TTextPiece {
    const TFont* Font = nullptr;
};

// Lays formatted paragraphs out in rows. Each run is measured and drawn in
// its own font, the document's open settings taken from a base font; rows
// wrap at blanks where they can and between letters inside a word wider than
// the row, and take the height of their tallest font, all sharing one
// baseline. A tab moves to the next tab stop of the base font (TTabStops) and
// is a blank where rows may break. No paragraphs lay out as one empty row.
class TRichLayout : public TRowLayout {
public:
    // Lays the document out for a text area width pixels wide; without wrap
    // every paragraph is one row, aligned within the width all the same.
    void Build(const TRichDocument& document, const TFont& base, int width, bool wrap);

    int RowCount() const override { return static_cast<int>(FRows.size()); }
    const TRichRow& Row(int index) const override { return FRows.at(static_cast<size_t>(index)); }
    int RowTop(int row) const override { return Row(row).Top; }
    int RowHeight(int row) const override { return Row(row).Height; }
    // The width of the row's text without the blanks at its end.
    int RowWidth(int row) const;
    std::vector<TRichPiece> Pieces(int row) const;

protected:
    const std::string& LineText(int line) const override { return Paragraph(line).Text; }
    int Width(int line, int begin, int end) const override { return Walk(Paragraph(line), begin, end, nullptr); }
    int Indent(int row) const override { return Row(row).Indent; }
    void AddRow(int line, int begin, int end) override;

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

    std::vector<TParagraphLayout> FParagraphs;
    std::vector<TRichRow> FRows;
    TTabStops FTabs;
    int FWidth = 0;
};

}
