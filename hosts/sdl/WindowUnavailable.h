// SPDX-License-Identifier: MIT
#pragma once
// What a command needs to know of the window hosts without seeing SDL: whether a display is
// named at all, and the error raised when no window can be had.
#include <stdexcept>

// No window can be had: no display, or SDL cannot start or open one.
class EWindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the environment names an X or Wayland display.
bool DisplayNamed();
// Raises EWindowUnavailable when the environment names no display.
void RequireNamedDisplay();
