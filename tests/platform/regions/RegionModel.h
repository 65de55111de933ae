#pragma once
// Test helpers: a brute-force pixel mask model of regions, a canonical-form check, seeded random
// shapes and the row format "y x0 x1 ..." that the fixtures use.
#include "platform/regions/Region.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace regions_test {

// Pixels of the window [Origin, Origin + Size)^2, one byte each.
struct TMask {
    static constexpr int Origin = -12;
    static constexpr int Size = 66;
    std::vector<std::uint8_t> Bits = std::vector<std::uint8_t>(Size * Size, 0);

    static bool InWindow(int x, int y) {
        return x >= Origin && y >= Origin && x < Origin + Size && y < Origin + Size;
    }
    bool At(int x, int y) const { return InWindow(x, y) && Bits[Index(x, y)]; }
    void Set(int x, int y, bool v) { Bits[Index(x, y)] = v; }
    static int Index(int x, int y) { return (y - Origin) * Size + (x - Origin); }
    friend bool operator==(const TMask&, const TMask&) = default;
};

template <typename F> TMask MaskOf(F&& inside) {
    TMask m;
    for (int y = TMask::Origin; y < TMask::Origin + TMask::Size; ++y)
        for (int x = TMask::Origin; x < TMask::Origin + TMask::Size; ++x)
            m.Set(x, y, inside(x, y));
    return m;
}

// The region's pixels; a pixel outside the window fails the test.
inline TMask MaskOfRegion(const TRegion& r) {
    TMask m;
    r.ForEachRow([&](int y, std::span<const int> xs) {
        for (std::size_t k = 0; k < xs.size(); k += 2)
            for (int x = xs[k]; x < xs[k + 1]; ++x) {
                if (!TMask::InWindow(x, y)) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " outside the test window";
                    return;
                }
                m.Set(x, y, true);
            }
    });
    return m;
}

inline TMask Combine(const TMask& a, const TMask& b, TRegionOp op) {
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

inline TRect BoundsOf(const TMask& m) {
    int l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    const std::uint8_t* bit = m.Bits.data();
    for (int y = TMask::Origin; y < TMask::Origin + TMask::Size; ++y)
        for (int x = TMask::Origin; x < TMask::Origin + TMask::Size; ++x)
            if (*bit++) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x + 1);
                b = std::max(b, y + 1);
            }
    return l == INT32_MAX ? TRect{} : TRect{l, t, r, b};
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

inline TMask PolygonMask(const std::vector<TPoint>& poly, TFillMode mode) {
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const TPoint& p : poly) {
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    TMask m;
    for (int y = std::max(y0, TMask::Origin); y <= y1 && y < TMask::Origin + TMask::Size; ++y)
        for (int x = std::max(x0, TMask::Origin); x <= x1 && x < TMask::Origin + TMask::Size; ++x) {
            const int w = WindingAt(poly, x, y);
            m.Set(x, y, mode == TFillMode::Alternate ? (w & 1) != 0 : w != 0);
        }
    return m;
}

// Fails unless r is in canonical form: bands ordered, non-empty, runs strictly increasing, no two
// touching bands alike, bounds tight.
inline void ExpectCanonical(const TRegion& r) {
    TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::size_t i = 0; i < r.BandCount(); ++i) {
        const TRegionBand band = r.Band(i);
        ASSERT_LT(band.Top, band.Bottom) << "band " << i;
        ASSERT_FALSE(band.Xs.empty()) << "band " << i;
        ASSERT_EQ(band.Xs.size() % 2, 0u) << "band " << i;
        for (std::size_t k = 1; k < band.Xs.size(); ++k)
            ASSERT_LT(band.Xs[k - 1], band.Xs[k]) << "band " << i << " boundary " << k;
        if (i > 0) {
            const TRegionBand above = r.Band(i - 1);
            ASSERT_LE(above.Bottom, band.Top) << "band " << i;
            if (above.Bottom == band.Top) {
                ASSERT_FALSE(
                    std::equal(above.Xs.begin(), above.Xs.end(), band.Xs.begin(), band.Xs.end()))
                    << "bands " << i - 1 << " and " << i << " should be one";
            }
        }
        box.Left = std::min(box.Left, band.Xs.front());
        box.Right = std::max(box.Right, band.Xs.back());
        box.Top = std::min(box.Top, band.Top);
        box.Bottom = std::max(box.Bottom, band.Bottom);
    }
    EXPECT_EQ(r.Bounds(), r.IsEmpty() ? TRect{} : box);
}

// "y x0 x1 ...\n" per non-empty row, as the fixtures and the regions command print them.
inline std::string RowsText(const TRegion& r) {
    std::ostringstream out;
    r.ForEachRow([&](int y, std::span<const int> xs) {
        out << y;
        for (int x : xs)
            out << ' ' << x;
        out << '\n';
    });
    return out.str();
}

} // namespace regions_test

// Lets failures show a region as its bands.
inline void PrintTo(const TRegion& r, std::ostream* out) {
    for (std::size_t i = 0; i < r.BandCount() && i < 40; ++i) {
        const TRegionBand band = r.Band(i);
        *out << "\n[" << band.Top << "," << band.Bottom << ")";
        for (int x : band.Xs)
            *out << ' ' << x;
    }
    if (r.BandCount() > 40) *out << "\n...";
}

namespace regions_test {

// Seeded shapes with coordinates in [-4, 44], so that they and their small offsets stay inside
// the mask window; inverted and degenerate boxes and repeated vertices come up often.
class TShapes {
public:
    explicit TShapes(unsigned seed) : FRandom(seed) {}

    int Coord() { return Uniform(-4, 44); }
    int Uniform(int lo, int hi) { return lo + static_cast<int>(FRandom() % (hi - lo + 1)); }

    TRect Box() { return {Coord(), Coord(), Coord(), Coord()}; }

    std::vector<TPoint> Polygon() {
        std::vector<TPoint> pts(static_cast<std::size_t>(Uniform(3, 8)));
        for (TPoint& p : pts)
            p = {Coord(), Coord()};
        if (Uniform(0, 5) == 0) pts[1] = pts[0]; // coincident vertices
        return pts;
    }

private:
    std::mt19937 FRandom;
};

} // namespace regions_test
