#pragma once

#include "vcl/backend/XSettings.h"

namespace vcl::backend {

// The user-interface scale: each logical pixel of the library is Scale × Scale
// pixels of the screen.
constexpr int MinScale = 1;
constexpr int MaxScale = 4;

// Where a scale may be asked for, strongest first; null or empty where a source is absent.
struct TScaleSources {
    const char* ProgramScale = nullptr; // MDQ20_SCALE
    const char* DesktopScale = nullptr; // GDK_SCALE
    TXSettings Settings; // Gdk/WindowScalingFactor, then Xft/DPI
    const char* ResourceDpi = nullptr; // the value of the resource Xft.dpi
};

// The first source that holds a usable value decides: a whole number for the two
// variables and the window scaling factor; a dpi ÷ 96 rounded to the nearest integer
// (a half rounds down) for Xft/DPI and Xft.dpi, written in decimal. A value that does
// not parse, and a factor or dpi that is not positive, is passed over. The result is
// clamped to MinScale..MaxScale; with no usable source it is 1.
int ChooseScale(const TScaleSources& sources);

}
