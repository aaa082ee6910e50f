/*
 * Renders the board photo in layers onto one supersampled canvas: the board and silkscreen first,
 * then the shadows darkened in, then the parts drawn on top, then dust. The canvas is then
 * resolved and developed into the image. Shadows must come after the silk and before the parts, so
 * that they darken the board but not the parts.
 */
#include "board_photo.h"

#include <cmath>

#include "camera.h"
#include "noise.h"

namespace bp {

namespace {

// Soft contact shadow right under each part plus a cast shadow pushed away
// from the light, longer for taller parts.
void castShadows(Canvas& canvas, const PartList& parts) {
    Field contact(kPhotoWidth, kPhotoHeight, kSupersample);
    Field cast(kPhotoWidth, kPhotoHeight, kSupersample);
    for (const auto& part : parts)
        for (const Footprint& f : part->footprint()) {
            RoundRect grown = f.shape;
            // hw and hh are half-extents, so the contact shadow is 1.2 units wider and taller than
            // the footprint.
            grown.hw += 0.6;
            grown.hh += 0.6;
            contact.stamp(grown, 1.f);
            double reach = f.height * 0.3;
            // A part 10 units tall has a reach of 3, so its shadow is shifted by 3 times the
            // negated light vector.
            cast.stamp(Shifted{f.shape, -kLightX * reach, -kLightY * reach}, 1.f);
        }
    contact.blur(0.9);
    // The cast shadow is blurred more than the contact shadow, so it is softer.
    cast.blur(2.2);
    contact.darken(canvas, 0.35f);
    cast.darken(canvas, 0.45f);
}

// A few specks of dust: nothing on a real desk is perfectly clean.
void sprinkleDust(Canvas& canvas) {
    Rng rng(20240417);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.range(0, kPhotoWidth), y = rng.range(0, kPhotoHeight);
        const double r = rng.range(0.25, 0.7);
        const float opacity = static_cast<float>(rng.range(0.2, 0.5));
        canvas.fillFlat(Circle{x, y, r}, rgb8(214, 212, 204), opacity);
    }
    // Lint: short curved fibres.
    for (int i = 0; i < 4; ++i) {
        // Fibres start 20 in from each edge and grow at most 14 × 0.6 = 8.4, so they stay on the
        // canvas.
        double x = rng.range(20, kPhotoWidth - 20), y = rng.range(20, kPhotoHeight - 20);
        double heading = rng.range(0, 6.283);
        for (int step = 0; step < 14; ++step) {
            const double nx = x + std::cos(heading) * 0.6, ny = y + std::sin(heading) * 0.6;
            canvas.fillFlat(Capsule{x, y, nx, ny, 0.18}, rgb8(200, 200, 196), 0.3f);
            x = nx;
            y = ny;
            heading += rng.range(-0.35, 0.35);
        }
    }
}

}  // namespace

Image renderBoardPhoto() {
    TextRenderer text;
    BoardDesign design = designBoard();
    Canvas canvas(kPhotoWidth, kPhotoHeight, kSupersample);
    design.pcb.paint(canvas);
    for (const SilkFn& s : design.silk) s(canvas, text);
    castShadows(canvas, design.parts);
    for (const auto& part : design.parts) part->draw(canvas, text);
    sprinkleDust(canvas);
    return develop(canvas.resolve(), kPhotoWidth, kPhotoHeight);
}

}  // namespace bp
