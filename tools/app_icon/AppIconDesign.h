#pragma once

#include <vector>

namespace appicon {

// The icon's design, shared by the pixel and the vector drawing: laid out on a
// square of kUnits units, y downwards.
constexpr double kUnits = 256.0;

// Straight (not premultiplied) colour and opacity, each 0 to 1.
struct TRgba {
    double R, G, B, A;
};

// A rectangle with rounded corners; points on its edge are inside.
struct TBox {
    double Left, Top, Right, Bottom, Radius;

    bool Contains(double x, double y) const;
};

// One colour painted over a set of boxes.
struct TLayer {
    TRgba Colour;
    std::vector<TBox> Boxes;
};

// The card with its shadow, contact fingers, chips and trimmer, back to front.
const std::vector<TLayer>& CardLayers();

// The highlight ring over the card: a solid band around a circle whose soft
// edge fades on both sides.
struct TRing {
    double X, Y, Radius;
    double Core;  // half-width of the solid band
    double Glow;  // half-width where the soft edge has faded out
    TRgba Colour;

    // Opacity at a distance from the circle. It falls off with the square of
    // the distance, like the program's highlight rings: full at the band,
    // nothing at the glow's reach.
    double Alpha(double offset) const;
};

extern const TRing kRing;

}
