/*
 * Checks the text-description parser: ParseDescription turns text into a tree of TObjectNode
 * values, each holding its properties and child objects in written order along with line numbers.
 * Each value carries a kind (string, integer, set, list, binary or identifier) and the fields for
 * that kind. ValueOf wraps a single value in a minimal one-object description and reads it back,
 * so every value test runs through the full parse. Parameterised suites cover string decoding to
 * UTF-8, integer forms, and syntax errors whose EReadError message names the line. A last test
 * checks the limit on nesting depth.
 */
#include "vcl/streaming/Parser.h"
#include "vcl/streaming/ReadError.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The value of the single property of a one-block description.
TValue ValueOf(const std::string& written)
{
    TObjectNode node = ParseDescription("object A: TA\n  P = " + written + "\nend\n");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; at(0) then throws on an empty list instead of reading past the end.
    EXPECT_EQ(node.Properties.size(), 1u);
    return node.Properties.at(0).Value;
}

// written is the text exactly as it follows "P = ", and expected is the UTF-8 the parser must
// produce from it.
struct TStringCase {
    const char* written;
    const char* expected;
};

// Lets gtest name a failing case by its written form instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const TStringCase& c) { return out << c.written; }

class StreamingStringTest : public ::testing::TestWithParam<TStringCase> {};

TEST_P(StreamingStringTest, DecodesToUtf8)
{
    TValue value = ValueOf(GetParam().written);
    EXPECT_EQ(value.Kind, vkString);
    EXPECT_EQ(value.Text, GetParam().expected);
}

// Runs of quoted text and #codes join with nothing between them. A doubled quote inside quotes
// yields one quote, and quoted bytes already in UTF-8 pass through unchanged. #codes above 127 are
// converted to UTF-8: #177 becomes C2 B1, while #128 becomes the three bytes E2 82 AC rather than
// C2 80. #$ takes hexadecimal digits in either letter case, and + joins strings across line
// breaks.
INSTANTIATE_TEST_SUITE_P(Strings, StreamingStringTest,
    ::testing::Values(TStringCase{"'DISPLAY'#13#10'CHANNEL'", "DISPLAY\r\nCHANNEL"},
        TStringCase{"'within '#177'0.5V'", "within \xC2\xB1" "0.5V"},
        TStringCase{"'\xC2\xB1 written as UTF-8'", "\xC2\xB1 written as UTF-8"},
        TStringCase{"#128#150#159", "\xE2\x82\xAC\xE2\x80\x93\xC5\xB8"},
        TStringCase{"#$41'B'#$b1", "AB\xC2\xB1"},
        TStringCase{"'Don''t Display'", "Don't Display"},
        TStringCase{"''''", "'"},
        TStringCase{"''", ""},
        TStringCase{"'These jumpers ' +\n    'select one ' + #13\n  + 'channel'", "These jumpers select one \rchannel"}));

struct TIntegerCase {
    const char* written;
    long long expected;
};

class StreamingIntegerTest : public ::testing::TestWithParam<TIntegerCase> {};

// Decimal and $-prefixed hexadecimal forms, each with an optional leading minus.
TEST_P(StreamingIntegerTest, ReadsDecimalAndHexadecimal)
{
    TValue value = ValueOf(GetParam().written);
    EXPECT_EQ(value.Kind, vkInteger);
    // $FFFFFFFF reads as the signed 32-bit pattern -1, while the decimal 4294967295 stays
    // positive. In -$10, the minus applies to the hex value, giving -16.
    EXPECT_EQ(value.Integer, GetParam().expected);
}

// Hexadecimal literals are 32-bit patterns, as colours are written.
INSTANTIATE_TEST_SUITE_P(Integers, StreamingIntegerTest,
    ::testing::Values(TIntegerCase{"0", 0}, TIntegerCase{"-11", -11}, TIntegerCase{"$FF", 255},
        TIntegerCase{"$00FFFFFF", 0xFFFFFF}, TIntegerCase{"-$10", -16}, TIntegerCase{"$FFFFFFFF", -1},
        TIntegerCase{"4294967295", 4294967295LL}));

// Checks the non-scalar kinds, each including its empty form.
TEST(StreamingParserTest, ReadsSetsListsBinaryAndIdentifiers)
{
    TValue set = ValueOf("[akLeft, akTop]");
    EXPECT_EQ(set.Kind, vkSet);
    EXPECT_EQ(set.Elements, (std::vector<std::string>{"akLeft", "akTop"}));
    // An empty bracket pair still comes back as a set, not as some other kind.
    EXPECT_TRUE(ValueOf("[]").Elements.empty());
    EXPECT_EQ(ValueOf("[]").Kind, vkSet);

    // List items are separated only by whitespace and line breaks, with no commas, and an item may
    // itself be a +-joined string.
    TValue list = ValueOf("(\n    'Display Channel 0'\n    'Don''t' + ' Display'\n    7)");
    ASSERT_EQ(list.Kind, vkList);
    ASSERT_EQ(list.Items.size(), 3u);
    EXPECT_EQ(list.Items[0].Text, "Display Channel 0");
    EXPECT_EQ(list.Items[1].Text, "Don't Display");
    EXPECT_EQ(list.Items[2].Kind, vkInteger);
    EXPECT_EQ(list.Items[1].Line, 4);
    EXPECT_TRUE(ValueOf("()").Items.empty());

    // Hex digits may be split by spaces and line breaks and may be in either case; they pair into
    // bytes, giving 0A 1B FF 00 7E.
    TValue binary = ValueOf("{\n    0A1Bff\n    00 7E}");
    EXPECT_EQ(binary.Kind, vkBinary);
    EXPECT_EQ(binary.Bytes, (std::vector<std::uint8_t>{0x0A, 0x1B, 0xFF, 0x00, 0x7E}));

    // A bare word is kept as its own text under the identifier kind.
    TValue ident = ValueOf("alClient");
    EXPECT_EQ(ident.Kind, vkIdent);
    EXPECT_EQ(ident.Text, "alClient");
}

TEST(StreamingParserTest, KeepsTheTreeInOrderWithLines)
{
    // The keywords are matched in any letter case (OBJECT, End), an object may open and close on
    // one line (Menu1), and a dotted name such as Font.Height stays a single Path.
    TObjectNode root = ParseDescription("object Form1: TForm\n"
                                        "  Font.Height = -11\n"
                                        "  Caption =\n"
                                        "    'Setup'\n"
                                        "  OBJECT Panel1: TPanel\n"
                                        "    object Label1: TLabel\n"
                                        "    End\n"
                                        "  end\n"
                                        "  object Menu1: TMainMenu end\n"
                                        "end");
    EXPECT_EQ(root.Name, "Form1");
    EXPECT_EQ(root.ClassName, "TForm");
    ASSERT_EQ(root.Properties.size(), 2u);
    EXPECT_EQ(root.Properties[0].Path, "Font.Height");
    EXPECT_EQ(root.Properties[0].Value.Integer, -11);
    // A property's line is where its name stands (3), while its value's line is where the value
    // starts (4).
    EXPECT_EQ(root.Properties[1].Line, 3);
    EXPECT_EQ(root.Properties[1].Value.Line, 4);
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].Name, "Panel1");
    // A child's line is the line of its "object" keyword.
    EXPECT_EQ(root.Children[0].Line, 5);
    ASSERT_EQ(root.Children[0].Children.size(), 1u);
    EXPECT_EQ(root.Children[0].Children[0].ClassName, "TLabel");
    EXPECT_EQ(root.Children[1].Name, "Menu1");
}

struct TSyntaxCase {
    const char* text;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const TSyntaxCase& c) { return out << c.text; }

class StreamingSyntaxErrorTest : public ::testing::TestWithParam<TSyntaxCase> {};

// what() carries the whole "line N: detail" text, and the test compares it exactly.
TEST_P(StreamingSyntaxErrorTest, NamesTheLine)
{
    try {
        ParseDescription(GetParam().text);
        FAIL() << "no error for: " << GetParam().text;
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Syntax, StreamingSyntaxErrorTest,
    ::testing::Values(TSyntaxCase{"object A: TA\n  P = 'open\nend", "line 2: unterminated string"},
        TSyntaxCase{"object A: TA\n  P = 'tab\there'\nend",
            "line 2: control character #9 in a string; write it as a #code"},
        TSyntaxCase{"object A: TA\n\n  P = #300\nend", "line 3: character code out of range (0 to 255)"},
        TSyntaxCase{"object A: TA\n  P = 'a'#\nend", "line 2: expected a character code after '#'"},
        TSyntaxCase{"object A: TA\n  P = '\xB1'\nend", "line 2: a string is not valid UTF-8"},
        TSyntaxCase{"object A: TA\n  P = '\xED\xA0\x80'\nend", "line 2: a string is not valid UTF-8"},
        TSyntaxCase{"object A: TA\n  P = {\n  0A1\n  }\nend",
            "line 4: binary data with an odd number of hexadecimal digits"},
        TSyntaxCase{"object A: TA\n  P = { 0G }\nend", "line 2: unexpected character 'G' in binary data"},
        TSyntaxCase{"object A: TA\n  P = { 0A\n", "line 2: unterminated binary data"},
        TSyntaxCase{"object A: TA\n  P = 99999999999\nend", "line 2: integer out of range"},
        TSyntaxCase{"object A: TA\n  P = $\nend", "line 2: expected hexadecimal digits after '$'"},
        TSyntaxCase{"object A: TA\n  P = 5;\nend", "line 2: unexpected character ';'"},
        TSyntaxCase{"object A: TA\n  P = 1.5\nend", "line 2: expected a property, 'object' or 'end', found '.'"},
        TSyntaxCase{"object A: TA\n  P = ]\nend", "line 2: expected a value, found ']'"},
        TSyntaxCase{"object A: TA\n  P = 'a' + 12\nend", "line 2: expected a string after '+', found the number 12"},
        TSyntaxCase{"object A: TA\n  P = [akLeft akTop]\nend", "line 2: expected ']', found 'akTop'"},
        TSyntaxCase{"object A: TA\n  P = ( 'a' [ )\nend", "line 2: expected a list item or ')', found '['"},
        TSyntaxCase{"object A: TA\n  P = ( 'a'\nend", "line 3: expected a list item or ')', found the end of the text"},
        TSyntaxCase{"object A TA\nend", "line 1: expected ':', found 'TA'"},
        TSyntaxCase{"object : TA\nend", "line 1: expected a component name, found ':'"},
        TSyntaxCase{"objekt A: TA\nend", "line 1: expected 'object', found 'objekt'"},
        TSyntaxCase{"object A: TA\n  P = 1\n", "line 3: expected a property, 'object' or 'end', found the end of the text"},
        TSyntaxCase{"object A: TA\n  object B: TB\n  end\n  P = 1\nend",
            "line 4: property 'P' must come before the nested objects"},
        TSyntaxCase{"object A: TA\n  object B: TB\n  end\n  5\nend",
            "line 4: expected 'object' or 'end', found the number 5"},
        TSyntaxCase{"object A: TA\nend\nobject B: TB\nend", "line 3: expected the end of the text, found 'object'"},
        TSyntaxCase{"", "line 1: expected 'object', found the end of the text"}));

// Writes 100 nested objects, one per line, then all their ends.
TEST(StreamingParserTest, RefusesRunawayNesting)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "object A" + std::to_string(i) + ": TA\n";
    for (int i = 0; i < 100; ++i)
        text += "end\n";
    try {
        ParseDescription(text);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 66);
        EXPECT_EQ(e.Detail(), "objects nested too deeply");
    }
}

}
