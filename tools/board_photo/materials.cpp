/*
 * Shading helpers turn a surface normal and a base colour into a lit colour, and the painters here
 * use them to draw tinned solder joints and lead wires. shade adds ambient light, diffuse light
 * from a fixed direction and an optional half-vector highlight. domeNormal and cylinderNormal
 * supply normals for round bumps and wires, and solderJoint and leadWire pass them to shade inside
 * Canvas::fill callbacks.
 */
#include "materials.h"

#include <algorithm>
#include <cmath>

#include "parts.h"

namespace bp {

namespace {

struct Vec3 {
    double x, y, z;
};

Vec3 normalise(Vec3 v) {
    double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

// The light leans toward kLightX and kLightY at 0.7 of their size. kHalf lies between it and a
// viewer looking straight down along (0,0,1).
const Vec3 kLight = normalise({kLightX * 0.7, kLightY * 0.7, 1.0});
const Vec3 kHalf = normalise({kLight.x, kLight.y, kLight.z + 1.0});

}  // namespace

Rgb shade(Rgb base, Normal n, float gloss, float shininess) {
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len > 1e-9) n = {n.x / len, n.y / len, n.z / len};
    const double ambient = 0.38;
    // Dividing by kLight.z gives a flat face (n = 0,0,1) a diffuse value of exactly 1, so it keeps
    // its base colour; faces tilted toward the light exceed 1.
    double diffuse = std::max(0.0, n.x * kLight.x + n.y * kLight.y + n.z * kLight.z) / kLight.z;
    Rgb c = base * static_cast<float>(ambient + (1 - ambient) * diffuse);
    if (gloss > 0) {
        double h = std::max(0.0, n.x * kHalf.x + n.y * kHalf.y + n.z * kHalf.z);
        // Measured against a flat face so that only curved, light-facing parts sparkle.
        double rel = std::max(0.0, (h - kHalf.z) / (1 - kHalf.z));
        c = c + grey(gloss * static_cast<float>(std::pow(rel, shininess / 8.0)));
    }
    return c;
}

Normal domeNormal(double dx, double dy, double r, double flat) {
    double nx = dx / r, ny = dy / r;
    double q = nx * nx + ny * ny;
    // At or beyond the radius, the normal lies flat in the plane and points outward. Inside, flat
    // > 1 shrinks nz so the dome looks lower.
    if (q >= 1) {
        double s = 1 / std::sqrt(q);
        return {nx * s, ny * s, 0};
    }
    double nz = std::sqrt(1 - q) / flat;
    double n = std::sqrt(nx * nx + ny * ny + nz * nz);
    return {nx / n, ny / n, nz / n};
}

Normal cylinderNormal(double t, double ax, double ay) {
    double len = std::hypot(ax, ay);
    double px = -ay / len, py = ax / len;
    t = std::clamp(t, -1.0, 1.0);
    return {px * t, py * t, std::sqrt(1 - t * t)};
}

Rgb plastic(Rgb base, double x, double y, uint32_t seed, float amount) {
    float mottle = fbm(x, y, 6.0, 3, seed) - 0.5f;
    return base * (1.f + amount * (mottle + 0.6f * grain(x, y, seed + 7)));
}

void solderJoint(Canvas& canvas, Point c, double r) {
    canvas.fill(Circle{c.x, c.y, r}, [&](double x, double y, double) {
        Normal n = domeNormal(x - c.x, y - c.y, r * 1.15, 1.6);
        Rgb base = kTin * (0.78f + 0.1f * grain(x, y, 91));
        return shade(base, n, 0.45f, 50.f);
    });
    // The lead's cut end pokes out of the fillet.
    canvas.fill(Circle{c.x, c.y, r * 0.3}, [&](double x, double y, double) {
        return rgb8(128, 128, 126) * (0.95f + 0.1f * grain(x, y, 92));
    }, 0.7f);
}

void leadWire(Canvas& canvas, Point a, Point b, double radius) {
    double ax = b.x - a.x, ay = b.y - a.y;
    double len = std::hypot(ax, ay);
    if (len < 1e-6) return;
    Capsule cap{a.x, a.y, b.x, b.y, radius};
    canvas.fill(cap, [&](double x, double y, double) {
        double across = ((x - a.x) * -ay + (y - a.y) * ax) / len / radius;
        return shade(kTin * 0.95f, cylinderNormal(across, ax, ay), 0.8f, 40.f);
    });
}

}  // namespace bp
