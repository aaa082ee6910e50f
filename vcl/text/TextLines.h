#pragma once

#include <compare>
#include <string>
#include <vector>

namespace vcl {

// A place in a list of lines: the line's index and a byte offset into it.
struct TTextPos {
    int Line = 0;
    int Offset = 0;
    friend auto operator<=>(const TTextPos&, const TTextPos&) = default;
};

// Byte offset of the character after (before) the one at offset in UTF-8 text.
int NextCharOffset(const std::string& text, int offset);
// Characters (code points) in the first bytes of UTF-8 text.
int CharCount(const std::string& text, int bytes);
int PrevCharOffset(const std::string& text, int offset);

// Splits at CR LF, LF or CR; unlike a list of lines, a break at the end gives a last, empty part.
std::vector<std::string> SplitLines(const std::string& text);

}
