#pragma once

#include "vcl/core/Types.h"

#include <cstdint>

namespace vcl::backend {

// Counts presses into clicks for TEvent::Clicks, the same on every backend:
// a press of the same button at most the double-click time after the
// previous press and at most the double-click distance from it on each axis
// continues a double or triple click (2, 3); any other press is a first
// click (1), the press after a triple click too, so four quick presses count
// 1, 2, 3, 1. The limits are the desktop's (Net/DoubleClickTime and
// Net/DoubleClickDistance), kDoubleClickMs and kDoubleClickDistance where it
// says nothing.
class TClickCounter {
public:
    static constexpr std::int64_t kDoubleClickMs = 500;
    static constexpr int kDoubleClickDistance = 4;

    // Called by the backend whenever the desktop's settings are read.
    void SetLimits(std::int64_t doubleClickMs, int doubleClickDistance)
    {
        FLimitMs = doubleClickMs;
        FLimitDistance = doubleClickDistance;
    }

    // A press of button (0 left, 1 right, 2 middle) at a screen point at a
    // time in milliseconds; returns its click count.
    int Press(int button, TPoint screen, std::int64_t timeMs);

private:
    std::int64_t FLimitMs = kDoubleClickMs;
    int FLimitDistance = kDoubleClickDistance;
    std::int64_t FTime = 0;
    TPoint FPos;
    int FButton = -1;
    int FClicks = 0;
};

}
