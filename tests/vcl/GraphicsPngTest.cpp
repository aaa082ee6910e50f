/*
 * Checks SaveBitmapToPng by reading its file back through libpng's simplified API. The file must
 * have the bitmap's size, no alpha channel, and RGB bytes that rebuild the original 0x00RRGGBB
 * words. An empty bitmap or an unwritable path must return false.
 */
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace vcl;

namespace {

TEST(GraphicsPng, WritesRgbThatReadsBackExactly)
{
    TBitmap bitmap(3, 2);
    const std::uint32_t pixels[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00102030, 0x00000000, 0x00FFFFFF};
    for (int i = 0; i < 6; ++i)
        bitmap.Bits()[i] = pixels[i];
    std::string path = testing::TempDir() + "/graphics-png-test.png";
    ASSERT_TRUE(SaveBitmapToPng(bitmap, path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    // Requesting RGB output gives three bytes per pixel, which the loop reassembles as R<<16 |
    // G<<8 | B.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    for (int i = 0; i < 6; ++i) {
        std::uint32_t read = (static_cast<std::uint32_t>(rgb[3 * i]) << 16) | (static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
        EXPECT_EQ(read, pixels[i]) << "pixel " << i;
    }
    std::remove(path.c_str());
}

TEST(GraphicsPng, ReportsWhatCannotBeWritten)
{
    TBitmap empty;
    EXPECT_FALSE(SaveBitmapToPng(empty, testing::TempDir() + "/graphics-png-empty.png"));
    TBitmap bitmap(2, 2);
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(SaveBitmapToPng(bitmap, testing::TempDir() + "/no-such-folder/x/out.png"));
}

}
