#pragma once
// PNG output for hosts and tests.
#include "platform/gdi/Surface.h"
#include "platform/graphics/GraphicsErrors.h"

#include <string>

// Writes the surface as an 8-bit RGB PNG. The file appears complete or not at all: it is
// written to a temporary file beside it and renamed. Raises EGraphicError on failure.
void SavePng(const TSurface& surface, const std::string& path);
