/*
 * Repacks each pixel into three bytes of red, green and blue, dropping the top byte, and hands the
 * buffer to libpng's simplified writer.
 */
#include "vcl/graphics/PngWriter.h"

#include "vcl/graphics/Bitmap.h"

#include <png.h>

#include <vector>

namespace vcl {

bool SaveBitmapToPng(const TBitmap& bitmap, const std::string& path)
{
    if (bitmap.Empty())
        return false;
    int width = bitmap.Width();
    int height = bitmap.Height();
    // Rows are tightly packed, so the stride of 0 given to libpng means width × 3 bytes; a 2 × 2
    // bitmap takes 12 bytes.
    std::vector<png_byte> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    png_byte* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* line = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<png_byte>(line[x] >> 16);
            *out++ = static_cast<png_byte>(line[x] >> 8);
            *out++ = static_cast<png_byte>(line[x]);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}
