#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vcl::backend {

// The settings of a desktop's settings daemon (XSETTINGS) that the program reads.
struct TXSettings {
    std::optional<int> WindowScalingFactor; // Gdk/WindowScalingFactor
    std::optional<int> XftDpi; // Xft/DPI, in 1/1024 of a dot per inch
    std::optional<std::string> ThemeName; // Net/ThemeName
    std::optional<int> CursorBlink; // Net/CursorBlink: 0 steady, else blinking
    std::optional<int> CursorBlinkTime; // Net/CursorBlinkTime: one whole blink, in milliseconds
};

// Reads the bytes of an _XSETTINGS_SETTINGS property. The block comes from another
// program: one that is cut short or inconsistent anywhere yields no settings at all.
TXSettings ParseXSettings(const std::uint8_t* data, std::size_t size);

}
