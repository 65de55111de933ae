// SPDX-License-Identifier: MIT
#pragma once
// Where the form's own controls are, in cells of a fixed grid, so that finding the control under
// a point looks at the few controls near it rather than at every control of the form. The
// designer tells the grid each control whose bounds, visibility or parent an action or a drag
// changed.
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/Rect.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The grid of one form's own controls.
class TControlGrid {
public:
    // Empty until Rebuild.
    explicit TControlGrid(const TForm& form) : FForm(form) {}

    // Every control of the form anew.
    void Rebuild();
    // The control as it is now: placed in the cells its bounds meet while the form is its
    // parent, else forgotten.
    void Update(TControl& control);
    // A control that left the form, or goes.
    void Forget(const TControl& control);

    // The innermost visible control under the point (form client coordinates), enabled or not;
    // nullptr over the bare form. The same as the form's ControlAtPos with all levels.
    TControl* ControlAt(int x, int y) const;

private:
    static constexpr int kCellShift = 6; // 64-pixel cells
    // A control meeting more cells than this is looked at for every point instead.
    static constexpr std::int64_t kMaxCells = 64;

    static std::uint64_t Key(std::int64_t cx, std::int64_t cy);
    void Place(TControl& control, const TRect& bounds, bool add);

    const TForm& FForm;
    std::unordered_map<std::uint64_t, std::vector<TControl*>> FCells;
    std::vector<TControl*> FLarge;
    std::unordered_map<const TControl*, TRect> FPlaced; // the bounds each is filed under
};
