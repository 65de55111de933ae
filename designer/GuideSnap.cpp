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

TGuideSnap::TGuideSnap(std::vector<TRect> others, bool on) {
    if (on) FOthers = std::move(others);
}

std::optional<int> TGuideSnap::Shift(const std::vector<int>& positions, bool vertical) const {
    std::optional<int> best;
    for (const TRect& other : FOthers)
        for (const int line : vertical ? XLinesOf(other) : YLinesOf(other))
            for (const int at : positions) {
                const int shift = line - at;
                if (std::abs(shift) <= kGuideReach && (!best || std::abs(shift) < std::abs(*best)))
                    best = shift;
            }
    return best;
}

std::optional<int> TGuideSnap::ShiftX(const std::vector<int>& positions) const {
    return Shift(positions, true);
}

std::optional<int> TGuideSnap::ShiftY(const std::vector<int>& positions) const {
    return Shift(positions, false);
}

std::vector<TDesignGuide> TGuideSnap::GuidesOf(const TRect& r, TPoint origin) const {
    std::vector<TDesignGuide> guides;
    const auto add = [&](bool vertical, int position, int from, int to) {
        const TDesignGuide guide =
            vertical ? TDesignGuide{true, position + origin.X, from + origin.Y, to + origin.Y}
                     : TDesignGuide{false, position + origin.Y, from + origin.X, to + origin.X};
        if (std::find(guides.begin(), guides.end(), guide) == guides.end()) guides.push_back(guide);
    };
    for (const TRect& other : FOthers) {
        for (const int x : XLinesOf(r))
            for (const int line : XLinesOf(other))
                if (x == line)
                    add(true, x, std::min(r.Top, other.Top), std::max(r.Bottom, other.Bottom));
        for (const int y : YLinesOf(r))
            for (const int line : YLinesOf(other))
                if (y == line)
                    add(false, y, std::min(r.Left, other.Left), std::max(r.Right, other.Right));
    }
    return guides;
}
