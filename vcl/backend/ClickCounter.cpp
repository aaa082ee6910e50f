#include "vcl/backend/ClickCounter.h"

#include <cstdlib>

namespace vcl::backend {

int TClickCounter::Press(int button, TPoint screen, std::int64_t timeMs)
{
    const bool again = button == FButton && timeMs - FTime <= kDoubleClickMs
        && std::abs(screen.X - FPos.X) <= kDoubleClickDistance && std::abs(screen.Y - FPos.Y) <= kDoubleClickDistance;
    FClicks = again && FClicks == 1 ? 2 : 1;
    FTime = timeMs;
    FPos = screen;
    FButton = button;
    return FClicks;
}

}
