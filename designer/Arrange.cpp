// SPDX-License-Identifier: MIT
#include "designer/Arrange.h"

#include "platform/controls/Controls.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>

namespace {

// A coordinate worked out in 64 bits; one past the int range is refused, as a control refuses
// bounds past it.
int InRange(std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EInvalidOperation("a control would go to " + std::to_string(value) +
                                ", past the int range");
    return static_cast<int>(value);
}

// Moves the rectangle and keeps its size. Because left and top are 64-bit, the far edges are also
// summed in 64 bits and reach InRange before they can wrap.
TRect MovedTo(const TRect& r, std::int64_t left, std::int64_t top) {
    return {InRange(left), InRange(top), InRange(left + r.Width()), InRange(top + r.Height())};
}

} // namespace

// The first rectangle is the reference for the others and stays where it is itself. The work is
// done on a copy, so an exception from MovedTo leaves the caller's rectangles as they were.
std::vector<TRect> AlignedRects(const std::vector<TRect>& rects, TDesignAlign how) {
    std::vector<TRect> result = rects;
    if (rects.empty()) return result;
    const TRect& first = rects.front();
    for (TRect& r : result) {
        switch (how) {
        case TDesignAlign::Left:
            r = MovedTo(r, first.Left, r.Top);
            break;
        case TDesignAlign::Right:
            r = MovedTo(r, std::int64_t{first.Right} - r.Width(), r.Top);
            break;
        case TDesignAlign::Top:
            r = MovedTo(r, r.Left, first.Top);
            break;
        case TDesignAlign::Bottom:
            r = MovedTo(r, r.Left, std::int64_t{first.Bottom} - r.Height());
            break;
        case TDesignAlign::HCenter:
            // Halves the difference in widths: with first at Left 10 and 100 wide, a rectangle 31
            // wide goes to 10 + 69 / 2 = 44. A wider one gets a negative offset, rounded toward
            // zero.
            r = MovedTo(r, first.Left + (std::int64_t{first.Width()} - r.Width()) / 2, r.Top);
            break;
        case TDesignAlign::VCenter:
            r = MovedTo(r, r.Left, first.Top + (std::int64_t{first.Height()} - r.Height()) / 2);
            break;
        case TDesignAlign::ParentHCenter:
        case TDesignAlign::ParentVCenter:
            break; // CentredRects: the parent is not among the rectangles
        }
    }
    return result;
}

// Moves all rectangles by one common offset along a single axis, so their positions relative to
// each other survive. What gets centred is their bounding box, not each rectangle.
std::vector<TRect> CentredRects(const std::vector<TRect>& rects, const TRect& area, bool across) {
    std::vector<TRect> result = rects;
    if (rects.empty()) return result;
    TRect group = rects.front();
    for (const TRect& r : rects)
        group = {std::min(group.Left, r.Left), std::min(group.Top, r.Top),
                 std::max(group.Right, r.Right), std::max(group.Bottom, r.Bottom)};
    // For an area from 0 to 200 and a group from 10 to 61, the group's new left is 149 / 2 = 74,
    // so dx is 64.
    const std::int64_t dx =
        across ? area.Left + (std::int64_t{area.Width()} - group.Width()) / 2 - group.Left : 0;
    const std::int64_t dy =
        across ? 0 : area.Top + (std::int64_t{area.Height()} - group.Height()) / 2 - group.Top;
    for (TRect& r : result)
        r = MovedTo(r, r.Left + dx, r.Top + dy);
    return result;
}

std::vector<TRect> SizedRects(const std::vector<TRect>& rects, TDesignDimension dimension,
                              TDesignSizeTo to) {
    std::vector<TRect> result = rects;
    if (rects.empty()) return result;
    const bool width = dimension == TDesignDimension::Width;
    const auto size = [width](const TRect& r) { return width ? r.Width() : r.Height(); };
    // The first rectangle's size is the starting value; the loop only lowers it for Smallest or
    // raises it for Largest. Left and Top stay fixed below, so only the right or bottom edge
    // moves.
    int target = size(rects.front());
    for (const TRect& r : rects) {
        if (to == TDesignSizeTo::Smallest) target = std::min(target, size(r));
        if (to == TDesignSizeTo::Largest) target = std::max(target, size(r));
    }
    for (TRect& r : result) {
        if (width)
            r.Right = InRange(std::int64_t{r.Left} + target);
        else
            r.Bottom = InRange(std::int64_t{r.Top} + target);
    }
    return result;
}

std::vector<TRect> SpacedRects(const std::vector<TRect>& rects, TDesignSpacing spacing) {
    std::vector<TRect> result = rects;
    // The two outermost rectangles keep their places, so with fewer than three there is nothing to
    // space.
    if (rects.size() < 3) return result;
    const bool across = spacing == TDesignSpacing::Across;
    const auto start = [across](const TRect& r) { return across ? r.Left : r.Top; };
    const auto length = [across](const TRect& r) { return across ? r.Width() : r.Height(); };
    // Sorting indices instead of rectangles lets the result keep the caller's order. The stable
    // sort leaves rectangles with equal starts in their given order.
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return start(rects[a]) < start(rects[b]);
    });
    const TRect& first = rects[order.front()];
    const TRect& last = rects[order.back()];
    std::int64_t lengths = 0;
    for (const TRect& r : rects)
        lengths += length(r);
    // What is left between the outermost two's far edges goes into the gaps, the remainder
    // spread one pixel at a time so that the last one stays exactly where it was.
    const std::int64_t free = std::int64_t{start(last)} + length(last) - start(first) - lengths;
    const auto gaps = static_cast<std::int64_t>(rects.size()) - 1;
    std::int64_t at = start(first);
    for (std::size_t i = 0; i < order.size(); ++i) {
        TRect& r = result[order[i]];
        r = across ? MovedTo(r, at, r.Top) : MovedTo(r, r.Left, at);
        const auto n = static_cast<std::int64_t>(i);
        // Differences of running totals make the gaps add up to exactly free: 10 pixels over 3
        // gaps give 3, 6 - 3 = 3 and 10 - 6 = 4.
        at += length(r) + free * (n + 1) / gaps - free * n / gaps;
    }
    return result;
}
