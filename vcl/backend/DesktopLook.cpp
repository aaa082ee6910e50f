#include "vcl/backend/DesktopLook.h"

namespace vcl::backend {

namespace {

// GTK's blink cycle when the desktop names none, and the shortest half that is not a flicker.
constexpr int kDefaultBlinkCycleMs = 1200;
constexpr int kShortestBlinkMs = 50;

}

TDesktopLook ChooseDesktopLook(const TXSettings& settings, const TPortalAppearance& portal)
{
    TDesktopLook look;
    const bool theme = settings.ThemeName == "HighContrast" || settings.ThemeName == "HighContrastInverse";
    look.HighContrast = portal.HighContrast.value_or(false) || theme;
    const bool blinks = settings.CursorBlink.value_or(0) != 0 && !portal.ReducedMotion.value_or(false);
    if (blinks) {
        const int cycle = settings.CursorBlinkTime.value_or(kDefaultBlinkCycleMs);
        look.CaretBlinkMs = cycle / 2 < kShortestBlinkMs ? kShortestBlinkMs : cycle / 2;
    }
    return look;
}

}
