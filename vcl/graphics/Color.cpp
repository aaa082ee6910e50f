#include "vcl/graphics/Color.h"

#include <array>

namespace vcl {

namespace {

// The classic desktop palette, indexed like the system colours.
constexpr std::array<TColor, 25> kSystemPalette = {
    RGB(212, 208, 200), // scroll bar
    RGB(58, 110, 165), // desktop background
    RGB(10, 36, 106), // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(212, 208, 200), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0), // window frame
    RGB(0, 0, 0), // menu text
    RGB(0, 0, 0), // window text
    RGB(255, 255, 255), // caption text
    RGB(212, 208, 200), // active border
    RGB(212, 208, 200), // inactive border
    RGB(128, 128, 128), // application work space
    RGB(10, 36, 106), // highlight
    RGB(255, 255, 255), // highlight text
    RGB(212, 208, 200), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0), // button text
    RGB(212, 208, 200), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64), // 3D dark shadow
    RGB(212, 208, 200), // 3D light
    RGB(0, 0, 0), // tooltip text
    RGB(255, 255, 225), // tooltip background
};

// High contrast: black on white; the selection and the focus in a blue that
// stands apart from the black frames, 6.3 : 1 against white either way;
// disabled text still 6.5 : 1.
constexpr std::array<TColor, 25> kHighContrastPalette = {
    RGB(255, 255, 255), // scroll bar
    RGB(0, 0, 0), // desktop background
    RGB(0, 0, 0), // active caption
    RGB(255, 255, 255), // inactive caption
    RGB(255, 255, 255), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0), // window frame
    RGB(0, 0, 0), // menu text
    RGB(0, 0, 0), // window text
    RGB(255, 255, 255), // caption text
    RGB(0, 0, 0), // active border
    RGB(0, 0, 0), // inactive border
    RGB(255, 255, 255), // application work space
    RGB(26, 95, 180), // highlight
    RGB(255, 255, 255), // highlight text
    RGB(255, 255, 255), // button face
    RGB(0, 0, 0), // button shadow
    RGB(94, 94, 94), // grey text
    RGB(0, 0, 0), // button text
    RGB(0, 0, 0), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0), // 3D dark shadow
    RGB(255, 255, 255), // 3D light
    RGB(0, 0, 0), // tooltip text
    RGB(255, 255, 255), // tooltip background
};

TContrast gContrast = ctNormal;

}

TContrast SystemContrast() { return gContrast; }

void SetSystemContrast(TContrast contrast) { gContrast = contrast; }

TColor ColorToRGB(TColor color)
{
    if (color >= 0)
        return color & 0xFFFFFF;
    unsigned index = static_cast<unsigned>(color) & 0xFFu;
    const auto& palette = gContrast == ctHigh ? kHighContrastPalette : kSystemPalette;
    if (index < palette.size())
        return palette[index];
    return clBlack;
}

}
