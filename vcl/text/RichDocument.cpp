/*
 * Holds formatted text as paragraphs of runs and edits it. Replace and SetLines both build the new
 * paragraphs aside and swap them in for the replaced range with one erase and one insert. Append
 * keeps neighbouring runs in differing formats and never stores empty text, and AppendRange copies
 * byte ranges through it so copied pieces merge the same way.
 */
#include "vcl/text/RichDocument.h"

#include <algorithm>

namespace vcl {

namespace {

// Appends the runs' text from byte from to byte to of the paragraph they make up.
void AppendRange(TRichParagraph& target, const TRichParagraph& source, int from, int to)
{
    // start is the paragraph offset of each run's first byte. Example: for runs "ab" and "cde",
    // from 1 and to 4 append "b" and then "cd".
    int start = 0;
    for (const TRichRun& run : source.Runs) {
        int end = start + static_cast<int>(run.Text.size());
        int a = std::max(from, start);
        int b = std::min(to, end);
        if (a < b)
            target.Append(run.Text.substr(static_cast<size_t>(a - start), static_cast<size_t>(b - a)), run.Format);
        start = end;
    }
}

}

std::string TRichParagraph::Text() const
{
    std::string text;
    for (const TRichRun& run : Runs)
        text += run.Text;
    return text;
}

int TRichParagraph::Size() const
{
    int size = 0;
    for (const TRichRun& run : Runs)
        size += static_cast<int>(run.Text.size());
    return size;
}

// An offset on a run boundary takes the earlier run's format: with runs "ab" and "cd", offset 2
// gives the first and offset 3 the second. Offsets past the end take the last run.
TRichCharFormat TRichParagraph::FormatAt(int offset) const
{
    if (Runs.empty())
        return MarkFormat;
    int end = 0;
    for (const TRichRun& run : Runs) {
        end += static_cast<int>(run.Text.size());
        if (offset <= end)
            return run.Format;
    }
    return Runs.back().Format;
}

void TRichParagraph::Append(const std::string& text, const TRichCharFormat& format)
{
    if (text.empty())
        return;
    if (!Runs.empty() && Runs.back().Format == format)
        Runs.back().Text += text;
    else
        Runs.push_back({text, format});
}

TTextPos TRichDocument::Replace(TTextPos a, TTextPos b, const std::string& text)
{
    if (Paragraphs.empty())
        Paragraphs.emplace_back();
    auto clamp = [this](TTextPos p) {
        p.Line = std::clamp(p.Line, 0, Count() - 1);
        p.Offset = std::clamp(p.Offset, 0, Paragraphs[static_cast<size_t>(p.Line)].Size());
        return p;
    };
    a = clamp(a);
    b = std::max(a, clamp(b));
    // first and last refer into Paragraphs, so everything read from them is copied into made
    // before the erase below changes the vector.
    const TRichParagraph& first = Paragraphs[static_cast<size_t>(a.Line)];
    const TRichParagraph& last = Paragraphs[static_cast<size_t>(b.Line)];
    TRichCharFormat format = first.FormatAt(a.Offset);
    std::vector<std::string> parts = SplitLines(text);

    std::vector<TRichParagraph> made(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        made[i].Alignment = first.Alignment;
        made[i].MarkFormat = format;
        if (i == 0)
            AppendRange(made[i], first, 0, a.Offset);
        made[i].Append(parts[i], format);
    }
    // end is taken before the tail of last is appended, so it falls just after the inserted text:
    // replacing bytes 1..3 of "hello" with "X" gives "hXlo" and end offset 2.
    TTextPos end{a.Line + static_cast<int>(parts.size()) - 1, made.back().Size()};
    AppendRange(made.back(), last, b.Offset, last.Size());
    // The last new paragraph ends with last's text, so it keeps last's end format.
    made.back().MarkFormat = last.MarkFormat;

    Paragraphs.erase(Paragraphs.begin() + a.Line, Paragraphs.begin() + b.Line + 1);
    Paragraphs.insert(Paragraphs.begin() + a.Line, made.begin(), made.end());
    return end;
}

void TRichDocument::SetLines(const std::vector<std::string>& lines)
{
    size_t oldCount = Paragraphs.size();
    size_t newCount = lines.size();
    size_t head = 0;
    // head counts unchanged paragraphs at the start and tail those at the end; tail stops where
    // head ended so the two never overlap. Old "a","b","c" and new "a","x","c" give head 1, tail 1
    // and one new paragraph.
    while (head < oldCount && head < newCount && Paragraphs[head].Text() == lines[head])
        ++head;
    size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head && Paragraphs[oldCount - 1 - tail].Text() == lines[newCount - 1 - tail])
        ++tail;

    TRichParagraph pattern;
    if (head > 0)
        pattern.MarkFormat = Paragraphs[head - 1].MarkFormat;
    std::vector<TRichParagraph> made;
    for (size_t i = head; i < newCount - tail; ++i) {
        TRichParagraph& p = made.emplace_back(pattern);
        p.Append(lines[i], p.MarkFormat);
    }
    Paragraphs.erase(Paragraphs.begin() + static_cast<std::ptrdiff_t>(head),
        Paragraphs.begin() + static_cast<std::ptrdiff_t>(oldCount - tail));
    Paragraphs.insert(Paragraphs.begin() + static_cast<std::ptrdiff_t>(head), made.begin(), made.end());
}

}
