#include "platform/regions/RegionApi.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

THandleTable<TRegion, THandleKind::Region>& Regions() {
    static THandleTable<TRegion, THandleKind::Region> table;
    return table;
}

std::size_t PointTests = 0;

HRGN Add(TRegion region) {
    return Regions().Add(std::make_unique<TRegion>(std::move(region)));
}

int TypeOf(const TRegion& r) {
    if (r.IsEmpty()) return NULLREGION;
    return r.IsRect() ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) {
    return Add(TRegion::FromRect(l, t, r, b));
}

HRGN CreateEllipticRgn(int l, int t, int r, int b) {
    return Add(TRegion::FromEllipse(l, t, r, b));
}

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode) {
    if (!points || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) return 0;
    const TFillMode mode = fillMode == ALTERNATE ? TFillMode::Alternate : TFillMode::Winding;
    return Add(TRegion::FromPolygon({points, static_cast<std::size_t>(count)}, mode));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    TRegion* target = Regions().Find(dest);
    const TRegion* a = Regions().Find(src1);
    if (!target || !a) return RGN_ERROR;
    if (mode == RGN_COPY) {
        *target = *a;
        return TypeOf(*target);
    }
    const TRegion* b = Regions().Find(src2);
    if (!b) return RGN_ERROR;
    TRegionOp op;
    switch (mode) {
    case RGN_AND:
        op = TRegionOp::And;
        break;
    case RGN_OR:
        op = TRegionOp::Or;
        break;
    case RGN_XOR:
        op = TRegionOp::Xor;
        break;
    case RGN_DIFF:
        op = TRegionOp::Diff;
        break;
    default:
        return RGN_ERROR;
    }
    *target = TRegion::Combine(*a, *b, op);
    return TypeOf(*target);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    TRegion* r = Regions().Find(rgn);
    if (!r || !r->Offset(dx, dy)) return RGN_ERROR;
    return TypeOf(*r);
}

bool PtInRegion(HRGN rgn, int x, int y) {
    ++PointTests;
    const TRegion* r = Regions().Find(rgn);
    return r && r->Contains(x, y);
}

int GetRgnBox(HRGN rgn, TRect* box) {
    const TRegion* r = Regions().Find(rgn);
    if (!r || !box) return RGN_ERROR;
    *box = r->Bounds();
    return TypeOf(*r);
}

bool EqualRgn(HRGN a, HRGN b) {
    const TRegion* ra = Regions().Find(a);
    const TRegion* rb = Regions().Find(b);
    return ra && rb && *ra == *rb;
}

bool FillRgn(HDC dc, HRGN rgn, HBRUSH brush) {
    TDeviceContext* context = FindDeviceContext(dc);
    const TRegion* r = Regions().Find(rgn);
    const TBrushObject* b = FindBrush(brush);
    if (!context || !r || !b) return false;
    if (b->Kind == TBrushKind::Null) return true;
    const std::uint32_t pixel = PixelFromColorRef(b->Color);
    // Only the bands that meet the clip's rows are walked, so a huge region costs nothing extra.
    const long long top = static_cast<long long>(context->Clip.Top) - context->Origin.Y;
    const long long bottom = static_cast<long long>(context->Clip.Bottom) - context->Origin.Y;
    const int first = static_cast<int>(std::clamp<long long>(top, INT_MIN, INT_MAX));
    for (std::size_t i = r->FirstBandEndingAfter(first); i < r->BandCount(); ++i) {
        const TRegionBand band = r->Band(i);
        if (band.Top >= bottom) break;
        const long long y1 = std::min<long long>(band.Bottom, bottom);
        for (long long y = std::max<long long>(band.Top, top); y < y1; ++y)
            for (std::size_t k = 0; k < band.Xs.size(); k += 2)
                context->FillSpan(static_cast<int>(y), band.Xs[k], band.Xs[k + 1], pixel);
    }
    return true;
}

bool DeleteObject(HGDIOBJ object) {
    switch (HandleKindOf(object)) {
    case THandleKind::Region:
        return Regions().Remove(object);
    case THandleKind::Brush:
        return DeleteBrush(object);
    default:
        return false;
    }
}

const TRegion* FindRegion(HRGN rgn) {
    return Regions().Find(rgn);
}

std::size_t LiveRegionCount() {
    return Regions().LiveCount();
}

std::size_t RegionPointTestCount() {
    return PointTests;
}
