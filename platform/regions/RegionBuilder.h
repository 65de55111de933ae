// SPDX-License-Identifier: MIT
#pragma once
// Internal to the region engine: assembles a canonical TRegion from bands given in increasing y,
// in place of what the target region held and in its buffers. Runs are appended to the boundary
// buffer after a Mark(); Close() turns them into a band, dropping it when empty and merging it
// into the band above when that one touches it and holds the same runs.
#include "platform/regions/Region.h"

#include <algorithm>
#include <climits>

// The appending calls run once per band or row of every build, so they are always inlined into
// the building loops.
class TRegion::TBuilder {
public:
    using TBandRecord = TRegion::TBandRecord;

    TBuilder(TRegion& target, std::size_t bands, std::size_t xs) : FRegion(target) {
        FRegion.FBands.clear();
        FRegion.FXs.clear();
        FRegion.FRowIndex.clear();
        FRegion.FShiftX = 0;
        FRegion.FShiftY = 0;
        FRegion.FStamp = 0;
        FRegion.FBands.reserve(bands);
        FRegion.FXs.reserve(xs);
    }
    TBuilder(const TBuilder&) = delete;
    TBuilder& operator=(const TBuilder&) = delete;

    // Read access to an operand's layout, for the combining loops.
    static const TBandRecord* BandsBegin(const TRegion& r) { return r.Bands().data(); }
    static const TBandRecord* BandsEnd(const TRegion& r) {
        return r.Bands().data() + r.Bands().size();
    }
    static const int* XsOf(const TRegion& r) { return r.Xs().data(); }

    std::size_t Mark() const { return FRegion.FXs.size(); }

    // Room for n more boundaries: write them from the returned pointer on, then Commit the end.
    int* Reserve(std::size_t n) { return FRegion.FXs.Extend(n); }
    void Commit(const int* end) {
        FRegion.FXs.Truncate(static_cast<std::size_t>(end - FRegion.FXs.data()));
    }

    [[gnu::always_inline]] void Append(const int* begin, const int* end) {
        const int* from = begin;
        int* to = Reserve(static_cast<std::size_t>(end - begin));
        while (from != end)
            *to++ = *from++;
    }

    // Appends the bands [first, last) of a region whose boundaries are xs, the first of them cut
    // to start no higher than row top (which lies above its bottom). Only that first one can
    // merge with the band above; the rest, canonical already, are copied as they stand, their
    // boundaries in one piece, since the bands of a region tile its boundary list in order.
    void AppendBands(const TBandRecord* first, const TBandRecord* last, int top, const int* xs) {
        if (first == last) return;
        const std::size_t mark = Mark();
        Append(xs + first->First, xs + first->End);
        Close(std::max(top, first->Top), first->Bottom, mark);
        if (++first == last) return;
        const std::uint32_t from = first->First;
        const std::uint32_t count = (last - 1)->End - from;
        std::copy(xs + from, xs + from + count, Reserve(count));
        // Unsigned, so a negative shift wraps and the sums come out right.
        const std::uint32_t shift = static_cast<std::uint32_t>(Mark() - count) - from;
        TBandRecord* band = FRegion.FBands.Extend(static_cast<std::size_t>(last - first));
        for (; first != last; ++first, ++band) {
            *band = {first->Top, first->Bottom, first->First + shift, first->End + shift};
            FLeft = std::min(FLeft, xs[first->First]);
            FRight = std::max(FRight, xs[first->End - 1]);
        }
    }

    // Appends [x0, x1) to the band begun at mark; runs must come in increasing x. Empty runs are
    // dropped and a run touching or overlapping the previous one extends it.
    [[gnu::always_inline]] void AppendRun(std::size_t mark, int x0, int x1) {
        if (x0 >= x1) return;
        auto& xs = FRegion.FXs;
        if (xs.size() > mark && xs.back() >= x0) {
            xs.back() = std::max(xs.back(), x1);
            return;
        }
        xs.push_back(x0);
        xs.push_back(x1);
    }

    [[gnu::always_inline]] void Close(int top, int bottom, std::size_t mark) {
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
        FLeft = std::min(FLeft, xs[mark]);
        FRight = std::max(FRight, xs.back());
        bands.push_back(
            {top, bottom, static_cast<std::uint32_t>(mark), static_cast<std::uint32_t>(xs.size())});
    }

    // A band of one run: the common case of ellipses and rectangles.
    [[gnu::always_inline]] void AddRun(int top, int bottom, int x0, int x1) {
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
        FLeft = std::min(FLeft, x0);
        FRight = std::max(FRight, x1);
        bands.push_back({top, bottom, first, first + 2});
    }

    void Finish() {
        TRegion& r = FRegion;
        if (r.FBands.empty()) {
            r.Clear();
            return;
        }
        r.FBounds = {FLeft, r.FBands.front().Top, FRight, r.FBands.back().Bottom};
    }

private:
    // Bands hold few runs; a plain loop beats a call to memcmp.
    static bool SameRuns(const int* a, const int* b, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    TRegion& FRegion;
    // The bounds' sides, kept up to date as bands are added.
    int FLeft = INT_MAX;
    int FRight = INT_MIN;
};

using TRegionBuilder = TRegion::TBuilder;
