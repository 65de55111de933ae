// SPDX-License-Identifier: MIT
#include "platform/regions/RegionApi.h"

#include "platform/regions/FillPlan.h"
#include "platform/regions/RegionMemo.h"

#include <algorithm>
#include <climits>

namespace {

bool DeleteRegion(HGDIOBJ rgn);

// Constant-initialised, so that neither is guarded on each call.
constinit THandleTable<TRegion, THandleKind::Region> RegionTable(&DeleteRegion);
constinit TRegionMemo RegionMemo;
constinit TFillPlans FillPlans;

THandleTable<TRegion, THandleKind::Region>& Regions() {
    return RegionTable;
}

bool DeleteRegion(HGDIOBJ rgn) {
    return Regions().Remove(rgn);
}

std::size_t PointTests = 0;

TRegionMemo& Memo() {
    return RegionMemo;
}

// A new region built in place by build(TRegion&): in the buffers of a released one, if any.
template <typename F> HRGN Add(F&& build) {
    const auto added = Regions().Add();
    if (added.Object) build(*added.Object);
    return added.Handle;
}

int TypeOf(const TRegion& r) {
    if (r.IsEmpty()) return NULLREGION;
    return r.IsRect() ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) {
    return Add([&](TRegion& region) { region.AssignRect(l, t, r, b); });
}

HRGN CreateEllipticRgn(int l, int t, int r, int b) {
    return Add([&](TRegion& region) { Memo().AssignEllipse(region, l, t, r, b); });
}

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode) {
    if (!points || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) return 0;
    const TFillMode mode = fillMode == ALTERNATE ? TFillMode::Alternate : TFillMode::Winding;
    return Add([&](TRegion& region) {
        Memo().AssignPolygon(region, {points, static_cast<std::size_t>(count)}, mode);
    });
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
    Memo().Combine(*target, *a, *b, op);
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
    const TRegion::TStoredBands stored = r->StoredBands();
    if (const TFillPlans::TPlan* plan = FillPlans.Find(*r))
        if (context->FillRunsMoved(plan->Runs, plan->Box, plan->Pixels, stored.Dx, stored.Dy,
                                   pixel))
            return true;
    // Only the bands from the clip's first row on are handed over, and the fill stops at its
    // last, so a huge region costs nothing extra.
    const long long top = static_cast<long long>(context->Clip.Top) - context->Origin.Y;
    const std::size_t from =
        r->FirstBandEndingAfter(static_cast<int>(std::clamp<long long>(top, INT_MIN, INT_MAX)));
    // A region moved since its bands were last read is filled as stored, moved as far, so that
    // the moves of a bevel fill never touch its bands.
    context->FillBandsMoved(
        stored.Bands.subspan(from), stored.Xs, static_cast<int>(r->Bounds().Left - stored.Dx),
        static_cast<int>(r->Bounds().Right - stored.Dx), stored.Dx, stored.Dy, pixel);
    return true;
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
