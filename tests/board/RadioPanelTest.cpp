/*
 * Tests TRadioPanel, a panel that can group the TTwoJumper controls placed directly on it so that
 * a click leaves the clicked jumper closed and the others open, reporting such changes through
 * OnRadioChange. The fixture puts one panel on a 400 by 300 form and records every OnRadioChange
 * sender. Through AddJumpers it also records the states string at each jumper's OnClick.
 * Table-driven cases trace the radio rule from given states and check which parents a jumper
 * treats as a radio panel. Other tests cover painting, anchors, the copy of Lines and visibility
 * at design time.
 */
#include "common/Headless.h"

#include "board/RadioPanel.h"
#include "board/TwoJumper.h"
#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"

#include <string>
#include <vector>

using namespace vcl;

namespace {

class RadioPanelTest : public HeadlessTest {
protected:
    TForm* form = nullptr;
    TRadioPanel* panel = nullptr;
    std::vector<TTwoJumper*> jumpers;
    // Senders of OnRadioChange in arrival order. Tests compare it with the expected jumper pointer
    // or expect it empty.
    std::vector<TObject*> radioChanges;
    // The states of all jumpers each time one of them raised OnClick.
    std::vector<std::string> statesAtClick;

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        panel = new TRadioPanel(form);
        panel->SetBounds(10, 10, 194, 100);
        panel->SetParent(form);
        panel->Show();
        panel->OnRadioChange = [this](TObject* sender) { radioChanges.push_back(sender); };
    }

    // Places each jumper 40 pixels further right, counting all jumpers added so far, so repeated
    // calls never overlap. Each jumper is appended to jumpers, so States and SetStates index them
    // in creation order.
    void AddJumpers(int count, TWinControl* parent = nullptr)
    {
        for (int i = 0; i < count; ++i) {
            auto* jumper = new TTwoJumper(form);
            jumper->SetBounds(5 + 40 * static_cast<int>(jumpers.size()), 5, 34, 18);
            jumper->SetParent(parent ? parent : panel);
            jumper->OnClick = [this](TObject*) { statesAtClick.push_back(States()); };
            jumpers.push_back(jumper);
        }
    }

    // 'c' for a closed jumper, 'o' for an open one.
    std::string States() const
    {
        std::string s;
        for (TTwoJumper* j : jumpers)
            s += j->Closed() ? 'c' : 'o';
        return s;
    }

    // One character per jumper, by index. Any character other than 'c' opens the jumper, and the
    // string must not be longer than jumpers.
    void SetStates(const std::string& states)
    {
        for (size_t i = 0; i < states.size(); ++i)
            jumpers[i]->SetClosed(states[i] == 'c');
    }

    void ShowAndPaint()
    {
        form->Show();
        Process();
    }

    TTwoJumper* NewJumper(TWinControl* parent, int left, int top)
    {
        auto* jumper = new TTwoJumper(form);
        jumper->SetBounds(left, top, 34, 18);
        jumper->SetParent(parent);
        return jumper;
    }

    // Pixels in the control's area that differ from colour.
    int PixelsOtherThan(TControl* control, TColor color)
    {
        TBitmap screen;
        HeadlessScreen().Composite(screen);
        TPoint p = control->ClientToScreen({0, 0});
        int count = 0;
        // Walks the control's rectangle in screen coordinates on the composited screen and
        // compares each pixel with the colour's pixel form. Zero means the area is one flat fill.
        for (int y = p.Y; y < p.Y + control->Height(); ++y) {
            for (int x = p.X; x < p.X + control->Width(); ++x)
                count += screen.ScanLine(y)[x] != ColorToPixel(color);
        }
        return count;
    }
};

TEST_F(RadioPanelTest, ANewPanelIsHiddenWithoutBevelCaptionOrLines)
{
    auto* fresh = new TRadioPanel(form);
    EXPECT_STREQ(fresh->ClassName(), "TRadioPanel");
    EXPECT_EQ(fresh->Width(), 194);
    EXPECT_EQ(fresh->Height(), 100);
    EXPECT_FALSE(fresh->Visible());
    EXPECT_EQ(fresh->BevelOuter(), bvNone);
    EXPECT_EQ(fresh->BevelInner(), bvNone);
    EXPECT_EQ(fresh->BevelWidth(), 1);
    EXPECT_EQ(fresh->Color(), clBtnFace);
    EXPECT_FALSE(fresh->HasStyle(csSetCaption));
    EXPECT_TRUE(fresh->HasStyle(csAcceptsControls));
    EXPECT_EQ(fresh->Lines().Count(), 0);
    EXPECT_EQ(fresh->MemoHeight(), 58);
    EXPECT_FALSE(fresh->RadioEnabled());
    // A new panel's FinalAnchors equals its Anchors; the next test shows how the two come apart.
    EXPECT_EQ(fresh->FinalAnchors(), akLeft | akTop);
    EXPECT_EQ(fresh->Anchors(), akLeft | akTop);
    EXPECT_FALSE(fresh->InPopup());
}

TEST_F(RadioPanelTest, FinalAnchorsReachTheAnchorsOnlyInThePopup)
{
    // Outside the popup, SetFinalAnchors only stores the value, and Anchors stays at left and top.
    panel->SetFinalAnchors(akLeft | akTop | akRight | akBottom);
    EXPECT_EQ(panel->Anchors(), akLeft | akTop);
    EXPECT_EQ(panel->FinalAnchors(), akLeft | akTop | akRight | akBottom);

    // What the highlight circle does when it moves the panel into its popup.
    auto* popup = new TForm(Application);
    panel->SetParent(popup);
    panel->SetAnchors(panel->FinalAnchors());
    // Once InPopup is set, a later SetFinalAnchors writes through to Anchors as well, as the last
    // two checks show.
    panel->SetInPopup(true);
    panel->SetFinalAnchors(akLeft | akBottom);
    EXPECT_EQ(panel->Anchors(), akLeft | akBottom);
    EXPECT_EQ(panel->FinalAnchors(), akLeft | akBottom);
}

TEST_F(RadioPanelTest, LinesAreTheRadioPanelsOwnCopy)
{
    TStringList source;
    source.Add("Jumpers J1 to J8 select the channel shown on the display.");
    source.Add("Second line");
    panel->SetLines(source);
    // Clearing the source after SetLines shows the panel kept its own copy of the strings.
    source.Clear();
    ASSERT_EQ(panel->Lines().Count(), 2);
    EXPECT_EQ(panel->Lines()[0], "Jumpers J1 to J8 select the channel shown on the display.");

    // Assigning the panel's own Lines back to it must keep both lines, so the copy has to cope
    // with source and target being the same list.
    panel->SetLines(panel->Lines());
    EXPECT_EQ(panel->Lines().Count(), 2);
}

TEST_F(RadioPanelTest, ThePanelPaintsItsColourAndNeverACaption)
{
    panel->SetCaption("ModePanel");
    // A plain panel with the same caption shows text, so the comparison can see it.
    auto* plain = new TPanel(form);
    plain->SetBounds(10, 150, 194, 100);
    plain->SetBevelOuter(bvNone);
    plain->SetCaption("ModePanel");
    plain->SetParent(form);
    ShowAndPaint();
    // No other pixel on the radio panel means its caption is never drawn. The plain panel shows
    // the same caption on the same colour does produce text pixels.
    EXPECT_EQ(PixelsOtherThan(panel, clBtnFace), 0);
    EXPECT_GT(PixelsOtherThan(plain, clBtnFace), 0);

    panel->SetColor(clWhite);
    Process();
    EXPECT_EQ(PixelsOtherThan(panel, clWhite), 0);
}

TEST_F(RadioPanelTest, OnADesignSurfaceThePanelHidesItselfOnce)
{
    // With csDesigning set, the first paint hides the panel. A later Show keeps it visible, so the
    // hiding happens only once. A running panel without that state stays visible.
    panel->SetState(csDesigning, true);
    ShowAndPaint();
    EXPECT_FALSE(panel->Visible());
    panel->Show();
    Process();
    EXPECT_TRUE(panel->Visible());

    auto* running = new TRadioPanel(form);
    running->SetParent(form);
    running->Show();
    Process();
    EXPECT_TRUE(running->Visible());
}

// Before and After are state strings, 'c' closed and 'o' open, with one character per jumper.
// Clicked indexes the jumper clicked, and Fired tells whether OnRadioChange is expected.
struct RadioCase {
    const char* Name;
    std::string Before;
    int Clicked;
    std::string After;
    bool Fired;
};

class RadioRuleTest : public RadioPanelTest, public ::testing::WithParamInterface<RadioCase> {};

// The jumper toggles itself before the rule runs, so the rule sees the clicked
// jumper in its toggled state; OnClick comes last and sees the final states.
TEST_P(RadioRuleTest, AClickClosesTheJumperAndOpensTheOthers)
{
    const RadioCase& c = GetParam();
    // The rule applies only with RadioEnabled set; the next test shows plain toggling without it.
    panel->SetRadioEnabled(true);
    AddJumpers(static_cast<int>(c.Before.size()));
    SetStates(c.Before);
    ShowAndPaint();
    ClickOn(jumpers[static_cast<size_t>(c.Clicked)]);
    EXPECT_EQ(States(), c.After);
    if (c.Fired) {
        EXPECT_EQ(radioChanges, (std::vector<TObject*>{jumpers[static_cast<size_t>(c.Clicked)]}));
    } else {
        EXPECT_TRUE(radioChanges.empty());
    }
    // One entry holding the final states shows that OnClick runs once and only after the rule.
    EXPECT_EQ(statesAtClick, (std::vector<std::string>{c.After}));
}

// In these cases OnRadioChange fires when the rule changes a jumper after the toggle. From "ooo",
// clicking jumper 1 toggles it to "oco", already the rule's result, so nothing fires. From "ooc",
// clicking jumper 2 toggles it open to "ooo", and the rule closes it again, which fires. From
// "cco", clicking jumper 2 gives "ccc", and the rule opens jumpers 0 and 1.
INSTANTIATE_TEST_SUITE_P(Table, RadioRuleTest,
    ::testing::Values(RadioCase{"AnotherWasClosed", "oco", 0, "coo", true},
        RadioCase{"AllWereOpen", "ooo", 1, "oco", false},
        RadioCase{"ClickedWasClosed", "ooc", 2, "ooc", true},
        RadioCase{"TwoWereClosed", "cco", 2, "ooc", true},
        RadioCase{"SingleJumperOpen", "o", 0, "c", false},
        RadioCase{"SingleJumperClosed", "c", 0, "c", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RadioPanelTest, WithoutRadioEnabledEachClickTogglesOnlyItsJumper)
{
    AddJumpers(3);
    SetStates("oco");
    ShowAndPaint();
    ClickOn(jumpers[0]);
    EXPECT_EQ(States(), "cco");
    ClickOn(jumpers[0]);
    EXPECT_EQ(States(), "oco");
    ClickOn(jumpers[1]);
    EXPECT_EQ(States(), "ooo");
    ClickOn(jumpers[2]);
    EXPECT_EQ(States(), "ooc");
    EXPECT_TRUE(radioChanges.empty());
    // Each OnClick sees the states after its own toggle, with no rule applied.
    EXPECT_EQ(statesAtClick, (std::vector<std::string>{"cco", "oco", "ooo", "ooc"}));
}

TEST_F(RadioPanelTest, OnlyJumpersDirectlyOnThePanelFormTheGroup)
{
    panel->SetRadioEnabled(true);
    AddJumpers(2);
    auto* inner = new TPanel(form);
    inner->SetBounds(100, 40, 80, 40);
    inner->SetParent(panel);
    auto* nested = new TTwoJumper(form);
    nested->SetBounds(5, 5, 34, 18);
    nested->SetParent(inner);
    nested->SetClosed(true);
    SetStates("oc");
    ShowAndPaint();

    // Clicking a direct child opens the other direct child. The jumper inside the inner panel
    // stays closed, and the inner panel itself is untouched.
    ClickOn(jumpers[0]);
    EXPECT_EQ(States(), "co");
    EXPECT_TRUE(nested->Closed());
    EXPECT_TRUE(inner->Visible());

    // The nested jumper's parent is no radio panel: it just toggles.
    ClickOn(nested);
    EXPECT_FALSE(nested->Closed());
    EXPECT_EQ(States(), "co");
    EXPECT_EQ(radioChanges.size(), 1u);
}

TEST_F(RadioPanelTest, TheRadioRuleRepaintsOnlyJumpersThatChange)
{
    panel->SetRadioEnabled(true);
    AddJumpers(3);
    SetStates("ooc");
    ShowAndPaint();
    // Selecting jumper 2, already the only closed one, changes nothing, so no paint is queued and
    // no event fires. Selecting jumper 0 closes it and opens jumper 2, which queues a paint and
    // one OnRadioChange.
    panel->SelectJumper(jumpers[2]);
    EXPECT_FALSE(form->HasPendingPaint());
    EXPECT_EQ(radioChanges.size(), 0u);
    panel->SelectJumper(jumpers[0]);
    EXPECT_TRUE(form->HasPendingPaint());
    EXPECT_EQ(States(), "coo");
    EXPECT_EQ(radioChanges, (std::vector<TObject*>{jumpers[0]}));
}

// Derives from TRadioPanel but reports another class name. The parent table expects a jumper not
// to treat it as a radio panel.
class TRenamedRadioPanel : public TRadioPanel {
public:
    using TRadioPanel::TRadioPanel;
    VCL_CLASS_NAME(TRenamedRadioPanel)
};

// The class name is compared without regard to case.
class TLowerCaseRadioPanel : public TRadioPanel {
public:
    using TRadioPanel::TRadioPanel;
    const char* ClassName() const override { return "tradiopanel"; }
};

enum TParentKind { pkRadioPanel, pkLowerCaseRadioPanel, pkRenamedRadioPanel, pkPanel, pkForm };

struct ParentCase {
    const char* Name;
    TParentKind Kind;
    bool IsRadioPanel;
};

class JumperParentTest : public RadioPanelTest, public ::testing::WithParamInterface<ParentCase> {
protected:
    // A white parent of the given kind, radio-enabled when it is a radio panel, shown on the form.
    TWinControl* MakeParent(TParentKind kind)
    {
        // The form is made white too, so in the pkForm case the parent pixel check still expects
        // white.
        form->SetColor(clWhite);
        TRadioPanel* radio = nullptr;
        switch (kind) {
        case pkRadioPanel: radio = new TRadioPanel(form); break;
        case pkLowerCaseRadioPanel: radio = new TLowerCaseRadioPanel(form); break;
        case pkRenamedRadioPanel: radio = new TRenamedRadioPanel(form); break;
        case pkPanel: break;
        // Returns the form before any bounds are set, so the jumpers are placed directly on the
        // form.
        case pkForm: return form;
        }
        // For pkPanel no radio panel was made, so a plain TPanel takes its place. Only a radio
        // panel gets RadioEnabled.
        TWinControl* parent = radio ? static_cast<TWinControl*>(radio) : new TPanel(form);
        if (radio)
            radio->SetRadioEnabled(true);
        parent->SetBounds(10, 150, 200, 100);
        parent->SetParent(form);
        parent->SetColor(clWhite);
        parent->Show();
        return parent;
    }
};

// The jumper recognises a radio panel by class name, then by type: only then
// does it take the panel's colour for its background and apply the radio rule.
TEST_P(JumperParentTest, OnlyARadioPanelByNameLendsItsColourAndItsRadioRule)
{
    const ParentCase& c = GetParam();
    TWinControl* parent = MakeParent(c.Kind);
    // On the form the jumpers go at y 160, inside the band from 150 to 250 where the other parents
    // lie.
    int top = parent == form ? 160 : 5;
    TTwoJumper* clicked = NewJumper(parent, 5, top);
    TTwoJumper* other = NewJumper(parent, 60, top);
    other->SetClosed(true);
    ShowAndPaint();
    // A radio panel lends its white to the jumper's background, both in the drawing bitmap and on
    // screen. Any other parent leaves the background as button face, even when the parent is
    // white. ColorToRGB turns the system colour clBtnFace into the RGB value the pixels hold.
    TColor background = c.IsRadioPanel ? clWhite : ColorToRGB(clBtnFace);
    EXPECT_EQ(PixelToColor(clicked->DrawBitmap().ScanLine(0)[0]), background);
    EXPECT_EQ(ScreenPixel(clicked->ClientToScreen({0, 0})), background);
    EXPECT_EQ(ScreenPixel(parent->ClientToScreen({1, 1})), clWhite);

    ClickOn(clicked);
    EXPECT_TRUE(clicked->Closed());
    // Under a radio panel, the rule opens the other jumper, which was closed. Under any other
    // parent it stays closed.
    EXPECT_EQ(other->Closed(), !c.IsRadioPanel);
}

INSTANTIATE_TEST_SUITE_P(Parents, JumperParentTest,
    ::testing::Values(ParentCase{"RadioPanel", pkRadioPanel, true}, ParentCase{"LowerCaseName", pkLowerCaseRadioPanel, true},
        ParentCase{"DerivedUnderAnotherName", pkRenamedRadioPanel, false}, ParentCase{"Panel", pkPanel, false},
        ParentCase{"Form", pkForm, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}
