/*
 * Tests how the supporter lists cards through fake driver libraries, with one library picked per
 * test. The FAKE_KOBRIX_CARDS variable sets the card count the fake library reports. List installs
 * an OnGetCardString handler that records each card index asked for and gives that card's line,
 * then runs the first idle so the listing happens. Listed and Header then read the PCI form's memo
 * and its header label.
 */
#include "FakeDriverScenario.h"
#include "board/SupportFixture.h"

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
        // The fake library reports this string as its card count. setenv overwrites it, so each
        // call to List, or a test between calls, can change the count.
        setenv("FAKE_KOBRIX_CARDS", count, 1);
        std::vector<int> asked;
        // The handler records each card index in the order it is asked and checks that the
        // supporter passes itself as the sender. lines is captured by copy, so it is still there
        // when the idle runs.
        sup->OnGetCardString = [&asked, lines, this](TObject* sender, int card) {
            EXPECT_EQ(sender, sup);
            asked.push_back(card);
            // A card past the given lines answers with an empty string, the same as an empty line,
            // which the listing drops.
            return card < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(card)] : std::string();
        };
        // The cards are asked for during the first idle, so by the time this returns, asked holds
        // them.
        FirstIdle();
        return asked;
    }

    std::vector<std::string> Listed() const { return sup->PCIForm()->PCIMemo->Lines().Items(); }
    std::string Header() const { return sup->HeaderLabel()->Caption(); }
};

struct ListingCase {
    const char* what;
    const char* count;
    std::vector<std::string> lines;
    std::vector<int> asked;
    std::vector<std::string> listed;
};

void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.what; }

class CompleteLibraryListing : public CardListing, public ::testing::WithParamInterface<ListingCase> {
protected:
    void SetUp() override
    {
        REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
        CardListing::SetUp();
    }
};

TEST_P(CompleteLibraryListing, ListsOneLinePerCardInCardOrder)
{
    const ListingCase& c = GetParam();
    EXPECT_EQ(List(c.count, c.lines), c.asked);
    EXPECT_EQ(Listed(), c.listed);
    // Any listing other than the lone "No Card Found" line counts as cards found, and that decides
    // the header expected.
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
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. For example, "an empty line left out" gives an_empty_line_left_out.
        std::string name;
        for (char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(CardListing, CompleteLibraryHeaderWithSeriesWhenNoCardIsFound)
{
    REQUIRE_LIBRARY_SCENARIO(FAKE_KOBRIX_COMPLETE_DIR);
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
    // The count is raised after the first listing to see whether the file command lists again.
    // asked staying {0, 1} and the memo keeping A and B mean it only shows the form again.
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
    EXPECT_NE(sup->HelpForm(), nullptr);
}

}
