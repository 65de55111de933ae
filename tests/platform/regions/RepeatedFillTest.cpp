// SPDX-License-Identifier: MIT
// Regions filled again and again, as a control's are on every paint: the fill keeps their runs
// listed row by row between fills, which must never show in the pixels, the count or the drawn
// area, however the region is moved, clipped or replaced.
#include "platform/regions/RegionApi.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kBack = 0xFF000000u;

struct TFilled {
    TSurface Surface;
    std::size_t Pixels = 0;
};

// What filling region, moved by move, through origin and clip must give: each pixel by the
// pixel rule.
TFilled Expected(const TRegion& region, TPoint move, TPoint origin, const TRect& clip,
                 std::uint32_t pixel) {
    TFilled f{TSurface(60, 40, kBack), 0};
    f.Surface.TakeDrawnArea();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (!PtInRect(clip, {x, y}) ||
                !region.Contains(x - origin.X - move.X, y - origin.Y - move.Y))
                continue;
            f.Surface.Set(x, y, pixel);
            f.Surface.MarkDrawnSpan(y, x, x + 1);
            ++f.Pixels;
        }
    return f;
}

// The shapes, each made by the calls a control makes, and so by the region memo.
struct TShape {
    const char* Name;
    HRGN (*Make)();
};

HRGN Ellipse() {
    return CreateEllipticRgn(2, 3, 40, 30);
}
HRGN Diamond() {
    const TPoint points[] = {{20, 1}, {39, 16}, {20, 31}, {1, 16}};
    return CreatePolygonRgn(points, 4, ALTERNATE);
}
// A ring cut by a triangle: bands of one and of several rows, rows of several runs.
HRGN CutRing() {
    const HRGN ring = CreateEllipticRgn(1, 1, 45, 33);
    const TOwnedRegion hole(CreateEllipticRgn(12, 9, 34, 25));
    CombineRgn(ring, ring, hole, RGN_XOR);
    const TPoint points[] = {{3, 1}, {42, 1}, {22, 30}};
    const TOwnedRegion triangle(CreatePolygonRgn(points, 3, ALTERNATE));
    CombineRgn(ring, ring, triangle, RGN_AND);
    return ring;
}
// A tall ring, most of it outside the surface, with more runs than a listing holds.
HRGN TallRing() {
    const HRGN ring = CreateEllipticRgn(0, -300, 50, 340);
    const TOwnedRegion hole(CreateEllipticRgn(10, -280, 40, 320));
    CombineRgn(ring, ring, hole, RGN_XOR);
    return ring;
}
// A polygon of more vertices than the region memo keeps.
HRGN Comb() {
    std::vector<TPoint> points;
    for (int x = 0; x < 50; x += 2)
        points.insert(points.end(), {{x, 0}, {x, 39}, {x + 1, 39}, {x + 1, 0}});
    return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
}

TEST(RepeatedFill, FillsTheSameAsTheRuleWhereverTheRegionHasMoved) {
    const TShape shapes[] = {{"ellipse", Ellipse},
                             {"diamond", Diamond},
                             {"cut ring", CutRing},
                             {"tall ring", TallRing},
                             {"comb", Comb}};
    const struct {
        TPoint Move, Origin;
        TRect Clip;
    } fills[] = {
        {{0, 0}, {0, 0}, {0, 0, 60, 40}},   {{-1, -1}, {1, 1}, {0, 0, 60, 40}},
        {{2, 2}, {3, 0}, {0, 0, 60, 40}},   {{0, 0}, {0, 0}, {5, 4, 60, 40}}, // cut by the clip
        {{-1, -1}, {0, 0}, {0, 0, 60, 40}}, // above and left of the surface
        {{1, 1}, {0, 0}, {0, 0, 0, 0}},     // no clip at all
        {{0, 0}, {0, 0}, {0, 0, 60, 40}},
    };
    const HBRUSH brush = CreateSolidBrush(0x123456);
    const std::uint32_t pixel = PixelFromColorRef(0x123456);
    for (int round = 0; round < 2; ++round) // the second round finds what the first listed
        for (const TShape& shape : shapes) {
            SCOPED_TRACE(shape.Name);
            const TOwnedRegion region(shape.Make());
            const TRegion built = *FindRegion(region);
            TPoint at{0, 0};
            for (const auto& f : fills) {
                SCOPED_TRACE(::testing::Message() << "move " << f.Move.X << "," << f.Move.Y
                                                  << " origin " << f.Origin.X << "," << f.Origin.Y);
                OffsetRgn(region, f.Move.X - at.X, f.Move.Y - at.Y);
                at = f.Move;
                TSurface surface(60, 40, kBack);
                surface.TakeDrawnArea();
                const HDC dc = CreateDeviceContext(&surface, f.Origin, f.Clip);
                ASSERT_TRUE(FillRgn(dc, region, brush));
                TFilled expected = Expected(built, f.Move, f.Origin, f.Clip, pixel);
                EXPECT_EQ(FindDeviceContext(dc)->PixelsWritten, expected.Pixels);
                EXPECT_EQ(surface.TakeDrawnArea(), expected.Surface.TakeDrawnArea());
                EXPECT_TRUE(surface == expected.Surface);
                DeleteDeviceContext(dc);
            }
        }
    DeleteObject(brush);
}

// More regions than the fill keeps listings of, filled in turn and then the first again, and a
// region made anew in the buffers of a released one: each fills its own pixels.
TEST(RepeatedFill, ManyRegionsInTurnEachFillTheirOwnPixels) {
    const HBRUSH brush = CreateSolidBrush(0xFFFFFF);
    const std::uint32_t pixel = PixelFromColorRef(0xFFFFFF);
    const auto fillAndCheck = [&](HRGN region, const std::string& name) {
        SCOPED_TRACE(name);
        TSurface surface(60, 40, kBack);
        surface.TakeDrawnArea();
        const HDC dc = CreateDeviceContext(&surface, {0, 0}, {0, 0, 60, 40});
        FillRgn(dc, region, brush);
        TFilled expected = Expected(*FindRegion(region), {0, 0}, {0, 0}, {0, 0, 60, 40}, pixel);
        EXPECT_EQ(FindDeviceContext(dc)->PixelsWritten, expected.Pixels);
        EXPECT_TRUE(surface == expected.Surface);
        DeleteDeviceContext(dc);
    };
    std::vector<HRGN> regions;
    for (int i = 0; i < 40; ++i) {
        regions.push_back(CreateEllipticRgn(i % 7, i / 7, 20 + i, 12 + i / 2));
        fillAndCheck(regions.back(), "ellipse " + std::to_string(i));
    }
    for (std::size_t i = 0; i < regions.size(); i += 13)
        fillAndCheck(regions[i], "again " + std::to_string(i));
    for (HRGN region : regions)
        DeleteObject(region);
    const TPoint points[] = {{0, 0}, {30, 5}, {8, 35}};
    const TOwnedRegion renewed(CreatePolygonRgn(points, 3, ALTERNATE));
    fillAndCheck(renewed, "renewed");
    DeleteObject(brush);
}

} // namespace
