#include "camera.h"

#include <cmath>

#include "noise.h"

namespace bp {

namespace {

// Roughly Gaussian: the sum of four uniforms, centred, unit variance.
float gaussian(int x, int y, uint32_t seed) {
    float s = 0;
    for (uint32_t k = 0; k < 4; ++k) s += hashUnit(x, y, seed + k * 7919u);
    return (s - 2.f) * 1.732f;
}

std::vector<Rgb> soften(const std::vector<Rgb>& in, int w, int h, float amount) {
    std::vector<Rgb> tmp(in.size()), out(in.size());
    auto idx = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb l = in[idx(std::max(x - 1, 0), y)], r = in[idx(std::min(x + 1, w - 1), y)];
            tmp[idx(x, y)] = mix(in[idx(x, y)], (l + r) * 0.5f, amount);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb u = tmp[idx(x, std::max(y - 1, 0))], d = tmp[idx(x, std::min(y + 1, h - 1))];
            out[idx(x, y)] = mix(tmp[idx(x, y)], (u + d) * 0.5f, amount);
        }
    return out;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

Image develop(const std::vector<Rgb>& scene, int width, int height) {
    std::vector<Rgb> img = soften(scene, width, height, 0.3f);
    Image out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    const double cx = width * 0.46, cy = height * 0.42, rmax = std::hypot(width * 0.55, height * 0.6);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb c = img[static_cast<size_t>(y) * width + x];
            // Lamp above and to the left; the lens darkens the corners.
            double r = std::hypot(x - cx, y - cy) / rmax;
            float light = static_cast<float>((1.0 - 0.25 * r * r) * (1.08 - 0.16 * (x + y) / (width + height)));
            // Broad reflection of the lamp in the glossy mask.
            double gx = (x - width * 0.34) / (width * 0.3), gy = (y - height * 0.28) / (height * 0.4);
            float glare = static_cast<float>(0.06 * std::exp(-(gx * gx + gy * gy)));
            c = c * light + Rgb{glare * 0.95f, glare, glare * 0.9f};
            // Slightly muted colours, as a real sensor renders them.
            float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            c = mix(grey(l), c, 0.9f);
            // Sensor noise: mostly luminance, a little chroma.
            float luma = gaussian(x, y, 301) * 0.012f;
            Rgb chroma{gaussian(x, y, 302) * 0.005f, gaussian(x, y, 303) * 0.004f, gaussian(x, y, 304) * 0.006f};
            c = c + grey(luma) + chroma;
            // Gentle contrast curve, warm white balance.
            auto curve = [](float v) { return v + 0.25f * v * (1 - v) * (2 * v - 1); };
            uint8_t* p = &out.rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = toByte(curve(c.r * 1.02f));
            p[1] = toByte(curve(c.g));
            p[2] = toByte(curve(c.b * 0.97f));
        }
    return out;
}

}  // namespace bp
