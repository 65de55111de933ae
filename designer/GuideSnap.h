// SPDX-License-Identifier: MIT
#pragma once
// Alignment guides: a dragged or resized control's edges and centre line up with those of the
// controls around it. Positions within reach of another control's line snap to it (the
// nearest wins); the guides are the lines a rectangle then shares with the others.
#include "designer/DesignSession.h"
#include "platform/gdi/Rect.h"

#include <optional>
#include <vector>

inline constexpr int kGuideReach = 4;

// Left, centre and right (or top, centre and bottom) of a rectangle, as guides line them up.
std::vector<int> XLinesOf(const TRect& r);
std::vector<int> YLinesOf(const TRect& r);

class TGuideSnap {
public:
    // others: the controls lined up with; none (or off) snaps nothing and shows no guide.
    TGuideSnap(std::vector<TRect> others, bool on);

    // The shift that puts one of the positions on a line of the others, the smallest within
    // reach; nothing when none is.
    std::optional<int> ShiftX(const std::vector<int>& positions) const;
    std::optional<int> ShiftY(const std::vector<int>& positions) const;
    // The lines r shares with the others, each from the one end to the other of the two, and
    // moved by origin.
    std::vector<TDesignGuide> GuidesOf(const TRect& r, TPoint origin) const;

private:
    std::optional<int> Shift(const std::vector<int>& positions, bool vertical) const;

    std::vector<TRect> FOthers;
};
