// SPDX-License-Identifier: MIT
#include "hosts/RegionListing.h"

#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"
#include "platform/regions/RegionApi.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

TRegion Union(const TRegion& a, const TRegion& b) {
    return TRegion::Combine(a, b, TRegionOp::Or);
}

TEST(RegionListing, RowsAreMaximalRunsPerRowInIncreasingOrder) {
    EXPECT_EQ(FormatRegionRows(TRegion()), "");
    EXPECT_EQ(FormatRegionRows(TRegion::FromRect(2, 1, 5, 3)), "1 2 5\n2 2 5\n");
    // Two runs on the rows they share; touching rectangles make one run, not two.
    const TRegion r = Union(Union(TRegion::FromRect(0, 0, 2, 2), TRegion::FromRect(4, 1, 6, 3)),
                            TRegion::FromRect(6, 2, 9, 3));
    EXPECT_EQ(FormatRegionRows(r), "0 0 2\n1 0 2 4 6\n2 4 9\n");
    EXPECT_EQ(FormatRegionRows(TRegion::FromRect(-3, -2, -1, -1)), "-2 -3 -1\n");
}

TButtonRegions HandMade() {
    TButtonRegions r;
    r.Width = 4;
    r.Height = 3;
    r.Regions[1] = TRegion::FromRect(0, 0, 2, 1); // TOP
    r.Regions[2] = TRegion::FromRect(1, 0, 3, 2); // BOTTOM, under TOP at (1, 0)
    r.Regions[5] = TRegion::FromRect(3, 2, 9, 9); // CENTER, reaching beyond the box
    r.Regions[0] = Union(Union(r.Regions[1], r.Regions[2]), r.Regions[5]); // FACE
    return r;
}

TEST(RegionListing, ListingFramesEachRegionInItsOrder) {
    const std::string expected = "R FACE\n0 0 3\n1 1 3\n2 3 9\n3 3 9\n4 3 9\n5 3 9\n6 3 9\n"
                                 "7 3 9\n8 3 9\nend\n"
                                 "R TOP\n0 0 2\nend\n"
                                 "R BOTTOM\n0 1 3\n1 1 3\nend\n"
                                 "R LEFT\nend\n"
                                 "R RIGHT\nend\n"
                                 "R CENTER\n2 3 9\n3 3 9\n4 3 9\n5 3 9\n6 3 9\n7 3 9\n"
                                 "8 3 9\nend\n";
    EXPECT_EQ(FormatRegionListing(HandMade()), expected);
}

TEST(RegionListing, ArtCoversTheBoxAndTheHitOrderDecidesOverlaps) {
    // (1, 0) lies in TOP and BOTTOM: TOP is tested first. FACE has no letter of its own.
    EXPECT_EQ(FormatRegionArt(HandMade()), "TTB.\n.BB.\n...C\n");
    TButtonRegions r;
    r.Width = 3;
    r.Height = 1;
    const TRegion all = TRegion::FromRect(0, 0, 3, 1);
    r.Regions[3] = TRegion::FromRect(0, 0, 1, 1); // LEFT
    r.Regions[4] = all;                           // RIGHT, under LEFT at x = 0
    r.Regions[5] = all;                           // CENTER, under RIGHT everywhere
    EXPECT_EQ(FormatRegionArt(r), "LRR\n");
}

// The listing read back as pixels.
std::vector<std::set<std::pair<int, int>>> ParseListing(const std::string& text) {
    std::vector<std::set<std::pair<int, int>>> regions;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("R ", 0) == 0) {
            regions.emplace_back();
            continue;
        }
        if (line == "end") continue;
        std::istringstream row(line);
        int y = 0, x0 = 0, x1 = 0;
        row >> y;
        while (row >> x0 >> x1) {
            EXPECT_LT(x0, x1) << line;
            for (int x = x0; x < x1; ++x)
                regions.back().insert({x, y});
        }
    }
    return regions;
}

struct TBuild {
    TButtonShape Shape;
    TStyle Style;
    int Width;
    int Height;
};

// The listing against the regions a painted button hit-tests with, pixel by pixel through the
// region API, over a margin around the box.
TEST(RegionListing, ListsThePixelsThatAPaintedButtonHitTests) {
    const TBuild builds[] = {{shEllipse, stFlat, 73, 49},
                             {shEllipse, stRaised, 24, 18},
                             {shDiamond, stFlat, 31, 27},
                             {shDiamond, stRaised, 5, 40}};
    for (const TBuild& b : builds) {
        SCOPED_TRACE(std::to_string(b.Width) + " x " + std::to_string(b.Height));
        const auto listed = ParseListing(
            FormatRegionListing(ButtonRegions(b.Shape, b.Style, b.Width, b.Height)));
        ASSERT_EQ(listed.size(), 6u);

        TForm form(nullptr);
        form.SetClientSize(b.Width, b.Height);
        auto* button = new TKvZarnButton(&form);
        button->SetParent(&form);
        button->SetBounds(0, 0, b.Width, b.Height);
        button->SetButtonShape(b.Shape);
        button->SetStyle(b.Style);
        form.Invalidate();
        form.ProcessPaint();
        const HRGN handles[] = {button->FaceRegion(),   button->TopRegion(),
                                button->BottomRegion(), button->LeftRegion(),
                                button->RightRegion(),  button->CenterRegion()};
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(TButtonRegions::Names[i]);
            std::set<std::pair<int, int>> hit;
            for (int y = -3; y < b.Height + 3; ++y)
                for (int x = -3; x < b.Width + 3; ++x)
                    if (PtInRegion(handles[i], x, y)) hit.insert({x, y});
            EXPECT_EQ(listed[i], hit);
        }
    }
}

TEST(RegionListing, AnOrdinaryButtonHasAllSixRegions) {
    const std::size_t live = LiveRegionCount();
    const TButtonRegions r = ButtonRegions(shEllipse, stFlat, 73, 49);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(r.Regions[i].IsEmpty()) << TButtonRegions::Names[i];
    // The listing owns copies: the button and its handles are gone, nothing leaked.
    EXPECT_EQ(LiveRegionCount(), live);
}

TEST(RegionListing, RefusesSizesThatNoSurfaceCanHold) {
    EXPECT_THROW(ButtonRegions(shEllipse, stFlat, 0, 10), std::invalid_argument);
    EXPECT_THROW(ButtonRegions(shEllipse, stFlat, 10, -1), std::invalid_argument);
    EXPECT_THROW(ButtonRegions(shDiamond, stFlat, 32768, 1), std::invalid_argument);
    EXPECT_THROW(ButtonRegions(shDiamond, stFlat, 8192, 8192), std::invalid_argument);
    // A button too small for its shape still lists, with what regions it has.
    const TButtonRegions tiny = ButtonRegions(shEllipse, stFlat, 1, 1);
    EXPECT_EQ(FormatRegionArt(tiny).size(), 2u);
}

} // namespace
