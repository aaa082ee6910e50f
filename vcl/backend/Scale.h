#pragma once

namespace vcl::backend {

// The user-interface scale: each logical pixel of the library is Scale × Scale
// pixels of the screen.
constexpr int MinScale = 1;
constexpr int MaxScale = 4;

// Where a scale may be asked for, strongest first; null where a source is absent.
struct TScaleSources {
    const char* ProgramScale = nullptr; // MDQ20_SCALE
    const char* DesktopScale = nullptr; // GDK_SCALE
    const char* Resources = nullptr; // the X resource database as a string (RESOURCE_MANAGER)
};

// The first source that holds a usable value decides: a whole number for the two
// variables, Xft.dpi ÷ 96 rounded to the nearest integer (a half rounds down) for
// the resources; a value that does not parse is passed over. The result is
// clamped to MinScale..MaxScale; with no usable source it is 1.
int ChooseScale(const TScaleSources& sources);

}
