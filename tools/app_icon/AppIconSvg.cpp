/*
 * Writes the design as SVG text. Each card layer becomes a group filled with its colour that holds
 * one rect per box, and the ring becomes a circle filled with a radial gradient whose stops sample
 * TRing::Alpha. Values print with four significant digits, so 0.3 stays 0.3 and 256 stays 256.
 */
#include "AppIconSvg.h"
#include "AppIconDesign.h"

#include <cmath>
#include <cstdio>

namespace appicon {

namespace {

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::string Paint(const char* property, const TRgba& colour)
{
    // Room for the '#', six hex digits and the terminator.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(std::lround(colour.R * 255)),
                  static_cast<int>(std::lround(colour.G * 255)), static_cast<int>(std::lround(colour.B * 255)));
    std::string paint = std::string(property) + "=\"" + hex + "\"";
    // Opacity is written only when it is below one, as for the 0.3 shadow.
    if (colour.A < 1)
        paint += std::string(" ") + property + "-opacity=\"" + Number(colour.A) + "\"";
    return paint;
}

std::string Rect(const TBox& box)
{
    std::string rect = "<rect x=\"" + Number(box.Left) + "\" y=\"" + Number(box.Top) + "\" width=\"" +
                       Number(box.Right - box.Left) + "\" height=\"" + Number(box.Bottom - box.Top) + "\"";
    if (box.Radius > 0)
        rect += " rx=\"" + Number(box.Radius) + "\"";
    return rect + "/>";
}

// The ring's opacity by distance from its centre, one stop per unit across
// the soft edges; between stops the gradient interpolates linearly.
std::string RingGradient()
{
    // With radius 52 and glow 20 the gradient reaches 72 units, and the circle drawn has exactly
    // that radius, so offset 1 falls on its edge.
    const double reach = kRing.Radius + kRing.Glow;
    std::string gradient = "<radialGradient id=\"ring\" gradientUnits=\"userSpaceOnUse\" cx=\"" + Number(kRing.X) +
                           "\" cy=\"" + Number(kRing.Y) + "\" r=\"" + Number(reach) + "\">\n";
    auto stop = [&](double distance) {
        // The stop colour is kept opaque, so all the fading comes from stop-opacity.
        gradient += "   <stop offset=\"" + Number(distance / reach) + "\" " + Paint("stop-color", {kRing.Colour.R, kRing.Colour.G, kRing.Colour.B, 1}) +
                    " stop-opacity=\"" + Number(kRing.Colour.A * kRing.Alpha(std::abs(distance - kRing.Radius))) + "\"/>\n";
    };
    stop(0);
    // Stops run from 32 to 72. The stop at 0 has opacity 0 because it lies 52 from the circle,
    // which leaves the inside clear up to the first soft edge.
    for (double distance = kRing.Radius - kRing.Glow; distance <= reach; distance += 1)
        stop(distance);
    return gradient + "  </radialGradient>\n";
}

}

std::string DrawAppIconSvg()
{
    const std::string side = Number(kUnits);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
                      "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
    svg += " <defs>\n  " + RingGradient() + " </defs>\n";
    for (const TLayer& layer : CardLayers()) {
        svg += " <g " + Paint("fill", layer.Colour) + ">\n";
        for (const TBox& box : layer.Boxes)
            svg += "  " + Rect(box) + "\n";
        svg += " </g>\n";
    }
    svg += " <circle cx=\"" + Number(kRing.X) + "\" cy=\"" + Number(kRing.Y) + "\" r=\"" +
           Number(kRing.Radius + kRing.Glow) + "\" fill=\"url(#ring)\"/>\n";
    return svg + "</svg>\n";
}

}
