/*
 * Writes a TRgbaImage through libpng's simplified png_image interface.
 */
#include "RgbaPng.h"

#include <png.h>

namespace appicon {

bool SaveRgbaPng(const TRgbaImage& image, const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width);
    png.height = static_cast<png_uint_32>(image.Height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that rows are packed at width × 4 bytes, which matches
    // TRgbaImage.
    bool written = png_image_write_to_file(&png, path.c_str(), 0, image.Pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return written;
}

}
