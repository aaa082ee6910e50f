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

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace vcl;

namespace {

constexpr int kScale = 2;

// A window's client area on the screen, in screen pixels, its back buffer, and where its
// windowed controls lie in the buffer (logical).
struct TWindowShot {
    TRect Client;
    TRect Logical;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::vector<TRect> Controls;
};

void CollectControls(const TWinControl* parent, std::vector<TRect>& places)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* child = dynamic_cast<const TWinControl*>(parent->Controls(i));
        if (!child || !child->Visible())
            continue;
        TPoint o = child->SurfaceOrigin();
        places.push_back(Bounds(o.X, o.Y, child->Width(), child->Height()));
        CollectControls(child, places);
    }
}

// What a person sees of the program on a 1920 × 1080 desktop of logical pixels, at a scale:
// the help window as it opens, then, after its Start button and with the pointer resting on an
// Offset Calibration circle, the tour's first popup and the circle's; the drop-downs of the
// first popup's selector and of the Settings menu.
struct TProgramShot {
    std::map<std::string, TWindowShot> Windows;
    // The selector's list and the Settings menu as they drop down: screen pixels and logical.
    std::map<std::string, std::pair<TRect, TRect>> DropDowns;
    TRect Board; // the board image in its form's back buffer, logical
    bool StartClicked = false;
    bool OffsetCircleLit = false;
};

TWindowShot Shoot(const HeadlessDesktop& desktop, TCustomForm* form)
{
    TWindowShot shot;
    shot.Client = desktop.HeadlessScreen().ClientRect(form->WindowId());
    shot.Logical = backend::Backend().ClientRect(form->WindowId());
    const TBitmap& surface = form->Surface();
    shot.Width = surface.Width();
    shot.Height = surface.Height();
    shot.Pixels.assign(surface.Bits(), surface.Bits() + surface.Width() * surface.Height());
    CollectControls(form, shot.Controls);
    return shot;
}

// Points at a point of a control (its middle by default) through the last screen pixel of that logical pixel.
void PointAt(const HeadlessDesktop& desktop, const TControl* control, int scale, std::optional<TPoint> at = std::nullopt)
{
    TPoint p = desktop.OnScreen(control->ClientToScreen(at.value_or(TPoint{control->Width() / 2, control->Height() / 2})));
    desktop.HeadlessScreen().MoveMouse(p.X + scale - 1, p.Y + scale - 1);
    Application->ProcessMessages();
}

TProgramShot RunProgram(int scale)
{
    HeadlessDesktop desktop(1920 * scale, 1080 * scale, scale);
    Application->CreateForm(MainForm);
    MainForm->Show();
    Application->ProcessMessages();
    // The first idle moment builds the supporter's windows; the help window follows 100 ms later.
    bool done = true;
    Application->OnIdle(Application, done);
    desktop.HeadlessScreen().AdvanceClock(100);
    Application->ProcessMessages();

    TProgramShot shot;
    THelpForm* help = MainForm->SetSup->HelpForm();
    if (!help || !help->Visible())
        return shot;
    shot.Windows["help"] = Shoot(desktop, help);
    PointAt(desktop, help->StartButton, scale);
    desktop.HeadlessScreen().PressMouse();
    desktop.HeadlessScreen().ReleaseMouse();
    Application->ProcessMessages();
    shot.StartClicked = !help->Visible();

    auto shootDropDown = [&](const std::string& name) {
        for (WindowId id : desktop.HeadlessScreen().Stacking()) {
            if (desktop.HeadlessScreen().Frame(id) == backend::TFrameKind::PopupMenu)
                shot.DropDowns[name] = {desktop.HeadlessScreen().ClientRect(id), backend::Backend().ClientRect(id)};
        }
    };
    // The selector drops down from a click on its arrow.
    TComboBox* selector = MainForm->DisplayCombo;
    PointAt(desktop, selector, scale, TPoint{selector->Width() - 9, selector->Height() / 2});
    desktop.HeadlessScreen().PressMouse();
    desktop.HeadlessScreen().ReleaseMouse();
    Application->ProcessMessages();
    if (MainForm->DisplayCombo->DroppedDown())
        shootDropDown("list");
    desktop.HeadlessScreen().TapKey(VK_ESCAPE);
    Application->ProcessMessages();

    std::vector<TBoardHighlight*> circles;
    for (int i = 0; i < MainForm->BoardImage1->ControlCount(); ++i) {
        if (auto* c = dynamic_cast<TBoardHighlight*>(MainForm->BoardImage1->Controls(i)))
            circles.push_back(c);
    }
    for (TBoardHighlight* c : circles) {
        if (c->Name() == "BoardHighlight13") {
            PointAt(desktop, c, scale);
            shot.OffsetCircleLit = c->Hover();
        }
    }
    shot.Board = MainForm->BoardImage1->BoundsRect().Offset(0, MainForm->MenuBarHeight());
    shot.Windows["main"] = Shoot(desktop, MainForm);
    for (TBoardHighlight* c : circles) {
        if (TPopupForm* popup = c->Popup(); popup && popup->Visible())
            shot.Windows[popup->Caption()] = Shoot(desktop, popup);
    }
    // The Settings menu, the menu bar's second item, drops down from a click on it.
    TRect settings = MainForm->MenuBar().ItemRect(1);
    TPoint origin = MainForm->SurfaceScreenOrigin();
    TPoint item = desktop.OnScreen({origin.X + (settings.Left + settings.Right) / 2, origin.Y + (settings.Top + settings.Bottom) / 2});
    desktop.HeadlessScreen().MoveMouse(item.X + scale - 1, item.Y + scale - 1);
    desktop.HeadlessScreen().PressMouse();
    desktop.HeadlessScreen().ReleaseMouse();
    Application->ProcessMessages();
    if (MainForm->MenuBar().DroppedDown())
        shootDropDown("menu");
    return shot;
}

class ScaledMainFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        plain = new TProgramShot(RunProgram(1));
        scaled = new TProgramShot(RunProgram(kScale));
    }
    static void TearDownTestSuite()
    {
        delete plain;
        delete scaled;
    }

    // The pixel of the scaled window's buffer and the plain one's under the same logical point.
    static std::uint32_t Scaled(const TWindowShot& w, int x, int y) { return w.Pixels[static_cast<size_t>(y * w.Width + x)]; }
    static std::uint32_t Plain(const TWindowShot& w, int x, int y) { return w.Pixels[static_cast<size_t>(y / kScale * w.Width + x / kScale)]; }

    static TProgramShot* plain;
    static TProgramShot* scaled;
};

TProgramShot* ScaledMainFormTest::plain = nullptr;
TProgramShot* ScaledMainFormTest::scaled = nullptr;

TEST_F(ScaledMainFormTest, WindowsOpenAtTheScaledSizesOfTheirLogicalPlaces)
{
    const std::vector<std::string> names{"LED Display", "Offset Calibration", "help", "main"};
    std::vector<std::string> shown;
    for (const auto& entry : scaled->Windows)
        shown.push_back(entry.first);
    ASSERT_EQ(shown, names);
    ASSERT_EQ(plain->Windows.size(), names.size());
    for (const auto& [name, window] : scaled->Windows) {
        SCOPED_TRACE(name);
        const TWindowShot& reference = plain->Windows.at(name);
        EXPECT_EQ(window.Logical, reference.Logical);
        const TRect& r = reference.Client;
        EXPECT_EQ(window.Client, (TRect{r.Left * kScale, r.Top * kScale, r.Right * kScale, r.Bottom * kScale}));
        EXPECT_EQ(window.Width, reference.Width * kScale);
        EXPECT_EQ(window.Height, reference.Height * kScale);
    }
    ASSERT_EQ(scaled->DropDowns.size(), 2u);
    ASSERT_EQ(plain->DropDowns.size(), 2u);
    for (const auto& [name, rects] : scaled->DropDowns) {
        SCOPED_TRACE(name);
        const auto& [device, logical] = rects;
        const TRect& r = plain->DropDowns.at(name).first;
        EXPECT_EQ(logical, plain->DropDowns.at(name).second);
        EXPECT_EQ(device, (TRect{r.Left * kScale, r.Top * kScale, r.Right * kScale, r.Bottom * kScale}));
    }
}

TEST_F(ScaledMainFormTest, ThePointerFindsButtonsAndCirclesThroughTheirScreenPixels)
{
    for (const TProgramShot* shot : {plain, scaled}) {
        EXPECT_TRUE(shot->StartClicked);
        EXPECT_TRUE(shot->OffsetCircleLit);
    }
}

TEST_F(ScaledMainFormTest, ThePhotographRingsAndJumpersKeepTheirPixelsExactly)
{
    const TWindowShot& big = scaled->Windows.at("main");
    const TWindowShot& small = plain->Windows.at("main");
    const TRect board = scaled->Board;
    ASSERT_EQ(board, plain->Board);
    int differing = 0;
    for (int y = board.Top * kScale; y < board.Bottom * kScale; ++y)
        for (int x = board.Left * kScale; x < board.Right * kScale; ++x)
            differing += Scaled(big, x, y) != Plain(small, x, y);
    EXPECT_EQ(differing, 0);
}

// Frames, bevels and lines are their plain pixels enlarged: the ring of two logical pixels
// inside the edges of every windowed control, where no text reaches.
TEST_F(ScaledMainFormTest, FramesAndBevelsAreThickerByTheScale)
{
    for (const auto& [name, big] : scaled->Windows) {
        SCOPED_TRACE(name);
        const TWindowShot& small = plain->Windows.at(name);
        ASSERT_EQ(big.Controls, small.Controls);
        int compared = 0;
        int differing = 0;
        for (const TRect& r : big.Controls) {
            const TRect inner{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
            for (int y = r.Top * kScale; y < r.Bottom * kScale; ++y) {
                for (int x = r.Left * kScale; x < r.Right * kScale; ++x) {
                    if (inner.Contains({x / kScale, y / kScale}) || x >= big.Width || y >= big.Height)
                        continue;
                    ++compared;
                    differing += Scaled(big, x, y) != Plain(small, x, y);
                }
            }
        }
        EXPECT_GT(compared, 0);
        EXPECT_EQ(differing, 0) << "of " << compared;
    }
}

// Text is rendered at the screen's resolution: blocks of a logical pixel's screen pixels hold
// shades of their own, where enlarged text would fill each block with one colour.
TEST_F(ScaledMainFormTest, TextIsFinerThanLogicalPixels)
{
    for (const auto& [name, big] : scaled->Windows) {
        SCOPED_TRACE(name);
        int finerBlocks = 0;
        for (int by = 0; by + 1 < big.Height / kScale; ++by) {
            for (int bx = 0; bx + 1 < big.Width / kScale; ++bx) {
                const std::uint32_t first = Scaled(big, bx * kScale, by * kScale);
                bool uniform = true;
                for (int d = 1; d < kScale * kScale; ++d)
                    uniform = uniform && Scaled(big, bx * kScale + d % kScale, by * kScale + d / kScale) == first;
                finerBlocks += !uniform;
            }
        }
        EXPECT_GT(finerBlocks, 100);
    }
}

}
