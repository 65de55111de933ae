// SPDX-License-Identifier: MIT
#pragma once
// Internal to the region API: the regions a control fills on every paint are the region memo's
// results (RegionMemo.h), filled three times a bevel fill. TFillPlans keeps, for recent ones, their
// runs listed row by row, the form in which a device context fills them fastest, so that each is
// listed once and not at every fill. A plan is told by the region's stamp and is in stored
// coordinates, so it serves every copy of the region wherever it has been moved.
#include "platform/gdi/Rect.h"
#include "platform/gdi/RowBand.h"
#include "platform/regions/Region.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The plans of the regions filled last, the least recently used giving way.
class TFillPlans {
public:
    // One region's runs, row by row.
    struct TPlan {
        std::uint64_t Stamp = 0;   // of the region; 0: empty
        bool Listed = false;       // false: the region has more than kMaxRuns runs
        std::vector<TRowRun> Runs; // in increasing rows, each row's in increasing x
        TRect Box;                 // the runs' bounds, in stored coordinates
        std::size_t Pixels = 0;    // in all runs
        std::uint64_t LastUse = 0; // when last found
    };

    // The plan of a stamped region of at most kMaxRuns runs in all its rows, made on the first
    // call for it; null for any other region. Inline up to the search: the fills of a bevel ask
    // for one plan three times in a row.
    const TPlan* Find(const TRegion& region) {
        const std::uint64_t stamp = region.Stamp();
        if (stamp == 0) return nullptr;
        ++FClock;
        if (FPlans[FLast].Stamp != stamp) FLast = PlanOf(region);
        FPlans[FLast].LastUse = FClock;
        return FPlans[FLast].Listed ? &FPlans[FLast] : nullptr;
    }

    // Bounds the memory: some 12 KB a plan. Larger regions fill as fast band by band.
    static constexpr std::size_t kMaxRuns = 1024;
    // Enough for the regions of a few controls.
    static constexpr std::size_t kPlans = 16;

private:
    // The index of the region's plan, made in the least recently used place if there is none.
    std::size_t PlanOf(const TRegion& region);

    std::array<TPlan, kPlans> FPlans;
    std::uint64_t FClock = 0;
    std::size_t FLast = 0;
};
