/*
 * Splits an accessible object's text into the reading units that ATK's at, before and after offset
 * queries ask for. The constructor decodes the UTF-8 text once into code points, so every offset
 * is a character index and not a byte index. For a unit kind, Boundaries builds an ascending list
 * of boundaries that starts at 0 and ends at the length. At, Before and After then look the offset
 * up in that list. Line units come from the object's own line spans rather than from scanning the
 * text, and each query builds its list anew.
 */
#include "vcl/access/atk/TextBoundaries.h"

#include <algorithm>

namespace vcl::access {

namespace {

bool EndsSentence(gunichar c) { return c == '.' || c == '!' || c == '?'; }

}

TTextBoundaries::TTextBoundaries(const TAccessible& object) : FObject(object)
{
    const std::string text = object.AccessText();
    for (const gchar* p = text.c_str(); *p; p = g_utf8_next_char(p))
        FText.push_back(g_utf8_get_char(p));
}

bool TTextBoundaries::IsWordChar(int offset) const
{
    if (offset < 0 || offset >= Length())
        return false;
    const gunichar c = FText[static_cast<size_t>(offset)];
    // An apostrophe inside a word ("Don't") belongs to it.
    if (c == '\'' || c == 0x2019)
        return offset > 0 && offset + 1 < Length() && g_unichar_isalnum(FText[static_cast<size_t>(offset - 1)])
            && g_unichar_isalnum(FText[static_cast<size_t>(offset + 1)]);
    return g_unichar_isalnum(c);
}

std::vector<int> TTextBoundaries::Boundaries(TTextUnit unit) const
{
    const int length = Length();
    std::vector<int> b{0};
    // Keeps the list strictly ascending with no duplicates: an offset not above the last boundary
    // is dropped, so repeated line ends or the final length are not added twice.
    auto add = [&b](int offset) {
        if (offset > b.back())
            b.push_back(offset);
    };
    // Starts at 1 because 0 is already in the list; boundary i lies between characters i - 1 and
    // i.
    for (int i = 1; i < length; ++i) {
        const gunichar before = FText[static_cast<size_t>(i - 1)];
        const gunichar here = FText[static_cast<size_t>(i)];
        switch (unit) {
        case TTextUnit::Character: add(i); break;
        case TTextUnit::WordStart:
            if (IsWordChar(i) && !IsWordChar(i - 1))
                add(i);
            break;
        case TTextUnit::WordEnd:
            if (!IsWordChar(i) && IsWordChar(i - 1))
                add(i);
            break;
        case TTextUnit::SentenceStart: {
            // After a line break, or at the first letter after a sentence's end and its blanks.
            if (before == '\n' && here != '\n') {
                add(i);
                break;
            }
            if (g_unichar_isspace(here) || !g_unichar_isspace(before))
                break;
            // Walks back over blanks but stops at a line break. For "Hi.  Yo" at i = 5 ('Y'), j
            // moves from 4 to 2 ('.'), so 5 is a sentence start.
            int j = i - 1;
            while (j > 0 && g_unichar_isspace(FText[static_cast<size_t>(j)]) && FText[static_cast<size_t>(j)] != '\n')
                --j;
            if (EndsSentence(FText[static_cast<size_t>(j)]))
                add(i);
            break;
        }
        case TTextUnit::SentenceEnd:
            // A sentence end falls just after its punctuation, before the blanks. A line break
            // with no punctuation before it ends a sentence at the break.
            if ((EndsSentence(before) && g_unichar_isspace(here)) || (here == '\n' && !EndsSentence(before)))
                add(i);
            break;
        case TTextUnit::Paragraph:
            if (before == '\n')
                add(i);
            break;
        case TTextUnit::LineStart:
        case TTextUnit::LineEnd: break;
        }
    }
    if (unit == TTextUnit::LineStart || unit == TTextUnit::LineEnd) {
        for (int start = 0; start < length;) {
            const auto [first, end] = FObject.AccessLineAt(start);
            // At least start + 1, so the loop always advances even when the object reports an
            // empty or backward line.
            const int next = std::max(end, start + 1);
            // A line's end is before its line break.
            const bool broken = next <= length && FText[static_cast<size_t>(next - 1)] == '\n';
            // For "ab\ncd" with lines [0, 3) and [3, 5), LineStart adds 3 and 5, while LineEnd
            // adds 2 and 5.
            add(unit == TTextUnit::LineStart ? next : (broken ? next - 1 : next));
            start = next;
        }
    }
    add(length);
    return b;
}

size_t TTextBoundaries::UnitIndex(const std::vector<int>& b, int offset)
{
    const auto above = std::upper_bound(b.begin(), b.end(), offset);
    // At or past the end: the last unit.
    const size_t index = static_cast<size_t>(above - b.begin());
    // Capped at size - 2 so that b[i + 1] exists; for b = {0, 3, 5} and offset 5, upper_bound
    // gives index 3, minus 1 is 2, capped to 1, giving [3, 5).
    return index == 0 ? 0 : std::min(index - 1, b.size() >= 2 ? b.size() - 2 : 0);
}

std::pair<int, int> TTextBoundaries::At(TTextUnit unit, int offset) const
{
    const int length = Length();
    offset = std::clamp(offset, 0, length);
    if (unit == TTextUnit::Character)
        return {offset, std::min(offset + 1, length)};
    const std::vector<int> b = Boundaries(unit);
    // Empty text leaves only {0}, so there is no unit.
    if (b.size() < 2)
        return {0, 0};
    const size_t i = UnitIndex(b, offset);
    return {b[i], b[i + 1]};
}

std::pair<int, int> TTextBoundaries::Before(TTextUnit unit, int offset) const
{
    const auto [first, end] = At(unit, offset);
    if (unit == TTextUnit::Character)
        return first == 0 ? std::pair{0, 0} : std::pair{first - 1, first};
    if (first == 0)
        return {0, 0};
    // first - 1 lies in the unit before, so At returns that whole unit.
    return At(unit, first - 1);
}

std::pair<int, int> TTextBoundaries::After(TTextUnit unit, int offset) const
{
    const auto [first, end] = At(unit, offset);
    const int length = Length();
    // An empty span here means empty text; at the end there is no later unit.
    if (end >= length || end == first)
        return {length, length};
    return At(unit, end);
}

}
