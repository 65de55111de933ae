// SPDX-License-Identifier: MIT
#include "hosts/designer/DisplayScale.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

// Takes the first positive number among the request and two environment variables as the scale,
// then clamps it.
constexpr float kLargest = 4;

// A positive number, or 0 when the variable is unset or holds none.
float FromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (!text) return 0;
    const std::string_view value(text);
    float scale = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
    // The whole value must be a number: "1.5x" stops at the x and gives 0.
    return ec == std::errc() && end == value.data() + value.size() && scale > 0 ? scale : 0;
}

} // namespace

float DisplayScale(float asked) {
    float scale = asked;
    for (const char* name : {"GDK_SCALE", "QT_SCALE_FACTOR"})
        if (scale <= 0) scale = FromEnvironment(name);
    // With nothing found, scale is still 0 or less and becomes 1; 6 becomes 4.
    return std::clamp(scale, 1.0f, kLargest);
}
