/*
 * Stores a bitmap as a row-major vector of 32-bit pixels, top row first. Every resize ends in
 * Adopt, which swaps in the buffer and resets an existing canvas's clip to the new bounds,
 * followed by Changed. The canvas is created on first request and kept for the bitmap's life.
 */
#include "vcl/graphics/Bitmap.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

constexpr std::uint32_t kWhitePixel = 0x00FFFFFF;

}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height)
{
    // Negative sizes clamp to zero; an unchanged size keeps the pixels and raises no change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    TPixels pixels(static_cast<size_t>(width) * static_cast<size_t>(height), kWhitePixel);
    // Copies the overlap row by row: resizing 4x3 to 2x5 copies the first 2 pixels of each of the
    // 3 old rows, leaving the other pixels white.
    int keepWidth = std::min(width, FWidth);
    int keepHeight = std::min(height, FHeight);
    for (int y = 0; keepWidth > 0 && y < keepHeight; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
            FPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth),
            static_cast<size_t>(keepWidth) * sizeof(std::uint32_t));
    }
    Adopt(std::move(pixels), width, height);
    Changed();
}

void TBitmap::SetSizeForOverwrite(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    // The old pixels go first, so that the two buffers are never held at once;
    // if the new ones cannot be had, the bitmap is left empty.
    Adopt(TPixels(), 0, 0);
    Adopt(TPixels(static_cast<size_t>(width) * static_cast<size_t>(height)), width, height);
    Changed();
}

void TBitmap::Adopt(TPixels pixels, int width, int height)
{
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
    if (FCanvas)
        FCanvas->SetClipRect({0, 0, FWidth, FHeight});
}

std::uint32_t* TBitmap::ScanLine(int y)
{
    if (y < 0 || y >= FHeight)
        throw EInvalidGraphic("Scan line index out of range");
    // Row y starts y * FWidth pixels into the buffer.
    return FPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth);
}

// Shares the non-const version's range check.
const std::uint32_t* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(this);
    return *FCanvas;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& dest)
{
    if (Empty())
        return;
    // A transparent bitmap leaves out every pixel of its bottom-left pixel's colour.
    std::uint32_t transparent = ScanLine(FHeight - 1)[0];
    canvas.StretchBits(dest, *this, {0, 0, FWidth, FHeight}, Transparent() ? &transparent : nullptr);
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this)
        return;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    // The canvas is kept; only its clip follows the new size.
    FPixels = source.FPixels;
    if (FCanvas)
        FCanvas->SetClipRect({0, 0, FWidth, FHeight});
    Changed();
}

}
