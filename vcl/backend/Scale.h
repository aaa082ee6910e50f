#pragma once

#include "vcl/backend/XSettings.h"
#include "vcl/core/Scale.h"

namespace vcl::backend {

// Where the desktop's settings may be asked for, strongest first; null or empty where a source is absent.
struct TDesktopSources {
    const char* ProgramScale = nullptr; // MDQ20_SCALE
    const char* DesktopScale = nullptr; // GDK_SCALE
    TXSettings Settings; // the settings daemon's XSETTINGS
    const char* ResourceDpi = nullptr; // the value of the resource Xft.dpi
};

// The scale the user asked for, as a decimal in MDQ20_SCALE or a whole number in GDK_SCALE,
// else the one the desktop means, window scale times text scale:
// - Xft/DPI, where GNOME's daemon publishes 96 × window scale × text scale (× 1024);
// - else Gdk/UnscaledDPI (96 × text scale × 1024) times Gdk/WindowScalingFactor (1 when
//   absent), as Plasma publishes them; it cuts the factor to a whole number and puts the
//   fraction into the dpi;
// - else the larger of Gdk/WindowScalingFactor and Xft.dpi ÷ 96, both meaning the whole
//   scale where they are the only sources (a bare X server's Xft.dpi, a daemon that sets
//   only the factor).
// A value that does not parse, and a factor or dpi that is not positive, is passed over.
// The result is rounded to the nearest quarter (halves up) and clamped to 1..4; with no
// usable source it is 1.
TScale ChooseScale(const TDesktopSources& sources);

}
