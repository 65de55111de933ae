// SPDX-License-Identifier: MIT
#pragma once
// PNG output for hosts and tests.
#include "platform/gdi/Surface.h"
#include "platform/graphics/GraphicsErrors.h"

#include <string>

// Writes the surface as an 8-bit RGB PNG, saved as SaveFile saves (platform/files): the file
// appears complete or not at all, "-" is standard output. Raises EGraphicError on failure, with
// the system's reason.
void SavePng(const TSurface& surface, const std::string& path);
