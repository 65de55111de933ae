// SPDX-License-Identifier: MIT
#include "platform/gdi/Surface.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

TEST(SurfaceLimit, EachSideAndThePixelCountAreBounded) {
    // The area decides once both sides fit: 32767 x 512 is 16776704 and passes, 32767 x 513 is
    // 16809471 and does not. A negative side does not excuse the other one, as -5 x 100000 shows,
    // and the last row would overflow 64 bits if the sides were multiplied before being checked.
    struct TCase {
        std::int64_t Width, Height;
        bool Fits;
    } cases[] = {
        {0, 0, true},
        {-5, 100000, false},
        {-5, -5, true},
        {MaxSurfaceSide, 1, true},
        {MaxSurfaceSide + 1, 1, false},
        {1, MaxSurfaceSide + 1, false},
        {4096, 4096, true}, // exactly MaxSurfacePixels
        {4096, 4097, false},
        {MaxSurfaceSide, 512, true},
        {MaxSurfaceSide, 513, false},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), false},
        {std::numeric_limits<std::int64_t>::max(), 2, false},
    };
    for (const TCase& tc : cases) {
        EXPECT_EQ(SurfaceSizeFits(tc.Width, tc.Height), tc.Fits) << tc.Width << " x " << tc.Height;
        EXPECT_EQ(SurfaceSizeError(tc.Width, tc.Height).empty(), tc.Fits);
    }
    EXPECT_EQ(SurfaceSizeError(100000, 240),
              "100000 x 240 exceeds the limit of 32767 pixels a side and 16777216 pixels in all");
}

TEST(SurfaceLimit, ResizeRefusesBeforeAllocatingAndKeepsTheSurface) {
    TSurface surface(3, 2, 0xFF112233u);
    // The first two sizes break the side limit; 5000 x 5000 keeps to it but has 25000000 pixels.
    for (auto [w, h] : {std::pair{100000, 240}, std::pair{std::numeric_limits<int>::max(), 1},
                        std::pair{5000, 5000}}) {
        try {
            surface.Resize(w, h);
            ADD_FAILURE() << w << " x " << h;
        } catch (const std::length_error& e) {
            EXPECT_NE(std::string(e.what()).find("exceeds the limit of 32767"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(surface.Width(), 3);
        EXPECT_EQ(surface.Height(), 2);
        // Still 3 x 2 pixels, so the refused size changed neither the dimensions nor the storage.
        EXPECT_EQ(surface.Pixels().size(), 6u);
    }
    EXPECT_THROW(TSurface(MaxSurfaceSide + 1, 1), std::length_error);
}

} // namespace
