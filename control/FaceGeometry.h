// SPDX-License-Identifier: MIT
#pragma once
// The face's geometry as a value: the six regions and the five label anchors of a button of a
// given size, shape and style, made with the region API alone. The button's paint draws from it;
// tools that only want the regions (the regions listing, the designer's overlay) call it without
// a control or a form.
#include "platform/gdi/Rect.h"
#include "platform/regions/Region.h"
#include "platform/regions/RegionApi.h"

#include <array>
#include <cstdint>

enum TButtonShape : std::uint8_t { shDiamond, shEllipse };
enum TStyle : std::uint8_t { stFlat, stRaised };

// The five points on which the labels of the regions are centred. The left and right points lie
// mirrored about (W - 1) / 2, the top and bottom points about (H - 1) / 2; none is clamped.
struct TLabelAnchors {
    TPoint Center, Top, Bottom, Left, Right;
};

TLabelAnchors LabelAnchors(int W, int H, TButtonShape shape);

// The six regions of one face, each owned by the value, and the points its labels are centred on.
struct TFaceGeometry {
    // In the order they are built.
    TOwnedRegion Top,      // the upper direction, cut from the mask
        Left,              // the left direction, cut from the mask
        Bottom,            // the lower direction, cut from the mask
        Right,             // the right direction, cut from the mask
        Center;            // the central ellipse
    TOwnedRegion Face;     // the union of the five
    TLabelAnchors Anchors; // where the labels of the regions go
};

// Builds the six regions for the box [0, W) x [0, H), in the order the paint has always made
// them: the mask the direction regions are cut from, top, left, bottom, right, the centre, and
// the face from a copy of the centre united with the four. Any size gives six regions, some of
// them empty when the box is too small or inverted.
TFaceGeometry FaceGeometry(int W, int H, TButtonShape shape, TStyle style);

// The sunken well around the face in the flat style, owned by the caller.
HRGN FlatRimRegion(int W, int H, TButtonShape shape);

// The six regions in the order and by the names that tools show them under.
inline constexpr std::array<const char*, 6> kListedRegionNames{"FACE", "TOP",   "BOTTOM",
                                                               "LEFT", "RIGHT", "CENTER"};
// Copies of the six regions in that order.
std::array<TRegion, 6> ListedRegions(const TFaceGeometry& face);
