// SPDX-License-Identifier: MIT
#pragma once
// Points and rectangles in the component library's convention: Right and Bottom are exclusive.
// Coordinates are ints; the helpers that add or subtract compute in 64 bits and stop at the int
// range instead of overflowing, so a rectangle near the limits ends at the limit.
#include <algorithm>
#include <cstdint>
#include <limits>

// value, or the nearest end of the int range.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return ClampToInt(std::int64_t{Right} - Left); }
    int Height() const { return ClampToInt(std::int64_t{Bottom} - Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, ClampToInt(std::int64_t{left} + width),
            ClampToInt(std::int64_t{top} + height)};
}

inline bool OffsetRect(TRect& r, int dx, int dy) {
    r.Left = ClampToInt(std::int64_t{r.Left} + dx);
    r.Right = ClampToInt(std::int64_t{r.Right} + dx);
    r.Top = ClampToInt(std::int64_t{r.Top} + dy);
    r.Bottom = ClampToInt(std::int64_t{r.Bottom} + dy);
    return true;
}

inline TRect IntersectRect(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    return r.IsEmpty() ? TRect{} : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline TRect UnionRect(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

inline bool PtInRect(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
