/*
 * Tests how the supporter lists MDQ-20 cards through the fake driver library. The count comes from
 * FAKE_KOBRIX_CARDS, each card's line comes from an OnGetCardString handler that records which
 * cards were asked for, and the first idle pass builds the list. Parameterised suites cover
 * ordinary counts and the 256-card cap. Single tests cover the series headers, showing the list
 * again, and the messages for partial, missing, unloadable, foreign and count-less libraries. Each
 * test skips unless its scenario folder is the one in LD_LIBRARY_PATH.
 */
#include "FakeDriverScenario.h"
#include "support/SupportFixture.h"

#include "support/PCIForm.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The supporter on a blank main window, listing cards through the fake library.
class CardListing : public SupportTest {
protected:
    // Lists count cards (the fake library's answer) with the given lines; returns the cards asked for.
    std::vector<int> List(const char* count, const std::vector<std::string>& lines)
    {
        // The last argument 1 overwrites any count left by an earlier test.
        setenv("FAKE_KOBRIX_CARDS", count, 1);
        std::vector<int> asked;
        // lines is copied into the handler and asked is captured by reference; a card past the end
        // of lines gets an empty string, so count 3 with lines {"A"} lists only "A".
        sup->OnGetCardString = [&asked, lines, this](TObject* sender, int card) {
            EXPECT_EQ(sender, sup);
            asked.push_back(card);
            return card < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(card)] : std::string();
        };
        // The listing happens on the first idle pass, so asked holds exactly the cards asked for
        // during it.
        FirstIdle();
        return asked;
    }

    std::vector<std::string> Listed() const { return sup->PCIForm()->PCIMemo->Lines().Items(); }
    std::string Header() const { return sup->HeaderLabel()->Caption(); }
};

// what names the case, count is the library's answer, lines are the handler's replies by card, and
// asked and listed are the expected requests and memo lines.
struct ListingCase {
    const char* what;
    const char* count;
    std::vector<std::string> lines;
    std::vector<int> asked;
    std::vector<std::string> listed;
};

// Lets gtest print a case by its description instead of its raw bytes.
void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.what; }

class CompleteLibraryListing : public CardListing, public ::testing::WithParamInterface<ListingCase> {
protected:
    void SetUp() override
    {
        // The check comes before the fixture's SetUp, so a skipped test builds no supporter.
        REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
        CardListing::SetUp();
    }
};

TEST_P(CompleteLibraryListing, ListsOneLinePerCardInCardOrder)
{
    const ListingCase& c = GetParam();
    EXPECT_EQ(List(c.count, c.lines), c.asked);
    EXPECT_EQ(Listed(), c.listed);
    // A case that lists no card shows the single line "No Card Found" and the not-found header.
    const bool found = c.listed != std::vector<std::string>{"No Card Found"};
    EXPECT_EQ(Header(), found ? "MDQ-20 Settings Program" : "No MDQ-20 Found");
    EXPECT_TRUE(sup->PCIForm()->Visible());
}

INSTANTIATE_TEST_SUITE_P(Cards, CompleteLibraryListing,
    ::testing::Values(ListingCase{"three", "3", {"A 0x300", "B 0x310", "C 0x320"}, {0, 1, 2}, {"A 0x300", "B 0x310", "C 0x320"}},
        ListingCase{"an empty line left out", "3", {"A", "", "C"}, {0, 1, 2}, {"A", "C"}},
        ListingCase{"only empty lines", "2", {"", ""}, {0, 1}, {"No Card Found"}},
        ListingCase{"none", "0", {"A"}, {}, {"No Card Found"}},
        ListingCase{"a negative count", "-4", {"A"}, {}, {"No Card Found"}}),
    [](const auto& info) {
        // Turns the description into a test name: "an empty line left out" becomes
        // an_empty_line_left_out.
        std::string name;
        for (char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

struct CapCase {
    // The card count as the fake library will report it.
    const char* count;
    // The line under the list, empty when every reported card was asked for.
    std::string note;
};

void PrintTo(const CapCase& c, std::ostream* out) { *out << c.count; }

class CompleteLibraryCap : public CardListing, public ::testing::WithParamInterface<CapCase> {
protected:
    void SetUp() override
    {
        REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
        CardListing::SetUp();
    }
};

// However many cards the driver reports, at most 256 are asked for on the
// window thread, and a list cut short says what the driver reported.
TEST_P(CompleteLibraryCap, AsksForTheFirst256CardsAtMost)
{
    const CapCase& c = GetParam();
    std::vector<std::string> lines;
    // With 300 lines, every card up to 255 has a non-empty answer, and any card asked past the cap
    // would show up.
    for (int card = 0; card < 300; ++card)
        lines.push_back("Card " + std::to_string(card));
    std::vector<int> asked = List(c.count, lines);
    // Exactly 256 requests, ending at card 255, whatever count is reported.
    ASSERT_EQ(asked.size(), 256u);
    EXPECT_EQ(asked.back(), 255);
    std::vector<std::string> expected(lines.begin(), lines.begin() + 256);
    // The note follows the 256 lines only when the reported count exceeds 256, so "256" adds none.
    if (!c.note.empty())
        expected.push_back(c.note);
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(Header(), "MDQ-20 Settings Program");
}

INSTANTIATE_TEST_SUITE_P(Counts, CompleteLibraryCap,
    ::testing::Values(CapCase{"256", ""},
        CapCase{"257", "The driver reports 257 MDQ-20 cards; only the first 256 are listed."},
        CapCase{"2147483647", "The driver reports 2147483647 MDQ-20 cards; only the first 256 are listed."}),
    [](const auto& info) { return std::string("reported_") + info.param.count; });

TEST_F(CardListing, CompleteLibraryHeaderWithSeriesWhenNoCardIsFound)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
    // bSeries switches the header to its series wording.
    sup->bSeries = true;
    List("0", {});
    EXPECT_EQ(Header(), "No MDQ-20 Series Card Found");
}

TEST_F(CardListing, CompleteLibraryHeaderWithSeriesWhenCardsAreFound)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
    sup->bSeries = true;
    List("1", {"A"});
    EXPECT_EQ(Header(), "MDQ-20 Series Settings Program");
}

// The list is made once: showing the window again does not ask anew.
TEST_F(CardListing, CompleteLibraryTheFileCommandOnlyShowsTheListAgain)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
    std::vector<int> asked = List("2", {"A", "B"});
    sup->PCIForm()->Hide();
    // The count is raised to 5 while the window is hidden; after File's first item is clicked, the
    // list still reads "A", "B", so no recount took place.
    setenv("FAKE_KOBRIX_CARDS", "5", 1);
    file->Items(0)->Click();
    EXPECT_TRUE(sup->PCIForm()->Visible());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
}

// GetNumCards is there, so the cards are counted even though the library is incomplete.
TEST_F(CardListing, PartialLibraryStillCountsTheCards)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_PARTIAL_DIR);
    // Only WDGPet is absent here, so the count and the card lines still come through.
    EXPECT_EQ(List("2", {"A", "B"}), (std::vector<int>{0, 1}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(CardListing, MissingLibraryIsSaidPlainlyAndNoCardIsAskedFor)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_MISSING_DIR);
    EXPECT_TRUE(List("3", {"A", "B", "C"}).empty());
    EXPECT_EQ(Listed(), std::vector<std::string>{"The MDQ-20 driver library (libKOBRIX.so) is not installed."});
    EXPECT_EQ(Header(), "No MDQ-20 Found");
    EXPECT_TRUE(sup->PCIForm()->Visible());
    // HelpForm still returns a form when the library is missing.
    EXPECT_NE(sup->HelpForm(), nullptr);
}

// A file under the library's name that the loader rejects is no missing
// library: the window gives the loader's reason, which names the file.
TEST_F(CardListing, UnloadableLibraryIsToldApartWithTheLoadersReason)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_UNLOADABLE_DIR);
    EXPECT_TRUE(List("3", {"A", "B", "C"}).empty());
    ASSERT_EQ(Listed().size(), 1u);
    const std::string said = Listed()[0];
    const std::string lead = "The MDQ-20 driver library (libKOBRIX.so) cannot be loaded: ";
    // Only the lead and the path are checked, since the rest is the loader's own wording.
    EXPECT_EQ(said.substr(0, lead.size()), lead);
    EXPECT_NE(said.find(std::string(FAKE_KOBRIX_UNLOADABLE_DIR) + "/libKOBRIX.so: "), std::string::npos) << said;
    EXPECT_EQ(Header(), "No MDQ-20 Found");
}

TEST_F(CardListing, ForeignLibraryCannotBeLoadedRatherThanMissing)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_FOREIGN_DIR);
    WriteForeignLibrary(FAKE_KOBRIX_FOREIGN_DIR);
    EXPECT_TRUE(List("3", {"A", "B", "C"}).empty());
    ASSERT_EQ(Listed().size(), 1u);
    // The loader names the foreign file by its bare name, so the whole line can be compared
    // exactly.
    EXPECT_EQ(Listed()[0], "The MDQ-20 driver library (libKOBRIX.so) cannot be loaded: libKOBRIX.so: wrong ELF class: ELFCLASS32");
}

TEST_F(CardListing, CountlessLibraryIsSaidToLackGetNumCards)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COUNTLESS_DIR);
    // No card is asked for, since the count entry itself is missing.
    EXPECT_TRUE(List("3", {"A", "B", "C"}).empty());
    EXPECT_EQ(Listed(), std::vector<std::string>{"The MDQ-20 driver library (libKOBRIX.so) lacks GetNumCards."});
    EXPECT_EQ(Header(), "No MDQ-20 Found");
}

}
