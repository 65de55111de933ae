// SPDX-License-Identifier: MIT
#include "platform/gdi/Surface.h"

#include <algorithm>

// Decides whether a surface size is acceptable and words the refusal: 4096 x 4096 is exactly
// 16777216 pixels and fits, while 4097 x 4096 does not.
bool SurfaceSizeFits(std::int64_t width, std::int64_t height) {
    width = std::max<std::int64_t>(width, 0);
    height = std::max<std::int64_t>(height, 0);
    // Each side is checked first, so the product cannot overflow.
    return width <= MaxSurfaceSide && height <= MaxSurfaceSide &&
           width * height <= MaxSurfacePixels;
}

// The text shows the sizes as passed in, so a negative side stays negative there.
std::string SurfaceSizeError(std::int64_t width, std::int64_t height) {
    if (SurfaceSizeFits(width, height)) return {};
    return std::to_string(width) + " x " + std::to_string(height) + " exceeds the limit of " +
           std::to_string(MaxSurfaceSide) + " pixels a side and " +
           std::to_string(MaxSurfacePixels) + " pixels in all";
}
