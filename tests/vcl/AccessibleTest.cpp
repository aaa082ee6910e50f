/*
 * Tests the accessibility interface that controls present to a bridge: roles, names, states,
 * screen rectangles, actions, character offsets, key bindings and change events. TRecorder
 * installs itself as the single access observer for its lifetime and keeps each event and
 * destruction it hears, so tests can ask whether a given object heard a given event. The fixture
 * shows a sample form with a button and a two-line memo whose second line starts with a two-byte
 * UTF-8 character. The menu tests follow selection and focus through keyboard tracking, and a
 * fixture at scale 2 checks that rectangles come out in device pixels.
 */
#include "common/Headless.h"
#include "common/SampleForm.h"
#include "common/SampleMenu.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/core/Accessible.h"
#include "vcl/core/Keys.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/MenuBar.h"

#include <string>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

// Records what an observer is told, as a bridge would see it.
class TRecorder : public TAccessObserver {
public:
    // Only one observer is held. Construction replaces any current one, and destruction sets it to
    // nullptr without restoring an earlier observer, so recorders must not overlap.
    TRecorder() { SetAccessObserver(this); }
    ~TRecorder() { SetAccessObserver(nullptr); }
    void AccessChanged(TAccessible* object, TAccessEvent event) override { Changes.push_back({object, event}); }
    void AccessDestroyed(TAccessible* object) override { Destroyed.push_back(object); }
    // A linear scan: the order and number of repeats of events are ignored.
    bool Told(const TAccessible* object, TAccessEvent event) const
    {
        for (const auto& change : Changes) {
            if (change.first == object && change.second == event)
                return true;
        }
        return false;
    }

    std::vector<std::pair<TAccessible*, TAccessEvent>> Changes;
    std::vector<TAccessible*> Destroyed;
};

class AccessibleTest : public HeadlessTest {
protected:
    explicit AccessibleTest(TScale scale = {})
        : HeadlessTest(1024, 768, scale)
    {
    }

    void SetUp() override
    {
        const TSampleForm sample = MakeSampleForm();
        form = sample.Form;
        button = sample.Button;
        // Added after the sample's button, so the form's children list the button first and the
        // memo second.
        memo = new TMemo(form);
        memo->SetBounds(10, 60, 200, 80);
        memo->SetParent(form);
        memo->Lines().Add("one");
        // A character of two UTF-8 bytes, so character offsets and byte offsets differ from here
        // on.
        memo->Lines().Add("\xC2\xB1two");
        form->Show();
        Process();
    }

    TForm* form = nullptr;
    TButton* button = nullptr;
    TMemo* memo = nullptr;
};

TEST_F(AccessibleTest, ControlsDescribeThemselvesInChildOrder)
{
    EXPECT_EQ(form->AccessRole(), arFrame);
    EXPECT_EQ(form->AccessName(), "Sample");
    EXPECT_EQ(form->AccessParent(), AccessRoot());
    ASSERT_EQ(form->AccessChildren(), (std::vector<TAccessible*>{button, memo}));
    EXPECT_EQ(button->AccessRole(), arPushButton);
    EXPECT_EQ(button->AccessName(), "Next");
    EXPECT_EQ(button->AccessParent(), form);
    const TPoint origin = button->ClientToScreen({0, 0});
    // The rectangle starts at the button's client origin on screen and has its 75 × 25 size.
    EXPECT_EQ(button->AccessScreenRect(), Bounds(origin.X, origin.Y, 75, 25));

    const TAccessStates states = button->AccessStates();
    EXPECT_TRUE(states & asEnabled && states & asShowing && states & asFocusable);
    button->SetEnabled(false);
    // Disabling clears enabled, sensitive and focusable together.
    EXPECT_FALSE(button->AccessStates() & (asEnabled | asSensitive | asFocusable));
    form->Hide();
    // Hiding the form removes showing, which depends on the ancestors, while the button's own
    // visible flag stays set.
    EXPECT_FALSE(button->AccessStates() & asShowing);
    EXPECT_TRUE(button->AccessStates() & asVisible);
}

TEST_F(AccessibleTest, AButtonsActionClicksItOnlyWhileEnabled)
{
    int clicks = 0;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    ASSERT_EQ(button->AccessActionCount(), 1);
    // Action 0 clicks the button while it is enabled; after SetEnabled(false) the same call does
    // nothing.
    button->DoAccessAction(0);
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    button->DoAccessAction(0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibleTest, AMemosTextCountsCharactersAcrossLines)
{
    // Lines are joined by one "\n", so a line break counts as one character in offsets even though
    // SelText shows it as "\r\n".
    EXPECT_EQ(memo->AccessText(), "one\n\xC2\xB1two");
    EXPECT_TRUE(memo->AccessStates() & asEditable);
    EXPECT_TRUE(memo->AccessStates() & asMultiLine);
    // Offset 5 is after "one\n±": the ± is one character of two bytes.
    ASSERT_TRUE(memo->SetAccessCaretOffset(5));
    EXPECT_EQ(memo->CaretPos().Line, 1);
    EXPECT_EQ(memo->CaretPos().Offset, 2);
    EXPECT_EQ(memo->AccessCaretOffset(), 5);
    ASSERT_TRUE(memo->SetAccessTextSelection(2, 6));
    EXPECT_EQ(memo->AccessTextSelection(), std::make_pair(2, 6));
    // Selection 2..6 spans the four characters e, break, ± and t.
    EXPECT_EQ(memo->SelText(), "e\r\n\xC2\xB1t");
    // The first character of the second line, found from a screen point.
    const TRect text = memo->TextRect();
    const TPoint firstRow = memo->ClientToScreen({text.Left + 1, text.Top + 2});
    // The top of row 1 serves as the row height, with row 0 at the top of the text.
    const int rowHeight = memo->Layout().RowTop(1);
    EXPECT_EQ(memo->AccessOffsetAtPoint(firstRow), 0);
    EXPECT_EQ(memo->AccessOffsetAtPoint({firstRow.X, firstRow.Y + rowHeight}), 4);
    // A point outside the memo gives -1.
    EXPECT_EQ(memo->AccessOffsetAtPoint({0, 0}), -1);
}

TEST_F(AccessibleTest, ChangesAreToldAndADestroyedControlLeavesNoPointer)
{
    TRecorder recorder;
    button->SetCaption("&Back");
    EXPECT_TRUE(recorder.Told(button, aeName));
    memo->SetAccessCaretOffset(1);
    EXPECT_TRUE(recorder.Told(memo, aeCaret));
    memo->Lines().Add("three");
    EXPECT_TRUE(recorder.Told(memo, aeText));
    memo->SetFocus();
    EXPECT_TRUE(recorder.Told(memo, aeFocus));

    // The token reads back the live object until the control is deleted, then reads nullptr, so a
    // bridge holding it is never left with a dangling pointer.
    const auto token = button->AccessToken();
    ASSERT_EQ(*token, button);
    // The pointer is kept only to compare its value after the delete; it is never dereferenced.
    TAccessible* object = button;
    delete button;
    EXPECT_EQ(*token, nullptr);
    EXPECT_EQ(recorder.Destroyed, std::vector<TAccessible*>{object});
    // The parent is told its children changed, and its list no longer holds the button.
    EXPECT_TRUE(recorder.Told(form, aeChildren));
    EXPECT_EQ(form->AccessChildren(), std::vector<TAccessible*>{memo});
}

// A menu item's access letter, its way from the menu bar, and a button's Alt key.
TEST_F(AccessibleTest, AccessKeysAreKeyBindingsAndNoPartOfTheName)
{
    const TSampleMenu menu = MakeSampleMenu(form);
    auto* label = new TLabel(form);
    label->SetCaption("&Name");
    auto* plainLabel = new TLabel(form);
    plainLabel->SetShowAccelChar(false);
    plainLabel->SetCaption("Save & exit");
    auto* start = new TButton(form);
    start->SetCaption("&Start");
    auto* close = new TButton(form);
    close->SetCaption("Fish && Chips");

    struct Case {
        TAccessible* object;
        std::string name;
        TAccessKeyBinding binding;
    };
    // "&&" is a literal ampersand and "&x" marks a letter. Letters inside menus are bare, with a
    // path from the bar, while button letters need Alt. LED Display has a letter but no path,
    // because Settings has none. Label and button captions lose the marker from their names, and a
    // label with SetShowAccelChar(false) keeps "&" as written. Accelerator is empty in every case.
    const Case cases[] = {
        {menu.File, "File", {"<Alt>f", {"<Alt>f"}, ""}},
        {menu.Exit, "Exit", {"x", {"<Alt>f", "x"}, ""}},
        {AddMenuItem(form, menu.File, "Save && &quit"), "Save & quit", {"q", {"<Alt>f", "q"}, ""}},
        {AddMenuItem(form, menu.File, "Plain"), "Plain", {}},
        // Settings has no letter: its entry is reached by its letter only once the menu is open.
        {menu.Settings, "Settings", {}},
        {menu.Led, "LED Display", {"l", {}, ""}},
        {start, "Start", {"<Alt>s", {}, ""}},
        {close, "Fish & Chips", {}},
        {button, "Next", {"<Alt>n", {}, ""}},
        {label, "Name", {}},
        {plainLabel, "Save & exit", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->AccessName(), c.name);
        // Only binding 0 is checked.
        const TAccessKeyBinding binding = c.object->AccessKeyBinding(0);
        EXPECT_EQ(binding.Mnemonic, c.binding.Mnemonic) << c.name;
        EXPECT_EQ(binding.Path, c.binding.Path) << c.name;
        EXPECT_EQ(binding.Accelerator, c.binding.Accelerator) << c.name;
    }
}

// While a menu is tracked from the keyboard the lit title and entry are
// selected and focused, and each move is told as a focus change.
TEST_F(AccessibleTest, TheLitMenuEntryIsTheFocus)
{
    const TSampleMenu menu = MakeSampleMenu(form);
    form->SetMenu(menu.Menu);
    Process();
    // Lit means both flags are set at once.
    const TAccessStates lit = asSelected | asFocused;
    TRecorder recorder;
    // F10 lights the File title without opening it.
    Tap(VK_F10);
    EXPECT_EQ(menu.File->AccessStates() & lit, lit);
    EXPECT_TRUE(recorder.Told(menu.File, aeFocus));
    // Moving right clears both flags on File, which is told as a state change, while Settings is
    // told as the new focus.
    Tap(VK_RIGHT);
    EXPECT_FALSE(menu.File->AccessStates() & lit);
    EXPECT_TRUE(recorder.Told(menu.File, aeStates));
    EXPECT_TRUE(recorder.Told(menu.Settings, aeFocus));
    // Down opens Settings and lights LED Display, and the open title stays lit above it.
    Tap(VK_DOWN);
    EXPECT_EQ(menu.Led->AccessStates() & lit, lit);
    EXPECT_TRUE(recorder.Told(menu.Led, aeFocus));
    EXPECT_EQ(menu.Settings->AccessStates() & lit, lit);
    // From an open menu, two Escapes are needed to end tracking.
    Tap(VK_ESCAPE);
    Tap(VK_ESCAPE);
    EXPECT_FALSE(menu.Led->AccessStates() & lit);
    EXPECT_FALSE(menu.Settings->AccessStates() & lit);
    EXPECT_TRUE(recorder.Told(menu.Led, aeStates));
}

// However a menu closes, the keyboard goes back to the control that had it, or
// to the form when none had it, and that is told as a focus change.
TEST_F(AccessibleTest, ClosingAMenuGivesTheFocusBack)
{
    const TSampleMenu menu = MakeSampleMenu(form);
    form->SetMenu(menu.Menu);
    Process();
    using Keys = std::vector<std::pair<unsigned, unsigned>>;
    struct Case {
        const char* way;
        bool control;
        Keys open;
        // No keys: a click on the form away from the menu.
        Keys close;
    };
    const Case cases[] = {
        {"Escape from the bar", true, {{VK_F10, 0}}, {{VK_ESCAPE, 0}}},
        {"Escape from an open menu", true, {{'F', kmAlt}}, {{VK_ESCAPE, 0}, {VK_ESCAPE, 0}}},
        {"an entry chosen", true, {{'F', kmAlt}}, {{VK_RETURN, 0}}},
        {"a click away", true, {{'F', kmAlt}}, {}},
        {"Escape with no control focused", false, {{VK_F10, 0}}, {{VK_ESCAPE, 0}}},
    };
    for (const Case& c : cases) {
        // A null active control leaves the form itself as the focus owner.
        form->SetActiveControl(c.control ? memo : nullptr);
        TAccessible* owner = c.control ? static_cast<TAccessible*>(memo) : form;
        ASSERT_TRUE(owner->AccessStates() & asFocused) << c.way;
        TRecorder recorder;
        for (const auto& [key, modifiers] : c.open)
            Tap(key, modifiers);
        ASSERT_TRUE(form->MenuBar().Tracking()) << c.way;
        // While the menu is tracked, the owner loses the focused state; that is told as a state
        // change, not as a focus event.
        EXPECT_FALSE(owner->AccessStates() & asFocused) << c.way;
        EXPECT_TRUE(recorder.Told(owner, aeStates)) << c.way;
        EXPECT_FALSE(recorder.Told(owner, aeFocus)) << c.way;
        for (const auto& [key, modifiers] : c.close)
            Tap(key, modifiers);
        if (c.close.empty())
            ClickAt(form->ClientToScreen({250, 20}));
        EXPECT_FALSE(form->MenuBar().Tracking()) << c.way;
        EXPECT_TRUE(owner->AccessStates() & asFocused) << c.way;
        // On close the owner is focused again and that is told as a focus event, whichever way the
        // menu ended.
        EXPECT_TRUE(recorder.Told(owner, aeFocus)) << c.way;
    }
}

class ScaledAccessibleTest : public AccessibleTest {
protected:
    // Every logical pixel becomes 2 × 2 device pixels.
    ScaledAccessibleTest()
        : AccessibleTest(TScale::Whole(2))
    {
    }
};

TEST_F(ScaledAccessibleTest, PlacesAreInDevicePixels)
{
    const TPoint origin = button->ClientToScreen({0, 0});
    // Origin and size both double: 75 × 25 becomes 150 × 50.
    EXPECT_EQ(button->AccessScreenRect(), Bounds(2 * origin.X, 2 * origin.Y, 150, 50));
    EXPECT_EQ(form->AccessScreenRect(), TScale::Whole(2).Edges(form->BoundsRect()));
}

}
