// SPDX-License-Identifier: MIT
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
    // region = a (op) b, where region may be either operand.
    void Combine(TRegion& region, const TRegion& a, const TRegion& b, TRegionOp op);

    // Bands and runs of a region that is kept: enough for every region of a 1024 x 768 control.
    static constexpr std::size_t kMaxBytes = 32 * 1024;

private:
    static constexpr std::size_t kMaxVertices = 8;

    // A shape as asked for: its kind, fill mode and points (an ellipse's are its box's corners),
    // and as kept with a copy of the points.
    struct TShapeAsked {
        int Kind;
        TFillMode Mode;
        std::span<const TPoint> Points; // at most kMaxVertices
        bool Small() const { return true; }
    };
    struct TShape {
        int Kind = 0;
        TFillMode Mode = TFillMode::Alternate;
        std::size_t Count = 0;
        std::array<TPoint, kMaxVertices> Points{};
        TShape& operator=(const TShapeAsked& asked) {
            Kind = asked.Kind;
            Mode = asked.Mode;
            Count = asked.Points.size();
            std::copy(asked.Points.begin(), asked.Points.end(), Points.begin());
            return *this;
        }
        friend bool operator==(const TShape& kept, const TShapeAsked& asked) {
            if (kept.Kind != asked.Kind || kept.Mode != asked.Mode ||
                kept.Count != asked.Points.size())
                return false;
            // A few points: a plain loop beats the call to memcmp that std::equal makes.
            for (std::size_t i = 0; i < kept.Count; ++i)
                if (kept.Points[i].X != asked.Points[i].X || kept.Points[i].Y != asked.Points[i].Y)
                    return false;
            return true;
        }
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
        // Equal content. Two stamped regions are told by their stamps and moves alone: two
        // stamps on one content only cost a new build.
        static bool Same(const TRegion& kept, const TRegion& asked) {
            if (kept.FStamp != 0 && asked.FStamp != 0)
                return kept.FStamp == asked.FStamp && kept.FShiftX == asked.FShiftX &&
                       kept.FShiftY == asked.FShiftY;
            return SameContent(kept, asked);
        }
        static bool SameContent(const TRegion& kept, const TRegion& asked);
        friend bool operator==(const TCombination& kept, const TOperands& asked) {
            return kept.Op == asked.Op && Same(kept.A, *asked.A) && Same(kept.B, *asked.B);
        }
    };

    // N results, the least recently used giving way. A control asks for the same results in
    // the same order on every paint, so each entry notes the entry asked for after it, and a
    // search tries that one first.
    template <typename TKey, std::size_t N> class TRecent {
    public:
        // The result kept for asked, or null.
        template <typename TAsked> const TRegion* Find(const TAsked& asked);
        // Stamps built and keeps a copy of it as the result for asked, when both are small.
        template <typename TAsked> void Keep(const TAsked& asked, TRegion& built);
        // region = what build(region) makes of asked: a kept copy, or a new build then kept.
        template <typename TAsked, typename F>
        void Assign(TRegion& region, const TAsked& asked, F&& build);

    private:
        struct TEntry {
            TKey Key;
            TRegion Result;
            std::uint64_t LastUse = 0; // 0: empty
            std::size_t Next = 0;      // the other entry used after this one, last time
        };
        template <typename TAsked> bool Holds(std::size_t at, const TAsked& asked) const {
            return FEntries[at].LastUse != 0 && FEntries[at].Key == asked;
        }
        // Marks entry at as the one in use; a repeat of the last one keeps its Next.
        void Use(std::size_t at) {
            FEntries[at].LastUse = FClock;
            if (at == FLast) return;
            FEntries[FLast].Next = at;
            FLast = at;
        }

        std::array<TEntry, N> FEntries;
        std::uint64_t FClock = 0;
        std::size_t FLast = 0;
    };

    static bool Small(const TRegion& region);

    TRecent<TShape, 32> FShapes;
    TRecent<TCombination, 16> FCombinations;
    // A combination that is not kept is built here, since the target may be an operand.
    TRegion FScratch;
};

using TRegionMemo = TRegion::TMemo;
