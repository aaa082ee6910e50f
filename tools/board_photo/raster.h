// Supersampled floating-point canvas and the small geometry toolkit the
// board painter is built on. All coordinates are in output pixels; the
// canvas maps them onto its finer grid, which gives free anti-aliasing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bp {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline Rgb rgb8(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f}; }
inline Rgb grey(float v) { return {v, v, v}; }
// Adds light without changing hue much: positive brightens, negative darkens.
inline Rgb lit(Rgb c, float amount) {
    return amount >= 0 ? mix(c, grey(1.f), std::min(amount, 1.f)) : c * std::max(0.f, 1.f + amount);
}

inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

struct Box {
    double x0, y0, x1, y1;
    Box grown(double m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
};

// Signed-distance shapes: negative inside, positive outside, in pixels.
struct RoundRect {
    double cx, cy, hw, hh, r = 0;
    double operator()(double x, double y) const {
        double qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
        double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - r;
    }
    Box bounds() const { return {cx - hw, cy - hh, cx + hw, cy + hh}; }
};

struct Circle {
    double cx, cy, r;
    double operator()(double x, double y) const { return std::hypot(x - cx, y - cy) - r; }
    Box bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
};

struct Capsule {
    double ax, ay, bx, by, r;
    double operator()(double x, double y) const {
        double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(px - dx * t, py - dy * t) - r;
    }
    Box bounds() const {
        return {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
    }
};

// The rim of a shape as a stroke of the given width.
template <class Shape>
struct Outline {
    Shape shape;
    double width;
    double operator()(double x, double y) const { return std::abs(shape(x, y)) - width / 2; }
    Box bounds() const { return shape.bounds().grown(width); }
};
template <class Shape>
Outline(Shape, double) -> Outline<Shape>;

// A shape moved by (dx, dy), for cast shadows.
template <class Shape>
struct Shifted {
    Shape shape;
    double dx, dy;
    double operator()(double x, double y) const { return shape(x - dx, y - dy); }
    Box bounds() const {
        Box b = shape.bounds();
        return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
    }
};
template <class Shape>
Shifted(Shape, double, double) -> Shifted<Shape>;

// A shape from any distance function with explicit bounds.
template <class F>
struct Custom {
    F sdf;
    Box box;
    double operator()(double x, double y) const { return sdf(x, y); }
    Box bounds() const { return box; }
};
template <class F>
Custom(F, Box) -> Custom<F>;

// Direction towards the lamp, in the board plane: upper left.
constexpr double kLightX = -0.62, kLightY = -0.78;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // row-major, 3 bytes a pixel
};

class Canvas {
public:
    Canvas(int width, int height, int supersample);

    int width() const { return w_; }
    int height() const { return h_; }
    int scale() const { return s_; }
    double subpixel() const { return 1.0 / s_; }

    Rgb& sub(int sx, int sy) { return px_[static_cast<size_t>(sy) * sw_ + sx]; }
    const Rgb& sub(int sx, int sy) const { return px_[static_cast<size_t>(sy) * sw_ + sx]; }

    // Calls f(x, y, pixel) for every sub-pixel whose centre lies in `box`.
    template <class F>
    void forEach(Box box, F&& f) {
        int sx0 = std::max(0, static_cast<int>(std::floor(box.x0 * s_)));
        int sy0 = std::max(0, static_cast<int>(std::floor(box.y0 * s_)));
        int sx1 = std::min(sw_, static_cast<int>(std::ceil(box.x1 * s_)) + 1);
        int sy1 = std::min(sh_, static_cast<int>(std::ceil(box.y1 * s_)) + 1);
        for (int sy = sy0; sy < sy1; ++sy)
            for (int sx = sx0; sx < sx1; ++sx)
                f((sx + 0.5) / s_, (sy + 0.5) / s_, sub(sx, sy));
    }

    // Blends shade(x, y, d) over the shape; d is the signed distance there.
    template <class Shape, class Shade>
    void fill(const Shape& shape, Shade&& shade, float opacity = 1.f) {
        const double sp = subpixel();
        forEach(shape.bounds().grown(1), [&](double x, double y, Rgb& px) {
            double d = shape(x, y);
            float a = clamp01(static_cast<float>(0.5 - d / sp)) * opacity;
            if (a > 0) px = mix(px, shade(x, y, d), a);
        });
    }

    template <class Shape>
    void fillFlat(const Shape& shape, Rgb colour, float opacity = 1.f) {
        fill(shape, [&](double, double, double) { return colour; }, opacity);
    }

    // Averages the sub-pixels down to the output grid.
    std::vector<Rgb> resolve() const;

private:
    int w_, h_, s_, sw_, sh_;
    std::vector<Rgb> px_;
};

// Scalar field on the sub-pixel grid, used for shadows.
class Field {
public:
    Field(int width, int height, int supersample);
    int scale() const { return s_; }
    float& at(int sx, int sy) { return v_[static_cast<size_t>(sy) * sw_ + sx]; }
    float at(int sx, int sy) const { return v_[static_cast<size_t>(sy) * sw_ + sx]; }
    // Raises the field to `value` over the shape (max-combined, anti-aliased).
    template <class Shape>
    void stamp(const Shape& shape, float value) {
        Box b = shape.bounds().grown(1);
        int sx0 = std::max(0, static_cast<int>(std::floor(b.x0 * s_)));
        int sy0 = std::max(0, static_cast<int>(std::floor(b.y0 * s_)));
        int sx1 = std::min(sw_, static_cast<int>(std::ceil(b.x1 * s_)) + 1);
        int sy1 = std::min(sh_, static_cast<int>(std::ceil(b.y1 * s_)) + 1);
        for (int sy = sy0; sy < sy1; ++sy)
            for (int sx = sx0; sx < sx1; ++sx) {
                double d = shape((sx + 0.5) / s_, (sy + 0.5) / s_);
                float a = clamp01(static_cast<float>(0.5 - d * s_)) * value;
                float& v = at(sx, sy);
                v = std::max(v, a);
            }
    }
    // this = max(this, fill * (1 - mask)), point by point.
    void combine(const Field& fill, const Field& mask);
    // Approximates a Gaussian of the given radius (output pixels).
    void blur(double radius);
    // Multiplies the canvas by (1 - strength * field).
    void darken(Canvas& canvas, float strength) const;

private:
    int sw_, sh_, s_;
    std::vector<float> v_;
};

}  // namespace bp

