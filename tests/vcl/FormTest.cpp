#include "common/Headless.h"

#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Screen.h"

#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

class FormTest : public HeadlessTest {
protected:
    TForm* NewForm(int width = 300, int height = 200)
    {
        auto* form = new TForm(Application);
        form->SetBounds(10, 20, width, height);
        return form;
    }
};

TEST_F(FormTest, ClientSizeIsTheOuterSizeLessFrame)
{
    TForm* form = NewForm();
    form->SetBorderStyle(bsSingle);
    auto fe = HeadlessScreen().FrameExtents(TFrameKind::Single);
    form->SetClientSize(804, 671);
    EXPECT_EQ(form->Width(), 804 + fe.Left + fe.Right);
    EXPECT_EQ(form->Height(), 671 + fe.Top + fe.Bottom);
    EXPECT_EQ(form->ClientWidth(), 804);
    form->Show();
    Process();
    EXPECT_EQ(HeadlessScreen().ClientRect(form->WindowId()), Bounds(10 + fe.Left, 20 + fe.Top, 804, 671));
    EXPECT_FALSE(HeadlessScreen().Resizable(form->WindowId()));
}

// A form loaded and laid out while hidden passes through several sizes; its
// back buffer (a screen's worth of memory for a maximized window) is made once
// it shows, at the size it shows at, and follows later resizes.
TEST_F(FormTest, TheBackBufferIsMadeWhenTheFormShows)
{
    TForm* form = NewForm(300, 200);
    form->SetClientSize(640, 480);
    form->SetClientSize(500, 400);
    EXPECT_TRUE(form->Surface().Empty());
    form->Show();
    Process();
    EXPECT_EQ(form->Surface().Width(), 500);
    EXPECT_EQ(form->Surface().Height(), 400);
    form->SetClientSize(320, 240);
    EXPECT_EQ(form->Surface().Width(), 320);
    EXPECT_EQ(form->Surface().Height(), 240);
}

struct PositionCase {
    TPosition position;
    TPoint expected;
};

class FormPositionTest : public FormTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(FormPositionTest, TheFirstShowPlacesTheForm)
{
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->SetBounds(100, 100, 400, 300);
    main->Show();
    TForm* form = NewForm(200, 100);
    form->SetPosition(GetParam().position);
    form->Show();
    EXPECT_EQ((TPoint{form->Left(), form->Top()}), GetParam().expected);
    // Hiding and showing again keeps the place.
    form->SetBounds(5, 6, 200, 100);
    form->Hide();
    form->Show();
    EXPECT_EQ((TPoint{form->Left(), form->Top()}), (TPoint{5, 6}));
}

INSTANTIATE_TEST_SUITE_P(Rules, FormPositionTest,
    ::testing::Values(PositionCase{poDesigned, {10, 20}}, PositionCase{poScreenCenter, {(1024 - 200) / 2, (768 - 100) / 2}},
        PositionCase{poMainFormCenter, {100 + (400 - 200) / 2, 100 + (300 - 100) / 2}}));

TEST_F(FormTest, DefaultPositionsCascade)
{
    TForm* a = NewForm();
    TForm* b = NewForm();
    a->SetPosition(poDefaultPosOnly);
    b->SetPosition(poDefaultPosOnly);
    a->Show();
    b->Show();
    EXPECT_EQ(b->Left() - a->Left(), 26);
    EXPECT_EQ(b->Top() - a->Top(), 26);
}

TEST_F(FormTest, AMaximizedFormCoversTheWorkArea)
{
    TForm* form = NewForm();
    form->SetWindowState(wsMaximized);
    form->Show();
    Process();
    EXPECT_EQ(form->BoundsRect(), HeadlessScreen().WorkArea());
    auto fe = HeadlessScreen().FrameExtents(TFrameKind::Sizeable);
    EXPECT_EQ(form->ClientWidth(), 1024 - fe.Left - fe.Right);
}

TEST_F(FormTest, ClosingASecondaryFormHidesItAndTheMainFormEndsTheProgram)
{
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->Show();
    TForm* other = NewForm();
    std::vector<TCloseAction> actions;
    other->OnClose = [&](TObject*, TCloseAction& action) { actions.push_back(action); };
    other->Show();
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(actions, (std::vector<TCloseAction>{caHide}));
    // The window's close box takes the same way.
    HeadlessScreen().RequestClose(main->WindowId());
    Process();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormTest, ACloseActionOfNoneKeepsTheFormOpen)
{
    TForm* form = NewForm();
    form->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    form->Show();
    form->Close();
    EXPECT_TRUE(form->Visible());
}

// Swallows WM_ACTIVATE, as a form may; the activation events must still come.
class TSwallowingForm : public TForm {
public:
    using TForm::TForm;
    std::vector<int> states;
    void WndProc(TMessage& m) override
    {
        if (m.Msg == WM_ACTIVATE) {
            states.push_back(LoWord(m.WParam));
            m.Result = 0;
            return;
        }
        TForm::WndProc(m);
    }
};

TEST_F(FormTest, ActivationSendsWMActivateAndRaisesTheEventsSeparately)
{
    auto* a = new TSwallowingForm(Application);
    a->SetBounds(0, 0, 200, 200);
    auto* b = new TSwallowingForm(Application);
    b->SetBounds(300, 0, 200, 200);
    std::vector<std::string> events;
    a->OnActivate = [&](TObject*) { events.push_back("a on"); };
    a->OnDeactivate = [&](TObject*) { events.push_back("a off"); };
    a->Show();
    b->Show();
    EXPECT_EQ(vcl::Screen->ActiveForm(), b);
    EXPECT_EQ(a->states, (std::vector<int>{WA_ACTIVE, WA_INACTIVE}));
    // A click on a brings it back, reported as activation by click.
    TPoint p = a->ClientToScreen({50, 50});
    HeadlessScreen().Click(p.X, p.Y);
    Process();
    EXPECT_EQ(vcl::Screen->ActiveForm(), a);
    EXPECT_EQ(a->states.back(), WA_CLICKACTIVE);
    EXPECT_EQ(events, (std::vector<std::string>{"a on", "a off", "a on"}));
}

TEST_F(FormTest, StayOnTopFormsStayAboveNormalOnes)
{
    TForm* top = NewForm();
    top->SetFormStyle(fsStayOnTop);
    TForm* normal = NewForm();
    top->Show();
    normal->Show();
    auto stack = HeadlessScreen().Stacking();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.back(), top->WindowId());
    EXPECT_TRUE(HeadlessScreen().StayOnTop(top->WindowId()));
}

TEST_F(FormTest, ScreenListsTheFormsInCreationOrder)
{
    int before = vcl::Screen->FormCount();
    TForm* a = NewForm();
    TForm* b = NewForm();
    ASSERT_EQ(vcl::Screen->FormCount(), before + 2);
    EXPECT_EQ(vcl::Screen->Forms(before), a);
    EXPECT_EQ(vcl::Screen->Forms(before + 1), b);
    delete a;
    EXPECT_EQ(vcl::Screen->FormCount(), before + 1);
    EXPECT_EQ(vcl::Screen->Width(), 1024);
}

TEST_F(FormTest, ResizingMovesAnchoredChildrenAndConstraintsStopShrinking)
{
    TForm* form = NewForm();
    form->SetBorderStyle(bsSizeToolWin);
    form->SetClientSize(200, 100);
    auto* right = new TPanel(form);
    right->SetParent(form);
    right->SetBounds(140, 70, 58, 25);
    right->SetAnchors(akRight | akBottom);
    auto* stretch = new TPanel(form);
    stretch->SetParent(form);
    stretch->SetBounds(6, 6, 188, 50);
    stretch->SetAnchors(akLeft | akTop | akRight | akBottom);
    auto* middle = new TPanel(form);
    middle->SetParent(form);
    middle->SetBounds(71, 70, 58, 25);
    middle->SetAnchors(akBottom);
    form->Constraints().SetMinWidth(form->Width());
    form->Constraints().SetMinHeight(form->Height());
    form->Show();

    form->SetClientSize(300, 160);
    EXPECT_EQ(right->BoundsRect(), Bounds(240, 130, 58, 25));
    EXPECT_EQ(stretch->BoundsRect(), Bounds(6, 6, 288, 110));
    EXPECT_EQ(middle->Left(), 100 * 300 / 200 - 29);
    EXPECT_EQ(middle->Top(), 130);

    form->SetClientSize(100, 50);
    EXPECT_EQ(form->ClientWidth(), 200);
    EXPECT_EQ(form->ClientHeight(), 100);
    EXPECT_EQ(right->BoundsRect(), Bounds(140, 70, 58, 25));
    EXPECT_EQ(HeadlessScreen().MinClientSize(form->WindowId()), (TPoint{200, 100}));
}

TEST_F(FormTest, EnterAndEscapeReachTheDialogKeyHandlers)
{
    struct TKeyed : TPanel {
        using TPanel::TPanel;
        std::vector<WPARAM> keys;
        void WndProc(TMessage& m) override
        {
            if (m.Msg == CM_DIALOGKEY) {
                keys.push_back(m.WParam);
                m.Result = 1;
                return;
            }
            TPanel::WndProc(m);
        }
    };
    TForm* form = NewForm();
    auto* keyed = new TKeyed(form);
    keyed->SetParent(form);
    form->Show();
    HeadlessScreen().TapKey(VK_RETURN);
    HeadlessScreen().TapKey(VK_ESCAPE);
    HeadlessScreen().TapKey('A');
    Process();
    EXPECT_EQ(keyed->keys, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}));
}

// Constraints given while the form has no window yet reach the window when
// it is made, so that the desktop's frame cannot shrink the form below them.
TEST_F(FormTest, ConstraintsSetBeforeTheWindowExistsReachIt)
{
    TForm* form = NewForm();
    form->SetBorderStyle(bsSizeToolWin);
    form->Constraints().SetMinWidth(form->Width());
    form->Constraints().SetMinHeight(form->Height());
    form->Show();
    EXPECT_EQ(HeadlessScreen().MinClientSize(form->WindowId()), (TPoint{form->ClientWidth(), form->ClientHeight()}));
}

// A desktop may tell its true frame only after a form was sized with an
// estimate: the form shows with the client area it was built for.
TEST_F(FormTest, AFrameToldLateKeepsTheClientSize)
{
    TForm* form = NewForm();
    form->SetBorderStyle(bsSizeable);
    form->SetClientSize(305, 122);
    HeadlessScreen().SetFrameExtents(TFrameKind::Sizeable, {5, 37, 5, 5});
    form->Show();
    EXPECT_EQ(HeadlessScreen().ClientRect(form->WindowId()).Width(), 305);
    EXPECT_EQ(HeadlessScreen().ClientRect(form->WindowId()).Height(), 122);
    EXPECT_EQ(form->ClientHeight(), 122);
}

TEST_F(FormTest, EveryFormButTheMainOneBelongsToTheMainWindow)
{
    TForm* main = nullptr;
    Application->CreateForm(main);
    TForm* other = NewForm();
    // The other form shows first: the main window is made for it to belong to.
    other->Show();
    main->Show();
    EXPECT_EQ(HeadlessScreen().Owner(other->WindowId()), main->WindowId());
    EXPECT_EQ(HeadlessScreen().Owner(main->WindowId()), NoWindow);
}

// A tab order is a position among the windowed siblings, whenever it is set:
// before the parent, the control takes that place when it gets one.
struct TabOrderCase {
    const char* name;
    // Per control A, B, C: the tab order set before the parent (-1: none), in creation order.
    int before[3];
    // Then set after all have their parent, as (control, order) pairs.
    std::vector<std::pair<int, int>> after;
    const char* expected;
};

void PrintTo(const TabOrderCase& c, std::ostream* out) { *out << c.name; }

class FormTabOrderTest : public FormTest, public ::testing::WithParamInterface<TabOrderCase> {};

TEST_P(FormTabOrderTest, TabOrdersArePositionsAmongSiblings)
{
    const TabOrderCase& c = GetParam();
    TForm* form = NewForm();
    std::vector<TPanel*> panels;
    for (int i = 0; i < 3; ++i) {
        auto* panel = new TPanel(form);
        panel->SetName(std::string(1, static_cast<char>('A' + i)));
        panel->SetTabStop(true);
        if (c.before[i] >= 0)
            panel->SetTabOrder(c.before[i]);
        panel->SetParent(form);
        panels.push_back(panel);
    }
    for (auto [index, order] : c.after)
        panels[static_cast<std::size_t>(index)]->SetTabOrder(order);
    std::string order(3, '?');
    for (TPanel* panel : panels) {
        ASSERT_GE(panel->TabOrder(), 0);
        ASSERT_LT(panel->TabOrder(), 3);
        order[static_cast<std::size_t>(panel->TabOrder())] = panel->Name()[0];
    }
    EXPECT_EQ(order, c.expected);
    // The first in the tab order has the focus when the form shows.
    form->Show();
    Process();
    EXPECT_EQ(form->ActiveControl()->Name(), std::string(1, c.expected[0]));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormTabOrderTest,
    ::testing::Values(TabOrderCase{"CreationOrder", {-1, -1, -1}, {}, "ABC"},
        TabOrderCase{"ZeroBeforeTheParentGoesFirst", {-1, -1, 0}, {}, "CAB"},
        TabOrderCase{"BeyondTheEndGoesLast", {-1, -1, -1}, {{0, 7}}, "BCA"},
        TabOrderCase{"MovedAfterwardsShiftsTheOthers", {-1, -1, -1}, {{2, 0}, {0, 2}}, "CBA"},
        TabOrderCase{"NegativeAfterwardsGoesFirst", {-1, -1, -1}, {{1, -3}}, "BAC"}),
    [](const ::testing::TestParamInfo<TabOrderCase>& info) { return std::string(info.param.name); });

}
