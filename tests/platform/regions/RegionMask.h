// SPDX-License-Identifier: MIT
#pragma once
// The brute-force model of regions that the region tests and the regions fuzzer check the engine
// against: a byte per pixel of a square window, the combinations, the polygon rule by winding
// number, and the canonical-form check. No test framework: callers report what it finds.
#include "platform/gdi/Rect.h"
#include "platform/regions/Region.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace region_model {

// Pixels of the window [Origin, Origin + Size)^2, one byte each, 0 or 1.
template <int Origin, int Size> struct TPixelMask {
    static constexpr int kOrigin = Origin;
    static constexpr int kSize = Size;
    std::vector<std::uint8_t> Bits = std::vector<std::uint8_t>(Size * Size, 0);

    static bool InWindow(int x, int y) {
        return x >= Origin && y >= Origin && x < Origin + Size && y < Origin + Size;
    }
    bool At(int x, int y) const { return InWindow(x, y) && Bits[Index(x, y)]; }
    void Set(int x, int y, bool v = true) { Bits[Index(x, y)] = v; }
    static std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(y - Origin) * Size + (x - Origin);
    }
    friend bool operator==(const TPixelMask&, const TPixelMask&) = default;
};

template <typename TMask, typename F> TMask MaskOf(F&& inside) {
    TMask m;
    for (int y = TMask::kOrigin; y < TMask::kOrigin + TMask::kSize; ++y)
        for (int x = TMask::kOrigin; x < TMask::kOrigin + TMask::kSize; ++x)
            m.Set(x, y, inside(x, y));
    return m;
}

// The region's pixels; nothing when one of them lies outside the window.
template <typename TMask> std::optional<TMask> MaskOfRegion(const TRegion& r) {
    TMask m;
    bool inside = true;
    r.ForEachRow([&](int y, std::span<const int> xs) {
        for (std::size_t k = 0; k < xs.size(); k += 2)
            for (int x = xs[k]; x < xs[k + 1]; ++x) {
                if (!TMask::InWindow(x, y)) {
                    inside = false;
                    return;
                }
                m.Set(x, y);
            }
    });
    if (!inside) return std::nullopt;
    return m;
}

template <typename TMask> TMask Combine(const TMask& a, const TMask& b, TRegionOp op) {
    TMask m;
    for (std::size_t i = 0; i < m.Bits.size(); ++i) {
        const bool p = a.Bits[i], q = b.Bits[i];
        switch (op) {
        case TRegionOp::And:
            m.Bits[i] = p && q;
            break;
        case TRegionOp::Or:
            m.Bits[i] = p || q;
            break;
        case TRegionOp::Xor:
            m.Bits[i] = p != q;
            break;
        case TRegionOp::Diff:
            m.Bits[i] = p && !q;
            break;
        }
    }
    return m;
}

// Bits are 0 or 1, so memchr finds a row's first pixel and a reverse scan its last.
template <typename TMask> TRect BoundsOf(const TMask& m) {
    constexpr int kOrigin = TMask::kOrigin, kSize = TMask::kSize;
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = kOrigin; y < kOrigin + kSize; ++y) {
        const std::uint8_t* row = m.Bits.data() + TMask::Index(kOrigin, y);
        const auto* first = static_cast<const std::uint8_t*>(std::memchr(row, 1, kSize));
        if (!first) continue;
        const std::uint8_t* last = row + kSize - 1;
        while (!*last)
            --last;
        box = {std::min(box.Left, kOrigin + static_cast<int>(first - row)), std::min(box.Top, y),
               std::max(box.Right, kOrigin + static_cast<int>(last - row) + 1),
               std::max(box.Bottom, y + 1)};
    }
    return box.Left == INT_MAX ? TRect{} : box;
}

// The pixels l <= x < r, t <= y < b after sorting the corners, as far as the window holds them.
template <typename TMask> TMask RectMask(int l, int t, int r, int b) {
    TMask m;
    for (int y = std::min(t, b); y < std::max(t, b); ++y)
        for (int x = std::min(l, r); x < std::max(l, r); ++x)
            if (TMask::InWindow(x, y)) m.Set(x, y);
    return m;
}

// Polygon membership by winding number at the point (x + 1e-3, y + 1e-7): nudged right more than
// down, it lands inside exactly when (x, y) lies inside or on a left or top edge. Exact integer
// arithmetic on coordinates scaled by 1e7; independent of the scanline code under test.
inline int WindingAt(const std::vector<TPoint>& poly, int x, int y) {
    constexpr long long S = 10'000'000;
    const long long px = x * S + 10'000, py = y * S + 1;
    int winding = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const TPoint& p = poly[i];
        const TPoint& q = poly[(i + 1) % poly.size()];
        const long long x0 = p.X * S, y0 = p.Y * S, x1 = q.X * S, y1 = q.Y * S;
        const long long side = (x1 - x0) * (py - y0) - (px - x0) * (y1 - y0);
        if (y0 <= py && y1 > py && side > 0) ++winding;
        if (y1 <= py && y0 > py && side < 0) --winding;
    }
    return winding;
}

template <typename TMask> TMask PolygonMask(const std::vector<TPoint>& poly, TFillMode mode) {
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const TPoint& p : poly) {
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    constexpr int kEnd = TMask::kOrigin + TMask::kSize;
    TMask m;
    for (int y = std::max(y0, TMask::kOrigin); y <= y1 && y < kEnd; ++y)
        for (int x = std::max(x0, TMask::kOrigin); x <= x1 && x < kEnd; ++x) {
            const int w = WindingAt(poly, x, y);
            m.Set(x, y, mode == TFillMode::Alternate ? (w & 1) != 0 : w != 0);
        }
    return m;
}

// What keeps r from the canonical form (bands ordered and non-empty, runs strictly increasing,
// no two touching bands alike, bounds tight); empty when it is canonical.
inline std::string CanonicalFault(const TRegion& r) {
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i = 0; i < r.BandCount(); ++i) {
        const std::string name = "band " + std::to_string(i);
        const TRegionBand band = r.Band(i);
        if (band.Top >= band.Bottom) return name + " has no rows";
        if (band.Xs.empty() || band.Xs.size() % 2 != 0) return name + " has no whole runs";
        for (std::size_t k = 1; k < band.Xs.size(); ++k)
            if (band.Xs[k - 1] >= band.Xs[k])
                return name + ": boundary " + std::to_string(k) + " does not increase";
        if (i > 0) {
            const TRegionBand above = r.Band(i - 1);
            if (above.Bottom > band.Top) return name + " overlaps the one above";
            if (above.Bottom == band.Top &&
                std::equal(above.Xs.begin(), above.Xs.end(), band.Xs.begin(), band.Xs.end()))
                return name + " should be one with the one above";
        }
        box = {std::min(box.Left, band.Xs.front()), std::min(box.Top, band.Top),
               std::max(box.Right, band.Xs.back()), std::max(box.Bottom, band.Bottom)};
    }
    if (!(r.Bounds() == (r.IsEmpty() ? TRect{} : box))) return "the bounds are not tight";
    return {};
}

} // namespace region_model
