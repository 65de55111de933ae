// SPDX-License-Identifier: MIT
#pragma once
#include "platform/components/IndexedList.h"
#include "platform/gdi/Rect.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TControl;

// Internal to the controls: where a parent's children lie, in cells of a fixed grid, so that a
// paint or a hit test looks at the children near its area rather than at every child. The
// parent tells it each child that came, went or changed its bounds (a child's bounds change
// only through SetBounds, which tells the parent), so a child is filed under its bounds as they
// are; the stacking order stays the parent's list, which the grid reads to give its answers
// bottom first.
class TChildGrid {
public:
    // order: the parent's children, bottom first.
    explicit TChildGrid(const TIndexedList<TControl>& order) : FOrder(order) {}

    // A child that came, filed under its bounds.
    void Add(TControl& child);
    // A child that left, taken from under its bounds.
    void Remove(TControl& child);
    // A child whose bounds changed, from those given.
    void Move(TControl& child, const TRect& from);

    // The children whose bounds meet the rectangle [left, right) x [top, bottom) (the parent's
    // client coordinates), bottom first.
    std::vector<TControl*> Meeting(std::int64_t left, std::int64_t top, std::int64_t right,
                                   std::int64_t bottom) const;

private:
    static constexpr int kCellShift = 6; // 64-pixel cells
    // A child meeting more cells than this is looked at for every area instead.
    static constexpr std::int64_t kMaxCells = 64;

    struct TCells {
        std::int64_t Left, Top, Right, Bottom; // inclusive
        std::int64_t Count() const { return (Right - Left + 1) * (Bottom - Top + 1); }
    };
    static TCells CellsOf(std::int64_t left, std::int64_t top, std::int64_t right,
                          std::int64_t bottom);
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy);
    void File(TControl& child, const TRect& bounds, bool add);

    const TIndexedList<TControl>& FOrder;
    std::unordered_map<std::uint64_t, std::vector<TControl*>> FCells;
    std::vector<TControl*> FLarge;
};
