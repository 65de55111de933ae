// SPDX-License-Identifier: MIT
// The regions overlay: the one selected control's own regions, placed on the form.
#include "DesignerFixture.h"
#include "control/FaceGeometry.h"

namespace {

// The spans of a region moved by (dx, dy), as the overlay gives them.
std::vector<TRegionSpan> Placed(const TRegion& region, int dx, int dy) {
    // ForEachRow hands over a row's y with a flat list of x edges, read two at a time as start and
    // end. Testing i + 1 < xs.size() avoids subtracting from an unsigned size, so an empty row
    // adds no span.
    std::vector<TRegionSpan> spans;
    region.ForEachRow([&](int y, std::span<const int> xs) {
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            spans.push_back({y + dy, xs[i] + dx, xs[i + 1] + dx});
    });
    return spans;
}

bool SameSpans(const std::vector<TRegionSpan>& a, const std::vector<TRegionSpan>& b) {
    // With both end iterators given, lists of different length compare unequal and neither is read
    // past its end. Spans must also come in the same order.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& s, const auto& t) {
        return s.Y == t.Y && s.X0 == t.X0 && s.X1 == t.X1;
    });
}

TEST_F(DesignerTest, TheOverlayPlacesTheSelectedButtonsFaceGeometryOnTheForm) {
    EXPECT_TRUE(Session->RegionOverlay().empty()) << "the form is selected";
    Ok(Session->Drop("TKvZarnButton", 10, 20, 30, 40));
    Ok(Session->SetProperty("ButtonShape", "shDiamond"));
    Ok(Session->SetProperty("ButtonStyle", "stRaised"));
    const std::vector<TOverlayRegion> overlay = Session->RegionOverlay();
    const std::array<TRegion, 6> want = ListedRegions(FaceGeometry(30, 40, shDiamond, stRaised));
    // The loop below indexes overlay by want's count, so a wrong size has to end the test here.
    ASSERT_EQ(overlay.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(overlay[i].Name, kListedRegionNames[i]);
        EXPECT_FALSE(overlay[i].Spans.empty()) << overlay[i].Name;
        // FaceGeometry knows the size 30 x 40 but no position, so the expected spans are moved by
        // the drop point (10, 20).
        EXPECT_TRUE(SameSpans(overlay[i].Spans, Placed(want[i], 10, 20))) << overlay[i].Name;
    }

    Ok(Session->Drop("TKvZarnButton", 100, 20, 0, 0));
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    EXPECT_TRUE(Session->RegionOverlay().empty()) << "several are selected";
}

} // namespace
