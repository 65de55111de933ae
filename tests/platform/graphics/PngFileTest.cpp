// SPDX-License-Identifier: MIT
#include "platform/graphics/PngFile.h"

#include "platform/graphics/Bitmap.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Saves small surfaces as PNG files in a temporary folder and checks the outcome from outside. One
// test reads the picture back through TBitmap and counts the files left in the folder. The other
// makes saving fail and expects EGraphicError and an empty folder.
TEST(SavePng, WritesTheSurfaceAndLeavesNoTemporaryFile) {
    const TTempFolder folder("zarn-graphics");
    const fs::path& dir = folder.Path();
    TSurface surface(5, 3, 0xFF102030u);
    surface.Set(4, 2, 0xFFFF0000u);
    surface.Set(0, 0, 0x00FFFFFFu); // alpha is not written
    const fs::path path = dir / "out.png";
    SavePng(surface, path.string());
    SavePng(surface, path.string()); // replaces the file in place

    TBitmap bitmap;
    bitmap.LoadFromFile(path.string());
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    ASSERT_EQ(bitmap.Width(), 5);
    ASSERT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.Surface().At(4, 2), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Surface().At(1, 1), 0xFF102030u);
    // The pixel went in as 0x00FFFFFF. The 24-bit file holds its colour but no alpha, so it comes
    // back opaque.
    EXPECT_EQ(bitmap.Surface().At(0, 0), 0xFFFFFFFFu);
    // One entry after two saves means that only out.png is there, with no temporary file beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(SavePng, FailuresRaiseAndLeaveNothingBehind) {
    const TTempFolder folder("zarn-graphics");
    const fs::path& dir = folder.Path();
    // The folder "missing" is not created first, so the file cannot be opened there.
    EXPECT_THROW(SavePng(TSurface(2, 2), (dir / "missing" / "out.png").string()), EGraphicError);
    EXPECT_THROW(SavePng(TSurface(), (dir / "empty.png").string()), EGraphicError);
    EXPECT_TRUE(fs::is_empty(dir));
}

} // namespace
