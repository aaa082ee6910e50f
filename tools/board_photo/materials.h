// Shared surface shading: one light model so every part agrees on where the
// light comes from, plus the metal bits (solder, leads) all parts have.
#pragma once

#include <cstdint>

#include "noise.h"
#include "raster.h"

namespace bp {

struct Point;

struct Normal {
    double x = 0, y = 0, z = 1;
};

// Diffuse plus a tight specular lobe; a flat face (0,0,1) keeps `base`.
Rgb shade(Rgb base, Normal n, float gloss = 0.f, float shininess = 24.f);

// Hemisphere of radius r; `flat` < 1 squashes it into a lower dome.
Normal domeNormal(double dx, double dy, double r, double flat = 1.0);

// Cylinder lying along (ax, ay); t in [-1, 1] runs across it.
Normal cylinderNormal(double t, double ax, double ay);

// Tilts the normal at a shape's rim, `width` pixels wide, outward.
template <class Shape>
Normal rimNormal(const Shape& s, double x, double y, double d, double width, double steepness = 1.0) {
    if (d > 0 || d < -width) return {};
    const double e = 0.05;
    double gx = s(x + e, y) - s(x - e, y), gy = s(x, y + e) - s(x, y - e);
    double g = std::hypot(gx, gy);
    if (g < 1e-9) return {};
    double t = (1.0 + d / width) * steepness;  // 0 inside, steepness at the rim
    double nz = 1.0 / std::sqrt(1.0 + t * t);
    return {gx / g * t * nz, gy / g * t * nz, nz};
}

// Fine per-sub-pixel grain in [-0.5, 0.5).
inline float grain(double x, double y, uint32_t seed) {
    return hashUnit(static_cast<int32_t>(std::floor(x * 8)), static_cast<int32_t>(std::floor(y * 8)), seed) - 0.5f;
}

// Matte moulded plastic: base colour with mottled, fine texture.
Rgb plastic(Rgb base, double x, double y, uint32_t seed, float amount = 0.08f);

inline const Rgb kTin = rgb8(178, 180, 184);
inline const Rgb kGold = rgb8(214, 170, 80);
inline const Rgb kBrass = rgb8(196, 160, 82);
inline const Rgb kSilk = rgb8(226, 230, 216);

// Domed solder fillet around a through-hole lead.
void solderJoint(Canvas& canvas, Point c, double r);

// Round tinned lead between two points.
void leadWire(Canvas& canvas, Point a, Point b, double radius);

}  // namespace bp
