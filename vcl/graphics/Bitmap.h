#pragma once

#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelAllocator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

class TCanvas;

enum TPixelFormat { pf32bit };

// A 32-bit bitmap: each pixel holds blue, green, red and an unused byte in
// memory order (the uint32 0x00RRGGBB on this little-endian machine); rows run
// from the top.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    VCL_CLASS_NAME(TBitmap)

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    // Keeps the pixels that still fit; new pixels are white, as a fresh bitmap's.
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }
    void SetSize(int width, int height);
    // For a picture about to be drawn over entirely: neither keeps nor whitens
    // any pixel (what they hold until then is unspecified), which saves a pass
    // over the whole buffer.
    void SetSizeForOverwrite(int width, int height);
    TPixelFormat PixelFormat() const { return pf32bit; }
    void SetPixelFormat(TPixelFormat) {}

    std::uint32_t* ScanLine(int y);
    const std::uint32_t* ScanLine(int y) const;
    std::uint32_t* Bits() { return FPixels.data(); }
    const std::uint32_t* Bits() const { return FPixels.data(); }

    TCanvas& Canvas();
    void Draw(TCanvas& canvas, const TRect& dest) override;
    void Assign(const TBitmap& source);

private:
    using TPixels = std::vector<std::uint32_t, TPixelAllocator<std::uint32_t>>;
    void Adopt(TPixels pixels, int width, int height);

    int FWidth = 0;
    int FHeight = 0;
    TPixels FPixels;
    std::unique_ptr<TCanvas> FCanvas;
};

}
