// SPDX-License-Identifier: MIT
#pragma once
// The face's proportional sizes, rounded the way the original arithmetic rounds them.
#include <cmath>
#include <cstdint>

// nearest(size * 0.25): the product is exact, so this is size / 4 with ties to even.
inline int NearestQuarter(int size) {
    return static_cast<int>(std::nearbyint(size * 0.25));
}

// nearest(size * 0.3) with the factor and the product in 80-bit extended precision. The nearest
// extended value to 0.3 is slightly above it, so some products that are exactly .5 in real
// arithmetic round up; this integer form gives the same results on every machine.
inline int NearestThreeTenths(int size) {
    if (size < 0) return -NearestThreeTenths(-size);
    const std::int64_t w = size;
    if (w % 5 != 0 || (w / 5) % 2 == 0) return static_cast<int>((3 * w + 5) / 10);
    const std::int64_t t = 3 * (w / 5);
    std::int64_t p = 1;
    while (p * 2 <= t)
        p *= 2;
    const std::int64_t up = (3 * w + 5) / 10;
    if (2 * t > 3 * p) return static_cast<int>(up);
    return static_cast<int>(up % 2 == 0 ? up : up - 1);
}
