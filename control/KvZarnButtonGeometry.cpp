// The six regions of the face, rebuilt from Width and Height on every paint.
#include "control/KvZarnButton.h"
#include "control/Rounding.h"
#include "platform/regions/RegionApi.h"

namespace {

// Stores the polygon in its field first, so that the next FreeRegion releases it whatever
// happens next, then keeps only the part inside the mask.
void MakeDirectionRegion(HRGN& field, const TPoint* vertices, int count, HRGN mask) {
    field = CreatePolygonRgn(vertices, count, ALTERNATE);
    CombineRgn(field, field, mask, RGN_AND);
}

} // namespace

void TKvZarnButton::DrawEllipse() {
    const int W = Width();
    const int H = Height();
    // Proportions: the inner ellipse's inset and the centre point.
    const int a = NearestQuarter(W);
    const int b = NearestQuarter(H);
    const int c = W / 2;
    const int d = H / 2;
    // The triangles that cut the ring into its four direction regions.
    const TPoint top[3] = {{3, 1}, {W - 4, 1}, {c, d - 2}};
    const TPoint left[3] = {{1, 3}, {1, H - 4}, {c - 2, d}};
    const TPoint bottom[3] = {{3, H - 2}, {W - 4, H - 2}, {c, d + 2}};
    const TPoint right[3] = {{W - 2, H - 4}, {W - 2, 3}, {c + 2, d}};
    // The flat style's rim; the ring lies one pixel further in.
    int e = 1;
    if (FButtonStyle == stFlat) {
        const TOwnedRegion rim(CreateEllipticRgn(1, 1, W - 1, H - 1));
        DrawFlatRim(rim);
        e = 2;
    }
    {
        // The ring: the outer ellipse less the inner one.
        const TOwnedRegion ring(CreateEllipticRgn(e, e, W - e, H - e));
        // The inner ellipse borrows FFaceRegion for the combine only.
        FFaceRegion = CreateEllipticRgn(a, b, W - a, H - b);
        {
            const TOwnedRegion inner(FFaceRegion);
            FFaceRegion = 0;
            CombineRgn(ring, ring, inner, RGN_XOR);
        }
        // Each direction region is its triangle's part of the ring.
        MakeDirectionRegion(FTopRegion, top, 3, ring);
        MakeDirectionRegion(FLeftRegion, left, 3, ring);
        MakeDirectionRegion(FBottomRegion, bottom, 3, ring);
        MakeDirectionRegion(FRightRegion, right, 3, ring);
        // The face starts as a copy of the centre.
        FCenterRegion = CreateEllipticRgn(a + 3, b + 3, W - a - 3, H - b - 3);
        FFaceRegion = CreateEllipticRgn(a + 3, b + 3, W - a - 3, H - b - 3);
    } // the ring is released here
    BuildFaceRegion();
}

void TKvZarnButton::DrawDiamond() {
    const int W = Width();
    const int H = Height();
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
    // The flat style's rim: the rhombus on the middles of the sides.
    if (FButtonStyle == stFlat) {
        const TPoint rimPoints[4] = {{cx, 1}, {W - 2, cy}, {cx, H - 2}, {1, cy}};
        const TOwnedRegion rim(CreatePolygonRgn(rimPoints, 4, ALTERNATE));
        DrawFlatRim(rim);
    }
    // The four rhombi, pulled apart by the gaps.
    const TPoint top[4] = {{qx + g, qy + 1}, {cx, g + 1}, {rx - g, qy}, {cx, cy - g}};
    const TPoint left[4] = {{g + 1, cy}, {qx, qy + g}, {cx - g, cy}, {qx, ry - g}};
    const TPoint bottom[4] = {
        {qx + g + 1, ry - 1}, {cx, cy + g}, {rx - g, ry - 1}, {cx, h1 - 1 - g}};
    const TPoint right[4] = {{cx + g, cy}, {rx, qy + g}, {w1 - 1 - g, cy}, {rx, ry - g}};
    {
        // The cut: the box less the central ellipse.
        const TOwnedRegion cut(CreateEllipticRgn(ax, ay, W - ax, H - ay));
        // The frame borrows FFaceRegion for the combine only.
        FFaceRegion = CreateRectRgn(0, 0, W, H);
        {
            const TOwnedRegion frame(FFaceRegion);
            FFaceRegion = 0;
            CombineRgn(cut, cut, frame, RGN_XOR);
        }
        // Each direction region is its rhombus outside the central ellipse.
        MakeDirectionRegion(FTopRegion, top, 4, cut);
        MakeDirectionRegion(FLeftRegion, left, 4, cut);
        MakeDirectionRegion(FBottomRegion, bottom, 4, cut);
        MakeDirectionRegion(FRightRegion, right, 4, cut);
        // The centre, and the face starting as a copy of it.
        FCenterRegion = CreateEllipticRgn(ax + 3, ay + 3, W - ax - 3, H - ay - 3);
        FFaceRegion = CreateEllipticRgn(ax + 3, ay + 3, W - ax - 3, H - ay - 3);
    } // the cut is released here
    BuildFaceRegion();
}

void TKvZarnButton::BuildFaceRegion() {
    CombineRgn(FFaceRegion, FFaceRegion, FTopRegion, RGN_OR);
    CombineRgn(FFaceRegion, FFaceRegion, FBottomRegion, RGN_OR);
    CombineRgn(FFaceRegion, FFaceRegion, FLeftRegion, RGN_OR);
    CombineRgn(FFaceRegion, FFaceRegion, FRightRegion, RGN_OR);
    DrawButtonFace();
}
