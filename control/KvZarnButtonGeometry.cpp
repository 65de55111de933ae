// The six regions of the face, rebuilt from Width and Height on every paint.
#include "control/KvZarnButton.h"
#include "control/Rounding.h"
#include "platform/regions/RegionApi.h"

namespace {

// Releases a region that lives only inside one build, on every way out of it.
class TTemporaryRegion {
public:
    explicit TTemporaryRegion(HRGN region) : FRegion(region) {}
    TTemporaryRegion(const TTemporaryRegion&) = delete;
    TTemporaryRegion& operator=(const TTemporaryRegion&) = delete;
    ~TTemporaryRegion() { DeleteObject(FRegion); }
    operator HRGN() const { return FRegion; }

private:
    HRGN FRegion;
};

} // namespace

void TKvZarnButton::DrawEllipse() {
    const int W = Width();
    const int H = Height();
    // 1, 2
    const int a = NearestQuarter(W);
    const int b = NearestQuarter(H);
    const int c = W / 2;
    const int d = H / 2;
    // 3
    const TPoint top[3] = {{3, 1}, {W - 4, 1}, {c, d - 2}};
    const TPoint left[3] = {{1, 3}, {1, H - 4}, {c - 2, d}};
    const TPoint bottom[3] = {{3, H - 2}, {W - 4, H - 2}, {c, d + 2}};
    const TPoint right[3] = {{W - 2, H - 4}, {W - 2, 3}, {c + 2, d}};
    // 4
    int e = 1;
    if (FButtonStyle == stFlat) {
        const TTemporaryRegion rim(CreateEllipticRgn(1, 1, W - 1, H - 1));
        DrawFlatRim(rim);
        e = 2;
    }
    {
        // 5: the ring lives until step 10.
        const TTemporaryRegion ring(CreateEllipticRgn(e, e, W - e, H - e));
        // 6: the inner ellipse borrows FFaceRegion for the combine only.
        FFaceRegion = CreateEllipticRgn(a, b, W - a, H - b);
        {
            const TTemporaryRegion inner(FFaceRegion);
            FFaceRegion = 0;
            CombineRgn(ring, ring, inner, RGN_XOR);
        }
        // 7
        FTopRegion = CreatePolygonRgn(top, 3, ALTERNATE);
        CombineRgn(FTopRegion, FTopRegion, ring, RGN_AND);
        FLeftRegion = CreatePolygonRgn(left, 3, ALTERNATE);
        CombineRgn(FLeftRegion, FLeftRegion, ring, RGN_AND);
        FBottomRegion = CreatePolygonRgn(bottom, 3, ALTERNATE);
        CombineRgn(FBottomRegion, FBottomRegion, ring, RGN_AND);
        FRightRegion = CreatePolygonRgn(right, 3, ALTERNATE);
        CombineRgn(FRightRegion, FRightRegion, ring, RGN_AND);
        // 8, 9: the face starts as a copy of the centre.
        FCenterRegion = CreateEllipticRgn(a + 3, b + 3, W - a - 3, H - b - 3);
        FFaceRegion = CreateEllipticRgn(a + 3, b + 3, W - a - 3, H - b - 3);
    } // 10
    // 11
    BuildFaceRegion();
}

void TKvZarnButton::DrawDiamond() {
    const int W = Width();
    const int H = Height();
    // 1, 2
    const int g = 2;
    const int w1 = W - 1;
    const int h1 = H - 1;
    const int qx = w1 / 4;
    const int qy = h1 / 4;
    const int cx = w1 / 2;
    const int cy = h1 / 2;
    const int rx = w1 - qx;
    const int ry = h1 - qy;
    // 3
    const int ax = NearestThreeTenths(W);
    const int ay = NearestThreeTenths(H);
    // 4
    if (FButtonStyle == stFlat) {
        const TPoint rimPoints[4] = {{cx, 1}, {W - 2, cy}, {cx, H - 2}, {1, cy}};
        const TTemporaryRegion rim(CreatePolygonRgn(rimPoints, 4, ALTERNATE));
        DrawFlatRim(rim);
    }
    // 5
    const TPoint top[4] = {{qx + g, qy + 1}, {cx, g + 1}, {rx - g, qy}, {cx, cy - g}};
    const TPoint left[4] = {{g + 1, cy}, {qx, qy + g}, {cx - g, cy}, {qx, ry - g}};
    const TPoint bottom[4] = {
        {qx + g + 1, ry - 1}, {cx, cy + g}, {rx - g, ry - 1}, {cx, h1 - 1 - g}};
    const TPoint right[4] = {{cx + g, cy}, {rx, qy + g}, {w1 - 1 - g, cy}, {rx, ry - g}};
    {
        // 6: the cut lives until step 10.
        const TTemporaryRegion cut(CreateEllipticRgn(ax, ay, W - ax, H - ay));
        // 7: the frame borrows FFaceRegion for the combine only.
        FFaceRegion = CreateRectRgn(0, 0, W, H);
        {
            const TTemporaryRegion frame(FFaceRegion);
            FFaceRegion = 0;
            CombineRgn(cut, cut, frame, RGN_XOR);
        }
        // 8
        FTopRegion = CreatePolygonRgn(top, 4, ALTERNATE);
        CombineRgn(FTopRegion, FTopRegion, cut, RGN_AND);
        FLeftRegion = CreatePolygonRgn(left, 4, ALTERNATE);
        CombineRgn(FLeftRegion, FLeftRegion, cut, RGN_AND);
        FBottomRegion = CreatePolygonRgn(bottom, 4, ALTERNATE);
        CombineRgn(FBottomRegion, FBottomRegion, cut, RGN_AND);
        FRightRegion = CreatePolygonRgn(right, 4, ALTERNATE);
        CombineRgn(FRightRegion, FRightRegion, cut, RGN_AND);
        // 9
        FCenterRegion = CreateEllipticRgn(ax + 3, ay + 3, W - ax - 3, H - ay - 3);
        FFaceRegion = CreateEllipticRgn(ax + 3, ay + 3, W - ax - 3, H - ay - 3);
    } // 10
    // 11
    BuildFaceRegion();
}

void TKvZarnButton::BuildFaceRegion() {
    CombineRgn(FFaceRegion, FFaceRegion, FTopRegion, RGN_OR);
    CombineRgn(FFaceRegion, FFaceRegion, FBottomRegion, RGN_OR);
    CombineRgn(FFaceRegion, FFaceRegion, FLeftRegion, RGN_OR);
    CombineRgn(FFaceRegion, FFaceRegion, FRightRegion, RGN_OR);
    DrawButtonFace();
}
