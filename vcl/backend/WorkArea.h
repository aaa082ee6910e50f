#pragma once

#include "vcl/core/Types.h"

#include <optional>
#include <vector>

namespace vcl::backend {

// The work area of the current desktop from the values of the root's
// _NET_WORKAREA (x, y, width, height per desktop) and _NET_CURRENT_DESKTOP
// (one index), as the X library hands format-32 items over: in longs, which
// may carry any 32-bit pattern sign-extended. Any client may set these
// properties, so every index and size is checked and nothing overflows: an
// index past the list (or none) takes the first desktop's area, and the area
// is cut to the screen. Empty when no area lies on the screen.
std::optional<TRect> DesktopWorkArea(const std::vector<long>& areas, const std::vector<long>& current,
    const TRect& screen);

}
