#pragma once

#include "vcl/graphics/Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

// A JPEG picture: keeps the compressed data, reads the size from the header at
// once, and decodes (baseline or progressive, through libjpeg) at the first
// drawing, keeping the bitmap for every later one.
//
// Limits, far above any photograph a window shows and checked before any
// pixel memory is taken: at most MaxSide pixels on a side and MaxPixels in
// all (a 64 MB bitmap), at most MaxScans scans (a progressive encoder writes
// about ten), and at most MaxDecoderMemory of libjpeg's own buffers.
class TJPEGImage : public TGraphic {
public:
    static constexpr int MaxSide = 16384;
    static constexpr long MaxPixels = 4096L * 4096L;
    static constexpr int MaxScans = 100;
    static constexpr long MaxDecoderMemory = 256L * 1024L * 1024L;

    // Throws EInvalidGraphic when the header cannot be read or asks for a
    // picture beyond the limits.
    explicit TJPEGImage(std::shared_ptr<const std::vector<std::uint8_t>> data);
    VCL_CLASS_NAME(TJPEGImage)

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void Draw(TCanvas& canvas, const TRect& dest) override;

    // Decodes now if not yet decoded; throws EInvalidGraphic on corrupt data
    // or data beyond the limits.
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
