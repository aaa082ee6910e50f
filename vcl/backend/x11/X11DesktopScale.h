#pragma once

#include "vcl/backend/XSettings.h"
#include "vcl/core/Scale.h"

#include <X11/Xlib.h>

namespace vcl::backend {

// The settings published on the default screen's _XSETTINGS_Sn selection; none when no daemon owns it.
TXSettings ReadXSettings(Display* display);

// The user-interface scale the environment and the desktop of this display ask for:
// the variables, the settings daemon's XSETTINGS (as read by ReadXSettings) and the resource database.
TScale DesktopScale(Display* display, const TXSettings& settings);

}
