/*
 * Lays plain lines out in rows for the row-layout base class. Build copies the lines, reads the
 * font's line height and tab stops, then calls LayOutLine on each line. LineText, Width and AddRow
 * serve that layout, and Pieces splits a finished row at its tabs for drawing.
 */
#include "vcl/text/TextWrap.h"

#include "vcl/core/Strings.h"
#include "vcl/graphics/FontEngine.h"

#include <algorithm>

namespace vcl {

void TTextWrap::Build(const TStrings& lines, const TFont& font, int width)
{
    FLines = lines.Items();
    // No lines at all still give one empty line, so there is always at least one row to lay out.
    if (FLines.empty())
        FLines.emplace_back();
    FFont.Assign(font);
    // The height is at least 1, so RowTop grows with each row.
    FLineHeight = std::max(1, TFontEngine::Instance().Metrics(FFont).LineHeight);
    FTabs = TTabStops::ForFont(FFont);
    FRows.clear();
    // The font and tab stops must be set before the loop, because Width uses them while lines are
    // laid out.
    ClearLines();
    for (int line = 0; line < static_cast<int>(FLines.size()); ++line)
        LayOutLine(line, width);
}

int TTextWrap::Width(int line, int begin, int end) const
{
    const std::string& text = LineText(line);
    // The pen starts at 0 at begin, so the tab stops are measured from the start of the range.
    return FTabs.Walk(text, begin, end, 0, [&](int from, int to, int) {
        return TFontEngine::Instance().TextWidth(FFont, text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    });
}

std::vector<TTextPiece> TTextWrap::Pieces(int index) const
{
    const TTextRow& row = Row(index);
    const std::string& text = LineText(row.Line);
    std::vector<TTextPiece> pieces;
    // Each piece's X is measured from the row's start. With an interval of 32 and 'a' 7 pixels
    // wide, "a\tb" gives "a" at 0 and "b" at 32.
    FTabs.Walk(text, row.Begin, row.End, 0, [&](int from, int to, int x) {
        pieces.push_back({text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)), x});
        return TFontEngine::Instance().TextWidth(FFont, pieces.back().Text);
    });
    return pieces;
}

}
