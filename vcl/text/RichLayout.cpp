/*
 * Lays a TRichDocument out in rows for display. Build flattens each paragraph into one string plus
 * spans whose fonts are resolved against the base font. It then has the base class cut every
 * paragraph into rows, which calls back Width (measured by Walk) and AddRow. Pieces reruns Walk to
 * collect what to draw; each piece points at a font held in FParagraphs, so pieces are valid only
 * until the next Build.
 */
#include "vcl/text/RichLayout.h"

#include "vcl/graphics/FontEngine.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// The font a format shows in: what the format leaves open comes from base.
TFont ResolveFont(const TRichCharFormat& format, const TFont& base)
{
    TFont font;
    font.Assign(base);
    // Each setting the format leaves open stays as in base. Example: HalfPoints 24 at 96 pixels
    // per inch gives 24 * 96 / 144 = 16, so the height is set to -16.
    if (!format.FontName.empty())
        font.SetName(format.FontName);
    // Half-points to pixels, exact halves away from zero as the platform scales point sizes.
    if (format.HalfPoints > 0)
        font.SetHeight(-static_cast<int>(std::lround(format.HalfPoints * ScreenPixelsPerInch / 144.0)));
    if (format.Color)
        font.SetColor(*format.Color);
    // Style is set even when it is 0, because styles always come from the text.
    font.SetStyle(format.Style);
    return font;
}

}

void TRichLayout::Build(const TRichDocument& document, const TFont& base, int width, bool wrap)
{
    FParagraphs.clear();
    FRows.clear();
    // ClearLines resets the base class's first-row table, which LayOutLine refills line by line
    // below.
    ClearLines();
    FWidth = width;
    FTabs = TTabStops::ForFont(base);
    for (const TRichParagraph& source : document.Paragraphs) {
        TParagraphLayout& paragraph = FParagraphs.emplace_back();
        paragraph.Alignment = source.Alignment;
        paragraph.MarkFont = ResolveFont(source.MarkFormat, base);
        for (const TRichRun& run : source.Runs) {
            int begin = static_cast<int>(paragraph.Text.size());
            paragraph.Text += run.Text;
            paragraph.Runs.push_back({begin, static_cast<int>(paragraph.Text.size()), ResolveFont(run.Format, base)});
        }
    }
    // An empty document still gets one empty paragraph in the base font, so a row always exists
    // for the caret.
    if (FParagraphs.empty())
        FParagraphs.push_back({{}, {}, ResolveFont({}, base), taLeftJustify});
    for (int line = 0; line < static_cast<int>(FParagraphs.size()); ++line)
        LayOutLine(line, wrap ? width : 0);
}

int TRichLayout::Walk(const TParagraphLayout& paragraph, int begin, int end, std::vector<TRichPiece>* pieces) const
{
    TFontEngine& engine = TFontEngine::Instance();
    const std::string& text = paragraph.Text;
    int x = 0;
    for (const TRunSpan& run : paragraph.Runs) {
        int from = std::max(begin, run.Begin);
        int to = std::min(end, run.End);
        // x carries on across runs, so each piece is placed from the row's start.
        x = FTabs.Walk(text, from, to, x, [&](int a, int b, int at) {
            std::string part = text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
            int width = engine.TextWidth(run.Font, part);
            if (pieces)
                pieces->push_back({{std::move(part), at}, &run.Font});
            return width;
        });
    }
    return x;
}

void TRichLayout::AddRow(int line, int begin, int end)
{
    const TParagraphLayout& paragraph = Paragraph(line);
    TFontEngine& engine = TFontEngine::Instance();
    int ascent = 0;
    int below = 0;
    auto take = [&](const TFont& font) {
        TFontMetrics metrics = engine.Metrics(font);
        ascent = std::max(ascent, metrics.Ascent);
        below = std::max(below, metrics.LineHeight - metrics.Ascent);
    };
    // The row's ascent and its part below the baseline are the largest among the fonts of the runs
    // it touches, so mixed sizes share one baseline; an empty row measures the mark font instead.
    for (const TRunSpan& run : paragraph.Runs) {
        if (std::max(begin, run.Begin) < std::min(end, run.End))
            take(run.Font);
    }
    if (begin == end)
        take(paragraph.MarkFont);
    TRichRow row{{line, begin, end}, Height(), std::max(1, ascent + below), ascent, 0};
    FRows.push_back(row);
    // The row is pushed before RowWidth is called, because RowWidth finds it by index. Example:
    // FWidth 200 and a row 120 wide give indent 40 when centred and 80 when right-aligned; a row
    // wider than FWidth gets 0.
    int room = FWidth - RowWidth(RowCount() - 1);
    if (paragraph.Alignment == taCenter)
        FRows.back().Indent = std::max(0, room / 2);
    else if (paragraph.Alignment == taRightJustify)
        FRows.back().Indent = std::max(0, room);
}

int TRichLayout::RowWidth(int index) const
{
    const TRichRow& row = Row(index);
    const std::string& s = Paragraph(row.Line).Text;
    int end = row.End;
    while (end > row.Begin && IsBlankAt(s, end - 1))
        --end;
    return Width(row.Line, row.Begin, end);
}

std::vector<TRichPiece> TRichLayout::Pieces(int index) const
{
    const TRichRow& row = Row(index);
    std::vector<TRichPiece> pieces;
    Walk(Paragraph(row.Line), row.Begin, row.End, &pieces);
    return pieces;
}

}
