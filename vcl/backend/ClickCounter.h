#pragma once

#include "vcl/core/Types.h"

#include <cstdint>

namespace vcl::backend {

// Counts presses into clicks for TEvent::Clicks, the same on every backend:
// a press of the same button at most kDoubleClickMs after the previous press
// and at most kDoubleClickDistance pixels from it on each axis is the second
// click of a double click (2); any other press is a first click (1), the press
// after a double click too, so three quick presses count 1, 2, 1.
class TClickCounter {
public:
    static constexpr std::int64_t kDoubleClickMs = 500;
    static constexpr int kDoubleClickDistance = 4;

    // A press of button (0 left, 1 right, 2 middle) at a screen point at a
    // time in milliseconds; returns its click count.
    int Press(int button, TPoint screen, std::int64_t timeMs);

private:
    std::int64_t FTime = 0;
    TPoint FPos;
    int FButton = -1;
    int FClicks = 0;
};

}
