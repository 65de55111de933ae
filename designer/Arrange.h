// SPDX-License-Identifier: MIT
#pragma once
// Where aligning, sizing and spacing put a set of controls, as rectangles in one coordinate
// space: each result keeps the order of its input, whose first is the one the others follow. A
// rectangle that would go past the int range raises EInvalidOperation.
#include "designer/DesignSession.h"
#include "platform/gdi/Rect.h"

#include <vector>

// Edges or centres lined up with the first rectangle's.
std::vector<TRect> AlignedRects(const std::vector<TRect>& rects, TDesignAlign how);
// The rectangles as one group, centred across (or down) the area; sizes and distances kept.
std::vector<TRect> CentredRects(const std::vector<TRect>& rects, const TRect& area, bool across);
// The widths (or heights) made equal; the top-left corners stay.
std::vector<TRect> SizedRects(const std::vector<TRect>& rects, TDesignDimension dimension,
                              TDesignSizeTo to);
// Equal gaps between neighbours across (or down); the first and the last in that direction stay.
std::vector<TRect> SpacedRects(const std::vector<TRect>& rects, TDesignSpacing spacing);
