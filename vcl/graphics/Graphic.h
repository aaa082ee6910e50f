#pragma once

#include "vcl/core/Object.h"
#include "vcl/core/Types.h"

#include <cstdint>
#include <functional>

namespace vcl {

class TCanvas;

// Anything a canvas can draw: bitmaps and compressed pictures.
class TGraphic : public TObject {
public:
    VCL_CLASS_NAME(TGraphic)

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }

    // Draws the graphic scaled into dest of the canvas; called by TCanvas::Draw and StretchDraw.
    virtual void Draw(TCanvas& canvas, const TRect& dest) = 0;

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Palettes do not exist on 32-bit surfaces: the handle is always 0.
    virtual std::intptr_t Palette() const { return 0; }
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool value) { FPaletteModified = value; }

    // Raised after the graphic's content or settings changed; TPicture listens.
    std::function<void(TGraphic*)> OnChange;

protected:
    void Changed();

private:
    bool FTransparent = false;
    bool FPaletteModified = false;
};

}
