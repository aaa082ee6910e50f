/*
 * Tests how the display scale is chosen and how a scaled backend maps between logical and screen
 * pixels. ChooseScale takes the user's environment values, XSETTINGS values and the Xft.dpi
 * resource in a fixed order of precedence. A source that fails to parse or is not positive gives
 * way to the next one, and the result is rounded to a quarter and clamped to 1..4.
 * DesktopSettingsOf applies the same choice and also takes the double-click limits. WithScale
 * wraps a headless backend, so callers work in logical pixels while the device keeps screen
 * pixels. Tests at 2 and at 1.5 check window rectangles, frames, maximizing, pointer events and
 * presented areas on both sides.
 */
#include "vcl/backend/DesktopSettings.h"
#include "vcl/backend/Scale.h"
#include "vcl/backend/ScaledBackend.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace vcl;
using namespace vcl::backend;

namespace {

TEST(BackendScale, TheScaleIsTheOneTheUserOrTheDesktopMeans)
{
    struct Case {
        const char* What;
        // The program's own scale variable, which wins over every other source when it parses as a
        // plain decimal.
        const char* Program;
        // GDK_SCALE, used only when it is a whole number.
        const char* Desktop;
        std::optional<int> Factor; // XSETTINGS Gdk/WindowScalingFactor
        std::optional<int> SettingsDpi; // XSETTINGS Xft/DPI, dpi × 1024
        std::optional<int> UnscaledDpi; // XSETTINGS Gdk/UnscaledDPI, dpi × 1024
        // The Xft.dpi resource string: decimal only, blanks around it allowed, and divided by 96.
        const char* ResourceDpi;
        double Expected;
    };
    const std::nullopt_t none = std::nullopt;
    // With no environment value, the factor multiplies the published dpi ÷ 96: factor 2 with 120
    // dpi gives 2.5. A factor with only a resource dpi takes the larger of the two: factor 1 with
    // "144" gives 1.5, factor 3 with "96" gives 3. Rounding is to the nearest quarter, halves up:
    // 131/96 is 5.46 quarters and gives 1.25, while 132/96 is exactly 5.5 quarters and gives 1.5.
    // Clamping applies after that: 960 dpi means 10, which becomes 4.
    const Case cases[] = {
        {"nothing", nullptr, nullptr, none, none, none, nullptr, 1},
        // What the desktops publish.
        {"GNOME, Large Text", nullptr, nullptr, 1, 120 * 1024, 120 * 1024, nullptr, 1.25},
        {"GNOME at 200 %", nullptr, nullptr, 2, 192 * 1024, 96 * 1024, "192", 2},
        {"GNOME at 200 %, Large Text", nullptr, nullptr, 2, 240 * 1024, 120 * 1024, nullptr, 2.5},
        {"Plasma 6 at 150 %", nullptr, nullptr, 1, none, 144 * 1024, "144", 1.5},
        {"Plasma 6 at 125 %", nullptr, nullptr, 1, none, 120 * 1024, "120", 1.25},
        {"Plasma 6 at 250 %", nullptr, nullptr, 2, none, 120 * 1024, "240", 2.5},
        {"a daemon's dpi without the factor", nullptr, nullptr, none, none, 144 * 1024, nullptr, 1.5},
        {"Xft.dpi alone, 150 %", nullptr, nullptr, none, none, none, "144", 1.5},
        {"Xft.dpi alone, 200 %", nullptr, nullptr, none, none, none, "192", 2},
        {"the factor alone", nullptr, nullptr, 2, none, none, nullptr, 2},
        {"the factor and Xft.dpi meaning the same", nullptr, nullptr, 2, none, none, "192", 2},
        {"the factor cut short, Xft.dpi whole", nullptr, nullptr, 1, none, none, "144", 1.5},
        {"the factor larger than Xft.dpi", nullptr, nullptr, 3, none, none, "96", 3},
        // The user's own choice comes first.
        {"MDQ20_SCALE over everything", "3", "2", 4, 288 * 1024, 96 * 1024, "96", 3},
        {"GDK_SCALE over the desktop", nullptr, "2", 3, 144 * 1024, none, "96", 2},
        // MDQ20_SCALE and a dpi ÷ 96 to the nearest quarter, halves up.
        {"a quarter", "1.5", nullptr, none, none, none, nullptr, 1.5},
        {"blanks around", " 1.25 ", nullptr, none, none, none, nullptr, 1.25},
        {"down to a quarter", "1.3", nullptr, none, none, none, nullptr, 1.25},
        {"a half eighth up", "1.375", nullptr, none, none, none, nullptr, 1.5},
        {"up to a quarter", "2.6", nullptr, none, none, none, nullptr, 2.5},
        {"168 dpi", nullptr, nullptr, none, none, none, "168", 1.75},
        {"131 dpi", nullptr, nullptr, none, none, none, "131", 1.25},
        {"132 dpi", nullptr, nullptr, none, none, none, "132", 1.5},
        {"a decimal dpi", nullptr, nullptr, none, none, none, " 288.0 ", 3},
        {"a daemon's dpi off a quarter", nullptr, nullptr, none, 120 * 1024 + 512, none, nullptr, 1.25},
        // Clamped to 1..4.
        {"zero", "0", nullptr, none, none, none, nullptr, 1},
        {"negative", "-3", nullptr, none, none, none, nullptr, 1},
        {"a half", "0.5", nullptr, none, none, none, nullptr, 1},
        {"nine", "9", nullptr, none, none, none, nullptr, 4},
        {"a factor of six", nullptr, nullptr, 6, none, none, nullptr, 4},
        {"a factor times a dpi past four", nullptr, nullptr, 3, none, 192 * 1024, nullptr, 4},
        {"960 dpi", nullptr, nullptr, none, none, none, "960", 4},
        {"30 dpi", nullptr, nullptr, none, none, none, "30", 1},
        // What does not parse, a GDK_SCALE that is not whole, and a factor or dpi that is not
        // positive give way to the next source.
        {"an empty MDQ20_SCALE", "", "2", none, none, none, nullptr, 2},
        {"a word", "two", nullptr, none, none, none, "192", 2},
        {"a decimal comma", "1,5", "x", none, none, none, "288", 3},
        {"a fractional GDK_SCALE", nullptr, "1.5", none, none, none, "120", 1.25},
        {"trailing letters", "2x", "3", none, none, none, nullptr, 3},
        {"a hexadecimal MDQ20_SCALE, a zero factor", "0x2", nullptr, 0, none, none, "192", 2},
        {"negative settings", nullptr, nullptr, -1, -1, -1, "192", 2},
        {"a zero dpi", nullptr, nullptr, none, 0, 0, "288", 3},
        {"a negative factor under a dpi", nullptr, nullptr, -2, none, 144 * 1024, nullptr, 1.5},
        // Decimal only: a hexadecimal, an exponent or an infinity is no dpi.
        {"a hexadecimal dpi", nullptr, nullptr, none, none, none, "0x180", 1},
        {"an exponent", nullptr, nullptr, none, none, none, "1.92e2", 1},
        {"an infinity", nullptr, nullptr, none, none, none, "inf", 1},
        {"a word for a dpi", nullptr, nullptr, none, none, none, "large", 1},
        {"a negative dpi", nullptr, nullptr, none, none, none, "-192", 1},
        {"a negative dpi beside a factor", nullptr, nullptr, 2, none, none, "-192", 2},
        {"a zero dpi alone", nullptr, nullptr, none, none, none, "0", 1},
        {"an empty dpi", nullptr, nullptr, none, none, none, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TXSettings settings;
        settings.WindowScalingFactor = c.Factor;
        settings.XftDpi = c.SettingsDpi;
        settings.UnscaledDpi = c.UnscaledDpi;
        // The four sources are passed in precedence order.
        EXPECT_EQ(ChooseScale({c.Program, c.Desktop, settings, c.ResourceDpi}).Factor(), c.Expected);
    }
}

// The published time must be positive to replace the default, and the distance must not be
// negative; zero is a valid distance.
TEST(BackendScale, TheDesktopsDoubleClickLimitsWithinReason)
{
    struct Case {
        const char* What;
        std::optional<int> Time;
        std::optional<int> Distance;
        std::int64_t ExpectedMs;
        int ExpectedDistance;
    };
    const Case cases[] = {
        {"none published", std::nullopt, std::nullopt, TClickCounter::kDoubleClickMs, TClickCounter::kDoubleClickDistance},
        {"slower hands", 1200, 8, 1200, 8},
        {"exactly the same place", 250, 0, 250, 0},
        {"no time at all, a negative distance", 0, -3, TClickCounter::kDoubleClickMs, TClickCounter::kDoubleClickDistance},
        {"a negative time", -400, 2, TClickCounter::kDoubleClickMs, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDesktopSources sources;
        sources.Settings.DoubleClickTime = c.Time;
        sources.Settings.DoubleClickDistance = c.Distance;
        // A dpi is set in every case, so the same sources also show a scale of six quarters, 144 /
        // 96.
        sources.Settings.XftDpi = 144 * 1024;
        const TDesktopSettings settings = DesktopSettingsOf(sources);
        EXPECT_EQ(settings.DoubleClickMs, c.ExpectedMs);
        EXPECT_EQ(settings.DoubleClickDistance, c.ExpectedDistance);
        EXPECT_EQ(settings.Scale, TScale::Quarters(6));
    }
}

// A headless screen of 3840 × 2160 pixels seen at scale 2.
struct TScaledScreen {
    // A raw pointer kept so tests can read device-side values after ownership moves into Logical.
    THeadlessBackend* Screen;
    std::unique_ptr<TBackend> Logical;
    TScaledScreen()
    {
        // A screen of 3840 × 2160 with a task bar of 81 pixels.
        auto screen = std::make_unique<THeadlessBackend>(3840, 2160, 81);
        Screen = screen.get();
        Logical = WithScale(std::move(screen), TScale::Whole(2));
    }
};

TEST(BackendScale, ScaleOneIsTheBackendItself)
{
    auto screen = std::make_unique<THeadlessBackend>(800, 600);
    TBackend* raw = screen.get();
    // At scale one no wrapper is added; the same object comes back.
    std::unique_ptr<TBackend> same = WithScale(std::move(screen), TScale());
    EXPECT_EQ(same.get(), raw);
    EXPECT_TRUE(same->Scale().IsOne());
}

TEST(BackendScale, WindowsAreSetInScreenPixelsAndReadBackLogical)
{
    TScaledScreen s;
    TBackend& b = *s.Logical;
    EXPECT_EQ(b.Scale(), TScale::Whole(2));
    EXPECT_EQ(b.ScreenRect(), (TRect{0, 0, 1920, 1080}));
    // The task bar of 81 pixels leaves 2079 rows: the logical work area is what lies whole within.
    EXPECT_EQ(b.WorkArea(), (TRect{0, 0, 1920, 1039}));

    TWindowSpec spec;
    spec.ClientRect = {100, 50, 400, 250};
    WindowId id = b.CreateWindow(spec);
    // Each coordinate is doubled, and negative ones too: -10 becomes -20.
    EXPECT_EQ(s.Screen->ClientRect(id), (TRect{200, 100, 800, 500}));
    EXPECT_EQ(b.ClientRect(id), spec.ClientRect);
    b.SetClientRect(id, {-10, 7, 90, 57});
    EXPECT_EQ(s.Screen->ClientRect(id), (TRect{-20, 14, 180, 114}));
    b.SetMinClientSize(id, 300, 200);
    // The minimum client size is doubled as well.
    EXPECT_EQ(s.Screen->MinClientSize(id), (TPoint{600, 400}));

    // Frames are the screen's; halved, an odd width rounds up so the frame stays inside the outer rectangle.
    EXPECT_EQ(s.Screen->FrameExtents(TFrameKind::Sizeable).Top, 23);
    TFrameExtents fe = b.FrameExtents(TFrameKind::Sizeable);
    EXPECT_EQ(fe.Left, 2);
    EXPECT_EQ(fe.Top, 12);

    // A maximized window fills the work area in screen pixels; its logical rectangle covers it.
    b.Maximize(id);
    TRect device = s.Screen->ClientRect(id);
    // Logical edges round outward from the device rectangle: top 23 / 2 = 11.5 becomes 11, and
    // bottom 2075 / 2 = 1037.5 becomes 1038.
    EXPECT_EQ(device, (TRect{4, 23, 3836, 2075}));
    EXPECT_EQ(b.ClientRect(id), (TRect{2, 11, 1918, 1038}));
}

TEST(BackendScale, PointerAndPresentedRectanglesAreMapped)
{
    TScaledScreen s;
    TBackend& b = *s.Logical;
    TWindowSpec spec;
    spec.Frame = TFrameKind::None;
    // The window covers device pixels 20..119 across and 40..99 down.
    spec.ClientRect = {10, 20, 60, 50};
    WindowId id = b.CreateWindow(spec);
    b.Show(id, true);

    struct Case {
        TPoint Screen;
        TPoint Pos;
        TPoint ScreenPos;
    };
    // Screen pixels map down to the logical pixel that holds them: both 20 and 21 give 10. Pos is
    // ScreenPos minus the window origin (10, 20), so (119, 99), the last device pixel inside,
    // gives (49, 29).
    const Case cases[] = {
        {{20, 40}, {0, 0}, {10, 20}},
        {{21, 41}, {0, 0}, {10, 20}},
        {{22, 41}, {1, 0}, {11, 20}},
        {{119, 99}, {49, 29}, {59, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Screen.X << "," << c.Screen.Y);
        s.Screen->MoveMouse(c.Screen.X, c.Screen.Y);
        TEvent e;
        ASSERT_TRUE(b.PollEvent(e));
        EXPECT_EQ(e.Window, id);
        EXPECT_EQ(e.Pos, c.Pos);
        EXPECT_EQ(e.ScreenPos, c.ScreenPos);
        EXPECT_EQ(b.CursorPos(), c.ScreenPos);
    }
    // Held, the mouse reports to its window also from outside: one screen pixel left of the
    // window is one logical pixel left of it, not inside.
    s.Screen->MoveMouse(20, 40);
    s.Screen->PressMouse();
    s.Screen->MoveMouse(19, 40);
    TEvent e;
    TEvent last;
    // The press and the move are both queued, so the events are drained and only the last one is
    // kept.
    while (b.PollEvent(e))
        last = e;
    e = last;
    EXPECT_EQ(e.Type, TEventType::MouseMove);
    EXPECT_EQ(e.Window, id);
    EXPECT_EQ(e.Pos, (TPoint{-1, 0}));
    // Screen x 19 gives logical 9, and 9 − 10 gives a Pos of −1: the mapping floors rather than
    // truncating toward zero.
    EXPECT_EQ(e.ScreenPos, (TPoint{9, 20}));

    TBitmap buffer(100, 60);
    s.Screen->ClearPresented();
    b.Present(id, buffer, {{3, 4, 10, 9}});
    // Each edge is doubled: {3, 4, 10, 9} becomes {6, 8, 20, 18}.
    EXPECT_EQ(s.Screen->PresentedRects(id), (std::vector<TRect>{{6, 8, 20, 18}}));
}

}

namespace {

// At 1.5 a window stands on its mapped edges with its size mapped, and the pointer finds the
// logical pixel whose screen pixels hold it, on both sides of every edge.
TEST(BackendScale, AtAFractionalScaleWindowsAndThePointerFollowTheEdges)
{
    auto screen = std::make_unique<THeadlessBackend>(2880, 1620, 60);
    THeadlessBackend* device = screen.get();
    std::unique_ptr<TBackend> logical = WithScale(std::move(screen), TScale::Quarters(6));
    TBackend& b = *logical;
    EXPECT_EQ(b.ScreenRect(), (TRect{0, 0, 1920, 1080}));
    // 2880 / 1.5 = 1920 and 1620 / 1.5 = 1080; the 1560 rows above the 60-pixel task bar map to
    // exactly 1040.
    EXPECT_EQ(b.WorkArea(), (TRect{0, 0, 1920, 1040}));

    TWindowSpec spec;
    spec.Frame = TFrameKind::None;
    spec.ClientRect = {11, 20, 62, 51};
    WindowId id = b.CreateWindow(spec);
    // 11 → 16.5 rounds to 17; 51 wide → 76.5 → 77, 31 high → 46.5 → 47.
    EXPECT_EQ(device->ClientRect(id), (TRect{17, 30, 94, 77}));
    // Reading back gives the requested rectangle exactly, so mapping there and back does not
    // drift.
    EXPECT_EQ(b.ClientRect(id), spec.ClientRect);
    b.SetMinClientSize(id, 3, 5);
    // 3 × 1.5 = 4.5 rounds to 5, and 5 × 1.5 = 7.5 rounds to 8.
    EXPECT_EQ(device->MinClientSize(id), (TPoint{5, 8}));
    b.DestroyWindow(id);

    spec.ClientRect = {10, 20, 61, 51};
    id = b.CreateWindow(spec);
    // 10 maps exactly to 15, and a width of 51 becomes 76.5, which rounds to 77, so the right edge
    // lands on 92.
    EXPECT_EQ(device->ClientRect(id), (TRect{15, 30, 92, 77}));
    b.Show(id, true);
    struct Case {
        int ScreenX;
        std::optional<int> Pos; // within the window
        int ScreenPos;
    };
    // Logical pixel x covers screen columns round(1.5 x) .. round(1.5 (x + 1)) - 1: 9 → 14, 10 → 15..16, 11 → 17.
    const Case cases[] = {{14, std::nullopt, 9}, {15, 0, 10}, {16, 0, 10}, {17, 1, 11}, {18, 2, 12}, {90, 50, 60},
        {91, 50, 60}, {92, std::nullopt, 61}};
    // The window holds logical 10..60. Screen 14 gives 9, left of it, and screen 92 gives 61,
    // right of it, so neither is inside; 90 and 91 both give 60, the last column, at Pos 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ScreenX);
        device->MoveMouse(c.ScreenX, 40);
        TEvent e;
        ASSERT_TRUE(b.PollEvent(e));
        EXPECT_EQ(e.ScreenPos.X, c.ScreenPos);
        EXPECT_EQ(b.CursorPos().X, c.ScreenPos);
        EXPECT_EQ(e.Window == id, c.Pos.has_value());
        if (c.Pos)
            EXPECT_EQ(e.Pos.X, *c.Pos);
    }
}

}
