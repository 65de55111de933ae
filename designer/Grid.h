// SPDX-License-Identifier: MIT
#pragma once
// The design grid: positions snap to the nearest multiple of the grid step.

constexpr int kGridStep = 8;

constexpr int SnapToGridStep(int value, int step = kGridStep) {
    const int down = (value >= 0 ? value : value - step + 1) / step * step;
    return value - down < step - (value - down) ? down : down + step;
}
