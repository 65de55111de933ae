#include "platform/regions/RegionMemo.h"

#include <atomic>

namespace {

enum TShapeKind { kEllipse = 1, kPolygon = 2 };

// Stamps are unique in the process, so that no two memos ever give one to different contents.
std::uint64_t NewStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

template <typename TKey, std::size_t N>
template <typename TAsked, typename F>
void TRegionMemo::TRecent<TKey, N>::Assign(TRegion& region, const TAsked& asked, F&& build) {
    ++FClock;
    TEntry* oldest = &FEntries[0];
    for (TEntry& entry : FEntries) {
        if (entry.LastUse != 0 && entry.Key == asked) {
            entry.LastUse = FClock;
            region.ShareFrom(entry.Result);
            return;
        }
        if (entry.LastUse < oldest->LastUse) oldest = &entry;
    }
    build(region);
    if (!asked.Small() || !Small(region)) return;
    region.FStamp = NewStamp();
    oldest->Key = asked;
    oldest->Result = region; // a copy of the size it needs: the built buffers may be larger
    oldest->LastUse = FClock;
}

bool TRegionMemo::Small(const TRegion& region) {
    return region.BandCount() * sizeof(TRowBand) + region.RunCount() * 2 * sizeof(int) <= kMaxBytes;
}

bool TRegionMemo::TOperands::Small() const {
    return TRegionMemo::Small(*A) && TRegionMemo::Small(*B);
}

TRegionMemo::TCombination& TRegionMemo::TCombination::operator=(const TOperands& operands) {
    Op = operands.Op;
    A = *operands.A;
    B = *operands.B;
    return *this;
}

void TRegionMemo::AssignEllipse(TRegion& region, int left, int top, int right, int bottom) {
    const TShape shape{6, {kEllipse, 0, left, top, right, bottom}};
    FShapes.Assign(region, shape, [&](TRegion& r) { r.AssignEllipse(left, top, right, bottom); });
}

void TRegionMemo::AssignPolygon(TRegion& region, std::span<const TPoint> points, TFillMode mode) {
    const auto build = [&](TRegion& r) { r.AssignPolygon(points, mode); };
    if (points.size() > kMaxVertices) {
        build(region);
        return;
    }
    TShape shape{static_cast<std::uint32_t>(2 + 2 * points.size()),
                 {kPolygon, static_cast<int>(mode)}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        shape.Values[2 + 2 * i] = points[i].X;
        shape.Values[3 + 2 * i] = points[i].Y;
    }
    FShapes.Assign(region, shape, build);
}

void TRegionMemo::AssignCombination(TRegion& region, const TRegion& a, const TRegion& b,
                                    TRegionOp op) {
    FCombinations.Assign(region, TOperands{op, &a, &b},
                         [&](TRegion& r) { r.AssignCombination(a, b, op); });
}
