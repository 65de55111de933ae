// SPDX-License-Identifier: MIT
#include "control/FaceGeometry.h"

#include "control/Rounding.h"

#include <array>

namespace {

// What sets the two shapes apart. Both cut their direction regions out of a mask, the first
// region less the second (combined by XOR), and put the centre inside the central ellipse.
struct TFacePlan {
    TRect MaskEllipse; // the first region of the mask
    TRect MaskSecond;  // the second: an ellipse, or the control's box
    bool MaskSecondIsEllipse;
    int Corners; // of each direction polygon: 3 or 4
    std::array<TPoint, 4> Top, Left, Bottom, Right;
    TRect Center; // the centre's ellipse, which the face starts as a copy of
};

TFacePlan EllipsePlan(int W, int H, TStyle style) {
    // Proportions: the inner ellipse's inset and the centre point.
    const int a = NearestQuarter(W);
    const int b = NearestQuarter(H);
    const int c = W / 2;
    const int d = H / 2;
    // The flat style's rim takes the outermost pixel: the ring lies one pixel further in.
    const int e = style == stFlat ? 2 : 1;
    return {
        .MaskEllipse = {e, e, W - e, H - e},
        .MaskSecond = {a, b, W - a, H - b},
        .MaskSecondIsEllipse = true,
        .Corners = 3,
        // The triangles that cut the ring into its four direction regions.
        .Top = {{{3, 1}, {W - 4, 1}, {c, d - 2}}},
        .Left = {{{1, 3}, {1, H - 4}, {c - 2, d}}},
        .Bottom = {{{3, H - 2}, {W - 4, H - 2}, {c, d + 2}}},
        .Right = {{{W - 2, H - 4}, {W - 2, 3}, {c + 2, d}}},
        .Center = {a + 3, b + 3, W - a - 3, H - b - 3},
    };
}

TFacePlan DiamondPlan(int W, int H) {
    // The gap, the quarter and centre points of the box.
    const int g = 2;
    const int w1 = W - 1;
    const int h1 = H - 1;
    const int qx = w1 / 4;
    const int qy = h1 / 4;
    const int cx = w1 / 2;
    const int cy = h1 / 2;
    const int rx = w1 - qx;
    const int ry = h1 - qy;
    // The central ellipse's inset.
    const int ax = NearestThreeTenths(W);
    const int ay = NearestThreeTenths(H);
    return {
        .MaskEllipse = {ax, ay, W - ax, H - ay},
        .MaskSecond = {0, 0, W, H},
        .MaskSecondIsEllipse = false,
        .Corners = 4,
        // The four rhombi, pulled apart by the gaps.
        .Top = {{{qx + g, qy + 1}, {cx, g + 1}, {rx - g, qy}, {cx, cy - g}}},
        .Left = {{{g + 1, cy}, {qx, qy + g}, {cx - g, cy}, {qx, ry - g}}},
        .Bottom = {{{qx + g + 1, ry - 1}, {cx, cy + g}, {rx - g, ry - 1}, {cx, h1 - 1 - g}}},
        .Right = {{{cx + g, cy}, {rx, qy + g}, {w1 - 1 - g, cy}, {rx, ry - g}}},
        .Center = {ax + 3, ay + 3, W - ax - 3, H - ay - 3},
    };
}

HRGN Ellipse(const TRect& box) {
    return CreateEllipticRgn(box.Left, box.Top, box.Right, box.Bottom);
}

// The polygon's part of the mask.
TOwnedRegion DirectionRegion(const std::array<TPoint, 4>& polygon, int corners, HRGN mask) {
    TOwnedRegion region(CreatePolygonRgn(polygon.data(), corners, ALTERNATE));
    CombineRgn(region, region, mask, RGN_AND);
    return region;
}

// The five regions, each built once and in this order, and the face as a copy of the centre.
TFaceGeometry CutFace(const TFacePlan& plan, const TLabelAnchors& anchors) {
    // The mask: the ellipse's ring (ellipse) or the box less the central ellipse (diamond).
    const TOwnedRegion mask(Ellipse(plan.MaskEllipse));
    {
        const TRect& s = plan.MaskSecond;
        const TOwnedRegion second(plan.MaskSecondIsEllipse
                                      ? Ellipse(s)
                                      : CreateRectRgn(s.Left, s.Top, s.Right, s.Bottom));
        CombineRgn(mask, mask, second, RGN_XOR);
    }
    return {DirectionRegion(plan.Top, plan.Corners, mask),
            DirectionRegion(plan.Left, plan.Corners, mask),
            DirectionRegion(plan.Bottom, plan.Corners, mask),
            DirectionRegion(plan.Right, plan.Corners, mask),
            TOwnedRegion(Ellipse(plan.Center)),
            TOwnedRegion(Ellipse(plan.Center)),
            anchors};
} // the mask is released here

TFaceGeometry BuildFace(const TFacePlan& plan, const TLabelAnchors& anchors) {
    TFaceGeometry face = CutFace(plan, anchors);
    for (HRGN direction : {HRGN(face.Top), HRGN(face.Bottom), HRGN(face.Left), HRGN(face.Right)})
        CombineRgn(face.Face, face.Face, direction, RGN_OR);
    return face;
}

} // namespace

TLabelAnchors LabelAnchors(int W, int H, TButtonShape shape) {
    const int leftX = shape == shEllipse ? W / 8 + 1 : W / 5;
    const int topY = shape == shEllipse ? H / 8 + 1 : H / 5 - 1;
    const int rightX = (W - 1) - leftX;
    const int bottomY = (H - 1) - topY;
    return {{W / 2, H / 2}, {W / 2, topY}, {W / 2, bottomY}, {leftX, H / 2}, {rightX, H / 2}};
}

TFaceGeometry FaceGeometry(int W, int H, TButtonShape shape, TStyle style) {
    // The diamond's regions are the same in both styles.
    const TFacePlan plan = shape == shDiamond ? DiamondPlan(W, H) : EllipsePlan(W, H, style);
    return BuildFace(plan, LabelAnchors(W, H, shape));
}

HRGN FlatRimRegion(int W, int H, TButtonShape shape) {
    if (shape == shEllipse) return CreateEllipticRgn(1, 1, W - 1, H - 1);
    // The rhombus on the middles of the sides.
    const int cx = (W - 1) / 2;
    const int cy = (H - 1) / 2;
    const TPoint rhombus[4] = {{cx, 1}, {W - 2, cy}, {cx, H - 2}, {1, cy}};
    return CreatePolygonRgn(rhombus, 4, ALTERNATE);
}

std::array<TRegion, 6> ListedRegions(const TFaceGeometry& face) {
    const auto copy = [](HRGN handle) {
        const TRegion* region = FindRegion(handle);
        return region ? *region : TRegion();
    };
    return {copy(face.Face), copy(face.Top),   copy(face.Bottom),
            copy(face.Left), copy(face.Right), copy(face.Center)};
}
