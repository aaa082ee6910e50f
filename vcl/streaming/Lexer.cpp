/*
 * Turns description text into tokens in one pass: identifiers, integers, strings, braced binary
 * data and one-character symbols, each tagged with the line it starts on. Tokenize builds a TLexer
 * over the text. Run skips whitespace, picks a reader by the first character and throws EReadError
 * with the line on anything it cannot read. A returned list always ends with a token that holds
 * only the final line.
 */
#include "vcl/streaming/Lexer.h"

#include "vcl/streaming/ReadError.h"
#include "vcl/core/TextEncoding.h"

#include <cctype>

namespace vcl {

namespace {

// The largest value a literal may reach: all 32 bits set.
constexpr std::int64_t kMaxLiteral = 0xFFFFFFFF;

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Also serves decimal digits, which map the same in both bases; callers pass only digits that are
// valid in the base being read.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// Printable ASCII is shown quoted and anything else as its #code, so error messages stay readable.
std::string Shown(char c)
{
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F)
        return "#" + std::to_string(byte);
    return std::string("'") + c + "'";
}

class TLexer {
public:
    explicit TLexer(const std::string& text) : FText(text) {}

    std::vector<TToken> Run()
    {
        std::vector<TToken> tokens;
        for (;;) {
            SkipSpace();
            TToken token;
            token.Line = FLine;
            if (AtEnd()) {
                tokens.push_back(token);
                return tokens;
            }
            // A '-' starts an integer only when a digit or '$' follows; on its own it is no symbol
            // and raises the error below.
            char c = Current();
            if (IsIdentStart(c)) {
                token.Kind = tkIdent;
                while (!AtEnd() && IsIdentChar(Current()))
                    token.Text += Take();
            } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Next()) || Next() == '$'))) {
                token.Kind = tkInteger;
                token.Integer = ReadInteger();
            } else if (c == '\'' || c == '#') {
                token.Kind = tkString;
                token.Text = ReadString();
            } else if (c == '{') {
                token.Kind = tkBinary;
                token.Bytes = ReadBinary();
            } else if (std::string_view(":=.[](),+").find(c) != std::string_view::npos) {
                token.Kind = tkSymbol;
                token.Text = std::string(1, Take());
            } else {
                throw EReadError(FLine, "unexpected character " + Shown(c));
            }
            tokens.push_back(std::move(token));
        }
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    char Current() const { return FText[FPos]; }
    // Gives '\0' past the end, so the look-ahead after a trailing '-' stays within the text.
    char Next() const { return FPos + 1 < FText.size() ? FText[FPos + 1] : '\0'; }
    char Take() { return FText[FPos++]; }

    void SkipSpace()
    {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Current()))) {
            if (Take() == '\n')
                ++FLine;
        }
    }

    // Decimal, or hexadecimal after '$'. A hexadecimal literal is a 32-bit
    // pattern, so $FFFFFFFF reads as -1 the way a colour value is written.
    std::int64_t ReadInteger()
    {
        // Worked cases: $FFFFFFFF gives -1, $80000000 gives -2147483648 and -$FFFFFFFF gives 1.
        // Decimal 4294967295 stays positive, and 4294967296 is rejected.
        bool negative = Current() == '-';
        if (negative)
            Take();
        bool hex = Current() == '$';
        if (hex)
            Take();
        std::int64_t value = 0;
        int digits = 0;
        while (!AtEnd() && (hex ? IsHexDigit(Current()) : IsDigit(Current()))) {
            value = value * (hex ? 16 : 10) + HexValue(Take());
            // Checked after every digit, so the 64-bit value cannot overflow before the error.
            if (value > kMaxLiteral)
                throw EReadError(FLine, "integer out of range");
            ++digits;
        }
        if (digits == 0)
            throw EReadError(FLine, "expected hexadecimal digits after '$'");
        if (hex)
            value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return negative ? -value : value;
    }

    // Quoted parts ('' is a quote) and character codes (#177, #$B1) that
    // touch each other. A code is a Windows-1252 character; quoted text is
    // taken as UTF-8.
    std::string ReadString()
    {
        std::string out;
        // Parts join only when they touch: 'It''s'#13#10'ok' reads as It's, CR, LF, ok, and any
        // whitespace ends the string.
        while (!AtEnd() && (Current() == '\'' || Current() == '#')) {
            if (Take() == '#') {
                AppendUtf8(out, Windows1252ToUnicode(ReadCharacterCode()));
                continue;
            }
            for (;;) {
                // A string may not span lines: a line break before the closing quote is an error.
                if (AtEnd() || Current() == '\n' || Current() == '\r')
                    throw EReadError(FLine, "unterminated string");
                char c = Take();
                if (c == '\'') {
                    if (AtEnd() || Current() != '\'')
                        break;
                    Take();
                } else if (static_cast<unsigned char>(c) < 0x20) {
                    throw EReadError(FLine, "control character " + Shown(c) + " in a string; write it as a #code");
                }
                out += c;
            }
        }
        // Checked once over the whole text, since a multi-byte UTF-8 character written inside
        // quotes is copied one byte at a time.
        if (!IsValidUtf8(out))
            throw EReadError(FLine, "a string is not valid UTF-8");
        return out;
    }

    unsigned char ReadCharacterCode()
    {
        // #$B1 and #177 both give 177; #256 fails at the digit that takes the code past 255.
        bool hex = !AtEnd() && Current() == '$';
        if (hex)
            Take();
        long code = 0;
        int digits = 0;
        while (!AtEnd() && (hex ? IsHexDigit(Current()) : IsDigit(Current()))) {
            code = code * (hex ? 16 : 10) + HexValue(Take());
            if (code > 255)
                throw EReadError(FLine, "character code out of range (0 to 255)");
            ++digits;
        }
        if (digits == 0)
            throw EReadError(FLine, "expected a character code after '#'");
        return static_cast<unsigned char>(code);
    }

    std::vector<std::uint8_t> ReadBinary()
    {
        // Kept so that an unterminated block reports the line where it opened.
        int startLine = FLine;
        Take();
        std::vector<std::uint8_t> bytes;
        int high = -1;
        for (;;) {
            if (AtEnd())
                throw EReadError(startLine, "unterminated binary data");
            char c = Take();
            if (c == '}')
                break;
            if (c == '\n')
                ++FLine;
            // Whitespace may fall anywhere, even between the two digits of one byte: { 0 A } gives
            // the single byte 0A.
            if (std::isspace(static_cast<unsigned char>(c)))
                continue;
            if (!IsHexDigit(c))
                throw EReadError(FLine, "unexpected character " + Shown(c) + " in binary data");
            if (high < 0) {
                high = HexValue(c);
            } else {
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + HexValue(c)));
                high = -1;
            }
        }
        if (high >= 0)
            throw EReadError(FLine, "binary data with an odd number of hexadecimal digits");
        return bytes;
    }

    // A reference to the caller's text, which must outlive the lexer; Tokenize uses the lexer
    // within one call.
    const std::string& FText;
    size_t FPos = 0;
    int FLine = 1;
};

}

std::vector<TToken> Tokenize(const std::string& text) { return TLexer(text).Run(); }

}
