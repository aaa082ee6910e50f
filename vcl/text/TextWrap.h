#pragma once

#include "vcl/graphics/Font.h"
#include "vcl/text/RowLayout.h"
#include "vcl/text/TabStops.h"

#include <string>
#include <vector>

namespace vcl {

class TStrings;

// Lays plain lines out in rows of one font, one line height each, no row
// wider than a width. A tab moves to the font's next tab stop (TTabStops) and
// is a blank where rows may break. No lines lay out as one empty line.
class TTextWrap : public TRowLayout {
public:
    // Lays the lines out in the font; a width of 0 or less keeps every line on one row.
    void Build(const TStrings& lines, const TFont& font, int width);

    int RowCount() const override { return static_cast<int>(FRows.size()); }
    const TTextRow& Row(int index) const override { return FRows.at(static_cast<size_t>(index)); }
    int RowTop(int row) const override { return row * FLineHeight; }
    int RowHeight(int) const override { return FLineHeight; }
    int LineHeight() const { return FLineHeight; }
    // The row's text between its tabs, to draw.
    std::vector<TTextPiece> Pieces(int row) const;

protected:
    const std::string& LineText(int line) const override { return FLines.at(static_cast<size_t>(line)); }
    int Width(int line, int begin, int end) const override;
    void AddRow(int line, int begin, int end) override { FRows.push_back({line, begin, end}); }

private:
    std::vector<std::string> FLines;
    TFont FFont;
    TTabStops FTabs;
    int FLineHeight = 1;
    std::vector<TTextRow> FRows;
};

}
