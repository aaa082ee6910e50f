/*
 * Tests application message boxes, the error box raised for exceptions, and modal forms on the
 * headless screen. SetUp shows a main form with one button that counts its clicks, and tests check
 * that it stays untouched while a box is up. A box gets its answer from keys queued before it
 * opens, or from steps that WhileWaiting hands to the application's idle handler, so they run from
 * inside the box's own modal loop. Parameterised suites map key strokes, close-box requests and
 * icon kinds to expected answers and looks. Other tests cover nested boxes, errors raised while a
 * box is up, the answer given when no input is left, and ShowModal.
 */
#include "common/Headless.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/Label.h"
#include "vcl/core/Exceptions.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/MessageDialog.h"
#include "vcl/forms/Screen.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

// The program's window is up and active; the boxes open over it. Input for a
// box is either typed ahead before the box opens or given by steps that run,
// one per idle turn, while a modal loop waits.
class MessageDialogTest : public HeadlessTest {
protected:
    TForm* main = nullptr;
    TButton* mainButton = nullptr;
    // Clicks that reached mainButton; it must stay 0 while any box is up.
    int mainClicks = 0;

    void SetUp() override
    {
        Application->CreateForm(main);
        main->SetCaption("Setup");
        main->SetBounds(100, 100, 400, 300);
        mainButton = new TButton(main);
        mainButton->SetBounds(20, 20, 75, 23);
        mainButton->SetParent(main);
        mainButton->OnClick = [this](TObject*) { ++mainClicks; };
        main->Show();
        Process();
    }

    // Replaces any earlier steps and restarts from the first. Each idle call runs one step and
    // then clears done; once every step has run, the handler returns and leaves done untouched.
    void WhileWaiting(std::vector<std::function<void()>> steps)
    {
        FSteps = std::move(steps);
        FNext = 0;
        Application->OnIdle = [this](TObject*, bool& done) {
            if (FNext >= FSteps.size())
                return;
            // A step may open another box whose loop runs the following steps.
            std::function<void()> step = FSteps[FNext++];
            step();
            done = false;
        };
    }
    // Tests check this after the box returns, to prove the loop did not end before all its steps
    // had run.
    bool AllStepsRan() const { return FNext == FSteps.size(); }

    // Yields null when the active form is not a message dialog, because dynamic_cast fails on such
    // a form.
    TMessageDialog* Dialog() const { return dynamic_cast<TMessageDialog*>(vcl::Screen->ActiveForm()); }
    // Clicks the control's centre through the headless screen, so the click goes through the same
    // hit-testing and modal disabling as real input.
    void ClickAt(const TControl* control)
    {
        TPoint p = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
        HeadlessScreen().Click(p.X, p.Y);
    }
    // The surface includes the menu bar, so client Y is shifted down by its height: client (10, 5)
    // under a 20-pixel bar reads surface row 25.
    TColor PixelOf(TCustomForm* form, TPoint client) const
    {
        TPoint s{client.X, client.Y + form->MenuBarHeight()};
        return PixelToColor(form->Surface().ScanLine(s.Y)[s.X]);
    }
    // Counts only visible forms. The value 1 after a box closes means only the main form is left
    // up.
    int OpenForms() const
    {
        int count = 0;
        for (int i = 0; i < vcl::Screen->FormCount(); ++i)
            count += vcl::Screen->Forms(i)->Visible() ? 1 : 0;
        return count;
    }

private:
    std::vector<std::function<void()>> FSteps;
    size_t FNext = 0;
};

struct TKeyStroke {
    unsigned Key;
    // Modifier mask tapped along with Key; 0 means no modifier.
    unsigned Modifiers = 0;
};

// name becomes the test's suffix, flags go to MessageBox, keys are tapped before it opens, and
// expected is the button id it must return.
struct KeyCase {
    const char* name;
    unsigned flags;
    std::vector<TKeyStroke> keys;
    int expected;
};

class MessageDialogKeyTest : public MessageDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageDialogKeyTest, KeysTypedAheadAnswerTheBox)
{
    // The strokes are queued before MessageBox is called, so the box reads them once its loop
    // starts.
    for (const TKeyStroke& stroke : GetParam().keys)
        HeadlessScreen().TapKey(stroke.Key, stroke.Modifiers);
    EXPECT_EQ(Application->MessageBox("Total A/D failure.", "Total A/D failure", GetParam().flags), GetParam().expected);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(OpenForms(), 1);
}

// With two buttons, Tab from the default Cancel wraps to Retry, and a third default button falls
// back to the first. Escape answers OK on an OK-only box and does nothing without a Cancel button,
// so the following Enter picks Yes.
INSTANTIATE_TEST_SUITE_P(Keys, MessageDialogKeyTest,
    ::testing::Values(KeyCase{"EnterPicksTheDefaultCancel", MB_RETRYCANCEL | MB_DEFBUTTON2, {{VK_RETURN}}, IDCANCEL},
        KeyCase{"TabThenEnterPicksRetry", MB_RETRYCANCEL | MB_DEFBUTTON2, {{VK_TAB}, {VK_RETURN}}, IDRETRY},
        KeyCase{"EnterPicksTheFirstButtonByDefault", MB_RETRYCANCEL, {{VK_RETURN}}, IDRETRY},
        KeyCase{"EscCancels", MB_RETRYCANCEL, {{VK_ESCAPE}}, IDCANCEL},
        KeyCase{"EscOnAnOkBoxAnswersOk", MB_OK | MB_ICONERROR, {{VK_ESCAPE}}, IDOK},
        KeyCase{"EscIsIgnoredWithoutACancelButton", MB_YESNO, {{VK_ESCAPE}, {VK_RETURN}}, IDYES},
        KeyCase{"SecondDefaultOfYesNo", MB_YESNO | MB_DEFBUTTON2, {{VK_RETURN}}, IDNO},
        KeyCase{"ThirdDefault", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {{VK_RETURN}}, IDIGNORE},
        KeyCase{"ShiftTabGoesBack", MB_YESNOCANCEL | MB_DEFBUTTON3, {{VK_TAB, kmShift}, {VK_RETURN}}, IDNO},
        KeyCase{"SpaceOnTheFocusedButton", MB_OKCANCEL | MB_DEFBUTTON2, {{VK_SPACE}}, IDCANCEL},
        KeyCase{"AccessLetter", MB_YESNOCANCEL, {{'N'}}, IDNO},
        // The key binding a screen reader announces for Retry.
        KeyCase{"AltAndTheAccessLetter", MB_RETRYCANCEL | MB_DEFBUTTON2, {{'R', kmAlt}}, IDRETRY},
        KeyCase{"ADefaultPastTheLastButtonIsTheFirst", MB_OKCANCEL | MB_DEFBUTTON3, {{VK_RETURN}}, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageDialogTest, AClickOnRetryAnswersRetry)
{
    // The click chooses Retry even though Cancel is the default.
    WhileWaiting({[this] { ClickAt(Dialog()->ButtonFor(IDRETRY)); }});
    EXPECT_EQ(Application->MessageBox("Try again?", "Total A/D failure", MB_RETRYCANCEL | MB_DEFBUTTON2), IDRETRY);
}

// What a screen reader reads of an open box, and a button pressed through its action.
TEST_F(MessageDialogTest, AScreenReaderReadsTheBoxAndPressesAButton)
{
    // ASSERT_NE inside the step returns only from the lambda, so AllStepsRan and the result checks
    // below still run in the test.
    WhileWaiting({[this] {
        TMessageDialog* box = Dialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->AccessRole(), arAlert);
        EXPECT_EQ(box->AccessName(), "Confirm");
        EXPECT_TRUE(box->AccessStates() & asModal);
        EXPECT_TRUE(box->AccessStates() & asActive);
        std::vector<std::string> buttons;
        for (TAccessible* child : box->AccessChildren()) {
            if (child->AccessRole() == arLabel) {
                // The ampersand in the text is read as written, not taken as an access-letter
                // marker.
                EXPECT_EQ(child->AccessName(), "Keep Tom & Jerry's settings?");
            } else if (child->AccessRole() == arPushButton) {
                buttons.push_back(child->AccessName() + " " + child->AccessKeyBinding(0).Mnemonic);
            }
        }
        // Each name is followed by its mnemonic. Cancel has none, so its string ends in a space.
        EXPECT_EQ(buttons, (std::vector<std::string>{"Yes <Alt>y", "No <Alt>n", "Cancel "}));
        // The accessibility action presses No with no pointer or key input at all.
        box->ButtonFor(IDNO)->DoAccessAction(0);
    }});
    EXPECT_EQ(Application->MessageBox("Keep Tom & Jerry's settings?", "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION),
        IDNO);
    EXPECT_TRUE(AllStepsRan());
    EXPECT_EQ(OpenForms(), 1);
}

struct CloseBoxCase {
    const char* name;
    unsigned flags;
    int expected;
};

class MessageDialogCloseBoxTest : public MessageDialogTest, public ::testing::WithParamInterface<CloseBoxCase> {};

// After the close box, Enter picks the default button: that answer shows that the close box gave none.
TEST_P(MessageDialogCloseBoxTest, TheCloseBoxAnswersAsTheCancelButton)
{
    // The close request comes first; Enter in the next step then picks the default button only if
    // the close request left the box open.
    WhileWaiting({[this] { HeadlessScreen().RequestClose(Dialog()->WindowId()); }, [this] { HeadlessScreen().TapKey(VK_RETURN); }});
    EXPECT_EQ(Application->MessageBox("Text", "Caption", GetParam().flags), GetParam().expected);
}

// Retry/Cancel answers Cancel and OK-only answers OK. Yes/No and Abort/Retry/Ignore stay open, so
// Enter returns their second button: No and Retry.
INSTANTIATE_TEST_SUITE_P(Boxes, MessageDialogCloseBoxTest,
    ::testing::Values(CloseBoxCase{"RetryCancel", MB_RETRYCANCEL, IDCANCEL}, CloseBoxCase{"OkOnly", MB_OK, IDOK},
        CloseBoxCase{"YesNoIgnoresIt", MB_YESNO | MB_DEFBUTTON2, IDNO},
        CloseBoxCase{"AbortRetryIgnoreIgnoresIt", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageDialogTest, OtherWindowsTakeNoInputWhileTheBoxIsUp)
{
    std::vector<std::string> seen;
    WhileWaiting({
        [this] { ClickAt(mainButton); },
        [this, &seen] {
            // The click brought the box back in front and active, so the key reaches it.
            WindowId box = Dialog() ? Dialog()->WindowId() : NoWindow;
            // NoWindow stands in when no dialog is active, so the comparisons fail instead of
            // dereferencing null.
            seen.push_back(HeadlessScreen().ActiveWindow() == box ? "box active" : "box inactive");
            seen.push_back(HeadlessScreen().Stacking().back() == box ? "box on top" : "box under");
            // Nor does the mouse over it reach its controls (a hover would open a circle's popup).
            seen.push_back(vcl::Screen->MouseControl() == mainButton ? "hover" : "no hover");
            // A close request to the disabled main window is expected to do nothing: afterwards
            // main stays visible and the program is not terminated.
            HeadlessScreen().RequestClose(main->WindowId());
            HeadlessScreen().TapKey(VK_ESCAPE);
        },
    });
    EXPECT_EQ(Application->MessageBox("Text", "Caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(seen, (std::vector<std::string>{"box active", "box on top", "no hover"}));
    EXPECT_EQ(mainClicks, 0);
    EXPECT_FALSE(mainButton->Pressed());
    EXPECT_TRUE(main->Visible());
    EXPECT_FALSE(Application->Terminated());
    // Once the box is gone the window takes input and the activation again.
    EXPECT_EQ(vcl::Screen->ActiveForm(), main);
    ClickAt(mainButton);
    Process();
    EXPECT_EQ(mainClicks, 1);
}

TEST_F(MessageDialogTest, ATopmostBoxStandsAboveAStayOnTopPopupAndIsActive)
{
    auto* popup = new TForm(Application);
    popup->SetFormStyle(fsStayOnTop);
    popup->SetBounds(300, 250, 300, 200);
    popup->Show();
    Process();
    // The same checks run once with MB_TOPMOST | MB_SETFOREGROUND and once with no extra flags.
    for (unsigned flags : {MB_TOPMOST | MB_SETFOREGROUND, 0u}) {
        std::vector<std::string> seen;
        WhileWaiting({[this, &seen] {
            WindowId box = Dialog()->WindowId();
            seen.push_back(HeadlessScreen().StayOnTop(box) ? "stay on top" : "normal");
            seen.push_back(HeadlessScreen().Stacking().back() == box ? "on top" : "under");
            seen.push_back(HeadlessScreen().ActiveWindow() == box ? "active" : "inactive");
            HeadlessScreen().TapKey(VK_RETURN);
        }});
        EXPECT_EQ(Application->MessageBox("Text", "Caption", MB_ICONWARNING | MB_OK | flags), IDOK);
        // Without MB_TOPMOST the box still goes over the popup it disables, or it could not be reached.
        EXPECT_EQ(seen, (std::vector<std::string>{"stay on top", "on top", "active"})) << flags;
    }
    // After both boxes, activation goes back to the popup, which was the active form before them.
    EXPECT_EQ(vcl::Screen->ActiveForm(), popup);
}

TEST_F(MessageDialogTest, ANormalBoxOverNormalWindowsIsNotStayOnTop)
{
    // Starts true, so a step that never ran also fails the check.
    bool stayOnTop = true;
    WhileWaiting({[this, &stayOnTop] {
        stayOnTop = HeadlessScreen().StayOnTop(Dialog()->WindowId());
        HeadlessScreen().TapKey(VK_RETURN);
    }});
    Application->MessageBox("Text", "Caption", MB_OK);
    EXPECT_FALSE(stayOnTop);
}

struct ExceptionCase {
    // title is set on the application; caption is the error box caption expected for it, and an
    // empty title gives "Error".
    const char* title;
    const char* caption;
};

class MessageDialogExceptionTest : public MessageDialogTest, public ::testing::WithParamInterface<ExceptionCase> {};

TEST_P(MessageDialogExceptionTest, TheErrorBoxShowsTheTextAndReturnsAfterOk)
{
    Application->SetTitle(GetParam().title);
    std::vector<std::string> seen;
    WhileWaiting({[this, &seen] {
        TMessageDialog* box = Dialog();
        seen.push_back(box->Caption());
        seen.push_back(box->Message()->Caption());
        seen.push_back(box->IconType() == mtError ? "error icon" : "other icon");
        for (int i = 0; i < box->ButtonCount(); ++i)
            seen.push_back(box->Buttons(i)->Caption());
        ClickAt(box->ButtonFor(IDOK));
    }});
    // HandleException shows the exception message in a modal error box and returns only after OK
    // is clicked in the step.
    Application->HandleException(EOutOfResources("Not enough timers available"));
    EXPECT_EQ(seen, (std::vector<std::string>{GetParam().caption, "Not enough timers available", "error icon", "OK"}));
    EXPECT_EQ(OpenForms(), 1);
    EXPECT_FALSE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Titles, MessageDialogExceptionTest,
    ::testing::Values(ExceptionCase{"", "Error"}, ExceptionCase{"Setup utility", "Setup utility"}));

TEST_F(MessageDialogTest, TheTestHookStillReplacesTheBox)
{
    std::vector<std::string> boxes;
    // The hook receives every box instead of the dialog and returns IDRETRY, so no box opens and
    // OpenForms stays at 1.
    Application->OnMessageBox = [&](const std::string& text, const std::string& caption, unsigned) {
        boxes.push_back(caption + ": " + text);
        return IDRETRY;
    };
    EXPECT_EQ(Application->MessageBox("Again?", "Question", MB_RETRYCANCEL), IDRETRY);
    Application->HandleException(Exception("tick failed"));
    // The error text goes through the same hook, with the caption "Error".
    EXPECT_EQ(boxes, (std::vector<std::string>{"Question: Again?", "Error: tick failed"}));
    EXPECT_EQ(OpenForms(), 1);
}

TEST_F(MessageDialogTest, ABoxOpenedWhileAnotherIsUpIsAnsweredFirst)
{
    TMessageDialog* outer = nullptr;
    int inner = 0;
    std::vector<std::string> seen;
    // Step 1 runs in the outer loop and opens the inner box, whose loop runs steps 2 and 3. Step 2
    // finds the inner box active and tries the disabled outer box, and step 3 answers No. Step 1
    // then resumes, sees the outer box active again and cancels it. That order is why "inner
    // active" is recorded first.
    WhileWaiting({
        [&] {
            outer = Dialog();
            inner = Application->MessageBox("Inner", "Inner", MB_YESNO);
            seen.push_back(Dialog() == outer ? "outer active again" : "outer not active");
            HeadlessScreen().TapKey(VK_ESCAPE);
        },
        [&] {
            // The outer box is disabled now: its buttons and close box do nothing.
            seen.push_back(Dialog() != outer ? "inner active" : "outer active");
            TButton* ok = outer->ButtonFor(IDOK);
            // Confirms the click lands on the outer box itself, so it is ignored because that box
            // is disabled, not because the inner box covers it.
            ASSERT_EQ(HeadlessScreen().WindowAt(ok->ClientToScreen({ok->Width() / 2, ok->Height() / 2})), outer->WindowId());
            ClickAt(ok);
            // The close request to the disabled outer box must also do nothing; step 3 still runs
            // in the inner box's loop.
            HeadlessScreen().RequestClose(outer->WindowId());
        },
        [&] { HeadlessScreen().TapKey('N'); },
    });
    // Ten lines make the outer box taller than the inner one, so that its buttons stay uncovered.
    EXPECT_EQ(Application->MessageBox("Outer\n\n\n\n\n\n\n\n\nOuter", "Outer", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(inner, IDNO);
    EXPECT_TRUE(AllStepsRan());
    EXPECT_EQ(seen, (std::vector<std::string>{"inner active", "outer active again"}));
    EXPECT_EQ(vcl::Screen->ActiveForm(), main);
}

TEST_F(MessageDialogTest, AnErrorRaisedWhileABoxIsUpOpensTheErrorBoxOverIt)
{
    // A hidden window whose message handler always throws, so a posted message raises an exception
    // inside the box's loop.
    HWND failing = AllocateHWnd([](TMessage&) { throw Exception("tick failed"); });
    std::vector<std::string> seen;
    WhileWaiting({
        [&] { PostMessage(failing, WM_USER, 0, 0); },
        [&] {
            seen.push_back(Dialog()->Message()->Caption());
            HeadlessScreen().TapKey(VK_RETURN);
        },
        [&] {
            seen.push_back(Dialog()->Message()->Caption());
            HeadlessScreen().TapKey(VK_RETURN);
        },
    });
    EXPECT_EQ(Application->MessageBox("Total A/D failure.", "Total A/D failure", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(seen, (std::vector<std::string>{"tick failed", "Total A/D failure."}));
    // Releases the window allocated for this test.
    DeallocateHWnd(failing);
}

TEST_F(MessageDialogTest, WithNoInputLeftTheBoxEndsWithTheProgram)
{
    // With no queued keys and no steps, an OK box answers IDOK and a Yes/No box answers IDCANCEL,
    // which is neither of its buttons. Afterwards the application is marked terminated.
    EXPECT_EQ(Application->MessageBox("Text", "Caption", MB_OK), IDOK);
    EXPECT_EQ(Application->MessageBox("Text", "Caption", MB_YESNO), IDCANCEL);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(OpenForms(), 1);
}

// face and mark are offsets from the icon's top-left; each must show the paired colour.
struct IconCase {
    const char* name;
    unsigned flags;
    TMsgDlgType type;
    TPoint face; // a pixel of the sign's face, relative to the icon
    TColor faceColor;
    TPoint mark; // a pixel of the mark on it
    TColor markColor;
};

class MessageDialogLookTest : public MessageDialogTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(MessageDialogLookTest, IconTextAndButtonsAreLaidOutLikeAClassicBox)
{
    const IconCase& c = GetParam();
    // c is captured by reference; it refers to the test parameter, which outlives the modal call
    // below.
    WhileWaiting({[&] {
        TMessageDialog* box = Dialog();
        EXPECT_EQ(box->IconType(), c.type);
        EXPECT_EQ(HeadlessScreen().Frame(box->WindowId()), TFrameKind::Dialog);
        EXPECT_EQ(HeadlessScreen().Title(box->WindowId()), "Total A/D failure");
        // Centred on the screen.
        EXPECT_LE(std::abs(box->Left() + box->Width() / 2 - 512), 1);
        EXPECT_LE(std::abs(box->Top() + box->Height() / 2 - 384), 1);
        TRect icon = box->IconRect();
        EXPECT_EQ(icon.Width(), 32);
        EXPECT_EQ(PixelOf(box, {icon.Left + c.face.X, icon.Top + c.face.Y}), c.faceColor);
        EXPECT_EQ(PixelOf(box, {icon.Left + c.mark.X, icon.Top + c.mark.Y}), c.markColor);
        TLabel* text = box->Message();
        EXPECT_GT(text->Left(), icon.Right);
        // One line of text stands centred beside the taller icon.
        EXPECT_LE(std::abs(text->Top() + text->Height() / 2 - (icon.Top + icon.Bottom) / 2), 1);
        // The buttons: one row under icon and text, centred, the default one focused.
        int left = box->Buttons(0)->Left();
        // Left and right margins of the button row; with a client width of 300 and buttons
        // spanning 67 to 233, both margins are 67.
        int right = box->ClientWidth() - box->Buttons(box->ButtonCount() - 1)->BoundsRect().Right;
        EXPECT_LE(std::abs(left - right), 1);
        for (int i = 0; i < box->ButtonCount(); ++i) {
            TButton* button = box->Buttons(i);
            EXPECT_EQ(button->Width(), 75);
            EXPECT_EQ(button->Height(), 23);
            EXPECT_GT(button->Top(), std::max(text->BoundsRect().Bottom, icon.Bottom));
            EXPECT_EQ(button->Top(), box->Buttons(0)->Top());
        }
        // MB_DEFBUTTON2 on a Retry/Cancel box makes Cancel the default and focused button, and
        // Escape below also answers it.
        EXPECT_TRUE(box->ButtonFor(IDCANCEL)->Default());
        EXPECT_TRUE(box->ButtonFor(IDCANCEL)->Focused());
        // On any failure, a snapshot of the screen is written and its name is reported in the test
        // output.
        if (HasFailure())
            ADD_FAILURE() << "screen written to " << Snapshot(std::string("MessageBox") + c.name);
        HeadlessScreen().TapKey(VK_ESCAPE);
    }});
    Application->MessageBox("Total A/D failure. The card may not be installed.", "Total A/D failure",
        c.flags | MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_TOPMOST | MB_SETFOREGROUND);
    EXPECT_TRUE(AllStepsRan());
}

INSTANTIATE_TEST_SUITE_P(Icons, MessageDialogLookTest,
    ::testing::Values(IconCase{"Warning", MB_ICONWARNING, mtWarning, {8, 26}, clYellow, {15, 15}, clBlack},
        IconCase{"Error", MB_ICONERROR, mtError, {5, 14}, clRed, {14, 14}, clWhite},
        IconCase{"Information", MB_ICONINFORMATION, mtInformation, {5, 14}, clBlue, {15, 17}, clWhite},
        IconCase{"Question", MB_ICONQUESTION, mtConfirmation, {4, 14}, clBlue, {13, 22}, clWhite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageDialogTest, ALongTextWrapsWithinThreeFifthsOfTheScreen)
{
    std::string text;
    // Sixty copies of the sentence make a text far wider than any allowed box width.
    for (int i = 0; i < 60; ++i)
        text += "The card may not be installed. ";
    WhileWaiting({[&] {
        TMessageDialog* box = Dialog();
        // The width lies between half and three fifths of the 1024-pixel screen, that is above 512
        // and at most 614 with integer division.
        EXPECT_LE(box->ClientWidth(), 1024 * 3 / 5);
        EXPECT_GT(box->ClientWidth(), 1024 / 2);
        TLabel* label = box->Message();
        EXPECT_TRUE(label->WordWrap());
        // A wrapped label taller than 5 * 13 = 65 pixels shows the text spans several lines.
        EXPECT_GT(label->Height(), 5 * 13);
        EXPECT_LT(label->BoundsRect().Right, box->ClientWidth());
        EXPECT_GT(box->Buttons(0)->Top(), label->BoundsRect().Bottom);
        if (HasFailure())
            ADD_FAILURE() << "screen written to " << Snapshot("MessageBoxLongText");
        HeadlessScreen().TapKey(VK_RETURN);
    }});
    EXPECT_EQ(Application->MessageBox(text, "Caption", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_TRUE(AllStepsRan());
}

class ShowModalTest : public MessageDialogTest {
protected:
    // Creates a 200 by 100 form that is not shown, so ShowModal may be called on it.
    TForm* NewDialog()
    {
        auto* form = new TForm(Application);
        form->SetBounds(200, 200, 200, 100);
        return form;
    }
};

TEST_F(ShowModalTest, TheLoopEndsWhenAModalResultIsSetAndOnCloseAllowsIt)
{
    TForm* form = NewDialog();
    int closes = 0;
    // The first close is refused; the test expects ModalResult to be reset to mrNone while the
    // form stays up.
    form->OnClose = [&](TObject*, TCloseAction& action) {
        // The first answer is refused: the form stays up.
        if (++closes == 1)
            action = caNone;
    };
    WhileWaiting({
        [&] { form->SetModalResult(mrYes); },
        [&] {
            EXPECT_TRUE(form->Visible());
            EXPECT_EQ(form->ModalResult(), mrNone);
            form->SetModalResult(mrNo);
        },
    });
    EXPECT_EQ(form->ShowModal(), mrNo);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());
}

TEST_F(ShowModalTest, CloseAndHideEndTheLoopWithCancel)
{
    // Each pass gets a fresh form, because the previous one has already been closed or hidden.
    for (bool hide : {false, true}) {
        TForm* form = NewDialog();
        WhileWaiting({[&] {
            if (hide)
                form->Hide();
            else
                form->Close();
        }});
        EXPECT_EQ(form->ShowModal(), mrCancel);
        EXPECT_FALSE(form->Visible());
        EXPECT_TRUE(AllStepsRan());
    }
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(ShowModalTest, AVisibleFormCannotBeShownModally)
{
    // main is already visible, so ShowModal throws and Modal stays false.
    EXPECT_THROW(main->ShowModal(), EInvalidOperation);
    EXPECT_FALSE(main->Modal());
}

TEST_F(ShowModalTest, AFormShownWhileTheLoopRunsTakesInput)
{
    TForm* form = NewDialog();
    auto* later = new TForm(Application);
    later->SetBounds(600, 100, 200, 100);
    auto* laterButton = new TButton(later);
    laterButton->SetBounds(10, 10, 75, 23);
    laterButton->SetParent(later);
    int laterClicks = 0;
    laterButton->OnClick = [&](TObject*) { ++laterClicks; };
    WhileWaiting({
        [&] {
            // later is shown only after the modal loop has started; the click reaching its button
            // shows that it is not disabled along with the windows that were already open.
            later->Show();
            ClickAt(laterButton);
        },
        [&] { form->SetModalResult(mrOk); },
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(laterClicks, 1);
}

}
