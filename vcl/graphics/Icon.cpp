#include "vcl/graphics/Icon.h"

#include <png.h>

namespace vcl {

bool TIcon::LoadFromPngData(std::span<const std::uint8_t> data)
{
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
