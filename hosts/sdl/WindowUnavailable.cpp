// SPDX-License-Identifier: MIT
#include "hosts/sdl/WindowUnavailable.h"

#include <cstdlib>

namespace {

// Judges by the environment alone, without trying to connect; a variable that is set but empty
// counts as not set.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

bool DisplayNamed() {
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

void RequireNamedDisplay() {
    if (!DisplayNamed())
        throw EWindowUnavailable("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
}
