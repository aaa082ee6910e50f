/*
 * Drives the real main window on a headless screen with a seeded stream of pointer moves, clicks,
 * key taps, menu picks, popup resizes, close requests and clock advances, checking after every
 * action that popups, lit circle groups and menu check marks still agree. SetUp creates and shows
 * the main form, runs its first idle pass and collects the board's highlight circles, which both
 * the mouse moves and the rule check rely on. Each test step calls Step, which draws one weighted
 * action and processes messages, then Violation, and fails on a broken rule, on any message box
 * caught by the OnMessageBox hook, or on the application terminating by itself. Every action
 * records itself in a bounded history that Replay prints with the seed and step.
 */
#include "common/Headless.h"

#include "app/MainForm.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "support/HelpForm.h"
#include "support/SetupSupporter.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/forms/MenuBar.h"
#include "vcl/forms/Screen.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

// Random input over the real main window. A failure names the seed, the step
// and the last actions; MDQ_RANDOM_SEED=<seed> replays that run alone, and
// MDQ_RANDOM_STEPS sets the run's length (tens of thousands for a long search).
constexpr std::uint32_t kSeeds[] = {20240611u, 7u, 90210u};
// Used when MDQ_RANDOM_STEPS is unset or empty.
constexpr long kDefaultSteps = 3000;
// Log drops the oldest entry past this count, so Replay lists at most the last 20 actions.
constexpr size_t kActionsKept = 20;

// Unset or empty gives the fallback; otherwise strtol parses a leading decimal number, so "12abc"
// gives 12 and text with no number gives 0.
long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    return std::strtol(text, nullptr, 10);
}

// Any set MDQ_RANDOM_SEED, even an empty one, replaces the whole list with that single seed; an
// empty value falls back to 0, and a negative value wraps through the cast to uint32.
std::vector<std::uint32_t> Seeds()
{
    if (std::getenv("MDQ_RANDOM_SEED"))
        return {static_cast<std::uint32_t>(EnvNumber("MDQ_RANDOM_SEED", 0))};
    return {std::begin(kSeeds), std::end(kSeeds)};
}

// Parameterised by seed: FRandom is the only source of choices, so one seed draws the same
// sequence of actions each run.
class RandomInputTest : public HeadlessTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    RandomInputTest()
        : HeadlessTest(1024, 768)
        , FRandom(GetParam())
    {
    }

    // The message box hook goes in before the form is created, so a box raised while building the
    // window is also recorded.
    void SetUp() override
    {
        // Answering IDOK lets the code that asked continue at once instead of waiting; the text is
        // kept for the test loop, which fails on the first one.
        Application->OnMessageBox = [this](const std::string& text, const std::string& caption, unsigned) {
            FBoxes.push_back(caption + ": " + text);
            return IDOK;
        };
        Application->CreateForm(MainForm);
        // The main window refuses to close during the run, so that File > Exit
        // reached by random keys does not cut it short; the run ends by closing it.
        MainForm->OnClose = [this](TObject*, TCloseAction& action) {
            if (!FMainMayClose)
                action = caNone;
        };
        MainForm->Show();
        Process();
        // The first idle moment builds the supporter's windows; the help window follows 100 ms later.
        TIdleEvent idle = Application->OnIdle;
        ASSERT_TRUE(idle);
        bool done = true;
        idle(Application, done);
        Advance(100);
        ASSERT_NE(MainForm->SetSup->HelpForm(), nullptr);
        ASSERT_TRUE(MainForm->SetSup->HelpForm()->Visible());
        // Only direct children of the board image are searched; MouseMove indexes FCircles and
        // Violation groups it, so at least one circle must be found.
        for (int i = 0; i < MainForm->BoardImage1->ControlCount(); ++i) {
            if (auto* c = dynamic_cast<TBoardHighlight*>(MainForm->BoardImage1->Controls(i)))
                FCircles.push_back(c);
        }
        ASSERT_FALSE(FCircles.empty());
    }

    // Inclusive on both ends by taking the draw modulo the range size: Random(-4, 23) maps the
    // draw onto 28 values, -4 through 23.
    int Random(int low, int high) { return low + static_cast<int>(FRandom() % static_cast<std::uint32_t>(high - low + 1)); }
    // Random(0, 99) below percent: Chance(60) is true for 60 of the 100 values, 0 through 59.
    bool Chance(int percent) { return Random(0, 99) < percent; }

    // Each entry carries the current FStep, so the replay text shows which step did what.
    void Log(const std::string& action)
    {
        FActions.push_back("step " + std::to_string(FStep) + ": " + action);
        if (FActions.size() > kActionsKept)
            FActions.pop_front();
    }

    // Checks every form on the screen, so popups of all circles count, not only those tied to
    // FCircles.
    std::vector<TPopupForm*> VisiblePopups() const
    {
        std::vector<TPopupForm*> popups;
        for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
            auto* popup = dynamic_cast<TPopupForm*>(vcl::Screen->Forms(i));
            if (popup && popup->Visible())
                popups.push_back(popup);
        }
        return popups;
    }

    // Captions compare exactly, including the & access marker; nullptr when the bar has no such
    // item.
    TMenuItem* TopMenu(const std::string& caption) const
    {
        TMenuItem* bar = MainForm->MainMenu1->Items();
        for (int i = 0; i < bar->Count(); ++i) {
            if (bar->Items(i)->Caption() == caption)
                return bar->Items(i);
        }
        return nullptr;
    }

    // Logged before the move, so an action that triggers a failure is already in the history.
    void MoveTo(TPoint p, const std::string& what)
    {
        Log("move to " + what + " (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")");
        HeadlessScreen().MoveMouse(p.X, p.Y);
    }

    // Integer halves of the client size, taken to screen coordinates: a 75 by 24 control gives
    // client point (37, 12).
    static TPoint Centre(TControl* control) { return control->ClientToScreen({control->Width() / 2, control->Height() / 2}); }

    // Right and bottom edges are exclusive; an empty or inverted rectangle returns its top-left
    // corner, so Random is never asked for a range whose end is below its start.
    TPoint Inside(const TRect& r)
    {
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            return {r.Left, r.Top};
        return {Random(r.Left, r.Right - 1), Random(r.Top, r.Bottom - 1)};
    }

    void MouseMove()
    {
        // Six outcomes: 0 and 1 a circle (a third of moves), 2 a popup, 3 the menu bar, 4 the
        // combo box, 5 anywhere; a case that finds nothing to aim at breaks out to the anywhere
        // move.
        switch (Random(0, 5)) {
        case 0:
        case 1: {
            // A circle 20 pixels wide gives x from -4 to 23 in its own coordinates.
            TBoardHighlight* c = FCircles[static_cast<size_t>(Random(0, static_cast<int>(FCircles.size()) - 1))];
            // A few pixels either side of the circle too, to cross its edge.
            TPoint p = c->ClientToScreen({Random(-4, c->Width() + 3), Random(-4, c->Height() + 3)});
            MoveTo(p, "circle " + c->Name());
            return;
        }
        case 2: {
            auto popups = VisiblePopups();
            if (popups.empty())
                break;
            TPopupForm* popup = popups[static_cast<size_t>(Random(0, static_cast<int>(popups.size()) - 1))];
            std::vector<TControl*> buttons;
            for (int i = 0; i < popup->ControlCount(); ++i) {
                if (dynamic_cast<TButton*>(popup->Controls(i)))
                    buttons.push_back(popup->Controls(i));
            }
            // Only the popup's direct children are searched for buttons; with none, every move
            // lands somewhere inside the popup's bounds.
            if (!buttons.empty() && Chance(60)) {
                TControl* button = buttons[static_cast<size_t>(Random(0, static_cast<int>(buttons.size()) - 1))];
                MoveTo(Centre(button), "button " + button->Name() + " of popup " + popup->Caption());
            } else {
                MoveTo(Inside(popup->BoundsRect()), "popup " + popup->Caption());
            }
            return;
        }
        case 3: {
            TMenuBar& bar = MainForm->MenuBar();
            if (bar.DroppedDown() && Chance(70)) {
                MoveTo(Inside(bar.DropDownScreenRect()), "the open menu");
                return;
            }
            // ItemRect is in the form's surface coordinates, so the surface's screen origin is
            // added to reach the item's centre on screen.
            TRect r = bar.ItemRect(Random(0, MainForm->MainMenu1->Items()->Count() - 1));
            TPoint origin = MainForm->SurfaceScreenOrigin();
            MoveTo({origin.X + (r.Left + r.Right) / 2, origin.Y + (r.Top + r.Bottom) / 2}, "the menu bar");
            return;
        }
        case 4: {
            TComboBox* combo = MainForm->DisplayCombo;
            if (combo->DroppedDown() && Chance(70))
                MoveTo(Inside(combo->DropDownScreenRect()), "the combo list");
            else
                MoveTo(combo->ClientToScreen(Inside(Bounds(0, 0, combo->Width(), combo->Height()))), "the combo box");
            return;
        }
        default:
            break;
        }
        MoveTo({Random(0, HeadlessScreen().ScreenRect().Right - 1), Random(0, HeadlessScreen().ScreenRect().Bottom - 1)}, "anywhere");
    }

    // Presses and releases wherever the pointer already is; the target depends on the previous
    // moves.
    void Click()
    {
        Log("click");
        HeadlessScreen().PressMouse();
        HeadlessScreen().ReleaseMouse();
    }

    void KeyPress()
    {
        struct TKey {
            unsigned Key;
            const char* Name;
        };
        static const TKey keys[] = {{VK_TAB, "Tab"}, {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_LEFT, "Left"},
            {VK_RIGHT, "Right"}, {VK_UP, "Up"}, {VK_DOWN, "Down"}, {VK_F10, "F10"}, {VK_F4, "F4"}, {VK_SPACE, "Space"}};
        // Fourteen outcomes: 0 to 9 one named key, 10 and 11 Alt with a letter, 12 and 13 a plain
        // letter.
        int pick = Random(0, 13);
        if (pick < 10) {
            const TKey& key = keys[pick];
            Log(std::string("key ") + key.Name);
            HeadlessScreen().TapKey(key.Key);
            // Space also delivers its text, so handlers that act on typed text see it as well as
            // the key.
            if (key.Key == VK_SPACE)
                HeadlessScreen().TypeText(" ");
            return;
        }
        // The menus' access letters more often than the others.
        static const char accessLetters[] = "FSOHETLGPDNX";
        // Always an uppercase letter: half the time one of the 12 listed, otherwise any of A to Z.
        char letter = Chance(50) ? accessLetters[Random(0, 11)] : static_cast<char>('A' + Random(0, 25));
        if (pick < 12) {
            Log(std::string("key Alt+") + letter);
            // The uppercase letter serves as the virtual key code, as letter keys' codes equal
            // their uppercase characters.
            HeadlessScreen().TapKey(static_cast<unsigned>(letter), kmAlt);
        } else {
            Log(std::string("key ") + letter);
            HeadlessScreen().TapKey(static_cast<unsigned>(letter));
            // The typed text is the lowercase letter, e.g. key 'G' types "g".
            HeadlessScreen().TypeText(std::string(1, static_cast<char>(letter - 'A' + 'a')));
        }
    }

    // Half the time the entry's Click runs directly; otherwise the mouse opens the top menu on the
    // bar and clicks the entry in its drop-down, as a user would.
    void MenuPick()
    {
        TMenuItem* top = TopMenu(Chance(50) ? "&Settings" : "&Options");
        if (!top || top->Count() == 0)
            return;
        int index = Random(0, top->Count() - 1);
        TMenuItem* entry = top->Items(index);
        if (Chance(50)) {
            Log("menu entry " + entry->Caption() + " picked in code");
            entry->Click();
            return;
        }
        Log("menu entry " + entry->Caption() + " picked with the mouse");
        TMenuBar& bar = MainForm->MenuBar();
        // MenuIndex is the item's position on the bar, the index ItemRect expects.
        TRect r = bar.ItemRect(top->MenuIndex());
        TPoint origin = MainForm->SurfaceScreenOrigin();
        HeadlessScreen().Click(origin.X + (r.Left + r.Right) / 2, origin.Y + (r.Top + r.Bottom) / 2);
        // Messages are processed before asking for the entry so the drop-down is open and has a
        // place on screen; if it did not open, the pick ends there.
        Process();
        if (!bar.DroppedDown())
            return;
        // EntryRect is relative to the drop-down, so its screen rectangle's top-left corner is
        // added.
        TRect e = bar.EntryRect(index);
        TRect drop = bar.DropDownScreenRect();
        HeadlessScreen().Click(drop.Left + (e.Left + e.Right) / 2, drop.Top + (e.Top + e.Bottom) / 2);
    }

    void Resize()
    {
        auto popups = VisiblePopups();
        if (popups.empty()) {
            Log("resize: no popup shown");
            return;
        }
        TPopupForm* popup = popups[static_cast<size_t>(Random(0, static_cast<int>(popups.size()) - 1))];
        int minWidth = popup->Constraints().MinWidth();
        int minHeight = popup->Constraints().MinHeight();
        // A third of the time well below the minimum, down to nothing.
        bool small = Chance(33);
        // With MinWidth 200 a small size is 0 to 200 and a normal one 200 to 600; a minimum of 0
        // gives 0 either way.
        int width = small ? Random(0, minWidth) : Random(minWidth, minWidth * 3);
        int height = small ? Random(0, minHeight) : Random(minHeight, minHeight * 3);
        Log("resize popup " + popup->Caption() + " to " + std::to_string(width) + " x " + std::to_string(height));
        popup->SetClientSize(width, height);
    }

    void CloseRequest()
    {
        std::vector<TCustomForm*> forms;
        for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
            TCustomForm* form = vcl::Screen->Forms(i);
            // The main window is a candidate only on a 5 percent draw per request; even when
            // chosen, its OnClose keeps it open until the run ends.
            if (form->Visible() && (form != MainForm || Chance(5)))
                forms.push_back(form);
        }
        if (forms.empty()) {
            Log("close request: no window shown");
            return;
        }
        TCustomForm* form = forms[static_cast<size_t>(Random(0, static_cast<int>(forms.size()) - 1))];
        Log("close request to " + form->Name() + " \"" + form->Caption() + "\"");
        // Sent through the headless screen as a close request from outside, not by calling the
        // form's Close.
        HeadlessScreen().RequestClose(form->WindowId());
    }

    void Step()
    {
        // Weights out of 100: moves 32, clicks 20, keys 18, menu picks 8, resizes 6, close
        // requests 5, clock advances 11.
        int pick = Random(0, 99);
        if (pick < 32)
            MouseMove();
        else if (pick < 52)
            Click();
        else if (pick < 70)
            KeyPress();
        else if (pick < 78)
            MenuPick();
        else if (pick < 84)
            Resize();
        else if (pick < 89)
            CloseRequest();
        else {
            // Up to 300 ms at once, enough for timed work such as the help window's 100 ms delay
            // to come due.
            int ms = Random(0, 300);
            Log("advance " + std::to_string(ms) + " ms");
            HeadlessScreen().AdvanceClock(ms);
        }
        // Processing here lets each action's messages run before Violation reads the state.
        Process();
    }

    // The popup state table's rules; the first one broken, or empty.
    std::string Violation() const
    {
        // Counts every popup form, shown or hidden, by caption and Tag; the second with the same
        // pair breaks the rule.
        std::map<std::pair<std::string, int>, int> popupsOf;
        for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
            TCustomForm* form = vcl::Screen->Forms(i);
            if (dynamic_cast<TPopupForm*>(form) && ++popupsOf[{form->Caption(), form->Tag()}] > 1)
                return "two popups captioned \"" + form->Caption() + "\"";
        }
        // Circles with the same title and highlight type form one group that shares a single popup
        // and is lit or unlit as a whole.
        std::map<std::pair<std::string, int>, std::vector<TBoardHighlight*>> groups;
        for (TBoardHighlight* c : FCircles)
            groups[{c->Title(), static_cast<int>(c->HighlightType())}].push_back(c);
        for (const auto& [key, members] : groups) {
            const std::string& title = key.first;
            TBoardHighlight* owner = nullptr;
            for (TBoardHighlight* m : members) {
                // At most one member may hold a popup; the one that does becomes the group's
                // owner.
                if (m->Popup() && owner)
                    return "two circles of group " + title + " own a popup";
                if (m->Popup())
                    owner = m;
            }
            // Every group has at least one member, since groups are only created by adding a
            // circle.
            const bool lit = members.front()->Hover();
            for (TBoardHighlight* m : members) {
                if (m->Hover() != lit)
                    return "group " + title + " is partly lit (" + m->Name() + " differs)";
            }
            // A group without an owner counts as having its popup hidden, so it must be unlit.
            const bool shown = owner && owner->Popup()->Visible();
            if (lit != shown)
                return "group " + title + (lit ? " is lit with its popup hidden" : " is unlit with its popup shown");
            // Options circles are listed under the Options menu, all other types under Settings;
            // the entry's caption must equal the group title.
            TMenuItem* top = TopMenu(members.front()->HighlightType() == htOptions ? "&Options" : "&Settings");
            TMenuItem* entry = nullptr;
            for (int i = 0; top && i < top->Count() && !entry; ++i) {
                if (top->Items(i)->Caption() == title)
                    entry = top->Items(i);
            }
            if (!entry)
                return "group " + title + " has no menu entry";
            // The entry is checked exactly when the popup is both shown and pinned.
            if (entry->Checked() != (shown && owner->Pinned()))
                return "the menu entry " + title + (entry->Checked() ? " is checked" : " is unchecked") + " with its popup "
                    + (shown ? "shown" : "hidden") + (shown && owner->Pinned() ? " and pinned" : "");
        }
        return {};
    }

    std::string Replay() const
    {
        // The seed appears as a bare number and as the environment setting to paste for a rerun.
        std::string text = "seed " + std::to_string(GetParam()) + " (MDQ_RANDOM_SEED=" + std::to_string(GetParam())
            + "), step " + std::to_string(FStep) + "; last actions:";
        for (const std::string& action : FActions)
            text += "\n  " + action;
        return text;
    }

    // Circles found in SetUp; stays unchanged during the run.
    std::vector<TBoardHighlight*> FCircles;
    // Message boxes recorded by the hook; any entry fails the current step.
    std::vector<std::string> FBoxes;
    // Read by the main form's OnClose; set only after the last step.
    bool FMainMayClose = false;
    // Set by the test loop and read by Log and Replay.
    long FStep = 0;

private:
    std::mt19937 FRandom;
    // The recent action history kept by Log, no longer than kActionsKept.
    std::deque<std::string> FActions;
};

TEST_P(RandomInputTest, ThePopupTableStaysConsistent)
{
    const long steps = EnvNumber("MDQ_RANDOM_STEPS", kDefaultSteps);
    // FStep is the fixture field, so Log and Replay see the current step while Step runs.
    for (FStep = 1; FStep <= steps; ++FStep) {
        Step();
        std::string broken = Violation();
        if (!broken.empty())
            FAIL() << broken << "\n" << Replay();
        if (!FBoxes.empty())
            FAIL() << "a message box was shown: " << FBoxes.front() << "\n" << Replay();
        if (Application->Terminated())
            FAIL() << "the program ended on its own\n" << Replay();
    }
    // The run ends the way a user ends the program, with whatever is open still open.
    FMainMayClose = true;
    // With closing now allowed, a close request to the main window must end the application.
    HeadlessScreen().RequestClose(MainForm->WindowId());
    Process();
    EXPECT_TRUE(Application->Terminated()) << Replay();
}

// Seeds() runs when the suite is registered, so MDQ_RANDOM_SEED is read before any test starts.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, ::testing::ValuesIn(Seeds()));

}
