/*
 * Checks how buttons on a headless form answer the keyboard and the mouse, and how they paint.
 * Each test builds buttons through AddButton, whose click handlers append the button's caption to
 * clicks. It then drives input through the headless screen and calls Process so queued messages
 * and repaints run before clicks, Pressed() or pixels are checked. Parameterized suites rerun one
 * test body over tables of dialog keys and of mouse release points.
 */
#include "common/Headless.h"

#include "vcl/controls/Button.h"
#include "vcl/forms/Form.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

class ButtonTest : public HeadlessTest {
protected:
    // Created anew in SetUp for every test.
    TForm* form = nullptr;
    // Captions of clicked buttons in click order, so a test can tell which of several buttons
    // fired and how often.
    std::vector<std::string> clicks;

    // Every button is 58 × 25 at top 20, so client pixel (57, 24) is its bottom-right corner.
    // Tests pass distinct left positions to keep buttons apart.
    TButton* AddButton(const std::string& caption, int left)
    {
        auto* button = new TButton(form);
        button->SetCaption(caption);
        button->SetBounds(left, 20, 58, 25);
        button->SetParent(form);
        // The caption is captured by value, so each handler records its own button's caption into
        // the fixture's list.
        button->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        return button;
    }

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 300, 150);
        // The form is shown and its pending messages run before any test adds buttons or sends
        // input.
        form->Show();
        Process();
    }

    TPoint ScreenPoint(TControl* control, int x, int y) { return control->ClientToScreen({x, y}); }
    // Integer halves: a 58 × 25 button's centre is client (29, 12).
    TPoint Centre(TControl* control) { return ScreenPoint(control, control->Width() / 2, control->Height() / 2); }
};

// One row of the dialog-key table: the Default and Cancel flags given to the tested button, the
// key tapped, and whether that button should fire.
struct DialogKeyCase {
    bool isDefault;
    bool isCancel;
    unsigned key;
    bool clicks;
};

class ButtonDialogKeyTest : public ButtonTest, public ::testing::WithParamInterface<DialogKeyCase> {};

TEST_P(ButtonDialogKeyTest, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    const DialogKeyCase& c = GetParam();
    TButton* other = AddButton("Other", 10);
    TButton* button = AddButton("Start", 100);
    button->SetDefault(c.isDefault);
    button->SetCancel(c.isCancel);
    // With both tab stops off and no active control, no button holds the focus, so the key can
    // only reach the form's default and cancel handling.
    other->SetTabStop(false);
    button->SetTabStop(false);
    form->SetActiveControl(nullptr);
    Tap(c.key);
    // Other has neither flag, so a passing run records either just Start or nothing.
    EXPECT_EQ(clicks, c.clicks ? std::vector<std::string>{"Start"} : std::vector<std::string>{});
}

// Default answers Enter only and Cancel answers Escape only. A button with both flags answers both
// keys, and one with neither ignores Enter.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonDialogKeyTest,
    ::testing::Values(DialogKeyCase{true, false, VK_RETURN, true}, DialogKeyCase{true, false, VK_ESCAPE, false},
        DialogKeyCase{false, true, VK_ESCAPE, true}, DialogKeyCase{false, true, VK_RETURN, false},
        DialogKeyCase{true, true, VK_RETURN, true}, DialogKeyCase{true, true, VK_ESCAPE, true},
        DialogKeyCase{false, false, VK_RETURN, false}));

TEST_F(ButtonTest, AFocusedButtonTakesEnterBeforeTheDefaultButton)
{
    TButton* done = AddButton("Done", 10);
    TButton* next = AddButton("Next", 100);
    done->SetDefault(true);
    // Next has the focus while Done is the default button, so only Next may fire.
    form->FocusControl(next);
    Tap(VK_RETURN);
    EXPECT_EQ(clicks, std::vector<std::string>{"Next"});
}

TEST_F(ButtonTest, ADisabledDefaultButtonIgnoresEnter)
{
    TButton* done = AddButton("Done", 10);
    done->SetDefault(true);
    done->SetEnabled(false);
    Tap(VK_RETURN);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndShowsThePressedLookMeanwhile)
{
    TButton* next = AddButton("Next", 10);
    form->FocusControl(next);
    Process();
    // Before the press, (1, 1) shows the raised bevel's highlight.
    EXPECT_EQ(PixelOf(next, 1, 1), ColorToRGB(clBtnHighlight));
    HeadlessScreen().PressKey(VK_SPACE);
    Process();
    // Pressed() is already true, but clicks must stay empty until the release.
    EXPECT_TRUE(next->Pressed());
    EXPECT_TRUE(clicks.empty());
    // Inside the default frame the pressed face has a flat shadow edge.
    EXPECT_EQ(PixelOf(next, 1, 1), ColorToRGB(clBtnShadow));
    HeadlessScreen().ReleaseKey(VK_SPACE);
    Process();
    EXPECT_FALSE(next->Pressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"Next"});
}

TEST_F(ButtonTest, LosingTheFocusWithSpaceHeldCancelsTheClick)
{
    TButton* next = AddButton("Next", 10);
    TButton* done = AddButton("Done", 100);
    form->FocusControl(next);
    HeadlessScreen().PressKey(VK_SPACE);
    Process();
    // Moving the focus away while Space is down must drop the press, so the later release clicks
    // nothing.
    form->FocusControl(done);
    HeadlessScreen().ReleaseKey(VK_SPACE);
    Process();
    EXPECT_FALSE(next->Pressed());
    EXPECT_TRUE(clicks.empty());
}

struct MouseCase {
    const char* name;
    TPoint releaseOffset; // from the button's centre
    bool clicks;
};

class ButtonMouseTest : public ButtonTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(ButtonMouseTest, AClickNeedsThePressAndTheReleaseOverTheButton)
{
    TButton* button = AddButton("Done", 50);
    TPoint centre = Centre(button);
    MoveTo(centre);
    HeadlessScreen().PressMouse();
    Process();
    EXPECT_TRUE(button->Pressed());
    // Release point is the centre plus the offset. JustPastTheRightEdge gives x = 29 + 29 = 58,
    // one past the last client column 57, so it counts as outside. Outside gives y = 12 + 60 = 72,
    // below the 25-pixel height.
    TPoint release{centre.X + GetParam().releaseOffset.X, centre.Y + GetParam().releaseOffset.Y};
    MoveTo(release);
    // The test expects Pressed() to follow whether the held pointer is over the button, so it
    // already predicts the click.
    EXPECT_EQ(button->Pressed(), GetParam().clicks);
    HeadlessScreen().ReleaseMouse();
    Process();
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks.size(), GetParam().clicks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Releases, ButtonMouseTest,
    ::testing::Values(MouseCase{"Inside", {5, 3}, true}, MouseCase{"Outside", {0, 60}, false},
        MouseCase{"JustPastTheRightEdge", {29, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, MovingOutAndBackInBeforeTheReleaseStillClicks)
{
    TButton* button = AddButton("Done", 50);
    MoveTo(Centre(button));
    HeadlessScreen().PressMouse();
    // 80 pixels below the centre is outside the button, so Pressed() drops. Returning with the
    // mouse still down must press it again.
    MoveTo({Centre(button).X, Centre(button).Y + 80});
    EXPECT_FALSE(button->Pressed());
    MoveTo(Centre(button));
    EXPECT_TRUE(button->Pressed());
    HeadlessScreen().ReleaseMouse();
    Process();
    EXPECT_EQ(clicks, std::vector<std::string>{"Done"});
}

TEST_F(ButtonTest, ADisabledButtonIsNotClickedByTheMouse)
{
    TButton* button = AddButton("Done", 50);
    button->SetEnabled(false);
    HeadlessScreen().Click(Centre(button).X, Centre(button).Y);
    Process();
    EXPECT_TRUE(clicks.empty());
    // The disabled button must not take the focus from the click either.
    EXPECT_FALSE(button->Focused());
}

TEST_F(ButtonTest, DisablingAButtonWhileItIsHeldCancelsTheClick)
{
    TButton* button = AddButton("Done", 50);
    MoveTo(Centre(button));
    HeadlessScreen().PressMouse();
    Process();
    button->SetEnabled(false);
    // Enabling again before the release must not restore the press that disabling cancelled.
    button->SetEnabled(true);
    HeadlessScreen().ReleaseMouse();
    Process();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, DefaultAndFocusedButtonsWearABlackFrameAndTheFocusedOneAFocusRectangle)
{
    TButton* plain = AddButton("Previous", 10);
    TButton* byDefault = AddButton("Done", 80);
    TButton* focused = AddButton("Next", 150);
    byDefault->SetDefault(true);
    form->FocusControl(focused);
    Process();
    EXPECT_EQ(PixelOf(plain, 0, 0), ColorToRGB(clBtnHighlight));
    // (57, 24) is the plain button's bottom-right corner, drawn in the darkest bevel colour.
    EXPECT_EQ(PixelOf(plain, 57, 24), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(PixelOf(plain, 1, 1), ColorToRGB(cl3DLight));
    for (TButton* b : {byDefault, focused}) {
        // Default and focused buttons share a black frame, checked at the corner and mid right
        // edge (57, 12). This pushes the highlight in to (1, 1).
        EXPECT_EQ(PixelOf(b, 0, 0), ColorToRGB(clWindowFrame));
        EXPECT_EQ(PixelOf(b, 57, 12), ColorToRGB(clWindowFrame));
        EXPECT_EQ(PixelOf(b, 1, 1), ColorToRGB(clBtnHighlight));
    }
    // The dotted rectangle alternates along its top edge.
    EXPECT_EQ(PixelOf(focused, 4, 4), clBlack);
    EXPECT_EQ(PixelOf(focused, 5, 4), ColorToRGB(clBtnFace));
    // The default button is not focused, so (4, 4) shows plain face with no dotted rectangle.
    EXPECT_EQ(PixelOf(byDefault, 4, 4), ColorToRGB(clBtnFace));
}

TEST_F(ButtonTest, DisabledCaptionIsEngravedInGreyInsteadOfBlack)
{
    TButton* button = AddButton("Done", 50);
    // The darkest red level of the caption's pixels: black text reaches near 0, grey text stays near 128.
    auto darkest = [&] {
        Process();
        int level = 255;
        // Rows 2–22 and columns 2–55 lie inside the bevel, so only face and caption pixels are
        // sampled.
        for (int y = 2; y < 23; ++y)
            for (int x = 2; x < 56; ++x)
                level = std::min(level, GetRValue(PixelOf(button, x, y)));
        return level;
    };
    EXPECT_LT(darkest(), 40);
    button->SetEnabled(false);
    int disabled = darkest();
    // Disabled text must stay within 8 of the shadow's red level and at least 40 below the face's.
    EXPECT_GE(disabled, GetRValue(ColorToRGB(clBtnShadow)) - 8);
    EXPECT_LT(disabled, GetRValue(ColorToRGB(clBtnFace)) - 40);
}

}
