#include "board_photo.h"

#include "camera.h"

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
            grown.hw += 0.6;
            grown.hh += 0.6;
            contact.stamp(grown, 1.f);
            double reach = f.height * 0.3;
            cast.stamp(Shifted{f.shape, -kLightX * reach, -kLightY * reach}, 1.f);
        }
    contact.blur(0.9);
    cast.blur(2.2);
    contact.darken(canvas, 0.35f);
    cast.darken(canvas, 0.45f);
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
    return develop(canvas.resolve(), kPhotoWidth, kPhotoHeight);
}

}  // namespace bp
