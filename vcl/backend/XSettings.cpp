/*
 * Parses an XSETTINGS property: a byte-order byte, a serial and a count, then per setting a type,
 * a padded name, a serial and a value. TReader is a cursor with a sticky broken flag; every read
 * goes through Skip, and once a read would pass the end, later reads yield zero or empty.
 * ParseXSettings keeps the names TXSettings has and returns nothing if the reader broke or a type
 * is unknown.
 */
#include "vcl/backend/XSettings.h"

#include <string_view>

namespace vcl::backend {

namespace {

enum TSettingType : std::uint8_t { stInteger = 0, stString = 1, stColor = 2 };

// Reads the block front to back; any read past its end marks it broken.
class TReader {
public:
    TReader(const std::uint8_t* data, std::size_t size, bool bigEndian) : FData(data), FSize(size), FBigEndian(bigEndian) {}

    bool Broken() const { return FBroken; }

    bool Skip(std::size_t count)
    {
        // Comparing with the bytes left rather than adding to FAt cannot overflow, as FAt never
        // exceeds FSize.
        if (FBroken || count > FSize - FAt) {
            FBroken = true;
            return false;
        }
        FAt += count;
        return true;
    }
    // Skips to the next multiple of four of the block.
    bool Align() { return Skip((4 - FAt % 4) % 4); }

    std::uint32_t Number(std::size_t bytes)
    {
        const std::size_t at = FAt;
        if (!Skip(bytes))
            return 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            // Bytes are gathered most significant first: little-endian 34 12 reads index 1 then 0,
            // giving 0x1234.
            const std::size_t index = FBigEndian ? i : bytes - 1 - i;
            value = value << 8 | FData[at + index];
        }
        return value;
    }
    std::string_view Text(std::size_t length)
    {
        const std::size_t at = FAt;
        if (!Skip(length))
            return {};
        return {reinterpret_cast<const char*>(FData + at), length};
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FAt = 0;
    bool FBigEndian;
    bool FBroken = false;
};

}

TXSettings ParseXSettings(const std::uint8_t* data, std::size_t size)
{
    // The first byte names the byte order, 0 for little and 1 for big endian; the 12 bytes hold
    // it, its padding, the serial and the count.
    if (!data || size < 12 || data[0] > 1)
        return {};
    TReader reader(data, size, data[0] == 1);
    reader.Skip(4); // byte order and padding
    reader.Skip(4); // serial
    const std::uint32_t count = reader.Number(4);
    TXSettings settings;
    // Each setting takes at least 12 bytes, so a count the block cannot hold ends the loop early.
    for (std::uint32_t i = 0; i < count && !reader.Broken(); ++i) {
        const std::uint32_t type = reader.Number(1);
        reader.Skip(1);
        const std::string_view name = reader.Text(reader.Number(2));
        reader.Align();
        reader.Skip(4); // serial of the last change
        switch (type) {
        case stInteger: {
            const int value = static_cast<std::int32_t>(reader.Number(4));
            if (name == "Gdk/WindowScalingFactor")
                settings.WindowScalingFactor = value;
            else if (name == "Xft/DPI")
                settings.XftDpi = value;
            else if (name == "Net/CursorBlink")
                settings.CursorBlink = value;
            else if (name == "Net/CursorBlinkTime")
                settings.CursorBlinkTime = value;
            break;
        }
        case stString: {
            const std::string_view value = reader.Text(reader.Number(4));
            reader.Align();
            // A cut-short value yields an empty view, so the theme is only kept from a whole read.
            if (name == "Net/ThemeName" && !reader.Broken())
                settings.ThemeName = std::string(value);
            break;
        }
        case stColor:
            reader.Skip(8);
            break;
        default:
            // An unknown type's value has no known length, so the rest of the block cannot be
            // read.
            return {};
        }
    }
    if (reader.Broken())
        return {};
    return settings;
}

}
