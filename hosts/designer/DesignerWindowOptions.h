// SPDX-License-Identifier: MIT
#pragma once
// What the command tells the designer's window as it opens it; plain data, without SDL, so
// that it can be handed to the window module.
#include <string>
#include <vector>

struct TDesignerWindowOptions {
    // Packages that did not load, each with its error, shown on the palette.
    std::vector<std::string> PackageErrors;
    // How much larger than at 96 dpi the window draws its text and widgets, and at first the
    // form; at least 1. RunDesignerWindow takes 0 for the desktop's setting (DisplayScale.h).
    float Scale = 0;
};
