/*
 * Tests loading a TIcon from in-memory PNG data, and the application icon on headless form
 * windows. MakePng encodes known ARGB values with libpng's simplified writer. Loading must return
 * those exact straight-alpha words, and a rejected input must leave an icon that was already
 * loaded unchanged.
 */
#include "common/Headless.h"

#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

using namespace vcl;

namespace {

// A PNG of straight-alpha pixels given as 0xAARRGGBB.
std::vector<std::uint8_t> MakePng(int width, int height, const std::vector<std::uint32_t>& argb)
{
    // libpng's RGBA format orders bytes R, G, B, A, so the top byte of each 0xAARRGGBB word goes
    // last.
    std::vector<png_byte> rgba;
    for (std::uint32_t p : argb)
        rgba.insert(rgba.end(), {static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p),
                                 static_cast<png_byte>(p >> 24)});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This first call only measures the encoded size. The buffer is then filled, and resize trims
    // it to the bytes actually written.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr));
    std::vector<std::uint8_t> png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
    png.resize(size);
    return png;
}

TEST(Icon, ReadsPngPixelsAsStraightAlphaArgb)
{
    const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF102030, 0x40FFFFFF, 0x00000000};
    TIcon icon;
    ASSERT_TRUE(icon.LoadFromPngData(MakePng(3, 2, pixels)));
    EXPECT_EQ(icon.Width(), 3);
    EXPECT_EQ(icon.Height(), 2);
    // Half-transparent 0x8000FF00 comes back with its green intact, so the colours are not
    // premultiplied.
    EXPECT_EQ(icon.Pixels(), pixels);
}

TEST(Icon, DamagedOrOversizedDataLeavesTheIconAsItWas)
{
    const std::vector<std::uint32_t> pixel = {0xFF336699};
    const std::vector<std::uint8_t> good = MakePng(1, 1, pixel);
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Data;
    };
    // After the header, a chunk that claims 1.6 GB of the few bytes left.
    std::vector<std::uint8_t> overlong(good.begin(), good.begin() + 33);
    // The 33 bytes kept are the PNG signature and IHDR chunk. The good file's last 12 bytes, its
    // IEND chunk, then close the stream, so only this chunk's length is wrong.
    overlong.insert(overlong.end(), {0x63, 0xF6, 0x49, 0x44, 't', 'E', 'X', 't', 'd', 'a', 't', 'e', 0, 0, 0, 0});
    overlong.insert(overlong.end(), good.end() - 12, good.end());
    const Case cases[] = {
        {"a chunk longer than the data", overlong},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"not a PNG", {'J', 'F', 'I', 'F', 0, 1, 2, 3}},
        {"wider than 1024", MakePng(1025, 1, std::vector<std::uint32_t>(1025, 0xFF000000))},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        TIcon icon;
        // Each case starts from a loaded 1x1 icon, so a failed load that cleared or replaced it
        // would show.
        ASSERT_TRUE(icon.LoadFromPngData(good));
        EXPECT_FALSE(icon.LoadFromPngData(c.Data)) << c.Name;
        EXPECT_EQ(icon.Width(), 1) << c.Name;
        EXPECT_EQ(icon.Pixels(), pixel) << c.Name;
    }
}

class ApplicationIconTest : public HeadlessTest {};

TEST_F(ApplicationIconTest, EveryFormWindowCarriesTheApplicationIcon)
{
    TIcon icon;
    ASSERT_TRUE(icon.LoadFromPngData(MakePng(2, 1, {0xFF00FF00, 0x00000000})));
    auto* before = new TForm(Application);
    before->Show();
    Process();
    EXPECT_TRUE(HeadlessScreen().IconPixels(before->WindowId()).empty());

    Application->SetIcon(icon);
    auto* after = new TForm(Application);
    after->Show();
    Process();
    // The form shown before SetIcon gets the icon too, not only windows created afterwards.
    EXPECT_EQ(HeadlessScreen().IconPixels(before->WindowId()), icon.Pixels());
    EXPECT_EQ(HeadlessScreen().IconPixels(after->WindowId()), icon.Pixels());
}

}
