// SPDX-License-Identifier: MIT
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
template <typename TAsked>
const TRegion* TRegionMemo::TRecent<TKey, N>::Find(const TAsked& asked) {
    ++FClock;
    const auto found = [&](std::size_t at) {
        Use(at);
        return &FEntries[at].Result;
    };
    // The entry that came after the last one last time, then the last one again, then any.
    const std::size_t next = FEntries[FLast].Next;
    if (Holds(next, asked)) return found(next);
    if (Holds(FLast, asked)) return found(FLast);
    for (std::size_t at = 0; at < N; ++at)
        if (Holds(at, asked)) return found(at);
    return nullptr;
}

template <typename TKey, std::size_t N>
template <typename TAsked>
void TRegionMemo::TRecent<TKey, N>::Keep(const TAsked& asked, TRegion& built) {
    if (!asked.Small() || !Small(built)) return;
    built.FStamp = NewStamp();
    TEntry* oldest = &FEntries[0];
    for (TEntry& entry : FEntries)
        if (entry.LastUse < oldest->LastUse) oldest = &entry;
    oldest->Key = asked;
    oldest->Result = built; // a copy of the size it needs: the built buffers may be larger
    Use(static_cast<std::size_t>(oldest - FEntries.data()));
}

template <typename TKey, std::size_t N>
template <typename TAsked, typename F>
void TRegionMemo::TRecent<TKey, N>::Assign(TRegion& region, const TAsked& asked, F&& build) {
    if (const TRegion* kept = Find(asked)) {
        region.ShareFrom(*kept);
        return;
    }
    build(region);
    Keep(asked, region);
}

// A rectangle is told by its bounds.
bool TRegionMemo::TCombination::SameContent(const TRegion& kept, const TRegion& asked) {
    if (kept.Bounds() != asked.Bounds()) return false;
    if (kept.IsRect() || asked.IsRect()) return kept.IsRect() && asked.IsRect();
    return kept == asked;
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
    const TPoint corners[2] = {{left, top}, {right, bottom}};
    FShapes.Assign(region, TShapeAsked{kEllipse, TFillMode::Alternate, corners},
                   [&](TRegion& r) { r.AssignEllipse(left, top, right, bottom); });
}

void TRegionMemo::AssignPolygon(TRegion& region, std::span<const TPoint> points, TFillMode mode) {
    const auto build = [&](TRegion& r) { r.AssignPolygon(points, mode); };
    if (points.size() > kMaxVertices) {
        build(region);
        return;
    }
    FShapes.Assign(region, TShapeAsked{kPolygon, mode, points}, build);
}

void TRegionMemo::Combine(TRegion& region, const TRegion& a, const TRegion& b, TRegionOp op) {
    const TOperands asked{op, &a, &b};
    if (const TRegion* kept = FCombinations.Find(asked)) {
        region.ShareFrom(*kept);
        return;
    }
    // The operands are read, and kept, before region changes; its old buffers then wait here
    // for the next combination.
    FScratch.AssignCombination(a, b, op);
    FCombinations.Keep(asked, FScratch);
    region.Swap(FScratch);
    FScratch.Clear();
}
