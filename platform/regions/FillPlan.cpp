// SPDX-License-Identifier: MIT
#include "platform/regions/FillPlan.h"

namespace {

// The runs of every row of the bands, or more than limit when they hold more.
std::size_t RowRunCount(const TRegion::TStoredBands& stored, std::size_t limit) {
    std::size_t count = 0;
    for (const TRowBand& band : stored.Bands) {
        count += static_cast<std::size_t>(band.End - band.First) / 2 *
                 static_cast<std::size_t>(static_cast<long long>(band.Bottom) - band.Top);
        if (count > limit) break;
    }
    return count;
}

} // namespace

std::size_t TFillPlans::PlanOf(const TRegion& region) {
    const std::uint64_t stamp = region.Stamp();
    std::size_t at = 0;
    while (at < kPlans && FPlans[at].Stamp != stamp)
        ++at;
    if (at < kPlans) return at;
    const TRegion::TStoredBands stored = region.StoredBands();
    const std::size_t count = RowRunCount(stored, kMaxRuns);
    at = 0;
    for (std::size_t i = 1; i < kPlans; ++i)
        if (FPlans[i].LastUse < FPlans[at].LastUse) at = i;
    TPlan& plan = FPlans[at];
    plan.Stamp = stamp;
    // Too many runs: kept as such, so that the next fills are told so at once.
    plan.Listed = count <= kMaxRuns;
    plan.Runs.clear();
    if (plan.Listed) plan.Runs.reserve(count);
    plan.Pixels = plan.Listed ? AppendRowRuns(stored.Bands, stored.Xs, plan.Runs) : 0;
    const TRect bounds = region.Bounds();
    plan.Box = region.IsEmpty() ? TRect{}
                                : TRect{static_cast<int>(bounds.Left - stored.Dx),
                                        static_cast<int>(bounds.Top - stored.Dy),
                                        static_cast<int>(bounds.Right - stored.Dx),
                                        static_cast<int>(bounds.Bottom - stored.Dy)};
    return at;
}
