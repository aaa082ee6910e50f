/*
 * Converts Windows-1252 bytes and code points to UTF-8 and decodes UTF-8 back into code points.
 * IsValidUtf8 is strict and only answers yes or no, while NextCodePoint and DecodeUtf8 never fail:
 * each malformed part becomes U+FFFD, so text of any origin still decodes.
 */
#include "vcl/core/TextEncoding.h"

#include <array>

namespace vcl {

char32_t Windows1252ToUnicode(unsigned char code)
{
    static constexpr std::array<char32_t, 32> kHigh = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // Only 0x80..0x9F are looked up; every other byte is its own code point.
    if (code >= 0x80 && code < 0xA0)
        return kHigh[code - 0x80u];
    return code;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // The byte count follows the range: below 0x80 one, below 0x800 two, below 0x10000 three,
    // otherwise four; U+20AC gives E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A continuation byte, or a byte from 0xF8 up, cannot start a sequence and leaves extra at
        // 0.
        size_t extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
        if (extra == 0 || i + extra >= text.size())
            return false;
        char32_t cp = c & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // kSmallest rejects overlong forms: C0 80 decodes to 0, below the two-byte minimum of
        // 0x80.
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Decodes the code point at i and moves i past it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i)
{
    // Precondition: i < s.size().
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1Fu;
        minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0Fu;
        minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07u;
        minimum = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A bad lead byte, a truncated sequence or a bad continuation byte consumes one byte only, so
    // decoding resumes at the next one; an overlong form or a surrogate consumes the whole
    // sequence.
    if (i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < length; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    i += length;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

std::u32string DecodeUtf8(const std::string& text)
{
    std::u32string out;
    // NextCodePoint advances i by at least one byte, so the loop ends.
    for (size_t i = 0; i < text.size();)
        out += NextCodePoint(text, i);
    return out;
}

}
