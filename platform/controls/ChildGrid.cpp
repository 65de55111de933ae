// SPDX-License-Identifier: MIT
#include "platform/controls/ChildGrid.h"

#include "platform/controls/Control.h"

#include <algorithm>
#include <utility>

// Files children by the 64-pixel cells their bounds touch and answers area queries from those
// cells. Key packs a cell's column into the high 32 bits and its row into the low ones, so column
// 1, row 2 gives 0x100000002. Add, Remove and Move go through File, which sends a child spanning
// too many cells to FLarge. Meeting gathers candidates from both stores, tests their actual bounds
// and restores the stacking order.
std::uint64_t TChildGrid::Key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

// Right and bottom are exclusive, hence the - 1: 0 to 64 covers cell 0 alone, 0 to 65 cells 0 and
// 1.
TChildGrid::TCells TChildGrid::CellsOf(std::int64_t left, std::int64_t top, std::int64_t right,
                                       std::int64_t bottom) {
    // An empty rectangle is filed in the cell of its corner, so that it is found again.
    return {left >> kCellShift, top >> kCellShift, (std::max(right, left + 1) - 1) >> kCellShift,
            (std::max(bottom, top + 1) - 1) >> kCellShift};
}

void TChildGrid::File(TControl& child, const TRect& bounds, bool add) {
    const auto file = [&](std::vector<TControl*>& list) {
        if (add)
            list.push_back(&child);
        else
            std::erase(list, &child);
    };
    const TCells cells = CellsOf(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    // Filing and removal must see the same bounds, or they would pick different cells or lists and
    // leave the child's pointer behind.
    if (cells.Count() > kMaxCells) {
        file(FLarge);
        return;
    }
    for (std::int64_t cy = cells.Top; cy <= cells.Bottom; ++cy)
        for (std::int64_t cx = cells.Left; cx <= cells.Right; ++cx) {
            const std::uint64_t key = Key(cx, cy);
            std::vector<TControl*>& cell = FCells[key];
            file(cell);
            if (cell.empty()) FCells.erase(key);
        }
}

void TChildGrid::Add(TControl& child) {
    File(child, child.BoundsRect(), true);
}

void TChildGrid::Remove(TControl& child) {
    File(child, child.BoundsRect(), false);
}

void TChildGrid::Move(TControl& child, const TRect& from) {
    // BoundsRect is already the new one, so the old cells can only be found through from.
    File(child, from, false);
    File(child, child.BoundsRect(), true);
}

std::vector<TControl*> TChildGrid::Meeting(std::int64_t left, std::int64_t top, std::int64_t right,
                                           std::int64_t bottom) const {
    std::vector<TControl*> found;
    if (right <= left || bottom <= top) return found;
    // Sharing a cell is not enough: a child ending at 10 and an area starting at 20 share cell 0.
    const auto meets = [&](const TControl* c) {
        const TRect b = c->BoundsRect();
        return b.Left < b.Right && b.Top < b.Bottom && b.Left < right && left < b.Right &&
               b.Top < bottom && top < b.Bottom;
    };
    const TCells cells = CellsOf(left, top, right, bottom);
    // An area of more cells than there are children costs less walked child by child, and
    // comes out in order.
    if (cells.Count() > static_cast<std::int64_t>(FOrder.Count())) {
        FOrder.ForEach([&](TControl* c) {
            if (meets(c)) found.push_back(c);
        });
        return found;
    }
    std::vector<std::pair<int, TControl*>> stacked;
    const auto consider = [&](TControl* c) {
        // The index leads the pair so that sorting gives bottom first and puts a child's repeats
        // side by side for unique.
        if (meets(c)) stacked.emplace_back(FOrder.IndexOf(c), c);
    };
    for (std::int64_t cy = cells.Top; cy <= cells.Bottom; ++cy)
        for (std::int64_t cx = cells.Left; cx <= cells.Right; ++cx)
            if (const auto cell = FCells.find(Key(cx, cy)); cell != FCells.end())
                for (TControl* c : cell->second)
                    consider(c);
    for (TControl* c : FLarge)
        consider(c);
    // A child filed in several cells is met once for each.
    std::sort(stacked.begin(), stacked.end());
    stacked.erase(std::unique(stacked.begin(), stacked.end()), stacked.end());
    found.reserve(stacked.size());
    for (const auto& entry : stacked)
        found.push_back(entry.second);
    return found;
}
