/*
 * A supersampled colour canvas and a float field on the same sub-pixel grid. Canvas stores sw×sh
 * colours, and resolve() averages each s×s block into one output pixel. Field holds coverage
 * values that can be merged with combine(), softened with blur() and multiplied into a canvas with
 * darken(). Both index by (sx, sy) in the same row-major order, so fields and canvases of equal
 * size match position by position.
 */
#include "raster.h"

namespace bp {

// Every sub-pixel starts black.
Canvas::Canvas(int width, int height, int supersample)
    : w_(width), h_(height), s_(supersample), sw_(width * supersample), sh_(height * supersample),
      px_(static_cast<size_t>(sw_) * sh_) {}

std::vector<Rgb> Canvas::resolve() const {
    std::vector<Rgb> out(static_cast<size_t>(w_) * h_);
    // With s=3, each output pixel is the sum of 9 sub-pixels times 1/9.
    const float norm = 1.f / static_cast<float>(s_ * s_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgb acc;
            for (int j = 0; j < s_; ++j)
                for (int i = 0; i < s_; ++i) acc = acc + sub(x * s_ + i, y * s_ + j);
            out[static_cast<size_t>(y) * w_ + x] = acc * norm;
        }
    return out;
}

Field::Field(int width, int height, int supersample)
    : sw_(width * supersample), sh_(height * supersample), s_(supersample),
      v_(static_cast<size_t>(sw_) * sh_, 0.f) {}

void Field::combine(const Field& fill, const Field& mask) {
    // Works index by index, so all three fields must have the same dimensions.
    for (size_t i = 0; i < v_.size(); ++i) v_[i] = std::max(v_[i], fill.v_[i] * (1.f - mask.v_[i]));
}

namespace {

// One running-sum box blur along rows (stride 1) or columns (stride = width).
void boxPass(std::vector<float>& v, int count, int length, int stride, int lineStride, int r) {
    // The line is copied first, so that the in-place writes do not feed back into the sums.
    std::vector<float> line(static_cast<size_t>(length));
    for (int l = 0; l < count; ++l) {
        float* base = v.data() + static_cast<size_t>(l) * lineStride;
        for (int i = 0; i < length; ++i) line[i] = base[static_cast<size_t>(i) * stride];
        float sum = 0;
        // Clamping repeats the edge values past the ends.
        auto get = [&](int i) { return line[std::clamp(i, 0, length - 1)]; };
        for (int i = -r; i <= r; ++i) sum += get(i);
        const float norm = 1.f / static_cast<float>(2 * r + 1);
        for (int i = 0; i < length; ++i) {
            base[static_cast<size_t>(i) * stride] = sum * norm;
            // Slide the window by adding the sample that enters and dropping the one that leaves.
            // With r=1, output i is the mean of i-1..i+1.
            sum += get(i + r + 1) - get(i - r);
        }
    }
}

}  // namespace

void Field::blur(double radius) {
    // Three box passes of this width approximate a Gaussian with sigma = radius.
    int r = std::max(1, static_cast<int>(std::lround(radius * s_ * 0.9)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(v_, sh_, sw_, 1, sw_, r);
        boxPass(v_, sw_, sh_, sw_, 1, r);
    }
}

void Field::darken(Canvas& canvas, float strength) const {
    for (int sy = 0; sy < sh_; ++sy)
        for (int sx = 0; sx < sw_; ++sx) {
            float f = 1.f - strength * v_[static_cast<size_t>(sy) * sw_ + sx];
            Rgb& p = canvas.sub(sx, sy);
            p = p * f;
        }
}

}  // namespace bp
