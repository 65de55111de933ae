// SPDX-License-Identifier: MIT
#include "platform/gdi/DeviceContext.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(DeviceContext, FillsInLogicalCoordinatesWithinTheClipOnly) {
    TSurface surface(10, 10, 0);
    const HDC dc = CreateDeviceContext(&surface, {2, 3}, {2, 3, 6, 6});
    TDeviceContext* context = FindDeviceContext(dc);
    ASSERT_NE(context, nullptr);
    context->FillRect({-100, -100, 100, 100}, 1);
    int filled = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 6;
            EXPECT_EQ(surface.At(x, y), inside ? 1u : 0u) << x << "," << y;
            filled += inside;
        }
    EXPECT_EQ(context->PixelsWritten, static_cast<std::size_t>(filled));
    context->FillSpan(0, INT32_MIN, INT32_MAX, 2);
    EXPECT_EQ(surface.At(5, 3), 2u);
    EXPECT_TRUE(DeleteDeviceContext(dc));
    EXPECT_EQ(FindDeviceContext(dc), nullptr);
}

// Bands of several runs, one of them with more runs than are cut to the clip at a time, filled
// through origins and clips that hold all runs, cut runs on both sides, leave some whole and
// drop others: each pixel is painted exactly when its logical point lies in a run of its band
// and it lies in the clip, and the count says so.
TEST(DeviceContext, BandsAreFilledThroughOriginAndClipRunByRun) {
    std::vector<int> xs = {-5, 3, 6, 9, 30, 44, 50, 90};
    const std::vector<TRowBand> bands = {
        {-2, 1, 0, 4}, {1, 2, 4, 8}, {3, 7, 0, 8}, {9, 10, 8, 0}, {12, 14, 8, 0}};
    std::vector<TRowBand> many = bands;
    many[3].First = static_cast<std::uint32_t>(xs.size());
    for (int x = 0; x < 200; x += 2) // a comb of 100 runs
        xs.insert(xs.end(), {x - 40, x - 39});
    many[3].End = static_cast<std::uint32_t>(xs.size());
    many[4].First = 0;
    many[4].End = 2;
    const struct {
        TPoint Origin;
        TRect Clip;
    } cases[] = {
        {{40, 2}, {0, 0, 200, 16}}, {{40, 2}, {1, 0, 199, 16}}, {{0, 0}, {0, 0, 60, 16}},
        {{4, 2}, {0, 0, 60, 16}},   {{10, 1}, {12, 3, 40, 12}}, {{-20, 0}, {5, 0, 21, 16}},
        {{0, -2}, {7, 1, 8, 2}},    {{3, 3}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Origin.X << "," << c.Origin.Y);
        TSurface surface(200, 16, 0);
        const HDC dc = CreateDeviceContext(&surface, c.Origin, c.Clip);
        TDeviceContext* context = FindDeviceContext(dc);
        context->FillBands(many, xs.data(), -40, 160, 7);
        std::size_t painted = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 200; ++x) {
                const int lx = x - c.Origin.X, ly = y - c.Origin.Y;
                bool inside = false;
                for (const TRowBand& band : many)
                    if (ly >= band.Top && ly < band.Bottom)
                        for (std::uint32_t k = band.First; k < band.End; k += 2)
                            inside = inside || (lx >= xs[k] && lx < xs[k + 1]);
                inside = inside && PtInRect(c.Clip, {x, y});
                ASSERT_EQ(surface.At(x, y), inside ? 7u : 0u) << x << "," << y;
                painted += inside;
            }
        EXPECT_EQ(context->PixelsWritten, painted);
        DeleteDeviceContext(dc);
    }
}

// Past the caches the stores change, not the pixels: runs that start and end anywhere in a
// cache line, shorter and longer than one, in rows that start anywhere in one, through clips
// that keep them whole or cut them, fill what the same fill through the caches fills.
TEST(DeviceContext, FillsPastTheCachesWriteWhatFillsThroughThemWrite) {
    const std::vector<int> xs = {0, 1, 3, 7, 9, 25, 26, 60, 61, 62, 64, 160, 170, 299};
    const std::vector<TRowBand> bands = {
        {0, 1, 0, 14}, {1, 4, 2, 12}, {5, 6, 10, 14}, {6, 19, 0, 14}};
    const struct {
        TPoint Origin;
        TRect Clip;
    } cases[] = {{{0, 0}, {0, 0, 300, 20}}, {{1, 1}, {0, 0, 300, 20}}, {{-5, 0}, {3, 2, 290, 18}}};
    const std::size_t byDefault = StreamingFillBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Origin.X << "," << c.Origin.Y);
        TSurface cached(300, 20, 0), streamed(300, 20, 0);
        std::size_t written[2] = {};
        TRect drawn[2];
        for (TSurface* surface : {&cached, &streamed}) {
            const bool stream = surface == &streamed;
            SetStreamingFillBytes(stream ? 0 : SIZE_MAX);
            surface->TakeDrawnArea();
            const HDC dc = CreateDeviceContext(surface, c.Origin, c.Clip);
            FindDeviceContext(dc)->FillBands(bands, xs.data(), 0, 299, 0xFF123456u);
            written[stream] = FindDeviceContext(dc)->PixelsWritten;
            drawn[stream] = surface->TakeDrawnArea();
            DeleteDeviceContext(dc);
        }
        EXPECT_GT(written[0], 0u);
        EXPECT_EQ(written[1], written[0]);
        EXPECT_EQ(drawn[1], drawn[0]);
        EXPECT_TRUE(streamed == cached);
    }
    SetStreamingFillBytes(byDefault);
}

// The last row and column of the int range are drawn where an origin brings them into view.
TEST(DeviceContext, RowsAndColumnsAtTheEndOfTheIntRangeAreReachable) {
    TSurface surface(4, 4, 0);
    const HDC dc = CreateDeviceContext(&surface, {-(INT_MAX - 2), -(INT_MAX - 1)}, {0, 0, 4, 4});
    TDeviceContext* context = FindDeviceContext(dc);
    context->FillSpan(INT_MAX, INT_MAX - 2, INT_MAX, 5); // device row 1, columns 0 and 1
    context->SetPixel(INT_MAX, INT_MAX - 1, 6);          // device column 2, row 0
    EXPECT_EQ(surface.At(0, 1), 5u);
    EXPECT_EQ(surface.At(1, 1), 5u);
    EXPECT_EQ(surface.At(2, 1), 0u);
    EXPECT_EQ(surface.At(2, 0), 6u);
    EXPECT_EQ(context->PixelsWritten, 3u);
    DeleteDeviceContext(dc);
}

TEST(DeviceContext, ClipIsCutToTheSurface) {
    TSurface surface(4, 4, 0);
    const HDC dc = CreateDeviceContext(&surface, {0, 0}, {-10, -10, 50, 50});
    EXPECT_EQ(FindDeviceContext(dc)->Clip, (TRect{0, 0, 4, 4}));
    DeleteDeviceContext(dc);
}

TEST(Brushes, SolidAndNullBrushesResolveUntilDeleted) {
    const std::size_t before = LiveBrushCount();
    const HBRUSH solid = CreateSolidBrush(0x0000FF);
    const HBRUSH none = CreateNullBrush();
    EXPECT_EQ(FindBrush(solid)->Kind, TBrushKind::Solid);
    EXPECT_EQ(FindBrush(solid)->Color, 0x0000FFu);
    EXPECT_EQ(FindBrush(none)->Kind, TBrushKind::Null);
    EXPECT_EQ(FindDeviceContext(solid), nullptr);
    EXPECT_TRUE(DeleteBrush(solid));
    EXPECT_TRUE(DeleteBrush(none));
    EXPECT_EQ(LiveBrushCount(), before);
}

// DeleteObject is the handle layer's: it releases brushes without the region module, and
// refuses zero, device contexts and what it has already released.
TEST(Brushes, DeleteObjectReleasesBrushesOnly) {
    const std::size_t before = LiveBrushCount();
    const HBRUSH brush = CreateSolidBrush(0x00FF00);
    TSurface surface(2, 2, 0);
    const HDC dc = CreateDeviceContext(&surface, {0, 0}, {0, 0, 2, 2});
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_NE(FindDeviceContext(dc), nullptr);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(FindBrush(brush), nullptr);
    EXPECT_EQ(LiveBrushCount(), before);
    DeleteDeviceContext(dc);
}

TEST(Surface, DrawnAreaIsTheBoxOfWhatDeviceContextsFilledSinceTheLastTake) {
    struct TCase {
        const char* What;
        TRect Fill1;
        TRect Fill2;
        TRect Drawn;
    };
    // The context's clip is (2, 2)-(8, 8) on a 10 x 10 surface, its origin (1, 0).
    const TCase cases[] = {
        {"nothing filled", {}, {}, {}},
        {"one fill, shifted by the origin", {1, 3, 4, 5}, {}, {2, 3, 5, 5}},
        {"two fills: their bounding box", {1, 2, 2, 3}, {5, 6, 6, 7}, {2, 2, 7, 7}},
        {"cut to the clip", {-50, -50, 50, 50}, {}, {2, 2, 8, 8}},
        {"wholly outside the clip", {20, 20, 30, 30}, {-9, 0, -2, 1}, {}},
        {"given right to left or bottom to top", {5, 3, 3, 5}, {3, 5, 5, 3}, {}},
    };
    for (const TCase& c : cases) {
        TSurface surface(10, 10, 0);
        EXPECT_EQ(surface.TakeDrawnArea(), surface.BoundsRect()) << c.What << ": a new surface";
        const HDC dc = CreateDeviceContext(&surface, {1, 0}, {2, 2, 8, 8});
        FindDeviceContext(dc)->FillRect(c.Fill1, 1);
        FindDeviceContext(dc)->FillRect(c.Fill2, 1);
        EXPECT_EQ(surface.TakeDrawnArea(), c.Drawn) << c.What;
        EXPECT_EQ(surface.TakeDrawnArea(), TRect{}) << c.What << ": taken once";
        DeleteDeviceContext(dc);
    }
}

TEST(Surface, MarksAndResizesCountAsDrawnButNotInEquality) {
    TSurface surface(6, 4, 0);
    surface.TakeDrawnArea();
    surface.MarkDrawn({4, 1, 9, 9});
    surface.MarkDrawn({});
    EXPECT_EQ(surface.TakeDrawnArea(), (TRect{4, 1, 6, 4})) << "cut to the surface";
    EXPECT_EQ(surface, TSurface(6, 4, 0));
    surface.Resize(3, 2);
    EXPECT_EQ(surface.TakeDrawnArea(), (TRect{0, 0, 3, 2}));
}

TEST(Surface, ColorRefAndPixelConvertBothWays) {
    EXPECT_EQ(PixelFromColorRef(0x00112233), 0xFF332211u);
    EXPECT_EQ(ColorRefFromPixel(0xFF332211), 0x00112233u);
}

} // namespace
