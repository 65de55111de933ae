// SPDX-License-Identifier: MIT
#include "designer/ControlGrid.h"

#include <algorithm>

// The column goes into the upper 32 bits and the row into the lower. Narrowing the row first keeps
// the sign bits of a negative one out of the column: column 1, row -1 gives 0x1FFFFFFFF.
std::uint64_t TControlGrid::Key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

void TControlGrid::Rebuild() {
    FCells.clear();
    FLarge.clear();
    // Needed before the loop: Update returns early for a control whose recorded bounds are
    // unchanged, and would leave it out of the emptied cells.
    FPlaced.clear();
    for (int i = 0; i < FForm.ControlCount(); ++i)
        Update(*FForm.Controls(i));
}

// Adding and removing visit the same cells only if given the same bounds, which is why FPlaced
// records them.
void TControlGrid::Place(TControl& control, const TRect& bounds, bool add) {
    const std::int64_t left = bounds.Left >> kCellShift, top = bounds.Top >> kCellShift;
    // Right is exclusive, so the last pixel counts: from 0, a Right of 64 ends in cell 0 and 65 in
    // cell 1. An empty rectangle counts as one pixel wide, and 64 bits keep Left + 1 from
    // overflowing.
    const std::int64_t right =
        (std::max<std::int64_t>(bounds.Right, std::int64_t{bounds.Left} + 1) - 1) >> kCellShift;
    const std::int64_t bottom =
        (std::max<std::int64_t>(bounds.Bottom, std::int64_t{bounds.Top} + 1) - 1) >> kCellShift;
    const auto file = [&](std::vector<TControl*>& list) {
        if (add)
            list.push_back(&control);
        else
            std::erase(list, &control);
    };
    if ((right - left + 1) * (bottom - top + 1) > kMaxCells) {
        file(FLarge);
        return;
    }
    for (std::int64_t cy = top; cy <= bottom; ++cy)
        for (std::int64_t cx = left; cx <= right; ++cx) {
            std::vector<TControl*>& cell = FCells[Key(cx, cy)];
            file(cell);
            // Emptied cells go, so that moving controls about does not fill the map with them.
            if (cell.empty()) FCells.erase(Key(cx, cy));
        }
}

void TControlGrid::Forget(const TControl& control) {
    const auto placed = FPlaced.find(&control);
    if (placed == FPlaced.end()) return;
    // Uses the recorded bounds, as the control may have moved since; only its address is used, to
    // find it in the lists.
    Place(const_cast<TControl&>(control), placed->second, false);
    FPlaced.erase(placed);
}

void TControlGrid::Update(TControl& control) {
    const auto placed = FPlaced.find(&control);
    const bool onForm = control.Parent() == &FForm;
    // Visibility is not compared, since ControlAt asks for it each time.
    if (placed != FPlaced.end() && onForm && placed->second == control.BoundsRect()) return;
    Forget(control);
    if (!onForm) return;
    FPlaced.emplace(&control, control.BoundsRect());
    Place(control, control.BoundsRect(), true);
}

TControl* TControlGrid::ControlAt(int x, int y) const {
    TControl* hit = nullptr;
    int hitIndex = -1;
    const auto consider = [&](TControl* c) {
        if (c->Parent() != &FForm || !c->Visible() || !PtInRect(c->BoundsRect(), {x, y})) return;
        // The topmost wins, as the form's children are stacked.
        const int index = FForm.ControlIndex(c);
        // Cells and FLarge are in filing order, so the stacking index has to decide.
        if (index > hitIndex) {
            hit = c;
            hitIndex = index;
        }
    };
    if (const auto cell = FCells.find(Key(x >> kCellShift, y >> kCellShift)); cell != FCells.end())
        for (TControl* c : cell->second)
            consider(c);
    for (TControl* c : FLarge)
        consider(c);
    // With no hit the cast gives nullptr and so does the function. Otherwise the search goes on
    // inside the hit, in coordinates relative to its corner.
    const auto* inner = dynamic_cast<const TWinControl*>(hit);
    TControl* deeper =
        inner ? inner->ControlAtPos(x - hit->Left(), y - hit->Top(), true, true) : nullptr;
    return deeper ? deeper : hit;
}
