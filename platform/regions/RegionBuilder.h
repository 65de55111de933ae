#pragma once
// Internal to the region engine: assembles a canonical TRegion from bands given in increasing y.
// Runs are appended to the boundary buffer after a Mark(); Close() turns them into a band,
// dropping it when empty and merging it into the band above when that one touches it and holds
// the same runs.
#include "platform/regions/Region.h"

#include <algorithm>
#include <climits>

class TRegionBuilder {
public:
    using TBandRecord = TRegion::TBandRecord;

    TRegionBuilder(std::size_t bands, std::size_t xs) {
        FRegion.FBands.reserve(bands);
        FRegion.FXs.reserve(xs);
    }

    // Read access to an operand's layout, for the combining loops.
    static const TBandRecord* BandsBegin(const TRegion& r) { return r.FBands.data(); }
    static const TBandRecord* BandsEnd(const TRegion& r) {
        return r.FBands.data() + r.FBands.size();
    }
    static const int* XsOf(const TRegion& r) { return r.FXs.data(); }

    std::size_t Mark() const { return FRegion.FXs.size(); }

    // Room for n more boundaries: write them from the returned pointer on, then Commit the end.
    int* Reserve(std::size_t n) { return FRegion.FXs.Extend(n); }
    void Commit(const int* end) {
        FRegion.FXs.Truncate(static_cast<std::size_t>(end - FRegion.FXs.data()));
    }

    void Append(const int* begin, const int* end) {
        const int* from = begin;
        int* to = Reserve(static_cast<std::size_t>(end - begin));
        while (from != end)
            *to++ = *from++;
    }

    // Appends [x0, x1) to the band begun at mark; runs must come in increasing x. Empty runs are
    // dropped and a run touching or overlapping the previous one extends it.
    void AppendRun(std::size_t mark, int x0, int x1) {
        if (x0 >= x1) return;
        auto& xs = FRegion.FXs;
        if (xs.size() > mark && xs.back() >= x0) {
            xs.back() = std::max(xs.back(), x1);
            return;
        }
        xs.push_back(x0);
        xs.push_back(x1);
    }

    void Close(int top, int bottom, std::size_t mark) {
        auto& xs = FRegion.FXs;
        auto& bands = FRegion.FBands;
        const std::size_t count = xs.size() - mark;
        if (count == 0 || top >= bottom) {
            xs.Truncate(mark);
            return;
        }
        if (!bands.empty()) {
            TBandRecord& last = bands.back();
            if (last.Bottom == top && last.End - last.First == count &&
                SameRuns(xs.data() + last.First, xs.data() + mark, count)) {
                last.Bottom = bottom;
                xs.Truncate(mark);
                return;
            }
        }
        bands.push_back(
            {top, bottom, static_cast<std::uint32_t>(mark), static_cast<std::uint32_t>(xs.size())});
    }

    // A band of one run: the common case of ellipses and rectangles.
    void AddRun(int top, int bottom, int x0, int x1) {
        if (x0 >= x1 || top >= bottom) return;
        auto& xs = FRegion.FXs;
        auto& bands = FRegion.FBands;
        if (!bands.empty()) {
            TBandRecord& last = bands.back();
            if (last.Bottom == top && last.End - last.First == 2 && xs[last.First] == x0 &&
                xs[last.First + 1] == x1) {
                last.Bottom = bottom;
                return;
            }
        }
        const auto first = static_cast<std::uint32_t>(xs.size());
        int* run = xs.Extend(2);
        run[0] = x0;
        run[1] = x1;
        bands.push_back({top, bottom, first, first + 2});
    }

    TRegion Finish() {
        TRegion& r = FRegion;
        if (r.FBands.empty()) return {}; // and the reserved room goes
        int left = INT_MAX;
        int right = INT_MIN;
        for (const TBandRecord& band : r.FBands) {
            left = std::min(left, r.FXs[band.First]);
            right = std::max(right, r.FXs[band.End - 1]);
        }
        r.FBounds = {left, r.FBands.front().Top, right, r.FBands.back().Bottom};
        return std::move(r);
    }

private:
    // Bands hold few runs; a plain loop beats a call to memcmp.
    static bool SameRuns(const int* a, const int* b, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    TRegion FRegion;
};
