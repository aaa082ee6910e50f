/*
 * Drives a drop-down-list TComboBox on a shown form through the headless screen, with clicks,
 * drags, wheel turns, key taps and typed text, each followed by Process() before checking. The
 * ComboBoxTest fixture builds the form with the combo box holding nine channel names and a button
 * that can take the focus, and records the ItemIndex seen by every OnChange. The tests check when
 * OnChange fires: once for each user pick, and never for code changes, highlight moves or
 * cancelled lists. They also check that the open list's placement, scrolling, keys and painting
 * follow the closed box.
 */
#include "common/Headless.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"

#include <ostream>
#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

// Nine items, one more than the default eight rows, so the open list has to scroll.
const std::vector<std::string> kChannels{"Display Channel 0", "Display Channel 1", "Display Channel 2", "Display Channel 3",
    "Display Channel 4", "Display Channel 5", "Display Channel 6", "Display Channel 7", "Don't Display"};

class ComboBoxTest : public HeadlessTest {
protected:
    TForm* form = nullptr;
    TComboBox* combo = nullptr;
    TButton* button = nullptr;
    // The item index seen by each OnChange.
    std::vector<int> changes;

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(50, 50, 400, 300);
        combo = new TComboBox(form);
        combo->SetParent(form);
        // Tests build the expected list rectangles from this 225-pixel width and 21-pixel height.
        combo->SetBounds(8, 72, 225, 21);
        combo->SetStyle(csDropDownList);
        for (const std::string& item : kChannels)
            combo->Items().Add(item);
        // Records the index at the time of each event, so a test checks both how many OnChange
        // calls came and what each saw.
        combo->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, combo);
            changes.push_back(combo->ItemIndex());
        };
        // A second focusable control lets tests move the focus away from the combo box.
        button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(250, 72, 75, 25);
        form->Show();
        Process();
    }

    TPoint ComboPoint(int x, int y) const { return combo->ClientToScreen({x, y}); }
    // The middle of the list row that shows item index, on the screen.
    TPoint RowPoint(int index) const
    {
        TRect list = combo->DropDownScreenRect();
        int row = index - combo->TopIndex();
        // One pixel for the list's top border, whole rows from TopIndex, then half a row: with
        // ItemHeight 13, TopIndex 0 and index 3 that is Top + 1 + 39 + 6 = Top + 46.
        return {list.Left + 40, list.Top + 1 + row * combo->ItemHeight() + combo->ItemHeight() / 2};
    }
    // Gives the combo box the focus with its list closed. (As the form's first
    // tab stop it has the focus from the start unless a test moves it.)
    void Focus()
    {
        combo->SetFocus();
        Process();
        ASSERT_TRUE(combo->Focused());
    }
    TColor SurfaceColor(TControl* control, int x, int y) const
    {
        TPoint o = control->SurfaceOrigin();
        // Reads the form's surface at the control's origin plus (x, y), so x and y are
        // control-local.
        return PixelToColor(form->Surface().ScanLine(o.Y + y)[o.X + x]);
    }
};

TEST_F(ComboBoxTest, DefaultsAreThoseOfTheClassicControl)
{
    TComboBox fresh(nullptr);
    EXPECT_STREQ(fresh.ClassName(), "TComboBox");
    EXPECT_EQ(fresh.Height(), 21);
    EXPECT_EQ(fresh.ItemHeight(), 13);
    EXPECT_EQ(fresh.DropDownCount(), 8);
    EXPECT_EQ(fresh.ItemIndex(), -1);
    EXPECT_EQ(fresh.Text(), "");
    EXPECT_TRUE(fresh.TabStop());
    EXPECT_EQ(fresh.Color(), clWindow);
}

TEST_F(ComboBoxTest, ItemIndexFromCodeRepaintsWithoutOnChange)
{
    // Focus moves to the button so the field is drawn without the focus highlight.
    button->SetFocus();
    Process();
    auto fieldInk = [this] {
        int dark = 0;
        // Counts pixels with green below 0x80 in the field's text area, left of the drop button.
        for (int y = 3; y < 18; ++y)
            for (int x = 4; x < 150; ++x)
                dark += GetGValue(SurfaceColor(combo, x, y)) < 0x80;
        return dark;
    };
    EXPECT_EQ(fieldInk(), 0);
    combo->SetItemIndex(8);
    Process();
    EXPECT_EQ(combo->Text(), "Don't Display");
    EXPECT_GT(fieldInk(), 20) << "the selected text is drawn in the field";
    combo->SetItemIndex(3);
    // 9 is one past the last index, so the selection is cleared rather than kept at 3.
    combo->SetItemIndex(9);
    EXPECT_EQ(combo->ItemIndex(), -1) << "an index past the items clears the selection";
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, ItemsAreCopiedAndShrinkingThemDropsTheSelection)
{
    TStringList source;
    source.Add("Alpha");
    source.Add("Bravo");
    // SetItems copies, so "Charlie", added afterwards, stays out of the combo box.
    combo->SetItems(source);
    source.Add("Charlie");
    EXPECT_EQ(combo->Items().Count(), 2);
    combo->SetItemIndex(1);
    // Deleting the selected item clears the selection without OnChange.
    combo->Items().Delete(1);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, AClickDropsTheListUnderTheComboAndAPickRaisesOnChangeOnce)
{
    combo->SetItemIndex(8);
    ClickAt(ComboPoint(100, 10));
    EXPECT_TRUE(combo->Focused());
    ASSERT_TRUE(combo->DroppedDown());
    TPoint corner = ComboPoint(0, 0);
    // Directly below the field, as wide as the combo box, and eight rows of 13 plus 2 border
    // pixels: 106 high.
    EXPECT_EQ(combo->DropDownScreenRect(), Bounds(corner.X, corner.Y + 21, 225, 8 * 13 + 2));
    EXPECT_EQ(combo->HighlightedIndex(), 8);
    // Rows show items 1 to 8, the lowest TopIndex that keeps item 8 visible.
    EXPECT_EQ(combo->TopIndex(), 1) << "the selected item is scrolled into view";

    TPoint row = RowPoint(3);
    HeadlessScreen().MoveMouse(row.X, row.Y);
    Process();
    EXPECT_EQ(combo->HighlightedIndex(), 3);
    ClickAt(row);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(changes, (std::vector<int>{3}));

    // Picking the item that is already selected changes nothing.
    ClickAt(ComboPoint(210, 10));
    ASSERT_TRUE(combo->DroppedDown());
    ClickAt(RowPoint(3));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(changes, (std::vector<int>{3}));
}

TEST_F(ComboBoxTest, PressOnTheFieldDragAndReleaseOverARowPicksIt)
{
    TPoint field = ComboPoint(100, 10);
    HeadlessScreen().MoveMouse(field.X, field.Y);
    // The press alone opens the list; the release over a row then picks it without a second click.
    HeadlessScreen().PressMouse();
    Process();
    ASSERT_TRUE(combo->DroppedDown());
    TPoint row = RowPoint(5);
    HeadlessScreen().MoveMouse(row.X, row.Y);
    Process();
    EXPECT_EQ(combo->HighlightedIndex(), 5);
    HeadlessScreen().ReleaseMouse();
    Process();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(changes, (std::vector<int>{5}));
}

TEST_F(ComboBoxTest, ASecondClickOnTheFieldClosesTheList)
{
    ClickAt(ComboPoint(100, 10));
    ASSERT_TRUE(combo->DroppedDown());
    ClickAt(ComboPoint(100, 10));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(changes.empty());
}

struct StepCase {
    int start;
    unsigned key;
    int expected;
};

// Lets gtest print each parameter set readably when a case fails.
void PrintTo(const StepCase& c, std::ostream* os) { *os << "from " << c.start << " key 0x" << std::hex << c.key << std::dec << " to " << c.expected; }

class ComboBoxStepTest : public ComboBoxTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ComboBoxStepTest, KeysOnTheClosedBoxSelectDirectly)
{
    combo->SetItemIndex(GetParam().start);
    Focus();
    Tap(GetParam().key);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), GetParam().expected);
    // At either end the key leaves the index alone and must raise no OnChange; otherwise exactly
    // one, with the new index.
    if (GetParam().expected == GetParam().start)
        EXPECT_TRUE(changes.empty());
    else
        EXPECT_EQ(changes, (std::vector<int>{GetParam().expected}));
}

// Up and Left step back, Down and Right forward, clamped at 0 and 8; Down from no selection picks
// item 0. Page keys move seven items: Next from 0 gives 7, Prior from 8 gives 1, Prior from 2
// clamps to 0.
INSTANTIATE_TEST_SUITE_P(Keys, ComboBoxStepTest,
    ::testing::Values(StepCase{8, VK_UP, 7}, StepCase{3, VK_DOWN, 4}, StepCase{0, VK_UP, 0}, StepCase{8, VK_DOWN, 8},
        StepCase{-1, VK_DOWN, 0}, StepCase{5, VK_LEFT, 4}, StepCase{5, VK_RIGHT, 6}, StepCase{3, VK_HOME, 0},
        StepCase{3, VK_END, 8}, StepCase{0, VK_NEXT, 7}, StepCase{8, VK_PRIOR, 1}, StepCase{2, VK_PRIOR, 0}));

TEST_F(ComboBoxTest, AltDownOpensDownMovesAndEnterPicks)
{
    combo->SetItemIndex(2);
    Focus();
    // Alt+Down opens the list with the current item highlighted.
    Tap(VK_DOWN, kmAlt);
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->HighlightedIndex(), 2);
    Tap(VK_DOWN);
    EXPECT_EQ(combo->HighlightedIndex(), 3);
    EXPECT_EQ(combo->ItemIndex(), 2) << "moving in the open list only highlights";
    EXPECT_TRUE(changes.empty());
    Tap(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(changes, (std::vector<int>{3}));

    // Enter without moving closes the list with no change.
    Tap(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    Tap(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(changes, (std::vector<int>{3}));
}

TEST_F(ComboBoxTest, EscapeClosesTheListWithoutAChange)
{
    combo->SetItemIndex(4);
    Focus();
    Tap(VK_F4);
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    // Two Downs from item 4 highlight 6, yet Escape keeps the selection at 4.
    EXPECT_EQ(combo->HighlightedIndex(), 6);
    Tap(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 4);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, EnterAndEscapeUsedByTheOpenListDoNotReachTheFormsButtons)
{
    int defaults = 0;
    int cancels = 0;
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->SetBounds(250, 150, 75, 25);
    // ok is the default button and button the cancel button, each counting its clicks.
    ok->SetDefault(true);
    ok->OnClick = [&](TObject*) { ++defaults; };
    button->SetCancel(true);
    button->OnClick = [&](TObject*) { ++cancels; };
    Focus();
    Tap(VK_DOWN, kmAlt);
    Tap(VK_RETURN);
    Tap(VK_DOWN, kmAlt);
    // The open list used both keys, Enter closing it with a pick and Escape without one.
    Tap(VK_ESCAPE);
    EXPECT_EQ(defaults, 0);
    EXPECT_EQ(cancels, 0);
    // With the list closed, the keys are the form's.
    Tap(VK_RETURN);
    Tap(VK_ESCAPE);
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(ComboBoxTest, TheOpenListScrollsToKeepTheHighlightInView)
{
    Focus();
    Tap(VK_F4);
    ASSERT_NE(combo->ListScrollBar(), nullptr) << "nine items in eight rows need a scroll bar";
    // The scroll bar spans the eight rows, 104 pixels, without the two border pixels.
    EXPECT_EQ(combo->ListScrollBar()->Height(), 8 * 13);
    Tap(VK_END);
    EXPECT_EQ(combo->HighlightedIndex(), 8);
    EXPECT_EQ(combo->TopIndex(), 1);
    // Prior moves seven items, from 8 to 1, and item 1 is already the top row, so TopIndex stays
    // 1.
    Tap(VK_PRIOR);
    EXPECT_EQ(combo->HighlightedIndex(), 1);
    EXPECT_EQ(combo->TopIndex(), 1);
    Tap(VK_HOME);
    EXPECT_EQ(combo->TopIndex(), 0);
    Tap(VK_NEXT);
    EXPECT_EQ(combo->HighlightedIndex(), 7);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, TheListsScrollBarAndWheelScrollTheRows)
{
    ClickAt(ComboPoint(100, 10));
    ASSERT_NE(combo->ListScrollBar(), nullptr);
    TRect list = combo->DropDownScreenRect();
    TScrollBar* bar = combo->ListScrollBar();
    // DownArrowRect is relative to the scroll bar, so it is shifted by the bar's place in the list
    // and then by the list's screen corner.
    TRect down = bar->DownArrowRect().Offset(bar->Left(), bar->Top());
    ClickAt({list.Left + (down.Left + down.Right) / 2, list.Top + (down.Top + down.Bottom) / 2});
    EXPECT_TRUE(combo->DroppedDown());
    // One arrow click scrolls one row and leaves the list open.
    EXPECT_EQ(combo->TopIndex(), 1);
    ClickAt(RowPoint(8));
    EXPECT_EQ(combo->ItemIndex(), 8);

    ClickAt(ComboPoint(100, 10));
    TPoint row = RowPoint(4);
    HeadlessScreen().MoveMouse(row.X, row.Y);
    // A positive turn scrolls the open list up and a negative one down; neither changes the
    // selection.
    HeadlessScreen().Wheel(1);
    Process();
    EXPECT_EQ(combo->TopIndex(), 0);
    HeadlessScreen().Wheel(-1);
    Process();
    EXPECT_EQ(combo->TopIndex(), 1);
    EXPECT_EQ(changes, (std::vector<int>{8}));
}

TEST_F(ComboBoxTest, TheWheelOverTheClosedBoxStepsTheSelection)
{
    combo->SetItemIndex(4);
    TPoint field = ComboPoint(100, 10);
    HeadlessScreen().MoveMouse(field.X, field.Y);
    HeadlessScreen().Wheel(-1);
    Process();
    // Wheel -1 from 4 selects 5; Wheel 2 then moves two items to 3 with a single OnChange.
    HeadlessScreen().Wheel(2);
    Process();
    EXPECT_EQ(changes, (std::vector<int>{5, 3}));
}

TEST_F(ComboBoxTest, TypedLettersSelectTheNextItemStartingWithThem)
{
    // The fifth item starts with a two-byte letter, which typing must match too.
    combo->Items().SetText("Alpha\nBravo\nbeta\nCharlie\n\xC3\x89t\xC3\xA9");
    combo->SetItemIndex(0);
    Focus();
    auto type = [this](const std::string& text) {
        HeadlessScreen().TypeText(text);
        Process();
    };
    type("b");
    EXPECT_EQ(combo->ItemIndex(), 1);
    // The search starts after the current item, so B from Bravo finds beta.
    type("B");
    EXPECT_EQ(combo->ItemIndex(), 2) << "letters match in either case";
    type("b");
    EXPECT_EQ(combo->ItemIndex(), 1) << "the search wraps round";
    // No item starts with z, so the selection stays and no OnChange comes.
    type("z");
    EXPECT_EQ(combo->ItemIndex(), 1);
    type("\xC3\x89");
    EXPECT_EQ(combo->ItemIndex(), 4);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 4}));

    // In the open list a letter only moves the highlight; Enter picks.
    Tap(VK_F4);
    type("c");
    EXPECT_EQ(combo->HighlightedIndex(), 3);
    EXPECT_EQ(combo->ItemIndex(), 4);
    Tap(VK_RETURN);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 4, 3}));
}

TEST_F(ComboBoxTest, LosingTheFocusClosesTheList)
{
    ClickAt(ComboPoint(100, 10));
    ASSERT_TRUE(combo->DroppedDown());
    Tap(VK_DOWN);
    // A press on the button takes the focus and closes the list; the highlight moved by Down is
    // dropped without OnChange.
    ClickAt(button->ClientToScreen({10, 10}));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(button->Focused());

    combo->SetFocus();
    Tap(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    // Tab moves the focus on and closes the list too.
    Tap(VK_TAB);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, APressOnTheFormOrAnUnfocusableControlClosesTheList)
{
    // Both a panel and an empty spot on the form must close the list when pressed.
    auto* label = new TPanel(form);
    label->SetParent(form);
    label->SetBounds(8, 200, 100, 30);
    for (TPoint p : {form->ClientToScreen({300, 250}), label->ClientToScreen({10, 10})}) {
        ClickAt(ComboPoint(100, 10));
        ASSERT_TRUE(combo->DroppedDown());
        ClickAt(p);
        EXPECT_FALSE(combo->DroppedDown());
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, APressOutsideAllWindowsClosesTheList)
{
    ClickAt(ComboPoint(100, 10));
    ASSERT_TRUE(combo->DroppedDown());
    // Off the form, which covers x 50 to 449 and y 50 to 349 on the screen.
    ClickAt({900, 700});
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, TheListClosesWhenTheFormIsDeactivated)
{
    auto* other = new TForm(Application);
    other->SetBounds(600, 50, 200, 150);
    ClickAt(ComboPoint(100, 10));
    ASSERT_TRUE(combo->DroppedDown());
    // Showing another form activates it and deactivates this one.
    other->Show();
    Process();
    EXPECT_FALSE(form->Active());
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, TheListOpensAboveWhenTheScreenEndsBelow)
{
    // Moves the form down until the list no longer fits below the field; it then opens just above,
    // at the same size.
    form->SetTop(768 - 150);
    Process();
    ClickAt(ComboPoint(100, 10));
    ASSERT_TRUE(combo->DroppedDown());
    TPoint corner = ComboPoint(0, 0);
    EXPECT_EQ(combo->DropDownScreenRect(), Bounds(corner.X, corner.Y - (8 * 13 + 2), 225, 8 * 13 + 2));
}

TEST_F(ComboBoxTest, TheOpenListFollowsTheComboBox)
{
    ClickAt(ComboPoint(100, 10));
    ASSERT_TRUE(combo->DroppedDown());
    // Resizing the box while open moves and narrows the list; the scroll bar sits inside the
    // list's 1-pixel right border.
    combo->SetBounds(20, 40, 150, 21);
    TPoint corner = ComboPoint(0, 0);
    EXPECT_EQ(combo->DropDownScreenRect(), Bounds(corner.X, corner.Y + 21, 150, 8 * 13 + 2));
    EXPECT_EQ(combo->ListScrollBar()->Left(), 150 - 1 - TScrollBar::kDefaultWidth);
}

TEST_F(ComboBoxTest, AShortListHasOneRowPerItemAndNoScrollBar)
{
    combo->Items().SetText("One\nTwo\nThree");
    combo->SetDropDownCount(5);
    ClickAt(ComboPoint(100, 10));
    ASSERT_TRUE(combo->DroppedDown());
    // Three items in five rows give three rows: 3 * 13 + 2 = 41 pixels.
    EXPECT_EQ(combo->DropDownScreenRect().Height(), 3 * 13 + 2);
    EXPECT_EQ(combo->ListScrollBar(), nullptr);
    // Changing ItemHeight resizes the open list at once: 3 * 16 + 2 = 50.
    combo->SetItemHeight(16);
    EXPECT_EQ(combo->DropDownScreenRect().Height(), 3 * 16 + 2);
}

TEST_F(ComboBoxTest, TheFieldIsSunkenWithAButtonAndHighlightedWhenFocused)
{
    combo->SetItemIndex(0);
    button->SetFocus();
    Process();
    // Top-left pixel in the shadow colour and the last pixel, (224, 20), in the highlight colour:
    // a sunken edge.
    EXPECT_EQ(SurfaceColor(combo, 0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(SurfaceColor(combo, 224, 20), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(SurfaceColor(combo, 200, 4), ColorToRGB(clWindow));
    // The arrow inside the button's raised edge, rows of seven, five, three and one pixels.
    int arrowInk = 0;
    for (int y = 5; y < 16; ++y)
        for (int x = 210; x < 220; ++x)
            arrowInk += SurfaceColor(combo, x, y) == clBlack;
    EXPECT_EQ(arrowInk, 7 + 5 + 3 + 1);
    Focus();
    Process();
    // With the focus, the field background takes the highlight colour.
    EXPECT_EQ(SurfaceColor(combo, 200, 4), ColorToRGB(clHighlight));

    Tap(VK_F4);
    TBitmap screen;
    // The open list is read from the composited screen, not from the form's surface.
    HeadlessScreen().Composite(screen);
    TPoint lit = RowPoint(0);
    // Item 0, the selection, is highlighted, item 1 has the window colour, and the list's left
    // column is the frame colour.
    EXPECT_EQ(PixelToColor(screen.ScanLine(lit.Y)[combo->DropDownScreenRect().Left + 2]), ColorToRGB(clHighlight));
    TPoint plain = RowPoint(1);
    EXPECT_EQ(PixelToColor(screen.ScanLine(plain.Y)[combo->DropDownScreenRect().Left + 2]), ColorToRGB(clWindow));
    EXPECT_EQ(PixelToColor(screen.ScanLine(plain.Y)[combo->DropDownScreenRect().Left]), ColorToRGB(clWindowFrame));
}

TEST_F(ComboBoxTest, ADisabledComboIgnoresTheUser)
{
    combo->SetItemIndex(1);
    ClickAt(ComboPoint(100, 10));
    ASSERT_TRUE(combo->DroppedDown());
    // Disabling closes the open list at once; later clicks and wheel turns leave it closed and the
    // index at 1.
    combo->SetEnabled(false);
    EXPECT_FALSE(combo->DroppedDown());
    ClickAt(ComboPoint(100, 10));
    EXPECT_FALSE(combo->DroppedDown());
    TPoint field = ComboPoint(100, 10);
    HeadlessScreen().MoveMouse(field.X, field.Y);
    HeadlessScreen().Wheel(-1);
    Process();
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_TRUE(changes.empty());
}

}
