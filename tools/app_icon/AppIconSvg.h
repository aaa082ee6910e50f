#pragma once

#include <string>

namespace appicon {

// Draws the application icon as an SVG document for the scalable size: the
// design the pixel sizes sample, with the ring's soft edge as a radial
// gradient. The text is always the same.
std::string DrawAppIconSvg();

}
