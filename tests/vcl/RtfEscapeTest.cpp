#include "vcl/text/RtfEscape.h"
#include "vcl/text/RtfReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;

namespace {

struct EscapeCase {
    std::string text;
    // What the reader gives back: control characters other than the tab become spaces.
    std::string read;
};

class RtfEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// Escaped text put between two words of a document reads back as one
// paragraph holding exactly those words and the text.
TEST_P(RtfEscapeTest, ReadsBackAsTheSameCharacters)
{
    const EscapeCase& c = GetParam();
    const TRichDocument document = ReadRtf("{\\rtf1\\ansi\\ansicpg1252\\uc1 <" + RtfEscaped(c.text) + ">}");
    ASSERT_EQ(document.Paragraphs.size(), 1u);
    EXPECT_EQ(document.Paragraphs[0].Text(), "<" + c.read + ">");
    ASSERT_EQ(document.Paragraphs[0].Runs.size(), 1u);
    EXPECT_EQ(document.Paragraphs[0].Runs[0].Format.Style, 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, RtfEscapeTest,
    ::testing::Values(EscapeCase{"Dravex MDQ-20", "Dravex MDQ-20"}, EscapeCase{"}", "}"},
        EscapeCase{"{\\b bold}\\par\\", "{\\b bold}\\par\\"}, EscapeCase{"\\u65?", "\\u65?"},
        EscapeCase{"\u00E41\u00B1", "\u00E41\u00B1"}, EscapeCase{"\u20AC \u2014", "\u20AC \u2014"},
        EscapeCase{"\U0001F4BE2", "\U0001F4BE2"}, EscapeCase{"\tx", "\tx"}, EscapeCase{"a\r\nb\x7F", "a  b "}));

}
