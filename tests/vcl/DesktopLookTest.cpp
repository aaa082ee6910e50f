/*
 * Tests two pure functions. ChooseDesktopLook folds the desktop's X settings and the portal's
 * appearance into one TDesktopLook, a high-contrast flag and a caret blink time. ContrastRatio and
 * ReadableOn are the contrast helpers. Each test is table-driven and runs every case under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "vcl/backend/DesktopLook.h"
#include "vcl/graphics/Contrast.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;
using namespace vcl::backend;

namespace {

TEST(DesktopLook, TheThemeThePortalAndTheBlinkSettingsCombine)
{
    // Settings and Portal are the two inputs; Expected holds the high-contrast flag and the caret
    // blink time in milliseconds per phase.
    struct TCase {
        const char* What;
        TXSettings Settings;
        TPortalAppearance Portal;
        TDesktopLook Expected;
    };
    TXSettings blinking;
    blinking.CursorBlink = 1;
    blinking.CursorBlinkTime = 1000;
    // steady and flickering each copy blinking and change one field, so each case differs from the
    // blinking one in just that field.
    TXSettings steady = blinking;
    steady.CursorBlink = 0;
    TXSettings blinkingAtTheDefault;
    blinkingAtTheDefault.CursorBlink = 1;
    TXSettings flickering = blinking;
    flickering.CursorBlinkTime = 10;
    auto theme = [](const char* name) {
        TXSettings settings;
        settings.ThemeName = name;
        return settings;
    };
    // A 1000 ms cycle gives 500 per phase, and with no cycle named 600 is expected. A 10 ms cycle
    // would halve to 5 but is expected at 50. The portal's pair is given as contrast, then reduced
    // motion.
    const TCase cases[] = {
        {"nothing published: the look as it always was", {}, {}, {false, 0}},
        {"GNOME's high-contrast theme", theme("HighContrast"), {}, {true, 0}},
        {"its inverse", theme("HighContrastInverse"), {}, {true, 0}},
        {"another theme", theme("Adwaita"), {}, {false, 0}},
        {"a theme whose name only starts alike", theme("HighContrastish"), {}, {false, 0}},
        {"the portal's higher contrast", {}, {true, {}}, {true, 0}},
        {"the portal's normal contrast leaves the theme's", theme("HighContrast"), {false, {}}, {true, 0}},
        {"blinking, half the cycle each way", blinking, {}, {false, 500}},
        {"blinking off", steady, {}, {false, 0}},
        {"blinking at GTK's cycle when none is named", blinkingAtTheDefault, {}, {false, 600}},
        {"a cycle too short to be anything but a flicker", flickering, {}, {false, 50}},
        {"reduced motion stops the blinking", blinking, {{}, true}, {false, 0}},
        {"no reduced motion keeps it", blinking, {{}, false}, {false, 500}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TDesktopLook look = ChooseDesktopLook(c.Settings, c.Portal);
        EXPECT_EQ(look.HighContrast, c.Expected.HighContrast);
        EXPECT_EQ(look.CaretBlinkMs, c.Expected.CaretBlinkMs);
    }
}

TEST(Contrast, RatiosAreTheGuidelinesOnes)
{
    // Both argument orders give 21, so the ratio does not depend on which colour is passed as the
    // text.
    EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clWhite, clBlack), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RGB(0x77, 0x77, 0x77), clWhite), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(RGB(255, 255, 64), RGB(0xDD, 0xDD, 0xDD)), 1.27, 0.01);
    EXPECT_NEAR(ContrastRatio(RGB(255, 64, 64), RGB(0xDD, 0xDD, 0xDD)), 2.55, 0.01);
}

// A colour too faint is moved just far enough, toward black on a light
// background and toward white on a dark one, keeping its hue; one strong
// enough is kept.
TEST(Contrast, AFaintColourIsMadeReadableKeepingItsHue)
{
    const TColor grey = RGB(0xDD, 0xDD, 0xDD);
    struct TCase {
        const char* What;
        TColor Text, Back;
    } cases[] = {
        {"yellow on grey", RGB(255, 255, 64), grey},
        {"red on grey", RGB(255, 64, 64), grey},
        {"navy on black", clNavy, clBlack},
        {"grey on grey", grey, grey},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TColor readable = ReadableOn(c.Text, c.Back);
        // The result must reach kTextContrast yet stay less than 0.2 above it, so the colour is
        // moved only as far as needed.
        EXPECT_GE(ContrastRatio(readable, c.Back), kTextContrast);
        EXPECT_LT(ContrastRatio(readable, c.Back), kTextContrast + 0.2) << "moved further than needed";
        // The channels keep their order, so the hue is the same.
        const TColor t = c.Text;
        EXPECT_EQ(GetRValue(t) >= GetGValue(t), GetRValue(readable) >= GetGValue(readable));
        EXPECT_EQ(GetGValue(t) >= GetBValue(t), GetGValue(readable) >= GetBValue(readable));
    }
    // Exact equality, not a ratio bound, shows that a colour already strong enough comes back
    // unchanged rather than nudged.
    EXPECT_EQ(ReadableOn(RGB(64, 64, 255), grey), RGB(64, 64, 255)) << "4.55 : 1 already";
    EXPECT_EQ(ReadableOn(clWindowText, clWindow), clBlack) << "a system colour is resolved";
}

}
