#include "common/Headless.h"

#include "app/MainForm.h"
#include "board/BoardHighlight.h"
#include "board/PopupForm.h"
#include "board/TwoJumper.h"
#include "vcl/core/Accessible.h"
#include "vcl/forms/MenuBar.h"
#include "vcl/forms/Screen.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The program's tree as assistive technology reads it through the description alone.
class AccessibilityTest : public HeadlessTest {
protected:
    AccessibilityTest()
        : HeadlessTest(1920, 1080)
    {
    }

    void SetUp() override
    {
        Application->CreateForm(MainForm);
        MainForm->Show();
        Process();
        // The first idle moment schedules the help window; its timer shows it.
        bool done = true;
        Application->OnIdle(Application, done);
        Advance(100);
    }

    // The first object under from (depth first, in child order) with the role and name.
    static TAccessible* Find(TAccessible* from, TAccessRole role, const std::string& name)
    {
        if (from->AccessRole() == role && from->AccessName() == name)
            return from;
        for (TAccessible* child : from->AccessChildren()) {
            if (TAccessible* found = Find(child, role, name))
                return found;
        }
        return nullptr;
    }

    static std::vector<std::string> ChildNames(const TAccessible* object)
    {
        std::vector<std::string> names;
        for (const TAccessible* child : object->AccessChildren())
            names.push_back(child->AccessName());
        return names;
    }

    static std::vector<TAccessible*> FindAll(TAccessible* from, TAccessRole role)
    {
        std::vector<TAccessible*> found;
        std::function<void(TAccessible*)> walk = [&](TAccessible* object) {
            if (object->AccessRole() == role)
                found.push_back(object);
            for (TAccessible* child : object->AccessChildren())
                walk(child);
        };
        walk(from);
        return found;
    }

    // Every object below from names it as its parent: the tree reads the same both ways.
    static void ExpectParentsAgree(TAccessible* from)
    {
        for (TAccessible* child : from->AccessChildren()) {
            EXPECT_EQ(child->AccessParent(), from) << child->AccessName();
            ExpectParentsAgree(child);
        }
    }
};

TEST_F(AccessibilityTest, TheMainWindowIsAFrameWithTheMenuBarFirst)
{
    TAccessible* root = AccessRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->AccessRole(), arApplication);
    TAccessible* frame = Find(root, arFrame, "Setup");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->AccessParent(), root);
    EXPECT_TRUE(frame->AccessStates() & asShowing);
    EXPECT_EQ(frame->AccessScreenRect(), MainForm->BoundsRect());
    ExpectParentsAgree(root);

    TAccessible* bar = frame->AccessChildren().at(0);
    EXPECT_EQ(bar->AccessRole(), arMenuBar);
    EXPECT_EQ(ChildNames(bar), (std::vector<std::string>{"File", "Settings", "Options", "Help"}));
    TAccessible* file = bar->AccessChildren().at(0);
    EXPECT_EQ(file->AccessRole(), arMenu);
    EXPECT_EQ(file->AccessKeyBinding(0), (TAccessKeyBinding{"<Alt>f", {"<Alt>f"}, ""}));
    EXPECT_EQ(file->AccessScreenRect().Top, MainForm->ClientToScreen({0, 0}).Y - MainForm->MenuBarHeight());

    // Every group's entry is a check item; none is checked before a window is pinned.
    TAccessible* settings = bar->AccessChildren().at(1);
    ASSERT_FALSE(settings->AccessChildren().empty());
    for (TAccessible* entry : settings->AccessChildren()) {
        EXPECT_EQ(entry->AccessRole(), arCheckMenuItem) << entry->AccessName();
        EXPECT_FALSE(entry->AccessStates() & asChecked) << entry->AccessName();
        // Closed menus show no entries.
        EXPECT_FALSE(entry->AccessStates() & asShowing) << entry->AccessName();
    }

    TAccessible* image = Find(frame, arImage, "MDQ-20 data-acquisition card");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->AccessParent(), frame);
}

TEST_F(AccessibilityTest, TheHelpWindowReadsAsDocumentTextWithItsLooksAndAFocusedStart)
{
    TAccessible* help = Find(AccessRoot(), arFrame, "Instructions for Settings utility");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->AccessStates() & asActive);
    TAccessible* start = Find(help, arPushButton, "Start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->AccessStates() & asFocused);
    EXPECT_EQ(start->AccessActionName(0), "click");

    auto texts = FindAll(help, arText);
    ASSERT_EQ(texts.size(), 1u);
    TAccessible* text = texts[0];
    EXPECT_TRUE(text->AccessInterfaces() & aiText);
    EXPECT_TRUE(text->AccessStates() & asReadOnly);
    EXPECT_TRUE(text->AccessStates() & asMultiLine);
    const std::string content = text->AccessText();
    EXPECT_NE(content.find("configure the option jumpers"), std::string::npos) << content;
    EXPECT_EQ(content.find('&'), std::string::npos);

    // The runs tile the text, and the help text is not all of one look.
    int offset = 0;
    int length = 0;
    for (unsigned char c : content)
        length += (c & 0xC0) != 0x80;
    bool someBold = false;
    bool somePlain = false;
    std::vector<unsigned> colours;
    while (offset < length) {
        TAccessTextRun run = text->AccessTextRun(offset);
        ASSERT_EQ(run.Start, offset);
        ASSERT_GT(run.End, run.Start);
        EXPECT_GT(run.SizePt, 0);
        (run.Bold ? someBold : somePlain) = true;
        colours.push_back(run.Rgb);
        offset = run.End;
    }
    EXPECT_TRUE(someBold);
    EXPECT_TRUE(somePlain);

    // The action runs what a click runs: the help goes and the tour opens the first group.
    start->DoAccessAction(0);
    Process();
    EXPECT_EQ(Find(AccessRoot(), arFrame, "Instructions for Settings utility"), nullptr);
    EXPECT_NE(Find(AccessRoot(), arDialog, "LED Display"), nullptr);
}

TEST_F(AccessibilityTest, AHoveredRingOpensAPopupWhoseSelectorAndJumpersAgree)
{
    TBoardHighlight* ring = MainForm->ModeHighlight;
    TAccessible* ringObject = Find(AccessRoot(), arPushButton, "LED Display");
    ASSERT_EQ(ringObject, ring);
    EXPECT_NE(ring->AccessDescription().find("select one channel"), std::string::npos);

    // The help window lies over the ring; it goes first.
    for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
        if (vcl::Screen->Forms(i)->Caption() == "Instructions for Settings utility")
            vcl::Screen->Forms(i)->Hide();
    }
    Process();
    const TPoint p = ring->ClientToScreen({ring->Width() / 2, ring->Height() / 2});
    HeadlessScreen().MoveMouse(p.X, p.Y);
    Process();
    TAccessible* popup = Find(AccessRoot(), arDialog, "LED Display");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup, ring->Popup());
    // The dialog is described by its explanation; its focused panel is named after it.
    EXPECT_NE(popup->AccessDescription().find("These jumpers select one channel"), std::string::npos)
        << popup->AccessDescription();
    TAccessible* panel = Find(popup, arPanel, "LED Display");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AccessStates() & (asFocusable | asFocused), asFocusable | asFocused);

    auto combos = FindAll(popup, arComboBox);
    ASSERT_EQ(combos.size(), 1u);
    TAccessible* combo = combos[0];
    EXPECT_TRUE(combo->AccessInterfaces() & aiSelection);
    // Named by the caption beside it; its value is the selected item.
    ASSERT_NE(combo->AccessLabelledBy(), nullptr);
    EXPECT_EQ(combo->AccessLabelledBy()->AccessName(), "DISPLAY CHANNEL");
    ASSERT_EQ(combo->AccessChildren().size(), 9u);
    EXPECT_EQ(combo->AccessChildren()[3]->AccessName(), "Display Channel 3");
    auto jumpers = FindAll(popup, arRadioButton);
    ASSERT_EQ(jumpers.size(), 8u);
    EXPECT_FALSE(FindAll(popup, arStatusBar).empty());
    // The text box explains the group as its panel does; the buttons step through the tour.
    auto texts = FindAll(popup, arText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0]->AccessText().find("select one channel"), std::string::npos) << texts[0]->AccessText();
    EXPECT_TRUE(texts[0]->AccessStates() & asReadOnly);
    std::vector<std::string> buttons;
    for (TAccessible* button : FindAll(popup, arPushButton))
        buttons.push_back(button->AccessName());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Previous", "Next", "Done"}));

    auto checked = [&jumpers] {
        std::vector<std::string> names;
        for (TAccessible* j : jumpers) {
            if (j->AccessStates() & asChecked)
                names.push_back(j->AccessName());
        }
        return names;
    };
    EXPECT_TRUE(checked().empty());
    // Each jumper is one of its panel's radio group of eight.
    for (TAccessible* j : jumpers) {
        const auto group = j->AccessGroup();
        EXPECT_EQ(std::set<TAccessible*>(group.begin(), group.end()), std::set<TAccessible*>(jumpers.begin(), jumpers.end()))
            << j->AccessName();
    }
    // In the order a person reads them, so that "3 of 8" counts from the left.
    const auto group = jumpers[0]->AccessGroup();
    for (size_t i = 1; i < group.size(); ++i)
        EXPECT_LT(group[i - 1]->AccessScreenRect().Left, group[i]->AccessScreenRect().Left) << i;
    // Picking an item as the user would: the jumpers follow the selector.
    ASSERT_TRUE(combo->SelectAccessChild(3));
    Process();
    EXPECT_EQ(combo->AccessSelectedChild(), 3);
    EXPECT_TRUE(combo->AccessChildren()[3]->AccessStates() & asSelected);
    EXPECT_EQ(checked(), std::vector<std::string>{"Channel 3"});
    // And the selector follows a jumper's action.
    TAccessible* five = Find(popup, arRadioButton, "Channel 5");
    ASSERT_NE(five, nullptr);
    five->DoAccessAction(0);
    Process();
    EXPECT_EQ(checked(), std::vector<std::string>{"Channel 5"});
    EXPECT_EQ(combo->AccessSelectedChild(), 5);
    EXPECT_FALSE(combo->AccessChildren()[3]->AccessStates() & asSelected);
}

TEST_F(AccessibilityTest, ARingsActionPinsItsWindowAndChecksItsEntry)
{
    TBoardHighlight* ring = MainForm->ModeHighlight;
    ring->DoAccessAction(0);
    Process();
    ASSERT_NE(ring->Popup(), nullptr);
    EXPECT_TRUE(ring->Popup()->Visible());
    EXPECT_TRUE(ring->Pinned());
    TAccessible* entry = Find(AccessRoot(), arCheckMenuItem, "LED Display");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->AccessStates() & asChecked);
    // Picking the checked entry closes the window, and the entry is checked no longer.
    entry->DoAccessAction(0);
    Process();
    EXPECT_FALSE(ring->Popup() && ring->Popup()->Visible());
    EXPECT_FALSE(entry->AccessStates() & asChecked);
}

TEST_F(AccessibilityTest, TheHelpMenusEntriesOpenTheirWindows)
{
    TAccessible* bar = Find(AccessRoot(), arFrame, "Setup")->AccessChildren().at(0);
    TAccessible* help = Find(bar, arMenu, "Help");
    ASSERT_NE(help, nullptr);
    help->DoAccessAction(0);
    Process();
    EXPECT_TRUE(MainForm->MenuBar().DroppedDown());
    TAccessible* support = Find(help, arMenuItem, "Technical Support");
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->AccessKeyBinding(0), (TAccessKeyBinding{"t", {"<Alt>h", "t"}, ""}));
    EXPECT_TRUE(support->AccessStates() & asShowing);
    support->DoAccessAction(0);
    Process();
    EXPECT_FALSE(MainForm->MenuBar().DroppedDown());
    TAccessible* window = Find(AccessRoot(), arFrame, "Technical Support");
    ASSERT_NE(window, nullptr) << "no Technical Support window";
    EXPECT_FALSE(FindAll(window, arText).empty() && FindAll(window, arLabel).empty());
}

}
