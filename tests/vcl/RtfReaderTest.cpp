/*
 * Tests ReadRtf and IsRtf by reading RTF strings and comparing the paragraphs, runs and character
 * formats of the returned TRichDocument with expected values. Table-driven suites pair a case name
 * and an RTF input with either the expected paragraph texts (TextCase) or the format expected on
 * the run holding a given piece of text (FormatCase). The lambdas and PrintTo make the case names
 * the gtest names. TextOf flattens a document to its lines and RunWith picks the run to inspect,
 * so each case states only its input and its result. Malformed, truncated and deeply nested inputs
 * check that reading keeps the text read so far.
 */
#include "vcl/text/RtfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

// Gives one string per paragraph, in document order, so a whole document compares with a vector
// literal; an empty paragraph gives an empty string, and a document without paragraphs gives an
// empty vector.
std::vector<std::string> TextOf(const TRichDocument& document)
{
    std::vector<std::string> lines;
    for (const TRichParagraph& paragraph : document.Paragraphs)
        lines.push_back(paragraph.Text());
    return lines;
}

// The run whose text contains part; fails the test when there is none.
const TRichRun* RunWith(const TRichDocument& document, const std::string& part)
{
    // The first run in document order whose text contains part is returned, so each case must
    // choose a part that occurs only in the run it means to check.
    for (const TRichParagraph& paragraph : document.Paragraphs) {
        for (const TRichRun& run : paragraph.Runs) {
            if (run.Text.find(part) != std::string::npos)
                return &run;
        }
    }
    // ADD_FAILURE records a non-fatal failure naming the missing text; the caller's ASSERT_NE on
    // the null result then stops that test.
    ADD_FAILURE() << "no run holds \"" << part << "\"";
    return nullptr;
}

// Shared preamble left open for a body and the closing brace: \deff0 makes Arial the default font,
// the colour table starts with an empty entry so index 1 is red and 2 is navy, and none of the
// tables may add text.
const char* const kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                            "{\\f1\\froman\\fprq2 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                            "\\viewkind4\\uc1\\pard ";

// name becomes the gtest name, rtf is the input, and lines are the paragraph texts TextOf must
// return.
struct TextCase {
    const char* name;
    std::string rtf;
    std::vector<std::string> lines;
};

// Lets gtest print a case by its name in failure messages instead of dumping its fields.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RtfTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfTextTest, ReadsTheDocumentsText)
{
    EXPECT_EQ(TextOf(ReadRtf(GetParam().rtf)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfTextTest,
    ::testing::Values(TextCase{"PlainText", "{\\rtf1 Hello, world}", {"Hello, world"}},
        TextCase{"NoDocumentIsNoParagraph", "{\\rtf1}", {}},
        TextCase{"ParSplitsParagraphs", std::string(kHeader) + "One\\par Two\\par\r\n\\par Four}", {"One", "Two", "", "Four"}},
        TextCase{"ABreakAtTheEndStartsNoParagraph", "{\\rtf1 One\\par Two\\par}", {"One", "Two"}},
        TextCase{"AnEmptyLineBeforeTheEndStays", "{\\rtf1 One\\par\\par}", {"One", ""}},
        TextCase{"LineAndEscapedLineBreakSplitToo", "{\\rtf1 a\\line b\\\r\nc}", {"a", "b", "c"}},
        TextCase{"SourceLineBreaksAreNotText", "{\\rtf1 ab\r\ncd\nef}", {"abcdef"}},
        TextCase{"TheSpaceAfterAWordIsItsDelimiter", "{\\rtf1\\b  two\\b0 x}", {" twox"}},
        TextCase{"EmdashThenASpace", "{\\rtf1 group \\emdash  the}", {"group \u2014 the"}},
        TextCase{"NamedPunctuation", "{\\rtf1 \\ldblquote a\\rdblquote\\endash\\bullet\\tab b}", {"\u201Ca\u201D\u2013\u2022\tb"}},
        TextCase{"HexEscapesAreWindows1252", "{\\rtf1 \\'b15 V, 10\\'b0, \\'80\\'93}", {"\u00B15 V, 10\u00B0, \u20AC\u201C"}},
        TextCase{"Escapes", "{\\rtf1 \\{a\\} \\\\b}", {"{a} \\b"}},
        TextCase{"NonBreakingSpaceAndHyphens", "{\\rtf1 a\\~b\\_c\\-d}", {"a\u00A0b-cd"}},
        TextCase{"UnknownWordsAreIgnored", "{\\rtf1 a\\foo b\\bar12 c\\baz-3 d\\expndtw-20 e}", {"abcde"}},
        TextCase{"StarredGroupsAreSkipped", "{\\rtf1 a{\\*\\generator Riched20 10.0;}b{\\*\\unknown {x}{y}}c}", {"abc"}},
        TextCase{"NonTextDestinationsAreSkipped",
            "{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}a{\\pict\\wmetafile8 0102ff}b}", {"ab"}},
        TextCase{"TablesDoNotLeak", std::string(kHeader) + "Body}", {"Body"}},
        TextCase{"UnicodeSkipsItsFallback", "{\\rtf1\\uc1 a\\u8212?b\\uc2\\u945\\'e1\\'e2c{\\uc0\\u946}d}", {"a\u2014b\u03B1c\u03B2d"}},
        TextCase{"NegativeUnicodeAndSurrogatePairs", "{\\rtf1 \\u-4064?\\u-10179?\\u-8704?}", {"\uF020\U0001F600"}},
        TextCase{"BinaryDataIsNotText", "{\\rtf1 a{\\*\\blip\\bin3 }{x}b}", {"ab"}},
        TextCase{"LiteralUtf8StaysAndOtherHighBytesAreWindows1252", "{\\rtf1 Gr\xC3\xBC\xC3\x9F \xE9t\xE9}", {"Gr\u00FC\u00DF \u00E9t\u00E9"}},
        TextCase{"TextAfterTheDocumentIsIgnored", "{\\rtf1 a}b{c}", {"a"}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// part selects the run through RunWith; format is the expected font name, size in half points,
// colour and style, where an empty name, 0 half points and {} colour are what runs get when
// nothing sets them.
struct FormatCase {
    const char* name;
    std::string rtf;
    const char* part;
    TRichCharFormat format;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class RtfFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Each attribute is compared on its own, so a failure names the one that differs.
TEST_P(RtfFormatTest, GivesTheRunItsFormat)
{
    TRichDocument document = ReadRtf(GetParam().rtf);
    const TRichRun* run = RunWith(document, GetParam().part);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Format.FontName, GetParam().format.FontName);
    EXPECT_EQ(run->Format.HalfPoints, GetParam().format.HalfPoints);
    EXPECT_EQ(run->Format.Color, GetParam().format.Color);
    EXPECT_EQ(run->Format.Style, GetParam().format.Style);
}

const std::string kBody = std::string(kHeader) + "\\f0\\fs20 plain {\\b bold} after {\\f1\\fs32 big} {\\cf1 red}"
                                                 " {\\cf2\\i\\ul navy}{\\cf0 auto}{\\cf9 none}{\\f7 missing}"
                                                 "{\\b\\i\\plain reset}{\\b first\\b0  second}{\\ul u\\ulnone nu}}";

// Expected: \plain drops the size to 0 but returns to the \deff font, a font missing from the
// table gives an empty name, and without a leading empty colour entry \cf0 is the first listed
// colour.
INSTANTIATE_TEST_SUITE_P(Cases, RtfFormatTest,
    ::testing::Values(FormatCase{"DefaultFontFromDeff", std::string(kHeader) + "x}", "x", {"Arial", 0, {}, 0}},
        FormatCase{"PlainRun", kBody, "plain", {"Arial", 20, {}, 0}},
        FormatCase{"BoldInAGroup", kBody, "bold", {"Arial", 20, {}, fsBold}},
        FormatCase{"GroupEndRestores", kBody, "after", {"Arial", 20, {}, 0}},
        FormatCase{"FontAndSize", kBody, "big", {"Times New Roman", 32, {}, 0}},
        FormatCase{"ColourFromTheTable", kBody, "red", {"Arial", 20, RGB(255, 0, 0), 0}},
        FormatCase{"ColourItalicUnderline", kBody, "navy", {"Arial", 20, RGB(0, 0, 128), fsItalic | fsUnderline}},
        FormatCase{"TheEmptyEntryIsTheAutomaticColour", kBody, "auto", {"Arial", 20, {}, 0}},
        FormatCase{"AColourBeyondTheTableIsAutomatic", kBody, "none", {"Arial", 20, {}, 0}},
        FormatCase{"AFontNotInTheTableIsOpen", kBody, "missing", {"", 20, {}, 0}},
        FormatCase{"PlainResetsToTheDefaults", kBody, "reset", {"Arial", 0, {}, 0}},
        FormatCase{"BoldOn", kBody, "first", {"Arial", 20, {}, fsBold}},
        FormatCase{"BoldZeroIsOff", kBody, "second", {"Arial", 20, {}, 0}},
        FormatCase{"UlnoneEndsUnderline", kBody, "nu", {"Arial", 20, {}, 0}},
        FormatCase{"ATableWithoutTheEmptyEntryStartsAtZero",
            "{\\rtf1{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;}\\cf0 grey {\\cf1 yellow}}", "grey",
            {"", 0, RGB(64, 64, 64), 0}},
        FormatCase{"FontEntriesWithoutGroups", "{\\rtf1\\deff1{\\fonttbl\\f0 Courier;\\f1 Verdana;}x}", "x", {"Verdana", 0, {}, 0}},
        FormatCase{"FontNamesSkipTheirStarredParts", "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 020b}Tahoma{\\*\\falt Arial};}}\\f0 x}",
            "x", {"Tahoma", 0, {}, 0}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Every style change starts a run, giving four; the space right after \b0 is its delimiter, so of
// the two before c only one is text.
TEST(RtfReaderTest, BoldTogglesSplitTheTextIntoRuns)
{
    TRichDocument document = ReadRtf("{\\rtf1 a \\b b\\b0  c\\b d}");
    ASSERT_EQ(document.Count(), 1);
    const std::vector<TRichRun>& runs = document.Paragraphs[0].Runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].Text, "a ");
    EXPECT_EQ(runs[1].Text, "b");
    EXPECT_EQ(runs[2].Text, " c");
    EXPECT_EQ(runs[3].Text, "d");
    EXPECT_EQ(runs[0].Format.Style, 0u);
    EXPECT_EQ(runs[1].Format.Style, static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(runs[2].Format.Style, 0u);
    EXPECT_EQ(runs[3].Format.Style, static_cast<TFontStyles>(fsBold));
}

// Runs merge by equal format, not by group: two adjacent bold groups give one run "one two".
TEST(RtfReaderTest, SameFormattedTextInSeparateGroupsJoinsIntoOneRun)
{
    TRichDocument document = ReadRtf("{\\rtf1 {\\b one}{\\b  two}}");
    ASSERT_EQ(document.Count(), 1);
    ASSERT_EQ(document.Paragraphs[0].Runs.size(), 1u);
    EXPECT_EQ(document.Paragraphs[0].Runs[0].Text, "one two");
}

// The empty second paragraph ends before \pard and \fs24, so it stays centred with a mark of 32
// half points; \ql followed by \qc ends centred.
TEST(RtfReaderTest, ParagraphsTakeTheAlignmentAndFormatInForceAtTheirEnd)
{
    TRichDocument document = ReadRtf("{\\rtf1\\qc\\fs32 Title\\par\\par\\pard\\fs24 Left\\par\\qr Right\\par\\ql\\qc Centre}");
    ASSERT_EQ(document.Count(), 5);
    EXPECT_EQ(document.Paragraphs[0].Alignment, taCenter);
    EXPECT_EQ(document.Paragraphs[1].Alignment, taCenter);
    // The empty paragraph is as high as its mark's size.
    EXPECT_TRUE(document.Paragraphs[1].Runs.empty());
    EXPECT_EQ(document.Paragraphs[1].MarkFormat.HalfPoints, 32);
    EXPECT_EQ(document.Paragraphs[2].Alignment, taLeftJustify);
    EXPECT_EQ(document.Paragraphs[2].MarkFormat.HalfPoints, 24);
    EXPECT_EQ(document.Paragraphs[3].Alignment, taRightJustify);
    EXPECT_EQ(document.Paragraphs[4].Alignment, taCenter);
}

// A help text of the kind the program assembles: coloured bold names inside grey 12-point paragraphs.
TEST(RtfReaderTest, ReadsAHelpTextWithItsTitleColoursAndSizes)
{
    // This colour table has no empty first entry, so \cf0 is grey, \cf1 yellow and \cf3 red; the
    // final \par\par before the brace leaves an empty last line, as in
    // AnEmptyLineBeforeTheEndStays.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
                      "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}"
                      "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b Dravex MDQ-20 Settings Program}\\par\\par\\fs24\r\n"
                      "{\\cf1\\fs24\\b Yellow circles} provide information.\\par\\par\r\n"
                      "Repeat the {\\cf3 calibration circles}.\\par\\par\r\n"
                      "{\\fs32\\b Note:} Set each group \\emdash  the options.\\par\\par\r\n}";
    TRichDocument document = ReadRtf(rtf);
    EXPECT_EQ(TextOf(document), (std::vector<std::string>{"Dravex MDQ-20 Settings Program", "", "Yellow circles provide information.", "",
                                    "Repeat the calibration circles.", "", "Note: Set each group \u2014 the options.", ""}));
    const TRichRun* title = RunWith(document, "Dravex");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Format, (TRichCharFormat{"Verdana", 32, RGB(64, 64, 64), fsBold}));
    const TRichRun* yellow = RunWith(document, "Yellow");
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->Format, (TRichCharFormat{"Verdana", 24, RGB(255, 255, 64), fsBold}));
    // The leading space keeps this search off the title and finds the plain run after the yellow
    // group.
    const TRichRun* body = RunWith(document, " provide");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Format, (TRichCharFormat{"Verdana", 24, RGB(64, 64, 64), 0}));
    const TRichRun* red = RunWith(document, "calibration");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Format, (TRichCharFormat{"Verdana", 24, RGB(255, 64, 64), 0}));
    const TRichRun* note = RunWith(document, "Note:");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Format.HalfPoints, 32);
    // Paragraph 1 is the empty line after the title; its mark keeps 32 half points because \fs24
    // comes after its \par.
    EXPECT_EQ(document.Paragraphs[1].MarkFormat.HalfPoints, 32);
}

// Only the very start counts: a leading space or a cut-off "{\rt" is not RTF.
TEST(RtfReaderTest, RecognisesAnRtfDocumentByItsStart)
{
    EXPECT_TRUE(IsRtf("{\\rtf1 x}"));
    EXPECT_FALSE(IsRtf(" {\\rtf1 x}"));
    EXPECT_FALSE(IsRtf("{\\rt"));
    EXPECT_FALSE(IsRtf("plain"));
}

class RtfMalformedTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfMalformedTest, ReadsWhatCanBeRead)
{
    EXPECT_EQ(TextOf(ReadRtf(GetParam().rtf)), GetParam().lines);
}

// Wraps inside in depth groups between "a" and "b", so a and b sit in the document group; depth 3
// with "x" gives "{\rtf1 a{{{x}}}b}".
std::string Nested(int depth, const std::string& inside)
{
    return "{\\rtf1 a" + std::string(static_cast<size_t>(depth), '{') + inside + std::string(static_cast<size_t>(depth), '}') + "b}";
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfMalformedTest,
    ::testing::Values(TextCase{"Empty", "", {}},
        TextCase{"UnclosedGroups", "{\\rtf1 one\\par {\\b two {\\i three", {"one", "two three"}},
        TextCase{"ClosesWithoutOpens", "}}text}", {"text"}},
        TextCase{"AnEarlyCloseEndsTheDocument", "{\\rtf1 a}}b}", {"a"}},
        TextCase{"TruncatedHexEscape", "{\\rtf1 ab\\'b", {"ab"}},
        TextCase{"HexEscapeWithOneDigit", "{\\rtf1 ab\\'4x}", {"abx"}},
        TextCase{"HexEscapeWithNoHexDigits", "{\\rtf1 a\\'zzb}", {"azzb"}},
        TextCase{"TrailingBackslash", "{\\rtf1 abc\\", {"abc"}},
        TextCase{"TrailingControlWord", "{\\rtf1 abc\\par", {"abc"}},
        TextCase{"TrailingMinus", "{\\rtf1 abc\\fs-", {"abc-"}},
        TextCase{"HugeParameters", "{\\rtf1\\fs99999999999999999999 a\\uc99999999999 b\\u99999999999c\\cf-2147483648 d}", {"ab\uFFFD"}},
        TextCase{"BinaryLengthBeyondTheEnd", "{\\rtf1 a\\bin999999 bcd}", {"a"}},
        TextCase{"AStarAtTheTopSkipsTheRest", "\\*abc", {}},
        TextCase{"TenThousandNestedGroups", Nested(10000, "x"), {"axb"}},
        TextCase{"AMillionOpenGroups", "{\\rtf1 a" + std::string(1000000, '{') + "deep", {"adeep"}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A bold 20-point format set 10000 groups deep covers only x; the matching closes restore b to
// style 0 and size 0.
TEST(RtfReaderTest, FormatsSetDeepInsideNestingEndWithTheirGroups)
{
    TRichDocument document = ReadRtf(Nested(10000, "\\b\\fs40 x"));
    const TRichRun* deep = RunWith(document, "x");
    const TRichRun* after = RunWith(document, "b");
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(deep->Format.Style, static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(deep->Format.HalfPoints, 40);
    EXPECT_EQ(after->Format.Style, 0u);
    EXPECT_EQ(after->Format.HalfPoints, 0);
}

}
