/*
 * Builds the rich edit's rows from its document and answers geometry questions about them. Build
 * flattens each paragraph into one string with byte spans carrying resolved fonts. It then makes
 * rows, by wrapping or one per paragraph, and AddRow gives each row its top, height, ascent and
 * alignment indent. Widths are measured by Walk from a row's start, splitting runs at tabs. The
 * same walk gives the pieces to draw. Rows are kept in document order with growing Top, which
 * RowAt's binary search and RowOf's forward scan rely on.
 */
#include "vcl/controls/RichEditLayout.h"

#include "vcl/graphics/FontEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vcl {

namespace {

// The default tab stops of a rich text, every half inch at 96 pixels per inch.
constexpr int kTabStop = 48;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The font a format shows in: what the format leaves open comes from base.
TFont ResolveFont(const TRichCharFormat& format, const TFont& base)
{
    TFont font;
    font.Assign(base);
    if (!format.FontName.empty())
        font.SetName(format.FontName);
    // Half-points to pixels, exact halves away from zero as the platform scales point sizes.
    if (format.HalfPoints > 0)
        font.SetHeight(-static_cast<int>(std::lround(format.HalfPoints * ScreenPixelsPerInch / 144.0)));
    if (format.Color)
        font.SetColor(*format.Color);
    // The format's style replaces the base font's style rather than adding to it.
    font.SetStyle(format.Style);
    return font;
}

}

void TRichLayout::Build(const TRichDocument& document, const TFont& base, int width, bool wrap)
{
    // Everything is rebuilt, so a layout never mixes rows from two documents.
    FParagraphs.clear();
    FRows.clear();
    FFirstRow.clear();
    FWidth = width;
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
    if (FParagraphs.empty())
        FParagraphs.push_back({{}, {}, ResolveFont({}, base), taLeftJustify});
    for (int line = 0; line < static_cast<int>(FParagraphs.size()); ++line) {
        // A paragraph's first row index is the row count before its rows are added.
        FFirstRow.push_back(RowCount());
        // With a width of 0 the text does not wrap.
        if (wrap && width > 0)
            WrapParagraph(line, width);
        else
            AddRow(line, 0, static_cast<int>(Paragraph(line).Text.size()));
    }
}

int TRichLayout::Walk(const TParagraphLayout& paragraph, int begin, int end, std::vector<TRichPiece>* pieces) const
{
    TFontEngine& engine = TFontEngine::Instance();
    int x = 0;
    for (const TRunSpan& run : paragraph.Runs) {
        int from = std::max(begin, run.Begin);
        int to = std::min(end, run.End);
        while (from < to) {
            size_t tab = paragraph.Text.find('\t', static_cast<size_t>(from));
            int stop = tab == std::string::npos ? to : std::min(to, static_cast<int>(tab));
            if (stop > from) {
                std::string text = paragraph.Text.substr(static_cast<size_t>(from), static_cast<size_t>(stop - from));
                int width = engine.TextWidth(run.Font, text);
                if (pieces)
                    pieces->push_back({std::move(text), &run.Font, x});
                x += width;
            }
            if (stop < to) {
                // A tab moves to the next stop even from an exact stop, so 0 goes to 48, 48 goes
                // to 96 and 50 goes to 96.
                x = (x / kTabStop + 1) * kTabStop;
                // The tab byte itself is skipped and draws nothing.
                ++stop;
            }
            from = stop;
        }
    }
    return x;
}

void TRichLayout::WrapParagraph(int line, int width)
{
    const std::string& s = Paragraph(line).Text;
    int size = static_cast<int>(s.size());
    auto at = [&s](int i) { return s[static_cast<size_t>(i)]; };
    int begin = 0;
    do {
        // Blanks at the end take no room, so the rest fits when its words do.
        int restEnd = size;
        while (restEnd > begin && IsBlank(at(restEnd - 1)))
            --restEnd;
        if (Width(line, begin, restEnd) <= width) {
            AddRow(line, begin, size);
            return;
        }
        int fitEnd = begin; // the end of the last word that fits
        int wordEnd = begin;
        for (int i = begin;;) {
            int wordStart = i;
            while (wordStart < size && IsBlank(at(wordStart)))
                ++wordStart;
            wordEnd = wordStart;
            while (wordEnd < size && !IsBlank(at(wordEnd)))
                ++wordEnd;
            // Widths are measured from the row's begin, so they include the blanks between words.
            // The loop ends at the text's end or at the first word that overflows.
            if (wordEnd == wordStart || Width(line, begin, wordEnd) > width)
                break;
            fitEnd = wordEnd;
            i = wordEnd;
        }
        int end = fitEnd;
        if (end > begin) {
            // Blanks after the last fitting word stay on this row, so the next row starts at a
            // word.
            while (end < size && IsBlank(at(end)))
                ++end;
        } else {
            // A word wider than the row is cut, at least one letter a row so that every row makes progress.
            end = NextCharOffset(s, begin);
            // The cut grows one letter at a time while it stays within the word and fits. If even
            // the first letter is too wide, that letter alone makes the row.
            for (int next = NextCharOffset(s, end); next <= wordEnd && end < wordEnd && Width(line, begin, next) <= width;
                 next = NextCharOffset(s, next))
                end = next;
        }
        AddRow(line, begin, end);
        begin = end;
    } while (begin < size);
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
    for (const TRunSpan& run : paragraph.Runs) {
        // Only runs that overlap [begin, end) contribute their metrics.
        if (std::max(begin, run.Begin) < std::min(end, run.End))
            take(run.Font);
    }
    if (begin == end)
        take(paragraph.MarkFont);
    // Top is the height of the rows already made, so rows stack with no gaps, and a row is never
    // less than 1 pixel high.
    TRichRow row{line, begin, end, Height(), std::max(1, ascent + below), ascent, 0};
    FRows.push_back(row);
    // The room ignores trailing blanks. With FWidth 300 and a row 200 wide, a centred row is
    // indented 50, and a row wider than FWidth gets an indent of 0.
    int room = FWidth - RowWidth(RowCount() - 1);
    if (paragraph.Alignment == taCenter)
        FRows.back().Indent = std::max(0, room / 2);
    else if (paragraph.Alignment == taRightJustify)
        FRows.back().Indent = std::max(0, room);
}

int TRichLayout::Height() const { return FRows.empty() ? 0 : FRows.back().Top + FRows.back().Height; }

int TRichLayout::RowAt(int y) const
{
    auto after = std::upper_bound(FRows.begin(), FRows.end(), y, [](int value, const TRichRow& row) { return value < row.Top; });
    // upper_bound finds the first row starting below y, and the row before it holds y. Clamping
    // sends y above the text to row 0 and y below it to the last row.
    return std::clamp(static_cast<int>(after - FRows.begin()) - 1, 0, RowCount() - 1);
}

int TRichLayout::RowOf(TTextPos pos) const
{
    int line = std::clamp(pos.Line, 0, static_cast<int>(FParagraphs.size()) - 1);
    int row = FFirstRow[static_cast<size_t>(line)];
    // The scan moves on while the next row of the same paragraph starts at or before the offset.
    // An offset equal to a break therefore lands on the later row.
    while (row + 1 < RowCount() && FRows[static_cast<size_t>(row + 1)].Line == line && FRows[static_cast<size_t>(row + 1)].Begin <= pos.Offset)
        ++row;
    return row;
}

int TRichLayout::XAt(int index, int offset) const
{
    const TRichRow& row = Row(index);
    return row.Indent + Width(row.Line, row.Begin, std::clamp(offset, row.Begin, row.End));
}

TTextPos TRichLayout::PosAt(int rowIndex, int x) const
{
    const TRichRow& row = Row(rowIndex);
    const std::string& s = Paragraph(row.Line).Text;
    bool broken = rowIndex + 1 < RowCount() && FRows[static_cast<size_t>(rowIndex + 1)].Line == row.Line;
    // When the next row continues this paragraph, its start stands for this row's end, so the last
    // offset offered here stops one letter short.
    int last = broken ? PrevCharOffset(s, row.End) : row.End;
    x -= row.Indent;
    int best = row.Begin;
    int bestDistance = std::abs(x);
    // The scan stops at the first offset whose width reaches x, since offsets further right only
    // get further away.
    for (int offset = row.Begin; offset < last;) {
        offset = NextCharOffset(s, offset);
        int width = Width(row.Line, row.Begin, offset);
        if (std::abs(width - x) < bestDistance) {
            best = offset;
            bestDistance = std::abs(width - x);
        }
        if (width >= x)
            break;
    }
    return {row.Line, best};
}

int TRichLayout::RowWidth(int index) const
{
    const TRichRow& row = Row(index);
    const std::string& s = Paragraph(row.Line).Text;
    int end = row.End;
    // Trailing blanks are dropped, so alignment and wrapping ignore the spaces left at a break.
    while (end > row.Begin && IsBlank(s[static_cast<size_t>(end - 1)]))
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
