// SPDX-License-Identifier: MIT
#include "designer/GuideSnap.h"

#include <algorithm>
#include <cstdlib>

// Collects the vertical and horizontal lines of a set of rectangles and finds where another
// rectangle meets them. The constructor gathers the lines into two lists, sorted and merged by
// position; the searches rely on that order. ShiftX and ShiftY then give the correction that puts
// a position on a line near it, and GuidesOf takes the rectangle already corrected, because it
// matches positions exactly.
std::vector<int> XLinesOf(const TRect& r) {
    return {r.Left, r.Left + r.Width() / 2, r.Right};
}

std::vector<int> YLinesOf(const TRect& r) {
    return {r.Top, r.Top + r.Height() / 2, r.Bottom};
}

TGuideSnap::TGuideSnap(const std::vector<TRect>& others) {
    for (const TRect& other : others) {
        for (const int x : XLinesOf(other))
            FVertical.push_back({x, other.Top, other.Bottom});
        for (const int y : YLinesOf(other))
            FHorizontal.push_back({y, other.Left, other.Right});
    }
    // One line a position, over all the extents on it: each of them runs through whatever
    // lines up with it, so a guide on that line spans them all.
    for (std::vector<TLine>* lines : {&FVertical, &FHorizontal}) {
        // Sorting brings equal positions together, so the merge below compares with the last line
        // only.
        std::sort(lines->begin(), lines->end(),
                  [](const TLine& a, const TLine& b) { return a.At < b.At; });
        std::vector<TLine> merged;
        for (const TLine& l : *lines) {
            if (merged.empty() || merged.back().At != l.At) {
                merged.push_back(l);
                continue;
            }
            // Lines at 40 running 0 to 20 and 50 to 70 become one line at 40 running 0 to 70.
            merged.back().From = std::min(merged.back().From, l.From);
            merged.back().To = std::max(merged.back().To, l.To);
        }
        *lines = std::move(merged);
    }
}

std::optional<int> TGuideSnap::Shift(const std::vector<TLine>& lines,
                                     const std::vector<int>& positions) {
    std::optional<int> best;
    for (const int at : positions) {
        const auto from = std::lower_bound(lines.begin(), lines.end(), at - kGuideReach,
                                           [](const TLine& l, int v) { return l.At < v; });
        // The first line found keeps its place on a tie: for position 100, lines at 97 and 102
        // give +2, but lines at 98 and 102 give -2.
        for (auto l = from; l != lines.end() && l->At <= at + kGuideReach; ++l) {
            const int shift = l->At - at;
            if (!best || std::abs(shift) < std::abs(*best)) best = shift;
        }
    }
    return best;
}

std::optional<int> TGuideSnap::ShiftX(const std::vector<int>& positions) const {
    return Shift(FVertical, positions);
}

std::optional<int> TGuideSnap::ShiftY(const std::vector<int>& positions) const {
    return Shift(FHorizontal, positions);
}

std::vector<TDesignGuide> TGuideSnap::GuidesOf(const TRect& r, TPoint origin) const {
    std::vector<TDesignGuide> guides;
    const auto add = [&](const std::vector<TLine>& lines, int position, int from, int to,
                         bool vertical) {
        const auto l = std::lower_bound(lines.begin(), lines.end(), position,
                                        [](const TLine& line, int v) { return line.At < v; });
        // A line one pixel off is no guide; only an exact match counts.
        if (l == lines.end() || l->At != position) return;
        from = std::min(from, l->From);
        to = std::max(to, l->To);
        const TDesignGuide guide =
            vertical ? TDesignGuide{true, position + origin.X, from + origin.Y, to + origin.Y}
                     : TDesignGuide{false, position + origin.Y, from + origin.X, to + origin.X};
        // A rectangle one pixel wide has its left edge and its centre on the same x, which would
        // otherwise add the guide twice.
        if (std::find(guides.begin(), guides.end(), guide) == guides.end()) guides.push_back(guide);
    };
    for (const int x : XLinesOf(r))
        add(FVertical, x, r.Top, r.Bottom, true);
    for (const int y : YLinesOf(r))
        add(FHorizontal, y, r.Left, r.Right, false);
    return guides;
}
