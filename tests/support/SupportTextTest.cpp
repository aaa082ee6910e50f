/*
 * Checks the plain and RTF texts that the support code builds from a TSetupSupporter's fields. The
 * fixture fills the supporter with fixed company, card and call-hours values. Each test changes
 * one field, such as MultiPort, bSeries, OnGetCardString or CompanyName, and compares HelpRtf with
 * kMainHelp edited by Replaced. The parameterised suite instead parses the output with ReadRtf. It
 * shows that names holding braces, backslashes, control words, characters outside Windows-1252 or
 * line breaks come back as text, and leave the paragraph count and run formats as they were.
 */
#include "common/Headless.h"

#include "support/SetupSupporter.h"
#include "support/SupportTexts.h"
#include "vcl/text/RtfReader.h"

#include <cctype>
#include <ostream>
#include <string>

namespace {

// The help document with the main window's values, written out whole.
const std::string kMainHelp =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}{\\colortbl"
    "\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
    "{\\b Dravex MDQ-20 Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this product. You should "
    "have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional features "
    "of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually controlling the "
    "hardware device. Run this settings program again once the card is installed. Repeat the {\\cf1 setup circles} "
    "(using the same settings) to configure this program, then perform the {\\cf3 calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, {\\cf2 features}, "
    "and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. You can have all or as many "
    "of these popups onscreen at the same time as you desire.\\par\\par\r\n"
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options for each "
    "port are handled identically; this program only shows the setup once, but you need to perform this setup for "
    "each group of options on your device.\\par\\par\r\n"
    "}";

// A byte-for-byte copy of kMainHelp's closing paragraph, used as the search key when a test drops
// that paragraph or inserts text after it.
const std::string kNote =
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options for each "
    "port are handled identically; this program only shows the setup once, but you need to perform this setup for "
    "each group of options on your device.\\par\\par\r\n";

class SupportTextTest : public HeadlessTest {
protected:
    SupportTextTest()
    {
        sup.CompanyName = "Dravex";
        sup.CardNameA = "MDQ-20";
        sup.CardNameB = "MDQ-20";
        sup.CallHow = "weekdays between 8 AM and 5 PM Central Time at (555) 014-2720";
        sup.MultiPort = true;
        sup.bSeries = false;
    }

    // Replaces only the first occurrence of from. If from is missing, the test fails with from
    // printed, and the text is returned unchanged so that the comparison after it still shows the
    // difference.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

    TSetupSupporter sup{nullptr};
};

TEST_F(SupportTextTest, TheHelpTextWithTheMainWindowsValues) { EXPECT_EQ(HelpRtf(sup, "MDQ-20"), kMainHelp); }

TEST_F(SupportTextTest, WithoutMultiPortTheNoteIsLeftOut)
{
    sup.MultiPort = false;
    // Without MultiPort the whole note paragraph is gone, with nothing put in its place.
    EXPECT_EQ(HelpRtf(sup, "MDQ-20"), Replaced(kMainHelp, kNote, ""));
}

TEST_F(SupportTextTest, WithACardHandlerTheLastParagraphNamesTheFileCommand)
{
    // The handler's returned string appears nowhere in the expected text, so only the fact that a
    // handler is set matters here. The extra paragraph lands right after the note.
    sup.OnGetCardString = [](vcl::TObject*, int) { return std::string(); };
    const std::string paragraph = "To see a list of MDQ-20 cards installed, click \"Display MDQ-20 Cards Installed\" "
                                  "under the File menu.\\par\\par\r\n";
    EXPECT_EQ(HelpRtf(sup, "MDQ-20"), Replaced(kMainHelp, kNote, kNote + paragraph));
    EXPECT_EQ(DisplayCardsCaption("MDQ-20"), "Display MDQ-20 Cards Installed");
}

TEST_F(SupportTextTest, WithSeriesTheTitleSaysSeries)
{
    sup.bSeries = true;
    // Only the bold title gains the word; every other byte of the document stays the same.
    EXPECT_EQ(HelpRtf(sup, "MDQ-20"),
        Replaced(kMainHelp, "{\\b Dravex MDQ-20 Settings Program}", "{\\b Dravex MDQ-20 Series Settings Program}"));
}

// what labels the case in test output. company and card are passed in, and the shown fields are
// the expected text after the RTF is read back. They differ only in the line-break case, where CR
// LF reads back as two spaces.
struct NameCase {
    const char* what;
    std::string company;
    std::string card;
    // The names as the help window shows them.
    std::string shownCompany;
    std::string shownCard;
};

// Lets gtest print just the label instead of the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }

class SupportHelpNameTest : public SupportTextTest, public ::testing::WithParamInterface<NameCase> {};

// Whatever the names hold, the document keeps its paragraphs and formats and
// shows the names as written.
TEST_P(SupportHelpNameTest, NamesReadBackAsWrittenAndLeaveTheDocumentWhole)
{
    const NameCase& c = GetParam();
    // The handler makes the File-menu paragraph appear, and the last check reads it.
    sup.OnGetCardString = [](vcl::TObject*, int) { return std::string(); };
    // The document built with the fixture's own names is the reference shape that the named one
    // must match.
    const vcl::TRichDocument plain = vcl::ReadRtf(HelpRtf(sup, "MDQ-20"));
    sup.CompanyName = c.company;
    const vcl::TRichDocument named = vcl::ReadRtf(HelpRtf(sup, c.card));
    // Equal counts show that no name character, such as the \par inside a card name, started or
    // merged a paragraph.
    ASSERT_EQ(named.Paragraphs.size(), plain.Paragraphs.size());
    EXPECT_EQ(named.Paragraphs[0].Text(), c.shownCompany + " " + c.shownCard + " Settings Program");
    // A brace or control word that reached the RTF unescaped would split the title into more runs
    // or change its format.
    ASSERT_EQ(named.Paragraphs[0].Runs.size(), 1u);
    EXPECT_EQ(named.Paragraphs[0].Runs[0].Format, plain.Paragraphs[0].Runs[0].Format);
    // A paragraph after the names must keep identical runs, so a stray brace in a name has left no
    // group open that would change later formatting.
    EXPECT_EQ(named.Paragraphs[2].Runs, plain.Paragraphs[2].Runs);
    // The document ends with \par\par, so the File-menu paragraph is the second to last.
    EXPECT_EQ(named.Paragraphs[named.Paragraphs.size() - 2].Text(),
        "To see a list of " + c.shownCard + " cards installed, click \"Display " + c.shownCard
            + " Cards Installed\" under the File menu.");
}

INSTANTIATE_TEST_SUITE_P(Names, SupportHelpNameTest,
    ::testing::Values(NameCase{"closing brace", "Dra}vex", "MDQ-20", "Dra}vex", "MDQ-20"},
        NameCase{"control word", "Dravex", "MDQ\\par-20", "Dravex", "MDQ\\par-20"},
        NameCase{"groups and backslash", "{\\b0 A}\\", "{B}", "{\\b0 A}\\", "{B}"},
        NameCase{"beyond Windows-1252", "Dr\u00E4vex \u2014 \U0001F4BE", "MDQ\u00B120", "Dr\u00E4vex \u2014 \U0001F4BE",
            "MDQ\u00B120"},
        NameCase{"line break and tab", "Dra\r\nvex", "MDQ\t20", "Dra  vex", "MDQ\t20"}),
    [](const auto& info) {
        // Turns the label into a test name by mapping every non-alphanumeric character to an
        // underscore, for example "closing brace" to "closing_brace". The cast keeps isalnum
        // defined for bytes above 127.
        std::string name;
        for (char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(SupportTextTest, TheSupportTextNamesTheCompanyTwiceAndTellsHowToCall)
{
    // CallHow is inserted verbatim, the company appears twice, and the two paragraphs are joined
    // by CR LF CR LF.
    EXPECT_EQ(TechSupportText(sup),
        "There are several ways to get technical support. First and fastest is to skim the relevant sections of the "
        "manual. However, some questions require personal assistance, and Dravex stands ready to provide that help. "
        "You can call us weekdays between 8 AM and 5 PM Central Time at (555) 014-2720 for any of your product "
        "questions.\r\n\r\n"
        "In order to provide the best and fastest support possible, we ask that you be at your computer when you call, "
        "and have the Dravex product manual and Software Master CD at hand.");
}

struct CaptionCase {
    bool series;
    bool found;
    const char* expected;
};

TEST_F(SupportTextTest, HeaderCaptions)
{
    // Covers all four combinations. When no card is found in series mode the caption becomes
    // "Series Card Found", not just the found caption with "Series" added.
    const CaptionCase cases[] = {
        {false, true, "MDQ-20 Settings Program"},
        {true, true, "MDQ-20 Series Settings Program"},
        {false, false, "No MDQ-20 Found"},
        {true, false, "No MDQ-20 Series Card Found"},
    };
    for (const CaptionCase& c : cases) {
        sup.bSeries = c.series;
        // Streams the two flags, printed as 0 or 1, so a failure shows which row it came from.
        EXPECT_EQ(HeaderCaption(sup, "MDQ-20", c.found), c.expected) << c.series << c.found;
    }
}

}
