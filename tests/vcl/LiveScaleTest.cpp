#include "common/Headless.h"

#include "vcl/controls/ComboBox.h"
#include "vcl/forms/DesktopLookState.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Screen.h"

using namespace vcl;
using namespace vcl::backend;

namespace {

// A desktop that changes its scale while the program runs: every window is
// laid out again at the new scale, keeping its logical place.
class LiveScaleTest : public HeadlessTest {
protected:
    LiveScaleTest() : HeadlessTest(2048, 1536) {}

    TForm* NewForm(const TRect& bounds, TColor color)
    {
        auto* form = new TForm(Application);
        form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        form->SetColor(color);
        return form;
    }
    void ChangeScale(TScale scale)
    {
        TDesktopSettings settings;
        settings.Scale = scale;
        HeadlessScreen().SetDesktopSettings(settings);
        Process();
    }
    // The form's client area (with its menu bar) as the library sees it, and as the screen has it.
    static TRect Client(const TForm* form)
    {
        const TFrameExtents fe = form->FrameExtents();
        const TRect outer = form->BoundsRect();
        return {outer.Left + fe.Left, outer.Top + fe.Top, outer.Right - fe.Right, outer.Bottom - fe.Bottom};
    }
    TRect OnScreenClient(const TForm* form) const { return HeadlessScreen().ClientRect(form->WindowId()); }
    // Where the screen puts a logical client rectangle: its corner as an edge, its size as a size.
    static TRect Mapped(const TRect& r, TScale scale)
    {
        const TPoint corner = scale.Edge(TPoint{r.Left, r.Top});
        return Bounds(corner.X, corner.Y, scale.Edge(r.Width()), scale.Edge(r.Height()));
    }
    // The screen shows the form's colour over its window's client area, from corner to corner.
    bool ShowsColourOver(const TForm* form) const
    {
        const TRect r = OnScreenClient(form);
        const TColor want = ColorToRGB(form->Color());
        return ScreenPixel({r.Left, r.Top}) == want && ScreenPixel({r.Right - 1, r.Bottom - 1}) == want;
    }
};

TEST_F(LiveScaleTest, EveryFormKeepsItsLogicalPlaceAtEachNewScale)
{
    TForm* main = NewForm({0, 0, 300, 200}, clTeal);
    main->SetWindowState(wsMaximized);
    TForm* tool = NewForm({300, 200, 700, 500}, clOlive);
    tool->SetBorderStyle(bsSizeToolWin);
    tool->Constraints().SetMinWidth(250);
    tool->Constraints().SetMinHeight(150);
    TForm* later = NewForm({500, 100, 700, 300}, clPurple);
    main->Show();
    tool->Show();
    later->Show();
    later->Hide();
    Process();
    const TRect toolClient = Client(tool);
    const TRect laterClient = Client(later);
    // The screen's work area less the frame, in the screen's pixels.
    const TFrameExtents frame = HeadlessScreen().FrameExtents(TFrameKind::Sizeable);
    const TRect work = HeadlessScreen().WorkArea();
    const TRect maximized{work.Left + frame.Left, work.Top + frame.Top, work.Right - frame.Right, work.Bottom - frame.Bottom};

    for (const TScale scale : {TScale::Whole(2), TScale::Quarters(6), TScale::Quarters(5), TScale()}) {
        SCOPED_TRACE(scale.Factor());
        ChangeScale(scale);
        ASSERT_EQ(Backend().Scale(), scale);
        EXPECT_EQ(OnScreenClient(main), maximized) << "the maximized form covers the work area";
        EXPECT_EQ(Client(tool), toolClient);
        EXPECT_EQ(OnScreenClient(tool), Mapped(toolClient, scale));
        EXPECT_EQ(HeadlessScreen().MinClientSize(tool->WindowId()).X,
            scale.Edge(250 - tool->FrameExtents().Left - tool->FrameExtents().Right));
        for (const TForm* form : {main, tool}) {
            EXPECT_EQ(form->Surface().Width(), scale.Edge(Client(form).Width()));
            EXPECT_EQ(form->Surface().Height(), scale.Edge(Client(form).Height()));
            EXPECT_TRUE(ShowsColourOver(form)) << Snapshot("live-scale");
        }
        // A form hidden meanwhile returns at the new scale.
        later->Show();
        Process();
        EXPECT_EQ(Client(later), laterClient);
        EXPECT_EQ(OnScreenClient(later), Mapped(laterClient, scale));
        EXPECT_TRUE(ShowsColourOver(later)) << Snapshot("live-scale-later");
        later->Hide();
        Process();
    }
}

TEST_F(LiveScaleTest, AFormBeyondTheNewLogicalScreenComesBackOntoIt)
{
    TForm* form = NewForm({1500, 1100, 1900, 1400}, clNavy);
    form->Show();
    Process();
    const int width = Client(form).Width();
    ChangeScale(TScale::Whole(2));
    const TRect work = Screen->WorkAreaRect();
    EXPECT_EQ(work, (TRect{0, 0, 1024, 748}));
    EXPECT_LE(form->BoundsRect().Right, work.Right);
    EXPECT_LE(form->BoundsRect().Bottom, work.Bottom);
    EXPECT_EQ(Client(form).Width(), width) << "the client area keeps its logical width";
    EXPECT_TRUE(ShowsColourOver(form));
}

TEST_F(LiveScaleTest, AnOpenListOpensAgainAtTheNewScale)
{
    TForm* form = NewForm({100, 100, 400, 300}, clBtnFace);
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 150, 21);
    for (const char* item : {"one", "two", "three"})
        combo->Items().Add(item);
    form->Show();
    Process();
    combo->SetDroppedDown(true);
    Process();
    const TRect list = combo->DropDownScreenRect();
    ChangeScale(TScale::Whole(2));
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->DropDownScreenRect(), list);
    const std::vector<WindowId> stack = HeadlessScreen().Stacking();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(HeadlessScreen().ClientRect(stack.back()), TScale::Whole(2).Edges(list));
}

TEST_F(LiveScaleTest, SettingsThatKeepTheScaleLeaveTheWindowsAlone)
{
    TForm* form = NewForm({100, 100, 400, 300}, clGreen);
    form->Show();
    Process();
    HeadlessScreen().ClearPresented();
    TDesktopSettings settings;
    settings.DoubleClickMs = 900;
    HeadlessScreen().SetDesktopSettings(settings);
    Process();
    EXPECT_EQ(HeadlessScreen().PresentCount(), 0);
    EXPECT_EQ(OnScreenClient(form), Client(form));
}

// The settings daemon's theme is followed as it changes: GNOME's high-contrast
// theme switches the look on while the program runs, and off again.
TEST_F(LiveScaleTest, TheThemeIsFollowedAsItChanges)
{
    TForm* form = NewForm({100, 100, 400, 300}, clBtnFace);
    form->Show();
    Process();
    for (const char* theme : {"HighContrast", "Adwaita", "HighContrastInverse", ""}) {
        SCOPED_TRACE(theme);
        TDesktopSettings settings;
        settings.Published.ThemeName = theme;
        HeadlessScreen().SetDesktopSettings(settings);
        Process();
        EXPECT_EQ(CurrentDesktopLook().HighContrast, std::string(theme).rfind("HighContrast", 0) == 0);
    }
}

}
