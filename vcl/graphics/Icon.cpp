#include "vcl/graphics/Icon.h"

#include <png.h>

#include <algorithm>

namespace vcl {

namespace {

// Whether no chunk before IEND claims more bytes than the data holds. libpng
// takes a chunk's length as written and may allocate or read that much, up
// to 2 GB, before it finds the data ends first.
bool ChunksFit(std::span<const std::uint8_t> data)
{
    std::size_t at = 8;
    while (data.size() - at >= 12) {
        const std::uint32_t length = png_get_uint_32(data.data() + at);
        if (length > data.size() - at - 12)
            return false;
        if (std::equal(data.begin() + static_cast<std::ptrdiff_t>(at + 4), data.begin() + static_cast<std::ptrdiff_t>(at + 8),
                "IEND"))
            return true;
        at += 12 + length;
    }
    return true;
}

}

bool TIcon::LoadFromPngData(std::span<const std::uint8_t> data)
{
    if (data.size() < 8 || !ChunksFit(data))
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return false;
    // Larger is no icon, and would only cost memory.
    constexpr png_uint_32 kLargest = 1024;
    if (image.width > kLargest || image.height > kLargest) {
        png_image_free(&image);
        return false;
    }
    // Blue, green, red, alpha in memory is 0xAARRGGBB on this little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (pixels.empty() || !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    FWidth = static_cast<int>(image.width);
    FHeight = static_cast<int>(image.height);
    FPixels = std::move(pixels);
    return true;
}

}
