/*
 * Lays text out and draws it on the canvas. LayOut turns "&" prefixes into underline marks, then
 * either joins everything into one line or splits it at CR, LF and CRLF breaks. It can also wrap
 * each paragraph through TTextLayouter, which measures every candidate span with the shared font
 * engine. DrawText uses the layout either to report the needed rectangle or to paint each line
 * with alignment, brush background and underlines. TextOut and TextRect skip layout and draw one
 * string whose baseline is the given top plus the font's ascent.
 */
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/FontEngine.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// One laid-out line: bytes [Begin, End) of the layout's text.
struct TTextLine {
    size_t Begin = 0;
    size_t End = 0;
    // The engine's measure of these bytes, kept so that alignment and the calculated rectangle
    // need not measure them again.
    int Width = 0;
};

struct TTextLayout {
    std::string Text; // the text with the "&" prefixes resolved
    std::vector<size_t> Marks; // byte offsets in Text of the letters to underline
    std::vector<TTextLine> Lines;
};

// Steps over one UTF-8 code point by skipping continuation bytes (top two bits 10); the result may
// equal s.size() but is never inside a multi-byte letter.
size_t NextChar(const std::string& s, size_t i)
{
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// "&&" stands for one "&"; "&x" draws x underlined; a lone "&" at the end is dropped.
std::string ResolvePrefixes(const std::string& text, std::vector<size_t>& marks)
{
    std::string out;
    out.reserve(text.size());
    // The "&" itself is never copied; a mark records where the following letter will land in out,
    // so "&File" gives "File" with mark 0 and "a&&b" gives "a&b".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        if (text[i + 1] == '&') {
            out += '&';
            ++i;
        } else {
            marks.push_back(out.size());
        }
    }
    return out;
}

class TTextLayouter {
public:
    TTextLayouter(TFontEngine& engine, const TFont& font, TTextLayout& layout) : FEngine(engine), FFont(font), FLayout(layout) {}

    // Each call copies the substring and asks the engine again, so Wrap measures the whole span
    // from the line start, spaces included, not word by word.
    int Width(size_t begin, size_t end) { return FEngine.TextWidth(FFont, FLayout.Text.substr(begin, end - begin)); }

    void Add(size_t begin, size_t end) { FLayout.Lines.push_back({begin, end, Width(begin, end)}); }

    // Greedy filling at spaces; a word wider than the line is cut between letters, at least one
    // letter a line so that every line makes progress.
    void Wrap(size_t begin, size_t end, int maxWidth)
    {
        const std::string& text = FLayout.Text;
        size_t lineStart = begin;
        size_t lineEnd = begin;
        size_t cursor = begin;
        while (true) {
            size_t wordStart = cursor;
            while (wordStart < end && text[wordStart] == ' ')
                ++wordStart;
            size_t wordEnd = wordStart;
            while (wordEnd < end && text[wordEnd] != ' ')
                ++wordEnd;
            if (wordStart == wordEnd) {
                // An empty paragraph is one empty line; a paragraph's tail after a cut adds none.
                if (lineEnd > lineStart || lineStart == begin)
                    Add(lineStart, lineEnd);
                return;
            }
            // The line grows one whole word at a time while the span from lineStart still fits;
            // otherwise the word waits for the next line.
            if (Width(lineStart, wordEnd) <= maxWidth) {
                lineEnd = wordEnd;
                cursor = wordEnd;
                continue;
            }
            // Only a word alone on its line is cut: at least one code point, then more while they
            // fit. With room for three letters, "abcdef" becomes "abc" and "def".
            if (lineEnd == lineStart) {
                size_t cut = NextChar(text, lineStart);
                for (size_t next = NextChar(text, cut); cut < wordEnd && next <= wordEnd && Width(lineStart, next) <= maxWidth;
                     next = NextChar(text, next))
                    cut = next;
                lineEnd = cut;
            }
            Add(lineStart, lineEnd);
            // The next line starts after the cut, with leading spaces skipped so they are neither
            // drawn nor measured.
            lineStart = lineEnd;
            while (lineStart < end && text[lineStart] == ' ')
                ++lineStart;
            lineEnd = lineStart;
            cursor = lineStart;
        }
    }

private:
    TFontEngine& FEngine;
    const TFont& FFont;
    TTextLayout& FLayout;
};

TTextLayout LayOut(const std::string& text, int maxWidth, TTextFlags flags, const TFont& font)
{
    TTextLayout layout;
    // With tfNoPrefix, "&" stays literal and Marks stays empty.
    layout.Text = (flags & tfNoPrefix) ? text : ResolvePrefixes(text, layout.Marks);
    TTextLayouter layouter(TFontEngine::Instance(), font, layout);
    std::string& s = layout.Text;
    if (s.empty())
        return layout;
    if (flags & tfSingleLine) {
        // Line breaks do not break a single line; they are left out.
        std::string joined;
        std::vector<size_t> marks;
        size_t mark = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            // Marks are ascending, so one forward pass remaps them onto the joined text; a mark on
            // a dropped break ends up on the letter after it.
            if (mark < layout.Marks.size() && layout.Marks[mark] == i) {
                marks.push_back(joined.size());
                ++mark;
            }
            if (!IsBreak(s[i]))
                joined += s[i];
        }
        s = std::move(joined);
        layout.Marks = std::move(marks);
        layouter.Add(0, s.size());
        return layout;
    }
    size_t begin = 0;
    while (begin <= s.size()) {
        size_t end = begin;
        while (end < s.size() && !IsBreak(s[end]))
            ++end;
        // Like a text of lines, a break at the very end does not start another line.
        if (begin == s.size() && begin > 0)
            break;
        if (flags & tfWordBreak)
            layouter.Wrap(begin, end, maxWidth);
        else
            layouter.Add(begin, end);
        if (end >= s.size())
            break;
        // CRLF counts as one break, and a lone CR or LF as one each, so "a\r\n\nb" gives the lines
        // "a", "" and "b".
        begin = end + ((s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ? 2 : 1);
    }
    return layout;
}

}

// The width is measured even without a surface, so the pen position still moves on by the text's
// width.
void TCanvas::TextOut(int x, int y, const std::string& text)
{
    TFontEngine& engine = TFontEngine::Instance();
    int width = engine.TextWidth(Font, text);
    if (FSurface) {
        TFontMetrics metrics = engine.Metrics(Font);
        // An opaque brush paints the text's cell first, as the classic opaque background mode does.
        if (Brush.Style != bsClear)
            FillArea({x, y, x + width, y + metrics.LineHeight}, ColorToPixel(Brush.Color));
        TPoint start = ToSurface(TPoint{x, y + metrics.Ascent});
        engine.DrawText(*FSurface, PaintRect(), start.X, start.Y, Font, text, FScale);
    }
    MoveTo(x + width, y);
}

// The text may start anywhere but is clipped to r, and to the paint area, in surface pixels.
void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text)
{
    if (!FSurface)
        return;
    TFontEngine& engine = TFontEngine::Instance();
    if (Brush.Style != bsClear)
        FillArea(r, ColorToPixel(Brush.Color));
    TPoint start = ToSurface(TPoint{x, y + engine.Metrics(Font).Ascent});
    engine.DrawText(*FSurface, ToSurface(r).Intersect(PaintRect()), start.X, start.Y, Font, text, FScale);
}

int TCanvas::TextWidth(const std::string& text) { return TFontEngine::Instance().TextWidth(Font, text); }

// The height depends only on the font's line height, never on the text.
int TCanvas::TextHeight(const std::string&) { return TFontEngine::Instance().Metrics(Font).LineHeight; }

TPoint TCanvas::TextExtent(const std::string& text) { return {TextWidth(text), TextHeight(text)}; }

int TCanvas::DrawText(const std::string& text, TRect& r, TTextFlags flags)
{
    TFontEngine& engine = TFontEngine::Instance();
    TFontMetrics metrics = engine.Metrics(Font);
    TTextLayout layout = LayOut(text, r.Width(), flags, Font);
    int lineHeight = metrics.LineHeight;
    // With 3 lines of line height 16, the result and a calculated rectangle's height are 48.
    int height = static_cast<int>(layout.Lines.size()) * lineHeight;

    if (flags & tfCalcRect) {
        r.Bottom = r.Top + height;
        // A wrapping layout keeps r's width; otherwise the right edge moves to the widest line.
        if (!(flags & tfWordBreak) || (flags & tfSingleLine)) {
            int widest = 0;
            for (const TTextLine& line : layout.Lines)
                widest = std::max(widest, line.Width);
            r.Right = r.Left + widest;
        }
        return height;
    }
    if (!FSurface)
        return height;

    int top = r.Top;
    // Vertical alignment applies only to a single line; several lines always start at r.Top.
    if (flags & tfSingleLine) {
        if (flags & tfBottom)
            top = r.Bottom - lineHeight;
        else if (flags & tfVerticalCenter)
            top = r.Top + (r.Height() - lineHeight) / 2;
    }
    TRect clip = ToSurface(r).Intersect(PaintRect());
    std::uint32_t brushPixel = ColorToPixel(Brush.Color);
    std::uint32_t fontPixel = ColorToPixel(Font.Color());
    for (const TTextLine& line : layout.Lines) {
        int x = r.Left;
        // Each line is aligned on its own: centring a 37-wide line in 100 gives x = Left + 31, and
        // a line wider than r starts left of it.
        if (flags & tfRight)
            x = r.Right - line.Width;
        else if (flags & tfCenter)
            x = r.Left + (r.Width() - line.Width) / 2;
        // The brush covers only the line's measured width, cut to r, rather than the whole
        // rectangle.
        if (Brush.Style != bsClear)
            FillArea(TRect{x, top, x + line.Width, top + lineHeight}.Intersect(r), brushPixel);
        std::string part = layout.Text.substr(line.Begin, line.End - line.Begin);
        int baseline = top + metrics.Ascent;
        TPoint start = ToSurface(TPoint{x, baseline});
        engine.DrawText(*FSurface, clip, start.X, start.Y, Font, part, FScale);
        // Marks are matched to lines by byte range; the underline runs from the width of the text
        // before the letter to the width through that letter.
        for (size_t mark : layout.Marks) {
            if (mark < line.Begin || mark >= line.End)
                continue;
            size_t offset = mark - line.Begin;
            int left = x + engine.TextWidth(Font, part.substr(0, offset));
            int right = x + engine.TextWidth(Font, part.substr(0, NextChar(part, offset)));
            int underline = baseline + metrics.UnderlinePosition;
            FillArea(TRect{left, underline, right, underline + metrics.UnderlineThickness}.Intersect(r), fontPixel);
        }
        top += lineHeight;
    }
    return height;
}

}
