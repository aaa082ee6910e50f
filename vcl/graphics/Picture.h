#pragma once

#include "vcl/graphics/Graphic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

// Holds one graphic and tells its owner about every change.
class TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;
    VCL_CLASS_NAME(TPicture)

    TGraphic* Graphic() const { return FGraphic.get(); }
    // Takes ownership; notifies OnChange.
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Copies the source's graphic (sharing compressed data, not decoding it).
    void Assign(const TPicture& source);
    // Loads JPEG data; throws EInvalidGraphic when the data is not a readable JPEG.
    void LoadFromJpegData(std::vector<std::uint8_t> data);

    std::function<void(TPicture*)> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
};

}
