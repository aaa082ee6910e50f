/*
 * Turns the text of a description into a TObjectNode tree by recursive descent over the token list
 * that Tokenize returns. TParser tokenizes once in its constructor. Run then parses one object
 * block and requires the end token to follow it. ParseObject reads a block's header, its
 * properties, its nested blocks and its 'end', and leaves paths and values to ParseProperty and
 * ParseValue. FPos is the only state that moves, and every fault throws EReadError with the line
 * of the token being looked at.
 */
#include "vcl/streaming/Parser.h"

#include "vcl/core/Object.h"
#include "vcl/streaming/Lexer.h"
#include "vcl/streaming/ReadError.h"

#include <algorithm>

namespace vcl {

namespace {

// Deeper nesting than any real form; the limit keeps a broken text from
// exhausting the stack.
constexpr int kMaxDepth = 64;

class TParser {
public:
    explicit TParser(const std::string& text) : FTokens(Tokenize(text)) {}

    TObjectNode Run()
    {
        TObjectNode root = ParseObject(0);
        if (Peek().Kind != tkEnd)
            Expected("the end of the text");
        return root;
    }

private:
    // Clamps the index to the last token, which Tokenize makes tkEnd, so looking past the end
    // keeps returning that token. With three tokens, FPos 2 and ahead 1, the index is min(3, 2) =
    // 2.
    const TToken& Peek(size_t ahead = 0) const
    {
        size_t index = std::min(FPos + ahead, FTokens.size() - 1);
        return FTokens[index];
    }
    // Never steps past tkEnd, so a caller that takes at the end gets the end token again and its
    // next check reports it.
    const TToken& Take()
    {
        const TToken& token = FTokens[FPos];
        if (token.Kind != tkEnd)
            ++FPos;
        return token;
    }
    bool IsSymbol(char symbol, size_t ahead = 0) const
    {
        // A symbol token's Text holds its one character, so Text[0] is the symbol.
        return Peek(ahead).Kind == tkSymbol && Peek(ahead).Text[0] == symbol;
    }
    bool IsKeyword(const char* word) const { return Peek().Kind == tkIdent && SameText(Peek().Text, word); }

    // Identifiers and symbols are quoted with their own text; other kinds are named, and numbers
    // include their value.
    static std::string Describe(const TToken& token)
    {
        switch (token.Kind) {
        case tkEnd: return "the end of the text";
        case tkString: return "a string";
        case tkInteger: return "the number " + std::to_string(token.Integer);
        case tkBinary: return "binary data";
        case tkIdent:
        case tkSymbol: break;
        }
        return "'" + token.Text + "'";
    }

    [[noreturn]] void Expected(const std::string& what) const
    {
        // Reports what was wanted against the current token at its line, for example "expected
        // ':', found the number 5".
        throw EReadError(Peek().Line, "expected " + what + ", found " + Describe(Peek()));
    }

    void ExpectSymbol(char symbol)
    {
        if (!IsSymbol(symbol))
            Expected(std::string("'") + symbol + "'");
        Take();
    }

    std::string ExpectIdent(const char* what)
    {
        if (Peek().Kind != tkIdent)
            Expected(what);
        return Take().Text;
    }

    TObjectNode ParseObject(int depth)
    {
        // The current token is checked here but taken only below, so a mismatch reports the token
        // at its own line.
        if (!IsKeyword("object"))
            Expected("'object'");
        TObjectNode node;
        node.Line = Take().Line;
        // Taking 'object' first lets the error carry the block's line. Depths 0 to 64 pass, so 65
        // levels of blocks can be written.
        if (depth > kMaxDepth)
            throw EReadError(node.Line, "objects nested too deeply");
        node.Name = ExpectIdent("a component name");
        ExpectSymbol(':');
        node.ClassName = ExpectIdent("a class name");
        // 'object' and 'end' are tested before a property, so no property can be named either of
        // them.
        while (Peek().Kind == tkIdent && !IsKeyword("object") && !IsKeyword("end"))
            node.Properties.push_back(ParseProperty());
        while (IsKeyword("object"))
            node.Children.push_back(ParseObject(depth + 1));
        if (!IsKeyword("end")) {
            // An identifier followed by '=' or '.' after nested blocks looks like a property, so
            // it gets a message about order instead of the generic one.
            if (!node.Children.empty() && Peek().Kind == tkIdent && (IsSymbol('=', 1) || IsSymbol('.', 1)))
                throw EReadError(Peek().Line, "property '" + Peek().Text + "' must come before the nested objects");
            Expected(node.Children.empty() ? "a property, 'object' or 'end'" : "'object' or 'end'");
        }
        // Consumes the 'end' confirmed above.
        Take();
        return node;
    }

    TPropertyNode ParseProperty()
    {
        TPropertyNode property;
        property.Line = Peek().Line;
        // Called only when the current token is an identifier, so this takes the first name of the
        // path.
        property.Path = Take().Text;
        // Joins a dotted path, so Font . Name becomes "Font.Name", the form the class info looks
        // properties up by.
        while (IsSymbol('.')) {
            Take();
            property.Path += '.';
            property.Path += ExpectIdent("a property name after '.'");
        }
        ExpectSymbol('=');
        property.Value = ParseValue();
        return property;
    }

    TValue ParseValue()
    {
        TValue value;
        value.Line = Peek().Line;
        if (IsSymbol('[')) {
            Take();
            value.Kind = vkSet;
            // An empty set [] is allowed, but a trailing comma is not, because an element must
            // follow each comma.
            if (!IsSymbol(']')) {
                value.Elements.push_back(ExpectIdent("a set element"));
                while (IsSymbol(',')) {
                    Take();
                    value.Elements.push_back(ExpectIdent("a set element"));
                }
            }
            ExpectSymbol(']');
            return value;
        }
        if (IsSymbol('(')) {
            Take();
            value.Kind = vkList;
            while (!IsSymbol(')')) {
                // List items have no separators. Any symbol other than ')' ends the list with an
                // error, including '[' and '(', so a list item is never a set or a list.
                if (Peek().Kind == tkEnd || Peek().Kind == tkSymbol)
                    Expected("a list item or ')'");
                value.Items.push_back(ParseValue());
            }
            Take();
            return value;
        }
        // The reference stays valid because FTokens never changes after construction.
        const TToken& token = Peek();
        switch (token.Kind) {
        case tkString:
            value.Kind = vkString;
            value.Text = Take().Text;
            // Joins strings split with '+', so 'ab' + 'cd' gives "abcd". A '+' must be followed by
            // a string.
            while (IsSymbol('+')) {
                Take();
                if (Peek().Kind != tkString)
                    Expected("a string after '+'");
                value.Text += Take().Text;
            }
            return value;
        case tkInteger:
            value.Kind = vkInteger;
            value.Integer = Take().Integer;
            return value;
        case tkIdent:
            value.Kind = vkIdent;
            value.Text = Take().Text;
            return value;
        case tkBinary:
            value.Kind = vkBinary;
            value.Bytes = Take().Bytes;
            return value;
        case tkEnd:
        case tkSymbol:
            break;
        }
        // Expected never returns, so this path needs no return value.
        Expected("a value");
    }

    std::vector<TToken> FTokens;
    // Index of the next token to take.
    size_t FPos = 0;
};

}

// Each call gets its own parser and token list.
TObjectNode ParseDescription(const std::string& text) { return TParser(text).Run(); }

}
