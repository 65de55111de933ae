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

TEST(Surface, ColorRefAndPixelConvertBothWays) {
    EXPECT_EQ(PixelFromColorRef(0x00112233), 0xFF332211u);
    EXPECT_EQ(ColorRefFromPixel(0xFF332211), 0x00112233u);
}

} // namespace
