// SPDX-License-Identifier: MIT
#include "designer/GuideSnap.h"

#include <algorithm>
#include <cstdlib>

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
    const auto byAt = [](const TLine& a, const TLine& b) { return a.At < b.At; };
    std::stable_sort(FVertical.begin(), FVertical.end(), byAt);
    std::stable_sort(FHorizontal.begin(), FHorizontal.end(), byAt);
}

std::optional<int> TGuideSnap::Shift(const std::vector<TLine>& lines,
                                     const std::vector<int>& positions) {
    std::optional<int> best;
    for (const int at : positions) {
        const auto from = std::lower_bound(lines.begin(), lines.end(), at - kGuideReach,
                                           [](const TLine& l, int v) { return l.At < v; });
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
    // Every segment of a line runs through r, so those of one line make one guide.
    const auto add = [&](const std::vector<TLine>& lines, int position, int from, int to,
                         bool vertical) {
        const auto [first, last] =
            std::equal_range(lines.begin(), lines.end(), TLine{position, 0, 0},
                             [](const TLine& a, const TLine& b) { return a.At < b.At; });
        if (first == last) return;
        for (auto l = first; l != last; ++l) {
            from = std::min(from, l->From);
            to = std::max(to, l->To);
        }
        const TDesignGuide guide =
            vertical ? TDesignGuide{true, position + origin.X, from + origin.Y, to + origin.Y}
                     : TDesignGuide{false, position + origin.Y, from + origin.X, to + origin.X};
        if (std::find(guides.begin(), guides.end(), guide) == guides.end()) guides.push_back(guide);
    };
    for (const int x : XLinesOf(r))
        add(FVertical, x, r.Top, r.Bottom, true);
    for (const int y : YLinesOf(r))
        add(FHorizontal, y, r.Left, r.Right, false);
    return guides;
}
