/*
 * Turns each press into a click count by comparing it with the previous press's button, time and
 * place, then records this press as the new reference.
 */
#include "vcl/backend/ClickCounter.h"

#include <cstdlib>

namespace vcl::backend {

int TClickCounter::Press(int button, TPoint screen, std::int64_t timeMs)
{
    const bool again = button == FButton && timeMs - FTime <= FLimitMs && std::abs(screen.X - FPos.X) <= FLimitDistance
        && std::abs(screen.Y - FPos.Y) <= FLimitDistance;
    FClicks = again && FClicks < 3 ? FClicks + 1 : 1;
    FTime = timeMs;
    FPos = screen;
    FButton = button;
    return FClicks;
}

}
