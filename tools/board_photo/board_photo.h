// Entry point of the board photo generator: the whole scene, composed,
// lit and developed into an image.
#pragma once

#include <functional>
#include <vector>

#include "parts.h"
#include "pcb.h"
#include "raster.h"
#include "text.h"

namespace bp {

constexpr int kPhotoWidth = 600;
constexpr int kPhotoHeight = 352;
constexpr int kSupersample = 3;
// Chosen so the file lands near 65 KB: detailed enough for a 2x zoom.
constexpr int kJpegQuality = 92;

using SilkFn = std::function<void(Canvas&, const TextRenderer&)>;

struct BoardDesign {
    Pcb pcb{kPhotoWidth, kPhotoHeight, kSupersample};
    PartList parts;
    std::vector<SilkFn> silk;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *p;
        parts.push_back(std::move(p));
        return ref;
    }
};

// The card's layout (layout*.cpp).
BoardDesign designBoard();

// Renders the photo; throws std::runtime_error if no font is available.
Image renderBoardPhoto();

}  // namespace bp
