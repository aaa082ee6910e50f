/*
 * Exercises a form's main-menu bar on the headless screen through keyboard and mouse input,
 * checking the bar's selected item, drop-down, highlighted entry and tracking state after each
 * step. The fixture builds two bar items: File has Open, a separator and Exit, and Help has two
 * entries. Every entry appends its caption to picked when clicked, so each test compares picked
 * with the entries it expected to fire. SetUp shows the form and processes events before any test
 * runs. BarPoint and EntryPoint turn the bar's rectangles into screen points, so mouse tests click
 * where the headless screen hit-tests.
 */
#include "common/Headless.h"

#include "vcl/controls/Menus.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/MenuBar.h"
#include "vcl/graphics/Bitmap.h"

#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

class MenuTest : public HeadlessTest {
protected:
    TForm* form = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem* file = nullptr;
    TMenuItem* help = nullptr;
    // Captions of the clicked entries, in click order; an empty vector means nothing was picked.
    std::vector<std::string> picked;

    // Each item is owned by the form but placed under parent, so it shows either as a bar item or
    // as an entry of parent's drop-down.
    TMenuItem* Add(TMenuItem* parent, const std::string& caption)
    {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        // caption is captured by copy, because the reference parameter does not outlive this call.
        item->OnClick = [this, caption](TObject*) { picked.push_back(caption); };
        parent->Add(item);
        return item;
    }

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(50, 50, 400, 300);
        menu = new TMainMenu(form);
        file = Add(menu->Items(), "&File");
        Add(file, "&Open");
        // A "-" caption makes a separator, which the arrow keys skip: the F10 test moves from
        // entry 0 straight to entry 2.
        Add(file, "-");
        Add(file, "E&xit");
        help = Add(menu->Items(), "&Help");
        Add(help, "H&ow to use this program");
        Add(help, "&Technical Support");
        // The menu is fully built before SetMenu and Show, and Process runs the pending events so
        // the bar is laid out before a test reads its rectangles.
        form->SetMenu(menu);
        form->Show();
        Process();
    }

    TMenuBar& Bar() { return form->MenuBar(); }
    // ItemRect is in form-surface coordinates, so the surface's screen origin is added to the
    // rectangle's centre; a rectangle of 0..40 by 0..20 with origin (53, 76) gives (73, 86).
    TPoint BarPoint(int index)
    {
        TRect r = Bar().ItemRect(index);
        TPoint origin = form->SurfaceScreenOrigin();
        return {origin.X + (r.Left + r.Right) / 2, origin.Y + (r.Top + r.Bottom) / 2};
    }
    // EntryRect is relative to the open drop-down, so the centre is offset by the drop-down's
    // screen rectangle; this is only meaningful while a drop-down is open.
    TPoint EntryPoint(int index)
    {
        TRect r = Bar().EntryRect(index);
        TRect drop = Bar().DropDownScreenRect();
        return {drop.Left + (r.Left + r.Right) / 2, drop.Top + (r.Top + r.Bottom) / 2};
    }
};

// The bar is cut from the client area: with frame extents of 30 and 8 and a 20-pixel bar, the
// client is 300 - 30 - 8 - 20 = 242 high and starts at screen Y 50 + 30 + 20 = 100.
TEST_F(MenuTest, TheBarTakesItsHeightFromTheClientArea)
{
    auto fe = HeadlessScreen().FrameExtents(TFrameKind::Sizeable);
    EXPECT_EQ(form->ClientHeight(), 300 - fe.Top - fe.Bottom - TMenuBar::kBarHeight);
    EXPECT_EQ(form->ClientToScreen({0, 0}).Y, 50 + fe.Top + TMenuBar::kBarHeight);
}

TEST_F(MenuTest, AltAndTheAccessLetterOpenTheMenuAndEnterPicks)
{
    // Alt+H selects Help (index 1), drops it down and highlights its first entry; Down then moves
    // to Technical Support, and Enter picks it and ends tracking.
    Tap('H', kmAlt);
    EXPECT_EQ(Bar().SelectedIndex(), 1);
    EXPECT_TRUE(Bar().DroppedDown());
    EXPECT_EQ(Bar().HighlightedEntry(), 0);
    Tap(VK_DOWN);
    Tap(VK_RETURN);
    EXPECT_EQ(picked, (std::vector<std::string>{"&Technical Support"}));
    EXPECT_FALSE(Bar().Tracking());
    EXPECT_FALSE(Bar().DroppedDown());
}

TEST_F(MenuTest, F10SelectsTheBarAndArrowsWalkItSkippingSeparators)
{
    // F10 only selects the first item without dropping it down. With two items, two Right taps
    // wrap 0 to 1 to 0. Down skips the separator (0 to 2) and wraps (2 to 0), and Up wraps back to
    // Exit.
    Tap(VK_F10);
    EXPECT_EQ(Bar().SelectedIndex(), 0);
    EXPECT_FALSE(Bar().DroppedDown());
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    EXPECT_EQ(Bar().SelectedIndex(), 0);
    Tap(VK_DOWN);
    EXPECT_TRUE(Bar().DroppedDown());
    EXPECT_EQ(Bar().HighlightedEntry(), 0);
    Tap(VK_DOWN);
    EXPECT_EQ(Bar().HighlightedEntry(), 2);
    Tap(VK_DOWN);
    EXPECT_EQ(Bar().HighlightedEntry(), 0);
    Tap(VK_UP);
    Tap(VK_RETURN);
    EXPECT_EQ(picked, (std::vector<std::string>{"E&xit"}));
}

TEST_F(MenuTest, EscapeClosesTheDropDownThenTheBar)
{
    Tap('F', kmAlt);
    ASSERT_TRUE(Bar().DroppedDown());
    // The first Escape closes only the drop-down and leaves the bar tracking; the second leaves
    // the bar.
    Tap(VK_ESCAPE);
    EXPECT_FALSE(Bar().DroppedDown());
    EXPECT_TRUE(Bar().Tracking());
    Tap(VK_ESCAPE);
    EXPECT_FALSE(Bar().Tracking());
    EXPECT_TRUE(picked.empty());
}

TEST_F(MenuTest, AltAloneSelectsTheBarAndLettersThenOpenAndPick)
{
    // Alt pressed alone selects the bar. Plain letters then act as access letters: H moves to
    // Help, and O picks the Help entry whose access letter is O.
    Tap(VK_MENU);
    EXPECT_EQ(Bar().SelectedIndex(), 0);
    Tap('H');
    EXPECT_EQ(Bar().SelectedIndex(), 1);
    Tap('O');
    EXPECT_EQ(picked, (std::vector<std::string>{"H&ow to use this program"}));
}

TEST_F(MenuTest, TheMouseOpensMenusFollowsTheBarAndPicks)
{
    TPoint fileItem = BarPoint(0);
    HeadlessScreen().Click(fileItem.X, fileItem.Y);
    Process();
    EXPECT_EQ(Bar().SelectedIndex(), 0);
    ASSERT_TRUE(Bar().DroppedDown());
    TPoint helpItem = BarPoint(1);
    // While a menu is open, moving the pointer over another bar item switches to it without a
    // click; the entry is then clicked inside Help's drop-down.
    HeadlessScreen().MoveMouse(helpItem.X, helpItem.Y);
    Process();
    EXPECT_EQ(Bar().SelectedIndex(), 1);
    TPoint entry = EntryPoint(1);
    HeadlessScreen().Click(entry.X, entry.Y);
    Process();
    EXPECT_EQ(picked, (std::vector<std::string>{"&Technical Support"}));
    EXPECT_FALSE(Bar().Tracking());
}

TEST_F(MenuTest, AClickOutsideClosesTheMenuWithoutPicking)
{
    TPoint fileItem = BarPoint(0);
    HeadlessScreen().Click(fileItem.X, fileItem.Y);
    Process();
    int clicks = 0;
    // The handler is attached only after the menu opened, so it can count only the second click.
    // Zero clicks shows that the press which closes the menu is not passed to the form.
    form->OnClick = [&](TObject*) { ++clicks; };
    TPoint client = form->ClientToScreen({300, 200});
    HeadlessScreen().Click(client.X, client.Y);
    Process();
    EXPECT_FALSE(Bar().Tracking());
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(clicks, 0);
}

// The open menu holds the pointer: a press where none of the program's windows is closes it.
TEST_F(MenuTest, APressOutsideAllWindowsClosesTheMenu)
{
    TPoint fileItem = BarPoint(0);
    HeadlessScreen().Click(fileItem.X, fileItem.Y);
    Process();
    ASSERT_TRUE(Bar().Tracking());
    // The form spans (50, 50) to (450, 350), so (900, 700) lies outside it.
    HeadlessScreen().Click(900, 700);
    Process();
    EXPECT_FALSE(Bar().Tracking());
    EXPECT_TRUE(picked.empty());
}

TEST_F(MenuTest, ACheckedEntryShowsItsMark)
{
    // Entry 1 of Help is checked and entry 0 is not. The drop-down is then opened so both entries
    // are drawn on the composited screen.
    help->Items(1)->SetChecked(true);
    Tap('H', kmAlt);
    TBitmap screen;
    HeadlessScreen().Composite(screen);
    // Counts pure-black pixels in the first 18 columns of an entry's row. The top byte of each
    // pixel is masked off, so only the colour bits are compared with black.
    auto inkInColumn = [&](int index) {
        TRect drop = Bar().DropDownScreenRect();
        TRect r = Bar().EntryRect(index);
        int dark = 0;
        for (int y = drop.Top + r.Top; y < drop.Top + r.Bottom; ++y) {
            for (int x = drop.Left + r.Left; x < drop.Left + r.Left + 18; ++x) {
                if ((screen.ScanLine(y)[x] & 0xFFFFFF) == 0)
                    ++dark;
            }
        }
        return dark;
    };
    // More than 8 black pixels in the checked row and none in the unchecked one show that the mark
    // is drawn only for the checked entry.
    EXPECT_GT(inkInColumn(1), 8);
    EXPECT_EQ(inkInColumn(0), 0);
}

TEST_F(MenuTest, ItemsAddedLaterAppearAndCaptionsStayAsSet)
{
    auto* extra = new TMenuItem(form);
    extra->SetCaption("&Settings");
    // Inserting at index 1 places Settings between File and Help; Process lets the bar take up the
    // new item before Alt+S looks it up by its access letter.
    menu->Items()->Insert(1, extra);
    Process();
    EXPECT_EQ(menu->Items()->Items(1)->Caption(), "&Settings");
    Tap('S', kmAlt);
    EXPECT_EQ(Bar().SelectedIndex(), 1);
    EXPECT_FALSE(Bar().DroppedDown()) << "an item without entries drops nothing down";
}

}
