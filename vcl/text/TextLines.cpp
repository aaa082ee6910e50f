/*
 * UTF-8 helpers that step over code points by skipping continuation bytes (10xxxxxx) without
 * checking that the text is valid, plus a line splitter.
 */
#include "vcl/text/TextLines.h"

#include <algorithm>

namespace vcl {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}

int NextCharOffset(const std::string& text, int offset)
{
    int size = static_cast<int>(text.size());
    // At or past the end, the result is the text's size; for example, "é" at 0 gives 2.
    if (offset >= size)
        return size;
    ++offset;
    while (offset < size && IsContinuation(text[static_cast<size_t>(offset)]))
        ++offset;
    return offset;
}

int CharCount(const std::string& text, int bytes)
{
    const int end = std::min(bytes, static_cast<int>(text.size()));
    int count = 0;
    // Counts the bytes that are not continuation bytes; a byte count past the text is cut to its
    // size.
    for (int i = 0; i < end; ++i)
        count += !IsContinuation(text[static_cast<size_t>(i)]);
    return count;
}

int PrevCharOffset(const std::string& text, int offset)
{
    // Offset 0 or less gives 0.
    if (offset <= 0)
        return 0;
    --offset;
    while (offset > 0 && IsContinuation(text[static_cast<size_t>(offset)]))
        --offset;
    return offset;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    // Starts with one part, so "" gives [""] and "a\r\nb\n" gives ["a", "b", ""].
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR followed by LF counts as a single break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}
