// SPDX-License-Identifier: MIT
// Every operation against the brute-force pixel model, on seeded random shapes.
#include "RegionModel.h"

namespace {

using namespace regions_test;

constexpr TRegionOp kOps[] = {TRegionOp::And, TRegionOp::Or, TRegionOp::Xor, TRegionOp::Diff};

struct TShape {
    TRegion Region;
    TMask Mask;
};

// A random primitive, its model mask checked where the model is independent of the code (boxes
// and polygons; ellipses are pinned by the fixtures).
TShape RandomPrimitive(TShapes& random) {
    const TRect b = random.Box();
    switch (random.Uniform(0, 2)) {
    case 0: {
        const TRegion r = TRegion::FromRect(b.Left, b.Top, b.Right, b.Bottom);
        const TMask m = MaskOf([&](int x, int y) {
            return x >= std::min(b.Left, b.Right) && x < std::max(b.Left, b.Right) &&
                   y >= std::min(b.Top, b.Bottom) && y < std::max(b.Top, b.Bottom);
        });
        EXPECT_EQ(MaskOfRegion(r), m);
        return {r, m};
    }
    case 1: {
        const TRegion r = TRegion::FromEllipse(b.Left, b.Top, b.Right, b.Bottom);
        return {r, MaskOfRegion(r)};
    }
    default: {
        const std::vector<TPoint> pts = random.Polygon();
        const TFillMode mode = random.Uniform(0, 1) ? TFillMode::Winding : TFillMode::Alternate;
        const TRegion r = TRegion::FromPolygon(pts, mode);
        const TMask m = PolygonMask(pts, mode);
        EXPECT_EQ(MaskOfRegion(r), m) << "polygon of " << pts.size() << " vertices";
        return {r, m};
    }
    }
}

// Primitives, and now and then a combination of two, for operands with many bands and runs.
TShape RandomShape(TShapes& random) {
    TShape s = RandomPrimitive(random);
    if (random.Uniform(0, 2) == 0) {
        const TShape t = RandomPrimitive(random);
        const TRegionOp op = kOps[random.Uniform(0, 3)];
        s = {TRegion::Combine(s.Region, t.Region, op), Combine(s.Mask, t.Mask, op)};
    }
    return s;
}

void ExpectMatchesModel(const TRegion& r, const TMask& m, TShapes& random, bool everyPixel) {
    ExpectCanonical(r);
    ASSERT_EQ(MaskOfRegion(r), m);
    EXPECT_EQ(r.Bounds(), BoundsOf(m));
    if (everyPixel) {
        for (int y = TMask::kOrigin; y < TMask::kOrigin + TMask::kSize; ++y)
            for (int x = TMask::kOrigin; x < TMask::kOrigin + TMask::kSize; ++x)
                ASSERT_EQ(r.Contains(x, y), m.At(x, y)) << x << "," << y;
    } else {
        for (int i = 0; i < 64; ++i) {
            const int x = random.Uniform(-8, 52), y = random.Uniform(-8, 52);
            ASSERT_EQ(r.Contains(x, y), m.At(x, y)) << x << "," << y;
        }
    }
}

TEST(RegionProperties, PrimitivesMatchTheModel) {
    TShapes random(1);
    for (int i = 0; i < 2000; ++i) {
        const TShape s = RandomPrimitive(random);
        ExpectMatchesModel(s.Region, s.Mask, random, i % 10 == 0);
        if (HasFatalFailure()) return;
    }
}

TEST(RegionProperties, CombinationsMatchTheModel) {
    TShapes random(2);
    for (int i = 0; i < 800; ++i) {
        const TShape a = RandomShape(random);
        const TShape b = RandomShape(random);
        for (TRegionOp op : kOps) {
            SCOPED_TRACE(::testing::Message() << "iteration " << i << " op " << int(op));
            ExpectMatchesModel(TRegion::Combine(a.Region, b.Region, op),
                               Combine(a.Mask, b.Mask, op), random, i % 20 == 0);
            if (HasFatalFailure()) return;
        }
    }
}

// Results reached by different routes hold the same pixels, so canonical form makes them equal;
// and equality never holds between different pixel sets.
TEST(RegionProperties, EqualPixelsGiveEqualRegions) {
    TShapes random(3);
    for (int i = 0; i < 500; ++i) {
        const TShape s = RandomShape(random);
        const TShape t = RandomShape(random);
        const TRegion& a = s.Region;
        const TRegion& b = t.Region;
        const auto op = [](const TRegion& x, const TRegion& y, TRegionOp o) {
            return TRegion::Combine(x, y, o);
        };
        EXPECT_EQ(op(a, b, TRegionOp::Or), op(b, a, TRegionOp::Or));
        EXPECT_EQ(op(a, b, TRegionOp::And), op(b, a, TRegionOp::And));
        EXPECT_EQ(op(op(a, b, TRegionOp::Diff), op(a, b, TRegionOp::And), TRegionOp::Or), a);
        EXPECT_EQ(op(a, b, TRegionOp::Xor),
                  op(op(a, b, TRegionOp::Diff), op(b, a, TRegionOp::Diff), TRegionOp::Or));
        EXPECT_EQ(op(op(a, b, TRegionOp::Xor), b, TRegionOp::Xor), a);
        EXPECT_EQ(a == b, s.Mask == t.Mask);
        if (HasFailure()) return;
    }
}

TEST(RegionProperties, OffsetMovesEveryPixel) {
    TShapes random(4);
    for (int i = 0; i < 500; ++i) {
        const TShape s = RandomShape(random);
        const int dx = random.Uniform(-8, 8), dy = random.Uniform(-8, 8);
        TRegion moved = s.Region;
        ASSERT_TRUE(moved.Offset(dx, dy));
        ExpectMatchesModel(moved, MaskOf([&](int x, int y) { return s.Mask.At(x - dx, y - dy); }),
                           random, false);
        // The bevel fill's three moves bring a region back exactly.
        TRegion bevel = s.Region;
        ASSERT_TRUE(bevel.Offset(-1, -1));
        ASSERT_TRUE(bevel.Offset(2, 2));
        ASSERT_TRUE(bevel.Offset(-1, -1));
        ASSERT_EQ(bevel, s.Region);
    }
}

// Hit tests find bands through an index built on first use; it must survive moves and copies, and
// layouts far from one band per row.
TEST(RegionProperties, HitTestsHoldForAnyBandLayout) {
    TShapes random(6);
    for (int i = 0; i < 200; ++i) {
        TShape s = RandomShape(random);
        ExpectMatchesModel(s.Region, s.Mask, random, false); // builds the index
        const int dx = random.Uniform(-8, 8), dy = random.Uniform(-8, 8);
        TRegion moved = s.Region;
        ASSERT_TRUE(moved.Offset(dx, dy));
        const TMask shifted = MaskOf([&](int x, int y) { return s.Mask.At(x - dx, y - dy); });
        ExpectMatchesModel(moved, shifted, random, true);
        if (HasFatalFailure()) return;
    }
    // One band of 10^6 rows above 40 bands of one row, and a gap between them.
    const TRegion tall = TRegion::Combine(TRegion::FromRect(0, -1000000, 3, 0),
                                          TRegion::FromEllipse(0, 10, 60, 51), TRegionOp::Or);
    const TRegion thin = TRegion::FromEllipse(0, 10, 60, 51);
    for (int y = -1000001; y < 60; ++y) {
        if (y == -999990) y = -10; // the tall band's inside is one and the same
        for (int x = -1; x <= 60; ++x)
            ASSERT_EQ(tall.Contains(x, y),
                      (y < 0 && y >= -1000000 && x >= 0 && x < 3) || thin.Contains(x, y))
                << x << "," << y;
    }
}

// Combinations where the operands' bands meet, cross and miss each other in every way, on a grid
// small enough to try all of them; membership checked pixel by pixel on that grid.
TEST(RegionProperties, ExhaustiveSmallBandLayouts) {
    std::vector<TRegion> shapes;
    for (int t = 0; t < 4; ++t)
        for (int b = t + 1; b <= 4; ++b)
            for (auto [l, r] : {std::pair{0, 1}, std::pair{0, 3}, std::pair{2, 3}}) {
                const TRegion one = TRegion::FromRect(l, t, r, b);
                shapes.push_back(one);
                // A second run in the band, touching or apart from the first.
                shapes.push_back(
                    TRegion::Combine(one, TRegion::FromRect(r + 1, t, r + 3, b), TRegionOp::Or));
                shapes.push_back(
                    TRegion::Combine(one, TRegion::FromRect(r, t + 1, r + 2, b), TRegionOp::Or));
            }
    for (const TRegion& a : shapes)
        for (const TRegion& b : shapes)
            for (TRegionOp op : kOps) {
                const TRegion r = TRegion::Combine(a, b, op);
                ExpectCanonical(r);
                for (int y = -1; y <= 5; ++y)
                    for (int x = -1; x <= 7; ++x) {
                        const bool p = a.Contains(x, y), q = b.Contains(x, y);
                        const bool expected = op == TRegionOp::And   ? p && q
                                              : op == TRegionOp::Or  ? p || q
                                              : op == TRegionOp::Xor ? p != q
                                                                     : p && !q;
                        ASSERT_EQ(r.Contains(x, y), expected) << x << "," << y;
                    }
            }
}

} // namespace
