/*
 * Feeds DesktopWorkArea raw work-area and current-desktop values, as read from the root window, on
 * a 1024 × 768 screen. It checks the rectangle the function picks, or that it picks none, and each
 * case carries its own name for the failure output.
 */
#include "vcl/backend/WorkArea.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

// What another client may have written on the root, as the X library hands
// the items over: a 32-bit 0xFFFFFFFF arrives sign-extended as -1.
TEST(DesktopWorkArea, EveryIndexAndSizeFromTheRootIsChecked)
{
    // Every expected area is cut to this rectangle.
    const TRect screen{0, 0, 1024, 768};
    // Two desktops of four values each, as x, y, width, height, while expected rectangles are
    // left, top, right, bottom, so desktop 0's {0, 24, 1024, 744} is expected as {0, 24, 1024,
    // 768}.
    const std::vector<long> two{0, 24, 1024, 744, 100, 0, 924, 768};
    const struct {
        const char* What;
        std::vector<long> Areas;
        std::vector<long> Current;
        // std::nullopt is the expected result when no usable area remains.
        std::optional<TRect> Expected;
    } cases[] = {
        {"the current desktop's area", two, {1}, TRect{100, 0, 1024, 768}},
        {"no current desktop: the first", two, {}, TRect{0, 24, 1024, 768}},
        {"an index past the list: the first", two, {2}, TRect{0, 24, 1024, 768}},
        {"0xFFFFFFFF, sign-extended: the first", two, {-1}, TRect{0, 24, 1024, 768}},
        {"0x80000000: the first", two, {static_cast<long>(INT_MIN)}, TRect{0, 24, 1024, 768}},
        {"two values for the index: the first", two, {1, 1}, TRect{0, 24, 1024, 768}},
        {"x + width past INT_MAX: cut to the screen", {INT_MAX - 10, 0, INT_MAX, 768}, {}, std::nullopt},
        {"a width of 0xFFFFFFFF: cut to the screen", {10, 10, -1, -1}, {}, TRect{10, 10, 1024, 768}},
        {"a negative origin: cut to the screen", {-1, -1, 500, 500}, {}, TRect{0, 0, 499, 499}},
        {"INT_MIN origin, a huge width", {static_cast<long>(INT_MIN), 0, -1, 768}, {}, TRect{0, 0, 1024, 768}},
        {"an area off the screen", {2000, 2000, 100, 100}, {}, std::nullopt},
        {"an empty area", {10, 10, 0, 0}, {}, std::nullopt},
        {"fewer than four values", {0, 0, 100}, {}, std::nullopt},
        {"a trailing partial desktop is none", {0, 0, 100, 100, 5, 5}, {1}, TRect{0, 0, 100, 100}},
    };
    // The description streamed after the check tells which case failed, since every case shares
    // this one line.
    for (const auto& c : cases)
        EXPECT_EQ(DesktopWorkArea(c.Areas, c.Current, screen), c.Expected) << c.What;
}

}
