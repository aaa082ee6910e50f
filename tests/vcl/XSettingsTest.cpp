/*
 * Builds _XSETTINGS_SETTINGS blocks byte by byte, in either byte order, with TBlock, whose chained
 * calls each append one setting. It checks that ParseXSettings reads the known settings, leaves
 * out settings of the wrong type, and returns nothing for truncated or corrupted blocks. Desktop
 * gives a ten-setting block that the fault tests cut short or overwrite at fixed offsets.
 */
#include "vcl/backend/XSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl::backend;

namespace {

// An _XSETTINGS_SETTINGS block as a settings daemon writes it, in either byte order.
class TBlock {
public:
    // The count is written as given, not counted, so it must match the settings chained on
    // afterwards; Desktop passes 10 for its ten.
    explicit TBlock(bool bigEndian, std::uint32_t count) : FBigEndian(bigEndian)
    {
        // Byte 0 is the byte-order flag, 1 for big-endian and 0 for little-endian, followed by
        // three pad bytes; the serial and the count come next, which puts the first setting at
        // offset 12.
        Bytes = {std::uint8_t(bigEndian), 0, 0, 0};
        Number(7, 4); // serial
        Number(count, 4);
    }
    TBlock& Integer(const std::string& name, std::int32_t value)
    {
        Head(0, name);
        Number(std::uint32_t(value), 4);
        return *this;
    }
    TBlock& String(const std::string& name, const std::string& value)
    {
        Head(1, name);
        Number(value.size(), 4);
        Text(value);
        return *this;
    }
    TBlock& Color(const std::string& name)
    {
        Head(2, name);
        // Eight bytes stand for the colour value, which the tests never read but the parser must
        // step over.
        Number(0xffff, 8);
        return *this;
    }
    TBlock& Head(std::uint8_t type, const std::string& name)
    {
        // The type byte, one pad byte, then a two-byte name length, so the name starts four bytes
        // into the setting.
        Bytes.push_back(type);
        Bytes.push_back(0);
        Number(name.size(), 2);
        Text(name);
        Number(3, 4); // serial of the last change
        return *this;
    }
    TXSettings Parse() const { return ParseXSettings(Bytes.data(), Bytes.size()); }

    std::vector<std::uint8_t> Bytes;

private:
    void Number(std::uint64_t value, int bytes)
    {
        // For big-endian the shift takes bytes from the most significant down, and otherwise from
        // the least significant up.
        for (int i = 0; i < bytes; ++i)
            Bytes.push_back(std::uint8_t(value >> 8 * (FBigEndian ? bytes - 1 - i : i)));
    }
    void Text(const std::string& text)
    {
        Bytes.insert(Bytes.end(), text.begin(), text.end());
        // Padding the whole vector pads the text, because every text starts on a four-byte
        // boundary: a 13-byte name at offset 16 ends at 29 and is padded to 32.
        Bytes.resize((Bytes.size() + 3) / 4 * 4);
    }
    bool FBigEndian;
};

TBlock Desktop(bool bigEndian)
{
    TBlock block(bigEndian, 10);
    block.String("Net/ThemeName", "Adwaita")
        .Integer("Gdk/WindowScalingFactor", 2)
        .Color("Gtk/Color")
        .Integer("Xft/DPI", 147456)
        .String("Gtk/FontName", "Cantarell 11")
        .Integer("Gdk/UnscaledDPI", 73728)
        .Integer("Net/DoubleClickTime", 400)
        .Integer("Net/DoubleClickDistance", 6)
        .Integer("Net/CursorBlink", 0)
        .Integer("Net/CursorBlinkTime", 1000);
    return block;
}

TEST(XSettings, ReadsTheScaleClickLimitsThemeAndCaretAmongOtherSettingsInBothByteOrders)
{
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const TXSettings settings = Desktop(bigEndian).Parse();
        EXPECT_EQ(settings.WindowScalingFactor, 2);
        EXPECT_EQ(settings.XftDpi, 147456);
        EXPECT_EQ(settings.ThemeName, "Adwaita");
        EXPECT_EQ(settings.CursorBlink, 0);
        EXPECT_EQ(settings.CursorBlinkTime, 1000);
        EXPECT_EQ(settings.UnscaledDpi, 73728);
        EXPECT_EQ(settings.DoubleClickTime, 400);
        EXPECT_EQ(settings.DoubleClickDistance, 6);
    }
    // A name of a length that needs no padding, and an empty one.
    EXPECT_EQ(TBlock(false, 1).String("Net/ThemeName", "HighContrast").Parse().ThemeName, "HighContrast");
    EXPECT_EQ(TBlock(true, 1).String("Net/ThemeName", "").Parse().ThemeName, "");
    TBlock negative(false, 1);
    negative.Integer("Xft/DPI", -1);
    EXPECT_EQ(negative.Parse().XftDpi, -1);
    // Each name carries the other's type, so neither is read, and the scale is not in the block at
    // all.
    const TXSettings absent = TBlock(true, 2).String("Xft/DPI", "144").Integer("Net/ThemeName", 1).Parse();
    EXPECT_FALSE(absent.XftDpi);
    EXPECT_FALSE(absent.ThemeName);
    EXPECT_FALSE(absent.WindowScalingFactor);
}

TEST(XSettings, AFaultyBlockGivesNoSettings)
{
    const std::vector<std::uint8_t> whole = Desktop(false).Bytes;
    // Every block cut short, down to nothing.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        const TXSettings settings = ParseXSettings(whole.data(), size);
        EXPECT_FALSE(settings.WindowScalingFactor);
        EXPECT_FALSE(settings.XftDpi);
        EXPECT_FALSE(settings.ThemeName);
    }
    struct Case {
        const char* Fault;
        std::size_t At;
        std::vector<std::uint8_t> Bytes;
    };
    // The offsets follow TBlock's layout for Desktop: 8 is the count, 12 the first setting's type,
    // 14 its name length and 36 the length of its string value.
    const Case cases[] = {
        {"an unknown byte order", 0, {2}},
        {"more settings than the block holds", 8, {11}},
        {"a count near the limit", 8, {0xff, 0xff, 0xff, 0xff}},
        {"an unknown type", 12, {3}},
        {"a name longer than the block", 14, {0xff, 0xff}},
        {"a string longer than the block", 36, {0xf0, 0xff, 0xff, 0xff}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fault);
        std::vector<std::uint8_t> bytes = whole;
        std::copy(c.Bytes.begin(), c.Bytes.end(), bytes.begin() + c.At);
        const TXSettings settings = ParseXSettings(bytes.data(), bytes.size());
        EXPECT_FALSE(settings.WindowScalingFactor);
        EXPECT_FALSE(settings.XftDpi);
        EXPECT_FALSE(settings.ThemeName);
    }
    EXPECT_FALSE(ParseXSettings(nullptr, 0).XftDpi);
}

}
