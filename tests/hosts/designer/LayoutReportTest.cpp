// SPDX-License-Identifier: MIT
// The layout report: one "NAME X Y W H" line per widget, the file rewritten whole and only when
// a frame's widgets differ from those written last.
#include "hosts/designer/LayoutReport.h"

#include "tests/designer/DesignerFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(LayoutReport, WritesEachFramesWidgetsWhenTheyChange) {
    TTempFolder folder;
    const std::string path = folder / "layout";
    TLayoutReport report(path);
    ASSERT_TRUE(report.Enabled());
    report.Rect("palette:TKvZarnButton", {8.4f, 59}, {40, 89.6f});
    report.Rect("item:Grid dots", {95, 25}, {231, 42});
    report.EndFrame();
    EXPECT_EQ(ReadFile(path), "palette:TKvZarnButton 8 59 32 31\nitem:Grid_dots 95 25 136 17\n");

    // The same widgets again: the file is left alone (here: not made anew).
    std::filesystem::remove(path);
    report.Rect("palette:TKvZarnButton", {8.4f, 59}, {40, 89.6f});
    report.Rect("item:Grid dots", {95, 25}, {231, 42});
    report.EndFrame();
    EXPECT_FALSE(std::filesystem::exists(path));

    report.Rect("form", {8, 118}, {328, 358});
    report.EndFrame();
    EXPECT_EQ(ReadFile(path), "form 8 118 320 240\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(LayoutReport, WithoutAFileItDoesNothing) {
    TLayoutReport report("");
    EXPECT_FALSE(report.Enabled());
    report.Rect("form", {0, 0}, {1, 1});
    report.EndFrame();
}

} // namespace
