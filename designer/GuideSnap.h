// SPDX-License-Identifier: MIT
#pragma once
// Alignment guides: a dragged or resized control's edges and centre line up with those of the
// controls around it. Positions within reach of another control's line snap to it (the
// nearest wins); the guides are the lines a rectangle then shares with the others. The others'
// lines are sorted once for a drag, so that each pointer move looks at the lines near it only.
#include "designer/DesignSession.h"
#include "platform/gdi/Rect.h"

#include <optional>
#include <vector>

// How far a position snaps to a line, in pixels.
inline constexpr int kGuideReach = 4;

// Left, centre and right of a rectangle, as guides line them up.
std::vector<int> XLinesOf(const TRect& r);
// Top, centre and bottom.
std::vector<int> YLinesOf(const TRect& r);

// The lines of the controls a dragged one lines up with.
class TGuideSnap {
public:
    // others: the controls lined up with; none snaps nothing and shows no guide.
    explicit TGuideSnap(const std::vector<TRect>& others = {});

    // The shift that puts one of the x positions on a vertical line of the others, the
    // smallest within reach; nothing when none is.
    std::optional<int> ShiftX(const std::vector<int>& positions) const;
    // The same for y positions and horizontal lines.
    std::optional<int> ShiftY(const std::vector<int>& positions) const;
    // The lines r shares with the others, each from the one end to the other of r and the
    // others on it, and moved by origin: the vertical ones first.
    std::vector<TDesignGuide> GuidesOf(const TRect& r, TPoint origin) const;

private:
    // A line of other controls: x = At (or y = At), over the extents From to To of them all.
    struct TLine {
        int At;
        int From;
        int To;
    };

    static std::optional<int> Shift(const std::vector<TLine>& lines,
                                    const std::vector<int>& positions);

    std::vector<TLine> FVertical, FHorizontal; // one a position, by At
};
