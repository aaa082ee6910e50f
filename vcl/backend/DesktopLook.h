#pragma once

#include "vcl/backend/XSettings.h"

#include <optional>

namespace vcl::backend {

// What the settings portal publishes in org.freedesktop.appearance; unset
// where it publishes nothing (or there is no portal).
struct TPortalAppearance {
    std::optional<bool> HighContrast; // contrast: 1 asks for higher contrast
    std::optional<bool> ReducedMotion; // reduced-motion: 1 asks for less motion
};

// The look the desktop asks of the program.
struct TDesktopLook {
    bool HighContrast = false;
    // How long the caret stays shown, then hidden, in milliseconds; 0 keeps it steady.
    int CaretBlinkMs = 0;

    bool operator==(const TDesktopLook&) const = default;
};

// XSETTINGS and the portal together. Higher contrast when the portal asks
// for it or the theme is GNOME's high-contrast one (either polarity). The
// caret blinks only when Net/CursorBlink says so and the portal does not ask
// for reduced motion, half of Net/CursorBlinkTime (1200 ms when unset) each
// way; with no setting it stays steady, as it always has.
TDesktopLook ChooseDesktopLook(const TXSettings& settings, const TPortalAppearance& portal);

}
