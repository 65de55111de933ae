#pragma once
// Internal to the region API: the shapes and combinations it makes are pure functions of their
// arguments, and a control makes the same few on every paint. TRegionMemo keeps recent small
// results with what they were made from and hands out copies of them, which are exactly what a
// new build would give; a copy handed out shares the kept buffers until one side changes. Memory
// stays at a few megabytes: 80 kept regions at most, each of at most kMaxBytes.
#include "platform/gdi/Rect.h"
#include "platform/regions/Region.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class TRegion::TMemo {
public:
    void AssignEllipse(TRegion& region, int left, int top, int right, int bottom);
    void AssignPolygon(TRegion& region, std::span<const TPoint> points, TFillMode mode);
    // Neither operand may be region.
    void AssignCombination(TRegion& region, const TRegion& a, const TRegion& b, TRegionOp op);

    // Bands and runs of a region that is kept: enough for every region of a 1024 x 768 control.
    static constexpr std::size_t kMaxBytes = 32 * 1024;

private:
    static constexpr std::size_t kMaxVertices = 8;

    // A shape: its kind and fill mode, then its box or vertices.
    struct TShape {
        std::uint32_t Size = 0; // Values in use
        std::array<int, 2 + 2 * kMaxVertices> Values{};
        friend bool operator==(const TShape& a, const TShape& b) {
            return a.Size == b.Size &&
                   std::equal(a.Values.begin(), a.Values.begin() + a.Size, b.Values.begin());
        }
        bool Small() const { return true; }
    };

    // A combination as asked for, and as kept with copies of its operands.
    struct TOperands {
        TRegionOp Op;
        const TRegion* A;
        const TRegion* B;
        bool Small() const;
    };
    struct TCombination {
        TRegionOp Op = TRegionOp::And;
        TRegion A, B;
        TCombination& operator=(const TOperands& operands);
        // Equal content, told by the stamps where both carry the same one and the same move.
        static bool Same(const TRegion& kept, const TRegion& asked) {
            if (kept.FStamp != 0 && kept.FStamp == asked.FStamp && kept.FShiftX == asked.FShiftX &&
                kept.FShiftY == asked.FShiftY)
                return true;
            return kept.Bounds() == asked.Bounds() && kept == asked;
        }
        friend bool operator==(const TCombination& kept, const TOperands& asked) {
            return kept.Op == asked.Op && Same(kept.A, *asked.A) && Same(kept.B, *asked.B);
        }
    };

    // N results, the least recently used giving way.
    template <typename TKey, std::size_t N> class TRecent {
    public:
        // region = what build(region) makes of asked: a kept copy or a new build.
        template <typename TAsked, typename F>
        void Assign(TRegion& region, const TAsked& asked, F&& build);

    private:
        struct TEntry {
            TKey Key;
            TRegion Result;
            std::uint64_t LastUse = 0; // 0: empty
        };
        std::array<TEntry, N> FEntries;
        std::uint64_t FClock = 0;
    };

    static bool Small(const TRegion& region);

    TRecent<TShape, 32> FShapes;
    TRecent<TCombination, 16> FCombinations;
};

using TRegionMemo = TRegion::TMemo;
