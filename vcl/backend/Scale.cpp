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
    if (!number || *number != std::trunc(*number) || std::string_view(text).find('.') != std::string_view::npos)
        return std::nullopt;
    return number;
}

int Clamped(double scale) { return static_cast<int>(std::clamp(scale, double(MinScale), double(MaxScale))); }

// 96 dpi is one logical pixel a pixel; 144 dpi, half way to 2, stays at 1.
int FromDpi(double dpi) { return Clamped(std::ceil(dpi / 96.0 - 0.5)); }

}

int ChooseScale(const TScaleSources& sources)
{
    for (const char* variable : {sources.ProgramScale, sources.DesktopScale}) {
        if (const auto scale = WholeNumber(variable))
            return Clamped(*scale);
    }
    if (const auto factor = sources.Settings.WindowScalingFactor; factor && *factor > 0)
        return Clamped(*factor);
    if (const auto dpi = sources.Settings.XftDpi; dpi && *dpi > 0)
        return FromDpi(*dpi / 1024.0);
    if (const auto dpi = DecimalNumber(sources.ResourceDpi); dpi && *dpi > 0)
        return FromDpi(*dpi);
    return 1;
}

}
