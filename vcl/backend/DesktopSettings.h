#pragma once

#include "vcl/backend/ClickCounter.h"
#include "vcl/backend/Scale.h"

#include <cstdint>

namespace vcl::backend {

// What the desktop asks of the program, as a backend last read it: the
// user-interface scale and the double-click limits, and the settings
// daemon's values as published, from which the library takes its look
// (contrast, caret blink). A backend reports a change with a SettingsChanged
// event; TScaledBackend takes Scale from it, the backend's own TClickCounter
// the limits, and the screen the look.
struct TDesktopSettings {
    TScale Scale;
    std::int64_t DoubleClickMs = TClickCounter::kDoubleClickMs;
    int DoubleClickDistance = TClickCounter::kDoubleClickDistance;
    TXSettings Published;

    bool operator==(const TDesktopSettings&) const = default;
};

// The settings the sources ask for: the scale as ChooseScale decides it, a
// positive Net/DoubleClickTime and a Net/DoubleClickDistance not negative,
// the defaults where they are absent or out of range.
TDesktopSettings DesktopSettingsOf(const TDesktopSources& sources);

}
