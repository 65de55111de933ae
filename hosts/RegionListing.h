// SPDX-License-Identifier: MIT
#pragma once
// The six regions of one button build, as `zarnbutton regions` prints them: the button's face
// geometry, the same that its paint draws from, made without a control or a form.
#include "control/FaceGeometry.h"
#include "platform/regions/Region.h"

#include <array>
#include <string>

struct TButtonRegions {
    int Width = 0;
    int Height = 0;
    // FACE TOP BOTTOM LEFT RIGHT CENTER, the order of the listing.
    std::array<TRegion, 6> Regions;

    static constexpr const std::array<const char*, 6>& Names = kListedRegionNames;
};

// Raises std::invalid_argument for a size below 1 or above what a form surface may hold.
TButtonRegions ButtonRegions(TButtonShape shape, TStyle style, int width, int height);

// One region's rows: "y x0 x1 x2 x3 ..." per non-empty row, maximal half-open runs [x0, x1) in
// increasing x, rows in increasing y, each line ended by '\n'.
std::string FormatRegionRows(const TRegion& region);
// For each region in listing order: "R NAME", its rows, "end".
std::string FormatRegionListing(const TButtonRegions& regions);
// One character a pixel over the control's box, a line a row: T B L R C for the first of top,
// bottom, left, right and centre that holds the pixel (the hit-test order), '.' for none.
std::string FormatRegionArt(const TButtonRegions& regions);
