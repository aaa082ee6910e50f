#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

enum TTokenKind { tkEnd, tkIdent, tkString, tkInteger, tkBinary, tkSymbol };

struct TToken {
    TTokenKind Kind = tkEnd;
    int Line = 0;
    // Identifier, decoded string (UTF-8) or the symbol character.
    std::string Text;
    std::int64_t Integer = 0;
    std::vector<std::uint8_t> Bytes;
};

// Splits a description into tokens, the last one tkEnd. Line breaks only
// separate tokens, except that a string is one token only while its quoted
// parts and #codes touch ('DISPLAY'#13#10'CHANNEL'). Throws EReadError.
std::vector<TToken> Tokenize(const std::string& text);

}
