#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

// A window icon: pixels with straight alpha, each the uint32 0xAARRGGBB,
// rows from the top. Empty until loaded.
class TIcon {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FPixels.empty(); }
    const std::vector<std::uint32_t>& Pixels() const { return FPixels; }

    // Reads a PNG of any colour type up to 1024 × 1024; on damaged or larger
    // data returns false and leaves the icon as it was.
    bool LoadFromPngData(std::span<const std::uint8_t> data);

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FPixels;
};

}
