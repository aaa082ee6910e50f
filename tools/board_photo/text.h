// Silkscreen and package-marking text, rendered with FreeType from fonts
// located through fontconfig.
#pragma once

#include <memory>
#include <string>

#include "raster.h"

namespace bp {

enum class Typeface {
    Heavy,  // board name and maker
    Label,  // narrow face for reference designators and markings
};

enum class Align { Left, Center, Right };

struct TextStyle {
    Typeface face = Typeface::Label;
    double size = 7;  // em size in output pixels
    Rgb colour{};
    Align align = Align::Left;
    float opacity = 1.f;
    int quarterTurns = 0;  // counter-clockwise; 1 reads bottom to top
};

class TextRenderer {
public:
    // Throws std::runtime_error naming the missing font if none is usable.
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws UTF-8 text with its baseline through (x, y); `align` picks
    // which end (or the middle) of the line sits at x.
    void draw(Canvas& canvas, const std::string& text, double x, double y, const TextStyle& style) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bp
