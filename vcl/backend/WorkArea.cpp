#include "vcl/backend/WorkArea.h"

#include <algorithm>
#include <cstdint>

namespace vcl::backend {

namespace {

// A format-32 item as the 32-bit value it was on the wire.
std::uint32_t Item(long value) { return static_cast<std::uint32_t>(value); }

}

std::optional<TRect> DesktopWorkArea(const std::vector<long>& areas, const std::vector<long>& current,
    const TRect& screen)
{
    const std::size_t desktops = areas.size() / 4;
    if (desktops == 0)
        return std::nullopt;
    std::size_t desktop = current.size() == 1 ? Item(current[0]) : 0;
    if (desktop >= desktops)
        desktop = 0;
    // Coordinates are signed 32-bit values, sizes unsigned; the sums are
    // taken in 64 bits and cut to the screen before they become ints.
    const long* a = &areas[4 * desktop];
    const std::int64_t left = static_cast<std::int32_t>(Item(a[0]));
    const std::int64_t top = static_cast<std::int32_t>(Item(a[1]));
    const std::int64_t right = left + Item(a[2]);
    const std::int64_t bottom = top + Item(a[3]);
    const auto cut = [](std::int64_t value, int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
    };
    const TRect area{cut(left, screen.Left, screen.Right), cut(top, screen.Top, screen.Bottom),
        cut(right, screen.Left, screen.Right), cut(bottom, screen.Top, screen.Bottom)};
    if (area.IsEmpty())
        return std::nullopt;
    return area;
}

}
