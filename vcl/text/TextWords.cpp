/*
 * Finds words in a line by sorting each byte into one of three kinds. Every byte from 0x80 up is a
 * word character, so multibyte characters stay whole. WordAt grows a span outward from one
 * character both ways, and NextWordStart and PrevWordStart use it to step over runs and blanks.
 */
#include "vcl/text/TextWords.h"

#include "vcl/text/TextLines.h"

#include <algorithm>
#include <cctype>

namespace vcl {

namespace {

enum TCharClass { ccBlank, ccWord, ccPunctuation };

TCharClass ClassOf(char c)
{
    auto u = static_cast<unsigned char>(c);
    if (u == ' ' || u == '\t')
        return ccBlank;
    // The byte is passed to isalnum as an unsigned char, which that function requires.
    if (u >= 0x80 || std::isalnum(u) || u == '_')
        return ccWord;
    return ccPunctuation;
}

}

TWordSpan WordAt(const std::string& text, int offset)
{
    int size = static_cast<int>(text.size());
    if (size == 0)
        return {};
    offset = std::clamp(offset, 0, size);
    // At the end, the last character is the probe; for "ab", offset 2 gives the span [0, 2).
    int probe = offset < size ? offset : PrevCharOffset(text, size);
    TCharClass kind = ClassOf(text[static_cast<size_t>(probe)]);
    auto same = [&](int at) { return ClassOf(text[static_cast<size_t>(at)]) == kind; };
    int begin = probe;
    while (begin > 0 && same(PrevCharOffset(text, begin)))
        begin = PrevCharOffset(text, begin);
    int end = NextCharOffset(text, probe);
    while (end < size && same(end))
        end = NextCharOffset(text, end);
    // For "ab, c" at offset 2, ',' is punctuation; 'b' before it and ' ' after it differ, so the
    // span is [2, 3).
    return {begin, end};
}

int NextWordStart(const std::string& text, int offset)
{
    const int size = static_cast<int>(text.size());
    if (offset >= size)
        return size;
    // Blanks are ASCII, so skipping them byte by byte stays on character starts. In "ab, c", 0
    // gives 2 and 2 gives 4.
    offset = WordAt(text, offset).End;
    while (offset < size && ClassOf(text[static_cast<size_t>(offset)]) == ccBlank)
        ++offset;
    return offset;
}

int PrevWordStart(const std::string& text, int offset)
{
    offset = std::min(offset, static_cast<int>(text.size()));
    while (offset > 0 && ClassOf(text[static_cast<size_t>(offset - 1)]) == ccBlank)
        --offset;
    // Steps back over the blanks first. In "ab, c", 4 moves back to 3, then WordAt(2) gives 2.
    return offset > 0 ? WordAt(text, PrevCharOffset(text, offset)).Begin : 0;
}

}
