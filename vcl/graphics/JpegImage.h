#pragma once

#include "vcl/graphics/Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

// A JPEG picture: keeps the compressed data, reads the size from the header at
// once, and decodes (baseline or progressive, through libjpeg) at the first
// drawing, keeping the bitmap for every later one.
class TJPEGImage : public TGraphic {
public:
    // Throws EInvalidGraphic when the header cannot be read.
    explicit TJPEGImage(std::shared_ptr<const std::vector<std::uint8_t>> data);
    VCL_CLASS_NAME(TJPEGImage)

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void Draw(TCanvas& canvas, const TRect& dest) override;

    // Decodes now if not yet decoded; throws EInvalidGraphic on corrupt data.
    const TBitmap& Bitmap();
    bool Decoded() const { return FBitmap != nullptr; }
    int DecodeCount() const { return FDecodeCount; }
    std::shared_ptr<const std::vector<std::uint8_t>> Data() const { return FData; }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> FData;
    int FWidth = 0;
    int FHeight = 0;
    std::unique_ptr<TBitmap> FBitmap;
    int FDecodeCount = 0;
};

}
