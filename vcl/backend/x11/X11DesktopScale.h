#pragma once

#include "vcl/core/Scale.h"

#include <X11/Xlib.h>

namespace vcl::backend {

// The user-interface scale the environment and the desktop of this display ask for:
// the variables, the settings daemon's XSETTINGS and the resource database.
TScale DesktopScale(Display* display);

}
