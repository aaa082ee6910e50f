/*
 * Tests the ATK objects that the access bridge builds over VCL controls, reading them only through
 * the ATK C API, as a client would. The fixture builds the sample form with an added combo box,
 * shows it, runs pending work and then calls Observe, so each test starts with a shown form. The
 * tests check roles, names, tree links, extents and states. They check that actions and selections
 * return at once and run only when Process is called, and the key-binding strings. They also check
 * group relations, and that an object outliving its control answers as defunct.
 */
#include "access/AtkFixture.h"
#include "common/SampleForm.h"
#include "common/SampleMenu.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/MessageDialog.h"

#include <string>

using namespace vcl;
using namespace vcl::access;

namespace {

// The ATK objects over a form on the headless desktop, with the bridge's
// observer and poster in place but no bus.
class AtkWrapperTest : public AtkFixture {
protected:
    void SetUp() override
    {
        const TSampleForm sample = MakeSampleForm();
        form = sample.Form;
        button = sample.Button;
        // The combo and its two items serve the selection test, which picks index 1 ("Second").
        combo = new TComboBox(form);
        combo->SetBounds(10, 60, 120, 21);
        combo->SetParent(form);
        combo->Items().Add("First");
        combo->Items().Add("Second");
        form->Show();
        // Runs the work the Show posted before Observe is called.
        Process();
        Observe();
    }

    TForm* form = nullptr;
    TButton* button = nullptr;
    TComboBox* combo = nullptr;
};

TEST_F(AtkWrapperTest, WrappersAnswerFromTheDescription)
{
    AtkObject* frame = WrapperOf(form);
    EXPECT_EQ(atk_object_get_role(frame), ATK_ROLE_FRAME);
    EXPECT_STREQ(atk_object_get_name(frame), "Sample");
    EXPECT_TRUE(ATK_IS_WINDOW(frame));
    ASSERT_EQ(atk_object_get_n_accessible_children(frame), 2);
    AtkObject* child = atk_object_ref_accessible_child(frame, 0);
    EXPECT_EQ(child, WrapperOf(button));
    EXPECT_EQ(atk_object_get_parent(child), frame);
    EXPECT_EQ(atk_object_get_index_in_parent(child), 0);
    EXPECT_STREQ(atk_object_get_name(child), "Next");
    EXPECT_TRUE(ATK_IS_ACTION(child));
    EXPECT_FALSE(ATK_IS_TEXT(child));
    g_object_unref(child);

    gint x = 0;
    gint y = 0;
    gint w = 0;
    gint h = 0;
    // Screen extents must equal the button's client origin mapped to the screen, with its 75 by 25
    // size. Window extents take away the form's left: with origin.X 110 and Left 100, x is 10.
    atk_component_get_extents(ATK_COMPONENT(WrapperOf(button)), &x, &y, &w, &h, ATK_XY_SCREEN);
    const TPoint origin = button->ClientToScreen({0, 0});
    EXPECT_EQ(TRect(x, y, x + w, y + h), Bounds(origin.X, origin.Y, 75, 25));
    atk_component_get_extents(ATK_COMPONENT(WrapperOf(button)), &x, &y, &w, &h, ATK_XY_WINDOW);
    EXPECT_EQ(x, origin.X - form->Left());

    AtkStateSet* states = atk_object_ref_state_set(WrapperOf(button));
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_SHOWING));
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE));
    g_object_unref(states);
}

TEST_F(AtkWrapperTest, ActionsAndSelectionRunOnTheLoopNotInTheCall)
{
    int clicks = 0;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    AtkObject* wrapper = WrapperOf(button);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(wrapper), 0), "click");
    // The call returns TRUE at once, but OnClick has not run yet; the click runs only when Process
    // runs the loop's posted work.
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(wrapper), 0));
    EXPECT_EQ(clicks, 0);
    Process();
    EXPECT_EQ(clicks, 1);

    int changes = 0;
    combo->OnChange = [&changes](TObject*) { ++changes; };
    AtkSelection* selection = ATK_SELECTION(WrapperOf(combo));
    // As with the click, the selection is only posted. ItemIndex stays -1 and OnChange stays
    // silent until Process.
    EXPECT_TRUE(atk_selection_add_selection(selection, 1));
    EXPECT_EQ(combo->ItemIndex(), -1);
    Process();
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    // The selected child answers as a list item named by the combo's item text.
    AtkObject* selected = atk_selection_ref_selection(selection, 0);
    ASSERT_NE(selected, nullptr);
    EXPECT_STREQ(atk_object_get_name(selected), "Second");
    EXPECT_EQ(atk_object_get_role(selected), ATK_ROLE_LIST_ITEM);
    g_object_unref(selected);
}

// Key bindings as GTK gives them and screen readers split them: a menu's
// "mnemonic;path;accelerator", a button's mnemonic alone, none as null.
TEST_F(AtkWrapperTest, KeyBindingsReadAsGtksDo)
{
    const TSampleMenu menu = MakeSampleMenu(form);
    auto* plain = new TButton(form);
    plain->SetCaption("Start");
    struct Case {
        TAccessible* object;
        const char* binding;
    };
    // The strings are "mnemonic;path;accelerator" for menu items. A button without a mnemonic and
    // a menu item without any binding give null, not an empty string.
    const Case cases[] = {
        {button, "<Alt>n"},
        {plain, nullptr},
        {menu.File, "<Alt>f;<Alt>f;"},
        {menu.Exit, "x;<Alt>f:x;"},
        {menu.Led, "l;;"},
        {menu.Settings, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->AccessName());
        const gchar* binding = atk_action_get_keybinding(ATK_ACTION(WrapperOf(c.object)), 0);
        if (c.binding)
            EXPECT_STREQ(binding, c.binding);
        else
            EXPECT_EQ(binding, nullptr);
    }
}

// A message box is an alert, a window whose opening and activation are told.
TEST_F(AtkWrapperTest, AMessageBoxIsAnAlertWindow)
{
    // Deleted at the end of the test, so the form's other tests do not see the box.
    auto* box = new TMessageDialog(form, "Keep the settings?", "Confirm", MB_YESNO);
    AtkObject* wrapper = WrapperOf(box);
    EXPECT_EQ(atk_object_get_role(wrapper), ATK_ROLE_ALERT);
    EXPECT_TRUE(ATK_IS_WINDOW(wrapper));
    EXPECT_STREQ(atk_object_get_name(wrapper), "Confirm");
    delete box;
}

// Buttons that say they are one group, as radio buttons do.
class TGroupedButton : public TButton {
public:
    using TButton::TButton;
    std::vector<TAccessible*> Group;
    std::vector<TAccessible*> AccessGroup() const override { return Group; }
};

TEST_F(AtkWrapperTest, AGroupIsAMemberOfRelation)
{
    auto* first = new TGroupedButton(form);
    auto* second = new TGroupedButton(form);
    // Each member's group lists both buttons in this order, and the relation's targets come out in
    // the same order.
    first->Group = second->Group = {first, second};
    AtkRelationSet* relations = atk_object_ref_relation_set(WrapperOf(second));
    AtkRelation* memberOf = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_MEMBER_OF);
    ASSERT_NE(memberOf, nullptr);
    GPtrArray* targets = atk_relation_get_target(memberOf);
    ASSERT_EQ(targets->len, 2u);
    EXPECT_EQ(g_ptr_array_index(targets, 0), WrapperOf(first));
    EXPECT_EQ(g_ptr_array_index(targets, 1), WrapperOf(second));
    g_object_unref(relations);

    relations = atk_object_ref_relation_set(WrapperOf(button));
    // A control with no group has no relations at all, not an empty member-of.
    EXPECT_EQ(atk_relation_set_get_n_relations(relations), 0);
    g_object_unref(relations);
}

// A client may hold an object past its control's life: it answers as defunct
// and reads nothing of the freed control (the sanitizers see to that), whether
// the bridge was told of the destruction or the object only has its token.
TEST_F(AtkWrapperTest, AnObjectWhoseControlIsDestroyedIsDefunct)
{
    // told=true deletes the control while the bridge observes, so it is notified. told=false
    // clears the observer first, so the object has only its token to find the control gone.
    for (bool told : {true, false}) {
        SCOPED_TRACE(told ? "told" : "token only");
        auto* doomed = new TButton(form);
        doomed->SetCaption("Doomed");
        doomed->SetParent(form);
        // Takes a reference of its own so the object outlives the control.
        AtkObject* wrapper = ATK_OBJECT(g_object_ref(WrapperOf(doomed)));
        if (!told)
            SetAccessObserver(nullptr);
        delete doomed;
        // Restores the bridge as observer for the next turn and for the fixture's teardown.
        SetAccessObserver(bridge.get());
        AtkStateSet* states = atk_object_ref_state_set(wrapper);
        EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
        g_object_unref(states);
        EXPECT_EQ(atk_object_get_name(wrapper), nullptr);
        EXPECT_EQ(atk_object_get_parent(wrapper), nullptr);
        EXPECT_EQ(atk_object_get_n_accessible_children(wrapper), 0);
        EXPECT_FALSE(atk_action_do_action(ATK_ACTION(wrapper), 0));
        g_object_unref(wrapper);
    }
}

// Work posted before its object goes does nothing when it comes round.
TEST_F(AtkWrapperTest, PostedWorkForADestroyedControlDoesNothing)
{
    auto* doomed = new TButton(form);
    doomed->SetParent(form);
    int clicks = 0;
    doomed->OnClick = [&clicks](TObject*) { ++clicks; };
    // The click is posted while the control lives. Deleting it before Process means the posted
    // work finds no control and OnClick never runs.
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(WrapperOf(doomed)), 0));
    delete doomed;
    Process();
    EXPECT_EQ(clicks, 0);
}

}
