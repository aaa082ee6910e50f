#include "vcl/text/RtfEscape.h"

#include "vcl/core/TextEncoding.h"

namespace vcl {

namespace {

// \u takes a signed 16-bit number.
void AppendUnit(std::string& out, char32_t unit)
{
    const int value = unit < 0x8000 ? static_cast<int>(unit) : static_cast<int>(unit) - 0x10000;
    out += "\\u" + std::to_string(value) + "?";
}

}

std::string RtfEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // The loop header never moves i. NextCodePoint is handed i and is what advances it.
        const char32_t ch = NextCodePoint(text, i);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch == '\t') {
            out += "\\tab ";
        } else if (ch < 0x20 || ch == 0x7F) {
            out += ' ';
        } else if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x10000) {
            AppendUnit(out, ch);
        } else {
            // Code points above U+FFFF go out as a UTF-16 pair. For example, U+1F600 leaves
            // 0xF600, which splits into 0xD83D (written -10179) and 0xDE00 (written -8704).
            AppendUnit(out, 0xD800 + ((ch - 0x10000) >> 10));
            AppendUnit(out, 0xDC00 + ((ch - 0x10000) & 0x3FF));
        }
    }
    return out;
}

}
