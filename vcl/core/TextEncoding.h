#pragma once

#include <string>
#include <string_view>

namespace vcl {

// The Unicode code point of a Windows-1252 character; the five codes the code
// page leaves undefined map to the C1 control of the same number, as the
// platform's own conversion does.
char32_t Windows1252ToUnicode(unsigned char code);

void AppendUtf8(std::string& out, char32_t codePoint);

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Decodes the code point at i of UTF-8 text and moves i past it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i);
std::u32string DecodeUtf8(const std::string& text);

}
