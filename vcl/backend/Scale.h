#pragma once

#include "vcl/backend/XSettings.h"
#include "vcl/core/Scale.h"

namespace vcl::backend {

// Where a scale may be asked for, strongest first; null or empty where a source is absent.
struct TScaleSources {
    const char* ProgramScale = nullptr; // MDQ20_SCALE
    const char* DesktopScale = nullptr; // GDK_SCALE
    TXSettings Settings; // Gdk/WindowScalingFactor, then Xft/DPI
    const char* ResourceDpi = nullptr; // the value of the resource Xft.dpi
};

// The first source that holds a usable value decides: MDQ20_SCALE as a decimal, a whole
// number for GDK_SCALE and the window scaling factor, a dpi ÷ 96 for Xft/DPI and Xft.dpi,
// all written in decimal and rounded to the nearest quarter (halves up). A value that
// does not parse, and a factor or dpi that is not positive, is passed over. The result
// is clamped to 1..4; with no usable source it is 1.
TScale ChooseScale(const TScaleSources& sources);

}
