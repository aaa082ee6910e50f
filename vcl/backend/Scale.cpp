/*
 * Turns the desktop sources into one scale, taking the first usable source in order. DecimalNumber
 * accepts only a fixed-format decimal between blanks, WholeNumber also rejects any written point,
 * and every chosen factor goes through Nearest.
 */
#include "vcl/backend/Scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace vcl::backend {

namespace {

std::string_view Trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A decimal number and nothing else but surrounding blanks: no hexadecimal, no exponent.
std::optional<double> DecimalNumber(const char* text)
{
    if (!text)
        return std::nullopt;
    const std::string_view value = Trimmed(text);
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number, std::chars_format::fixed);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> WholeNumber(const char* text)
{
    const auto number = DecimalNumber(text);
    // "2.0" has a whole value but is rejected by the point check, while "2" passes; "1.5" fails
    // both.
    if (!number || *number != std::trunc(*number) || std::string_view(text).find('.') != std::string_view::npos)
        return std::nullopt;
    return number;
}

// The nearest quarter, clamped to 1..4.
TScale Nearest(double factor)
{
    // For 1.375 the quarters are floor(5.5 + 0.5) = 6, giving 1.5; for 1.3 they are floor(5.2 +
    // 0.5) = 5, giving 1.25.
    const double quarters = std::floor(std::clamp(factor, 1.0, 4.0) * 4 + 0.5);
    return TScale::Quarters(static_cast<int>(quarters));
}

// 96 dpi is one logical pixel a pixel.
TScale FromDpi(double dpi) { return Nearest(dpi / 96.0); }

}

TScale ChooseScale(const TDesktopSources& sources)
{
    if (const auto scale = DecimalNumber(sources.ProgramScale))
        return Nearest(*scale);
    if (const auto scale = WholeNumber(sources.DesktopScale))
        return Nearest(*scale);
    const TXSettings& settings = sources.Settings;
    const auto positive = [](std::optional<int> value) { return value && *value > 0 ? value : std::nullopt; };
    const auto factor = positive(settings.WindowScalingFactor);
    if (const auto dpi = positive(settings.XftDpi))
        return FromDpi(*dpi / 1024.0);
    if (const auto dpi = positive(settings.UnscaledDpi))
        return FromDpi(factor.value_or(1) * (*dpi / 1024.0));
    const auto resourceDpi = DecimalNumber(sources.ResourceDpi);
    // An absent factor or resource dpi counts as 0, so only a positive one can win: a resource dpi
    // of 192 gives 2.
    const double larger = std::max(factor.value_or(0) * 1.0, resourceDpi.value_or(0) / 96.0);
    if (larger > 0)
        return Nearest(larger);
    return {};
}

}
