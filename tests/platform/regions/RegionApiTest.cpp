// SPDX-License-Identifier: MIT
// The handle API: results, aliasing, misuse, filling, and sizes far beyond a control's.
#include "platform/regions/RegionApi.h"

#include "RegionModel.h"

#include <climits>
#include <cmath>
#include <utility>

namespace {

using namespace regions_test;

TEST(RegionApi, CallsReportTheRegionType) {
    const std::size_t live = LiveRegionCount();
    const HRGN rect = CreateRectRgn(0, 0, 10, 10);
    const HRGN ellipse = CreateEllipticRgn(0, 0, 10, 10);
    const HRGN empty = CreateRectRgn(4, 4, 4, 9);
    const HRGN dest = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(LiveRegionCount(), live + 4);

    TRect box{1, 2, 3, 4};
    EXPECT_EQ(GetRgnBox(rect, &box), SIMPLEREGION);
    EXPECT_EQ(box, (TRect{0, 0, 10, 10}));
    EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
    EXPECT_EQ(box, (TRect{0, 0, 9, 9}));
    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    EXPECT_EQ(box, TRect{});

    EXPECT_EQ(CombineRgn(dest, rect, ellipse, RGN_DIFF), COMPLEXREGION);
    EXPECT_EQ(CombineRgn(dest, rect, empty, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(dest, empty, rect, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(dest, rect));
    EXPECT_EQ(CombineRgn(dest, ellipse, 0, RGN_COPY), COMPLEXREGION); // src2 unused
    EXPECT_TRUE(EqualRgn(dest, ellipse));
    EXPECT_FALSE(EqualRgn(dest, rect));
    EXPECT_EQ(OffsetRgn(dest, 5, -5), COMPLEXREGION);
    EXPECT_EQ(GetRgnBox(dest, &box), COMPLEXREGION);
    EXPECT_EQ(box, (TRect{5, -5, 14, 4}));

    for (HRGN r : {rect, ellipse, empty, dest})
        EXPECT_TRUE(DeleteObject(r));
    EXPECT_EQ(LiveRegionCount(), live);
}

TEST(RegionApi, DestinationMayBeAnOperand) {
    const HRGN a = CreateEllipticRgn(0, 0, 20, 20);
    const HRGN b = CreateRectRgn(5, 5, 30, 30);
    const TRegion before = *FindRegion(a);
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(*FindRegion(a), TRegion::Combine(before, *FindRegion(b), TRegionOp::Or));
    EXPECT_EQ(CombineRgn(b, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_EQ(*FindRegion(b), TRegion::FromRect(5, 5, 30, 30)); // a now holds all of b
    EXPECT_EQ(CombineRgn(a, a, a, RGN_XOR), NULLREGION);
    EXPECT_EQ(CombineRgn(b, b, b, RGN_COPY), SIMPLEREGION);
    DeleteObject(a);
    DeleteObject(b);
}

// The pattern of a control's paint: a fresh shape cut by a mask into its own handle, the same on
// every round, so that later rounds are handed kept results while the destination is an operand.
TEST(RegionApi, AKeptResultMayReplaceItsOwnOperand) {
    const TPoint tri[] = {{-4, 2}, {40, 9}, {8, 44}};
    const TRegion expected = TRegion::Combine(TRegion::FromPolygon(tri, TFillMode::Alternate),
                                              TRegion::FromEllipse(2, 2, 36, 30), TRegionOp::And);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const TOwnedRegion mask(CreateEllipticRgn(2, 2, 36, 30));
        const TOwnedRegion first(CreatePolygonRgn(tri, 3, ALTERNATE));
        const TOwnedRegion second(CreatePolygonRgn(tri, 3, ALTERNATE));
        EXPECT_EQ(CombineRgn(first, first, mask, RGN_AND), COMPLEXREGION);
        EXPECT_EQ(CombineRgn(second, mask, second, RGN_AND), COMPLEXREGION);
        EXPECT_EQ(*FindRegion(first), expected);
        EXPECT_EQ(*FindRegion(second), expected);
        EXPECT_EQ(*FindRegion(mask), TRegion::FromEllipse(2, 2, 36, 30));
    }
}

// The API keeps recent results; what it hands out must be what a fresh build gives, also for
// the same arguments again, for operands that changed in between, for shapes that differ only in
// their fill mode, and for regions too large to keep.
TEST(RegionApi, RepeatedCallsGiveWhatAFreshBuildGives) {
    const TPoint star[] = {{15, 0}, {24, 30}, {0, 11}, {30, 11}, {6, 30}}; // centre twice
    const TPoint tri[] = {{-4, 2}, {40, 9}, {8, 44}};
    for (int size : {40, 4000}) {
        SCOPED_TRACE(size);
        for (int round = 0; round < 2; ++round) {
            const TOwnedRegion e(CreateEllipticRgn(0, 0, size, size / 2));
            const TOwnedRegion w(CreatePolygonRgn(star, 5, WINDING));
            const TOwnedRegion a(CreatePolygonRgn(star, 5, ALTERNATE));
            EXPECT_EQ(*FindRegion(e), TRegion::FromEllipse(0, 0, size, size / 2));
            EXPECT_EQ(*FindRegion(w), TRegion::FromPolygon(star, TFillMode::Winding));
            EXPECT_EQ(*FindRegion(a), TRegion::FromPolygon(star, TFillMode::Alternate));
            EXPECT_FALSE(EqualRgn(w, a));
        }
        const TOwnedRegion e(CreateEllipticRgn(0, 0, size, size / 2));
        const TOwnedRegion t(CreatePolygonRgn(tri, 3, ALTERNATE));
        const TOwnedRegion dest(CreateRectRgn(0, 0, 0, 0));
        for (int move = 0; move < 3; ++move) {
            for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) {
                SCOPED_TRACE(::testing::Message() << mode << " " << move);
                const TRegionOp op = mode == RGN_AND   ? TRegionOp::And
                                     : mode == RGN_OR  ? TRegionOp::Or
                                     : mode == RGN_XOR ? TRegionOp::Xor
                                                       : TRegionOp::Diff;
                for (int again = 0; again < 2; ++again) {
                    CombineRgn(dest, e, t, mode);
                    EXPECT_EQ(*FindRegion(dest),
                              TRegion::Combine(*FindRegion(e), *FindRegion(t), op));
                }
            }
            OffsetRgn(t, 1, move); // the next combinations see another operand
        }
        // Another operand within the same bounds, either side: a hole cut into the triangle.
        CombineRgn(dest, e, t, RGN_AND);
        CombineRgn(dest, t, e, RGN_AND);
        const TRegion before = *FindRegion(t);
        const TOwnedRegion hole(CreateRectRgn(14, 12, 16, 14));
        CombineRgn(t, t, hole, RGN_DIFF);
        ASSERT_EQ(FindRegion(t)->Bounds(), before.Bounds());
        ASSERT_NE(*FindRegion(t), before);
        CombineRgn(dest, e, t, RGN_AND);
        EXPECT_EQ(*FindRegion(dest),
                  TRegion::Combine(*FindRegion(e), *FindRegion(t), TRegionOp::And));
        CombineRgn(dest, t, e, RGN_AND);
        EXPECT_EQ(*FindRegion(dest),
                  TRegion::Combine(*FindRegion(t), *FindRegion(e), TRegionOp::And));
    }
}

// Results handed out again share their buffers: a change made through one handle, of any kind,
// reaches no other handle and no later result, and releasing a handle leaves the others whole.
TEST(RegionApi, AChangeThroughOneHandleReachesNoOther) {
    const TPoint tri[] = {{-4, 2}, {40, 9}, {8, 44}};
    const TRegion ellipse = TRegion::FromEllipse(0, 0, 40, 20);
    const TRegion triangle = TRegion::FromPolygon(tri, TFillMode::Alternate);
    const TRegion both = TRegion::Combine(ellipse, triangle, TRegionOp::Or);
    const std::pair<const char*, void (*)(HRGN, HRGN, HRGN)> changes[] = {
        {"offset", [](HRGN e, HRGN u, HRGN) { OffsetRgn(e, 3, 1), OffsetRgn(u, -2, 5); }},
        {"combine in place",
         [](HRGN e, HRGN u, HRGN t) {
             CombineRgn(e, e, t, RGN_DIFF);
             CombineRgn(u, u, e, RGN_XOR);
         }},
        {"copy over", [](HRGN e, HRGN u,
                         HRGN t) { CombineRgn(e, t, 0, RGN_COPY), CombineRgn(u, t, 0, RGN_COPY); }},
        {"release and build anew",
         [](HRGN e, HRGN u, HRGN) {
             DeleteObject(e);
             DeleteObject(u);
             const TOwnedRegion box(CreateRectRgn(1, 2, 30, 40));
             const TOwnedRegion other(CreateEllipticRgn(5, 5, 50, 60));
             const TOwnedRegion cut(CreateRectRgn(0, 0, 0, 0));
             CombineRgn(cut, box, other, RGN_AND);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const HRGN e = CreateEllipticRgn(0, 0, 40, 20);
        const HRGN u = CreateRectRgn(0, 0, 0, 0);
        const TOwnedRegion t(CreatePolygonRgn(tri, 3, ALTERNATE));
        const TOwnedRegion e2(CreateEllipticRgn(0, 0, 40, 20));
        const TOwnedRegion u2(CreateRectRgn(0, 0, 0, 0));
        CombineRgn(u, e, t, RGN_OR);
        CombineRgn(u2, e2, t, RGN_OR);
        change(e, u, t);
        EXPECT_EQ(*FindRegion(e2), ellipse);
        EXPECT_EQ(*FindRegion(u2), both);
        EXPECT_EQ(*FindRegion(t), triangle);
        const TOwnedRegion e3(CreateEllipticRgn(0, 0, 40, 20));
        const TOwnedRegion u3(CreateRectRgn(0, 0, 0, 0));
        CombineRgn(u3, e3, t, RGN_OR);
        EXPECT_EQ(*FindRegion(e3), ellipse);
        EXPECT_EQ(*FindRegion(u3), both);
        DeleteObject(e); // refused where the change released them already
        DeleteObject(u);
    }
}

// The holder releases its region on the way out of the scope.
TEST(RegionApi, OwnedRegionIsReleasedWithItsScope) {
    const std::size_t live = LiveRegionCount();
    HRGN held = 0;
    {
        const TOwnedRegion r(CreateRectRgn(0, 0, 4, 4));
        held = r;
        EXPECT_NE(FindRegion(held), nullptr);
        EXPECT_EQ(LiveRegionCount(), live + 1);
    }
    EXPECT_EQ(FindRegion(held), nullptr);
    EXPECT_EQ(LiveRegionCount(), live);
    const TOwnedRegion none(0); // a zero handle is fine too
}

// Every call given a handle that is zero, deleted, stale (its slot reused), of another kind or
// made up: the error result, and the live region is untouched.
TEST(RegionApi, BadHandlesAreRefused) {
    const std::size_t live = LiveRegionCount();
    const HRGN deleted = CreateRectRgn(0, 0, 5, 5);
    ASSERT_TRUE(DeleteObject(deleted));
    const HRGN good = CreateRectRgn(0, 0, 5, 5); // likely the deleted one's slot, newer generation
    const HBRUSH brush = CreateSolidBrush(0x123456);
    TSurface surface(8, 8, 0);
    const HDC dc = CreateDeviceContext(&surface, {0, 0}, {0, 0, 8, 8});
    const HGDIOBJ bad[] = {0, deleted, brush, dc, 0xFFFFFFFFu, good + 1, (good & 0x0FFFFFFFu)};
    for (HGDIOBJ h : bad) {
        SCOPED_TRACE(::testing::Message() << std::hex << h);
        TRect box{7, 7, 7, 7};
        EXPECT_EQ(FindRegion(h), nullptr);
        EXPECT_EQ(CombineRgn(h, good, good, RGN_OR), RGN_ERROR);
        EXPECT_EQ(CombineRgn(good, h, good, RGN_OR), RGN_ERROR);
        EXPECT_EQ(CombineRgn(good, good, h, RGN_XOR), RGN_ERROR);
        EXPECT_EQ(CombineRgn(good, h, good, RGN_COPY), RGN_ERROR);
        EXPECT_EQ(OffsetRgn(h, 1, 1), RGN_ERROR);
        EXPECT_FALSE(PtInRegion(h, 0, 0));
        EXPECT_EQ(GetRgnBox(h, &box), RGN_ERROR);
        EXPECT_EQ(box, (TRect{7, 7, 7, 7}));
        EXPECT_FALSE(EqualRgn(h, good));
        EXPECT_FALSE(EqualRgn(good, h));
        EXPECT_FALSE(FillRgn(dc, h, brush));
        EXPECT_FALSE(FillRgn(h == dc ? brush : h, good, brush));
        EXPECT_FALSE(FillRgn(dc, good, h == brush ? good : h));
    }
    EXPECT_EQ(ERROR, RGN_ERROR);
    EXPECT_EQ(CombineRgn(good, good, good, 0), RGN_ERROR);
    EXPECT_EQ(CombineRgn(good, good, good, 6), RGN_ERROR);
    EXPECT_EQ(GetRgnBox(good, nullptr), RGN_ERROR);
    EXPECT_EQ(*FindRegion(good), TRegion::FromRect(0, 0, 5, 5));
    EXPECT_EQ(surface, TSurface(8, 8, 0));

    // Zero is a no-op; a second delete and other kinds are refused; the brush goes through here.
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(DeleteObject(deleted));
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(FindBrush(brush), nullptr);
    EXPECT_TRUE(DeleteObject(good));
    EXPECT_FALSE(DeleteObject(good));
    EXPECT_TRUE(DeleteDeviceContext(dc));
    EXPECT_EQ(LiveRegionCount(), live);
}

TEST(RegionApi, BadPolygonsCreateNothing) {
    const std::size_t live = LiveRegionCount();
    const TPoint tri[] = {{0, 0}, {9, 0}, {0, 9}};
    EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), 0u);
    EXPECT_EQ(CreatePolygonRgn(tri, 2, ALTERNATE), 0u);
    EXPECT_EQ(CreatePolygonRgn(tri, -1, WINDING), 0u);
    EXPECT_EQ(CreatePolygonRgn(tri, 3, 0), 0u);
    EXPECT_EQ(CreatePolygonRgn(tri, 3, 3), 0u);
    EXPECT_EQ(LiveRegionCount(), live);
    const TPoint line[] = {{0, 0}, {3, 3}, {6, 6}};
    const HRGN flat = CreatePolygonRgn(line, 3, ALTERNATE);
    TRect box;
    EXPECT_EQ(GetRgnBox(flat, &box), NULLREGION);
    const HRGN good = CreatePolygonRgn(tri, 3, WINDING);
    EXPECT_EQ(GetRgnBox(good, &box), COMPLEXREGION);
    EXPECT_EQ(box, (TRect{0, 0, 9, 9}));
    DeleteObject(flat);
    DeleteObject(good);
}

TEST(RegionApi, OffsetOutOfRangeIsRefused) {
    const HRGN r = CreateRectRgn(INT32_MAX - 10, INT32_MIN, INT32_MAX, INT32_MIN + 10);
    EXPECT_EQ(OffsetRgn(r, 1, 0), RGN_ERROR);
    EXPECT_EQ(OffsetRgn(r, 0, -1), RGN_ERROR);
    EXPECT_EQ(OffsetRgn(r, INT32_MIN, INT32_MIN), RGN_ERROR);
    EXPECT_EQ(*FindRegion(r),
              TRegion::FromRect(INT32_MAX - 10, INT32_MIN, INT32_MAX, INT32_MIN + 10));
    EXPECT_EQ(OffsetRgn(r, -10, 5), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(r, INT32_MAX - 20, INT32_MIN + 14));
    EXPECT_FALSE(PtInRegion(r, INT32_MAX - 10, INT32_MIN + 14));
    const HRGN empty = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(OffsetRgn(empty, INT32_MAX, INT32_MAX), NULLREGION);
    // From one end of the range to the other in two moves: more than an int apart in all.
    const HRGN across = CreateRectRgn(INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX);
    EXPECT_EQ(OffsetRgn(across, -INT32_MAX, -INT32_MAX), SIMPLEREGION);
    EXPECT_EQ(OffsetRgn(across, INT32_MIN + 10, INT32_MIN + 10), SIMPLEREGION);
    EXPECT_EQ(*FindRegion(across),
              TRegion::FromRect(INT32_MIN, INT32_MIN, INT32_MIN + 10, INT32_MIN + 10));
    DeleteObject(r);
    DeleteObject(empty);
    DeleteObject(across);
}

TEST(RegionApi, PointTestsAreCounted) {
    const HRGN r = CreateEllipticRgn(0, 0, 10, 10);
    const std::size_t before = RegionPointTestCount();
    EXPECT_TRUE(PtInRegion(r, 4, 4));
    EXPECT_FALSE(PtInRegion(r, 0, 0));
    EXPECT_FALSE(PtInRegion(0, 4, 4));
    EXPECT_EQ(RegionPointTestCount(), before + 3);
    DeleteObject(r);
}

// FillRgn paints exactly the region's pixels, in logical coordinates, inside the clip only.
TEST(RegionApi, FillPaintsTheRegionThroughOriginAndClip) {
    constexpr std::uint32_t kBack = 0xFF000000u;
    TSurface surface(40, 30, kBack);
    const TPoint origin{5, 3};
    const TRect clip{6, 4, 33, 25};
    const HDC dc = CreateDeviceContext(&surface, origin, clip);
    const HBRUSH red = CreateSolidBrush(0x0000FF);
    const HBRUSH none = CreateNullBrush();
    const HRGN r = CreateEllipticRgn(-3, -2, 30, 28);
    const TPoint tri[] = {{10, -5}, {40, 12}, {2, 20}};
    const HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
    ASSERT_EQ(CombineRgn(r, r, t, RGN_XOR), COMPLEXREGION);

    EXPECT_TRUE(FillRgn(dc, r, none));
    EXPECT_EQ(FindDeviceContext(dc)->PixelsWritten, 0u);
    EXPECT_EQ(surface, TSurface(40, 30, kBack));

    EXPECT_TRUE(FillRgn(dc, r, red));
    std::size_t painted = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool expected =
                PtInRect(clip, {x, y}) && FindRegion(r)->Contains(x - origin.X, y - origin.Y);
            ASSERT_EQ(surface.At(x, y), expected ? PixelFromColorRef(0x0000FF) : kBack)
                << x << "," << y;
            painted += expected;
        }
    EXPECT_GT(painted, 100u);
    EXPECT_EQ(FindDeviceContext(dc)->PixelsWritten, painted);

    DeleteObject(r);
    DeleteObject(t);
    DeleteObject(red);
    DeleteObject(none);
    DeleteDeviceContext(dc);
}

// A moved region fills where it is now, the same pixels as one built there, also where the
// move and the origin together leave the int range.
TEST(RegionApi, AMovedRegionFillsWhereItIsNow) {
    struct TCase {
        TPoint Corner; // of a 10 x 5 box with a hole
        TPoint Move;
        TPoint Origin;
        std::size_t Pixels; // inside the surface
    };
    const TCase cases[] = {
        {{-3, -2}, {3, -2}, {5, 3}, 36},
        {{INT_MIN, 0}, {INT_MAX - 100, 2}, {106, 0}, 46},
    };
    // The box with its corner at (x, y), less a hole: a region of several bands.
    const auto make = [](long long x, long long y) {
        const int l = static_cast<int>(x), t = static_cast<int>(y);
        const HRGN r = CreateRectRgn(l, t, l + 10, t + 5);
        const TOwnedRegion hole(CreateRectRgn(l + 2, t + 1, l + 4, t + 3));
        CombineRgn(r, r, hole, RGN_DIFF);
        return r;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Corner.X << "," << c.Corner.Y);
        TSurface moved(40, 30, 0), built(40, 30, 0);
        const HDC movedDc = CreateDeviceContext(&moved, c.Origin, {0, 0, 40, 30});
        const HDC builtDc = CreateDeviceContext(&built, c.Origin, {0, 0, 40, 30});
        const HBRUSH brush = CreateSolidBrush(0x00FF00);
        const TOwnedRegion r(make(c.Corner.X, c.Corner.Y));
        ASSERT_NE(OffsetRgn(r, c.Move.X, c.Move.Y), RGN_ERROR);
        EXPECT_TRUE(FillRgn(movedDc, r, brush));
        const TOwnedRegion there(make(static_cast<long long>(c.Corner.X) + c.Move.X,
                                      static_cast<long long>(c.Corner.Y) + c.Move.Y));
        EXPECT_TRUE(FillRgn(builtDc, there, brush));
        EXPECT_EQ(FindDeviceContext(builtDc)->PixelsWritten, c.Pixels);
        EXPECT_EQ(FindDeviceContext(movedDc)->PixelsWritten, c.Pixels);
        EXPECT_EQ(moved, built);
        EXPECT_EQ(*FindRegion(r), *FindRegion(there));
        DeleteObject(brush);
        DeleteDeviceContext(movedDc);
        DeleteDeviceContext(builtDc);
    }
}

// The bevel fill of the control: three passes leave the region where it was, and the outlines
// fall one pixel outside it.
TEST(RegionApi, BevelFillLeavesTheRegionInPlace) {
    TSurface surface(16, 16, 0);
    const HDC dc = CreateDeviceContext(&surface, {0, 0}, {0, 0, 16, 16});
    const HRGN r = CreateEllipticRgn(2, 2, 14, 12);
    const TRegion original = *FindRegion(r);
    const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    const int moves[][2] = {{-1, -1}, {2, 2}, {-1, -1}};
    for (int pass = 0; pass < 3; ++pass) {
        OffsetRgn(r, moves[pass][0], moves[pass][1]);
        const HBRUSH brush = CreateSolidBrush(colours[pass]);
        EXPECT_TRUE(FillRgn(dc, r, brush));
        DeleteObject(brush);
    }
    EXPECT_EQ(*FindRegion(r), original);
    TRegion up = original, down = original;
    up.Offset(-1, -1);
    down.Offset(1, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t expected = original.Contains(x, y) ? PixelFromColorRef(0xFF0000)
                                           : down.Contains(x, y)   ? PixelFromColorRef(0x00FF00)
                                           : up.Contains(x, y)     ? PixelFromColorRef(0x0000FF)
                                                                   : 0u;
            ASSERT_EQ(surface.At(x, y), expected) << x << "," << y;
        }
    DeleteObject(r);
    DeleteDeviceContext(dc);
}

// Memory follows rows and runs, never area.
TEST(RegionApi, HugeShapesStayCheap) {
    const HRGN e = CreateEllipticRgn(0, 0, 100000, 100000);
    const TRegion& ellipse = *FindRegion(e);
    ExpectCanonical(ellipse);
    EXPECT_EQ(ellipse.Bounds(), (TRect{0, 0, 99999, 99999}));
    EXPECT_LE(ellipse.BandCount(), 99999u);
    EXPECT_EQ(ellipse.RunCount(), ellipse.BandCount()); // one run a band
    EXPECT_LT(ellipse.MemoryBytes(), 4u << 20);
    const double area = 3.14159265358979 / 4 * 99999.0 * 99999.0;
    EXPECT_NEAR(static_cast<double>(ellipse.PixelCount()) / area, 1.0, 1e-3);
    EXPECT_TRUE(PtInRegion(e, 49999, 0));
    EXPECT_TRUE(PtInRegion(e, 0, 49999));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_FALSE(PtInRegion(e, 99998, 99998));

    // Ring and a polygon at that size combine without ever touching the area.
    const HRGN inner = CreateEllipticRgn(25000, 25000, 75000, 75000);
    const TPoint tri[] = {{-1000, -1000}, {100000, -1000}, {50000, 50000}};
    const HRGN top = CreatePolygonRgn(tri, 3, ALTERNATE);
    EXPECT_EQ(CombineRgn(e, e, inner, RGN_XOR), COMPLEXREGION);
    EXPECT_EQ(CombineRgn(top, top, e, RGN_AND), COMPLEXREGION);
    EXPECT_LT(FindRegion(top)->MemoryBytes(), 8u << 20);
    EXPECT_TRUE(PtInRegion(top, 50000, 10000));
    EXPECT_FALSE(PtInRegion(top, 50000, 30000));
    EXPECT_FALSE(PtInRegion(top, 10000, 50000));

    // Filling it onto a small surface walks only the rows in view.
    TSurface surface(64, 64, 0);
    const HDC dc = CreateDeviceContext(&surface, {-49968, -10000}, {0, 0, 64, 64});
    const HBRUSH brush = CreateSolidBrush(0xFFFFFF);
    EXPECT_TRUE(FillRgn(dc, top, brush));
    EXPECT_EQ(FindDeviceContext(dc)->PixelsWritten, 64u * 64u);
    DeleteObject(brush);
    DeleteDeviceContext(dc);
    for (HRGN r : {e, inner, top})
        DeleteObject(r);
}

// Boxes anywhere from -1000 to 100000, inverted, crossing or degenerate, and coordinates at the
// ends of the int range: no overflow (the sanitizers watch), bounds inside the box, memory bounded
// by the rows. Each axis runs through every combination of the values.
TEST(RegionApi, ExtremeBoxesNeverOverflow) {
    const int values[] = {-1000, 0, 1, 2, 100000};
    // Tall boxes cost time, so only three of them.
    std::vector<TRect> boxes{
        {100000, 100000, -1000, -1000}, {30, -1000, 0, 100000}, {0, 100000, 30, 1}};
    for (int p : values)
        for (int q : values) {
            boxes.push_back({p, 3, q, 40});
            boxes.push_back({p, 40, q, 3});
            if (std::abs(p - q) < 50000) boxes.push_back({30, p, 0, q});
        }
    for (const TRect& c : boxes) {
        const int l = c.Left, t = c.Top, r = c.Right, b = c.Bottom;
        SCOPED_TRACE(::testing::Message() << l << "," << t << "," << r << "," << b);
        const TRegion e = TRegion::FromEllipse(l, t, r, b);
        const TRect box = e.Bounds();
        if (!e.IsEmpty()) {
            EXPECT_GE(box.Left, std::min(l, r));
            EXPECT_GE(box.Top, std::min(t, b));
            EXPECT_LT(box.Right, std::max(l, r));
            EXPECT_LT(box.Bottom, std::max(t, b));
        }
        EXPECT_LE(e.BandCount(), static_cast<std::size_t>(box.Height()));
        EXPECT_LE(e.MemoryBytes(), 64u * static_cast<std::size_t>(box.Height()) + 256);
        const std::vector<TPoint> bowtie{{l, t}, {r, t}, {l, b}, {r, b}};
        const TRegion p = TRegion::FromPolygon(bowtie, TFillMode::Winding);
        EXPECT_LE(p.BandCount(), static_cast<std::size_t>(p.Bounds().Height()));
        ExpectCanonical(TRegion::Combine(e, p, TRegionOp::Xor));
    }

    // Beyond the shape range, coordinates are clamped to it.
    const TRegion big = TRegion::FromEllipse(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN);
    const int limit = kShapeCoordinateLimit;
    EXPECT_EQ(big, TRegion::FromEllipse(-limit, -limit, limit, limit));
    EXPECT_EQ(big.Bounds(), (TRect{-limit, -limit, limit - 1, limit - 1}));
    const std::vector<TPoint> wide{{INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MAX}};
    const TRegion clamped = TRegion::FromPolygon(wide, TFillMode::Alternate);
    const std::vector<TPoint> inRange{{-limit, -limit}, {limit, 0}, {0, limit}};
    EXPECT_EQ(clamped, TRegion::FromPolygon(inRange, TFillMode::Alternate));
    EXPECT_LT(clamped.MemoryBytes(), 32u << 20);
}

} // namespace
