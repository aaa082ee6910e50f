#include "common/Headless.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/MenuBar.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

constexpr TScale kOneAndAHalf = TScale::Quarters(6);

// One ring of a frame: its colour on the left and top, and on the right and bottom.
using TRing = std::pair<TColor, TColor>;

// The colours a person sees across the middle of each side of a screen rectangle, from its
// edge inward, as many pixels as the rings should take: two a ring at 1.5.
std::vector<std::string> Sides(const std::function<TColor(TPoint)>& at, const TRect& d, const std::vector<TRing>& rings)
{
    const int depth = static_cast<int>(rings.size()) * kOneAndAHalf.LineWidth();
    const int midX = (d.Left + d.Right) / 2;
    const int midY = (d.Top + d.Bottom) / 2;
    auto name = [](TColor c) {
        char text[16];
        std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(ColorToRGB(c)));
        return std::string(text);
    };
    std::vector<std::string> sides(4);
    for (int i = 0; i < depth; ++i) {
        sides[0] += name(at({d.Left + i, midY})) + " ";
        sides[1] += name(at({midX, d.Top + i})) + " ";
        sides[2] += name(at({d.Right - 1 - i, midY})) + " ";
        sides[3] += name(at({midX, d.Bottom - 1 - i})) + " ";
    }
    return sides;
}

// What the sides should show: each ring round(S) pixels on every side.
std::vector<std::string> Expected(const std::vector<TRing>& rings)
{
    std::vector<TColor> light, dark;
    for (const TRing& ring : rings) {
        for (int i = 0; i < kOneAndAHalf.LineWidth(); ++i) {
            light.push_back(ring.first);
            dark.push_back(ring.second);
        }
    }
    auto line = [](const std::vector<TColor>& colours) {
        std::string text;
        for (TColor c : colours) {
            char part[16];
            std::snprintf(part, sizeof part, "%06X ", static_cast<unsigned>(ColorToRGB(c)));
            text += part;
        }
        return text;
    };
    return {line(light), line(light), line(dark), line(dark)};
}

class FractionalBevelTest : public HeadlessTest {
protected:
    FractionalBevelTest() : HeadlessTest(kOneAndAHalf.Edge(1024), kOneAndAHalf.Edge(768), kOneAndAHalf) {}

    // The screen pixels of a control: its window's place on the screen and the control's
    // logical place in the window mapped edge by edge.
    TRect OnScreenRect(const TControl* control, const TCustomForm* form) const
    {
        const TRect client = HeadlessScreen().ClientRect(form->WindowId());
        const TPoint at = control->ClientToScreen({0, 0});
        const TPoint origin = form->SurfaceScreenOrigin();
        const TRect local = Bounds(at.X - origin.X, at.Y - origin.Y, control->Width(), control->Height());
        return kOneAndAHalf.Edges(local).Offset(client.Left, client.Top);
    }
    std::function<TColor(TPoint)> Screen() const
    {
        return [this](TPoint p) { return ScreenPixel(p); };
    }
};

// Bevels and frames at 1.5, at odd logical places and sizes where a logical pixel covers one
// screen pixel or two: every ring is two screen pixels on each of its four sides.
TEST_F(FractionalBevelTest, EveryRingIsTwoScreenPixelsOnEverySide)
{
    auto* form = new TForm(Application);
    form->SetBounds(51, 37, 400, 300);
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(7, 9, 75, 23);
    button->SetEnabled(false); // never focused: no focus frame
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetBounds(93, 11, 121, 61);
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(13, 85, 145, 21);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(171, 117, 101, 47);
    panel->SetBevelInner(bvLowered);
    panel->SetBorderWidth(1);
    form->Show();
    Process();

    const std::vector<TRing> raised{{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}};
    const std::vector<TRing> sunken{{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}};
    const std::vector<TRing> panelRings{{clBtnHighlight, clBtnShadow}, {clBtnFace, clBtnFace}, {clBtnShadow, clBtnHighlight}};
    const struct {
        const char* Name;
        const TControl* Control;
        std::vector<TRing> Rings;
    } cases[] = {
        {"button", button, raised},
        {"memo", memo, sunken},
        {"combo box", combo, sunken},
        {"panel with two bevels and a border", panel, panelRings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Sides(Screen(), OnScreenRect(c.Control, form), c.Rings), Expected(c.Rings));
    }
}

TEST_F(FractionalBevelTest, TheMenusRaisedBorderIsTwoScreenPixelsARing)
{
    auto* form = new TForm(Application);
    form->SetBounds(51, 37, 400, 300);
    auto* menu = new TMainMenu(form);
    auto* help = new TMenuItem(form);
    help->SetCaption("&Help");
    menu->Items()->Add(help);
    for (const char* caption : {"H&ow to use this program", "&Technical Support"}) {
        auto* entry = new TMenuItem(form);
        entry->SetCaption(caption);
        help->Add(entry);
    }
    form->SetMenu(menu);
    form->Show();
    Process();
    Tap('H', kmAlt);
    ASSERT_TRUE(form->MenuBar().DroppedDown());
    TRect drop;
    for (WindowId id : HeadlessScreen().Stacking()) {
        if (HeadlessScreen().Frame(id) == TFrameKind::PopupMenu)
            drop = HeadlessScreen().ClientRect(id);
    }
    ASSERT_FALSE(drop.IsEmpty());
    const std::vector<TRing> rings{{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}};
    EXPECT_EQ(Sides(Screen(), drop, rings), Expected(rings));
}

}
