#include "platform/gdi/DeviceContext.h"

#include <gtest/gtest.h>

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
