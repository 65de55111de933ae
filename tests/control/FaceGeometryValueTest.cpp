// SPDX-License-Identifier: MIT
// The face's geometry as a value: what the paint keeps for the hit test, what a control reports
// to design tools, and the label anchors, all from one function.
#include "FaceFixture.h"
#include "control/FaceGeometry.h"

#include <gtest/gtest.h>

namespace {

// Compares the geometry computed as a value with what a painted button holds and with what an
// unpainted one reports. The first two tests run over one table of builds, and the last uses a
// button with no parent. Live region counts show who owns what: a geometry value holds six regions
// until it goes out of scope, while a report to a design tool leaves none behind.
struct TBuild {
    int W, H;
    TButtonShape Shape;
    TStyle Style;
};

// Mixes wide, tall and tiny builds. At 10 by 10 the flat ellipse's regions are empty, so equality
// is checked for empty regions as well.
constexpr TBuild kBuilds[] = {{73, 49, shEllipse, stFlat},   {73, 49, shDiamond, stRaised},
                              {31, 57, shEllipse, stRaised}, {160, 100, shDiamond, stFlat},
                              {10, 10, shEllipse, stFlat},   {3, 2, shDiamond, stFlat}};

TEST(FaceGeometryValue, IsWhatThePaintKeepsForTheHitTest) {
    for (const TBuild& b : kBuilds) {
        SCOPED_TRACE(testing::Message() << b.W << "x" << b.H << " shape " << int(b.Shape)
                                        << " style " << int(b.Style));
        TPaintedButton p(b.W, b.H, b.Shape, b.Style);
        // Computed from the size, shape and style alone, so equality shows that painting adds
        // nothing of its own to the regions.
        const TFaceGeometry face = FaceGeometry(b.W, b.H, b.Shape, b.Style);
        const TKvZarnButton& button = *p.Button;
        EXPECT_TRUE(EqualRgn(face.Face, button.FaceRegion()));
        EXPECT_TRUE(EqualRgn(face.Top, button.TopRegion()));
        EXPECT_TRUE(EqualRgn(face.Bottom, button.BottomRegion()));
        EXPECT_TRUE(EqualRgn(face.Left, button.LeftRegion()));
        EXPECT_TRUE(EqualRgn(face.Right, button.RightRegion()));
        EXPECT_TRUE(EqualRgn(face.Center, button.CenterRegion()));
        const TLabelAnchors want = LabelAnchors(b.W, b.H, b.Shape);
        EXPECT_EQ(face.Anchors.Center, want.Center);
        EXPECT_EQ(face.Anchors.Left, want.Left);
        EXPECT_EQ(face.Anchors.Bottom, want.Bottom);
    }
}

TEST(FaceGeometryValue, ReleasesEveryRegionItMade) {
    const std::size_t before = LiveRegionCount();
    for (const TBuild& b : kBuilds) {
        // Lives for one round, so the count falls back before the next build.
        const TFaceGeometry face = FaceGeometry(b.W, b.H, b.Shape, b.Style);
        EXPECT_EQ(LiveRegionCount(), before + 6);
        // The rim is no part of the geometry value: it is a seventh region, which the caller must
        // own and free.
        const TOwnedRegion rim(FlatRimRegion(b.W, b.H, b.Shape));
        EXPECT_EQ(LiveRegionCount(), before + 7);
    }
    EXPECT_EQ(LiveRegionCount(), before);
}

TEST(FaceGeometryValue, TheButtonReportsItsSixRegionsForItsPresentBuildWithoutPainting) {
    TKvZarnButton button(nullptr);
    button.SetBounds(0, 0, 90, 60);
    button.SetButtonShape(shDiamond);
    const std::size_t before = LiveRegionCount();
    // The count taken before must still hold afterwards: the report carries pixels by value, and
    // the regions built to obtain them are gone when it returns.
    const std::vector<TControlRegion> regions = button.PointerRegions();
    EXPECT_EQ(LiveRegionCount(), before);
    EXPECT_EQ(button.FaceRegion(), HRGN(0)) << "nothing was painted";
    // The style was never set on this button, so stFlat here also relies on it being the default.
    // The expected set is built only after the count was checked, as it may not disturb that
    // count.
    const std::array<TRegion, 6> want = ListedRegions(FaceGeometry(90, 60, shDiamond, stFlat));
    // ASSERT, because the loop indexes both sequences by the length of the expected one.
    ASSERT_EQ(regions.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(regions[i].Name, kListedRegionNames[i]);
        EXPECT_FALSE(regions[i].Pixels.IsEmpty()) << regions[i].Name;
        EXPECT_TRUE(regions[i].Pixels == want[i]) << regions[i].Name;
    }
    EXPECT_EQ(std::string(kListedRegionNames[0]), "FACE");
    // A plain control reports no regions, so a tool can ask any control without knowing its class.
    EXPECT_TRUE(TControl(nullptr).PointerRegions().empty());
}

} // namespace
