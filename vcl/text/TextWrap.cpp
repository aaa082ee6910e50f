#include "vcl/text/TextWrap.h"

#include "vcl/core/Strings.h"
#include "vcl/graphics/FontEngine.h"

#include <algorithm>

namespace vcl {

void TTextWrap::Build(const TStrings& lines, const TFont& font, int width)
{
    FLines = lines.Items();
    if (FLines.empty())
        FLines.emplace_back();
    FFont.Assign(font);
    FLineHeight = std::max(1, TFontEngine::Instance().Metrics(FFont).LineHeight);
    FRows.clear();
    ClearLines();
    for (int line = 0; line < static_cast<int>(FLines.size()); ++line)
        LayOutLine(line, width);
}

int TTextWrap::Width(int line, int begin, int end) const
{
    std::string text = LineText(line).substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
    return TFontEngine::Instance().TextWidth(FFont, text);
}

std::string TTextWrap::RowText(int index) const
{
    const TTextRow& row = Row(index);
    return LineText(row.Line).substr(static_cast<size_t>(row.Begin), static_cast<size_t>(row.End - row.Begin));
}

}
