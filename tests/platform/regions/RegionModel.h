// SPDX-License-Identifier: MIT
#pragma once
// Test helpers: the pixel model of regions (RegionMask.h) in the tests' window, seeded random
// shapes and the row format "y x0 x1 ..." that the fixtures use.
#include "platform/regions/Region.h"
#include "tests/platform/regions/RegionMask.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace regions_test {

using TMask = region_model::TPixelMask<-12, 66>;
using region_model::BoundsOf;
using region_model::Combine;
using region_model::WindingAt;

template <typename F> TMask MaskOf(F&& inside) {
    return region_model::MaskOf<TMask>(inside);
}

// The region's pixels; a pixel outside the window fails the test.
inline TMask MaskOfRegion(const TRegion& r) {
    const std::optional<TMask> m = region_model::MaskOfRegion<TMask>(r);
    if (!m) ADD_FAILURE() << "a pixel lies outside the test window";
    return m.value_or(TMask{});
}

inline TMask PolygonMask(const std::vector<TPoint>& poly, TFillMode mode) {
    return region_model::PolygonMask<TMask>(poly, mode);
}

// Fails unless r is in canonical form.
inline void ExpectCanonical(const TRegion& r) {
    EXPECT_EQ(region_model::CanonicalFault(r), "");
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
