#include "vcl/backend/Scale.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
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

// A whole number and nothing else but surrounding blanks.
std::optional<long> WholeNumber(const char* text)
{
    if (!text)
        return std::nullopt;
    const std::string_view value = Trimmed(text);
    if (value.empty())
        return std::nullopt;
    const std::string digits(value);
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(digits.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return std::nullopt;
    return number;
}

// The value of Xft.dpi in a resource string of "name:\tvalue" lines; the last one wins, as in xrdb.
std::optional<double> ResourceDpi(const char* resources)
{
    if (!resources)
        return std::nullopt;
    std::optional<double> dpi;
    std::string_view rest = resources;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi")
            continue;
        const std::string value(Trimmed(line.substr(colon + 1)));
        char* stop = nullptr;
        errno = 0;
        const double number = std::strtod(value.c_str(), &stop);
        if (!value.empty() && errno == 0 && *stop == '\0' && std::isfinite(number) && number > 0)
            dpi = number;
    }
    return dpi;
}

int Clamped(double scale) { return static_cast<int>(std::clamp(scale, double(MinScale), double(MaxScale))); }

}

int ChooseScale(const TScaleSources& sources)
{
    for (const char* variable : {sources.ProgramScale, sources.DesktopScale}) {
        if (const auto scale = WholeNumber(variable))
            return Clamped(static_cast<double>(*scale));
    }
    // 96 dpi is one logical pixel a pixel; 144 dpi, half way to 2, stays at 1.
    if (const auto dpi = ResourceDpi(sources.Resources))
        return Clamped(std::ceil(*dpi / 96.0 - 0.5));
    return 1;
}

}
