// SPDX-License-Identifier: MIT
#include "platform/gdi/Rect.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Rect, ArithmeticStopsAtTheIntRange) {
    struct TCase {
        const char* Label;
        TRect Got;
        TRect Expected;
    };
    // OffsetRect changes its argument, so this moves a copy and returns it, which lets the table
    // below hold results directly.
    auto offset = [](TRect r, int dx, int dy) {
        OffsetRect(r, dx, dy);
        return r;
    };
    // Each edge is clamped by itself, so a rectangle can shrink: moved by kMin, left -10 stops at
    // kMin while right 10 becomes kMin + 10, and the width falls from 20 to 10.
    const TCase cases[] = {
        {"plain bounds", Bounds(3, 4, 10, 20), {3, 4, 13, 24}},
        {"bounds ending at the limit",
         Bounds(kMax - 10, kMax - 1, 10, 1),
         {kMax - 10, kMax - 1, kMax, kMax}},
        {"bounds past the limit", Bounds(kMax, 0, 73, kMax), {kMax, 0, kMax, kMax}},
        {"bounds from the lowest", Bounds(kMin, kMin, kMax, kMax), {kMin, kMin, -1, -1}},
        {"plain offset", offset({1, 2, 3, 4}, -1, 10), {0, 12, 2, 14}},
        {"offset past the top", offset({0, 0, 10, 10}, kMax, kMax), {kMax, kMax, kMax, kMax}},
        {"offset past the bottom", offset({-10, 0, 10, 10}, kMin, -5), {kMin, -5, kMin + 10, 5}},
    };
    for (const TCase& tc : cases) {
        EXPECT_EQ(tc.Got, tc.Expected) << tc.Label;
    }
    // The true width is 2^32 - 1, too large for int, so it stops at kMax; the reversed rectangle
    // below stops at kMin.
    EXPECT_EQ((TRect{kMin, kMin, kMax, kMax}).Width(), kMax);
    EXPECT_EQ((TRect{kMax, 0, kMin, 0}).Height(), 0);
    EXPECT_EQ((TRect{kMax, 0, kMin, 0}).Width(), kMin);
    // The sum is formed in 64 bits, as kMax + 1 would overflow an int.
    EXPECT_EQ(ClampToInt(std::int64_t{kMax} + 1), kMax);
    EXPECT_EQ(ClampToInt(std::int64_t{kMin} - 1), kMin);
    EXPECT_EQ(ClampToInt(-7), -7);
}

} // namespace
