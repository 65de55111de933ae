// The regions overlay: the one selected control's regions from the host's region source, placed
// on the form.
#include "DesignerFixture.h"

namespace {

// Drives the overlay through a source function that records its requests, so one test sees both
// what the session asks for and what it makes of the answer. The source answers in the control's
// own coordinates, and the session shifts the spans by the control's position on the form. The
// overlay is asked for with the form, one control and then two controls selected.
TEST_F(DesignerTest, TheOverlayPlacesTheSourcesRegionsOnTheSelectedControl) {
    std::vector<TRegionRequest> requests;
    Session->SetRegionSource([&](const TRegionRequest& request) {
        requests.push_back(request);
        // A stand-in region: the control's first and last rows.
        return std::vector<TOverlayRegion>{
            {"EDGE", {{0, 0, request.Width}, {request.Height - 1, 1, request.Width - 1}}}};
    });
    EXPECT_TRUE(Session->RegionOverlay().empty()) << "the form is selected";
    Ok(Session->Drop("TKvZarnButton", 10, 20, 30, 40));
    Ok(Session->SetProperty("ButtonShape", "shDiamond"));
    const std::vector<TOverlayRegion> overlay = Session->RegionOverlay();
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].Name, "EDGE");
    ASSERT_EQ(overlay[0].Spans.size(), 2u);
    // The button's top-left is (10, 20), so the source's row 0 from 0 to 30 becomes row 20 from 10
    // to 40, and its row 39 becomes row 59.
    EXPECT_EQ(overlay[0].Spans[0].Y, 20);
    EXPECT_EQ(overlay[0].Spans[0].X0, 10);
    EXPECT_EQ(overlay[0].Spans[0].X1, 40);
    EXPECT_EQ(overlay[0].Spans[1].Y, 59);
    EXPECT_EQ(overlay[0].Spans[1].X0, 11);

    // One request in all: the earlier call with the form selected never reached the source.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ClassName, "TKvZarnButton");
    EXPECT_EQ(requests[0].Width, 30);
    EXPECT_EQ(requests[0].Height, 40);
    const auto shape = std::find(requests[0].Properties.begin(), requests[0].Properties.end(),
                                 std::pair<std::string, std::string>{"ButtonShape", "shDiamond"});
    EXPECT_NE(shape, requests[0].Properties.end());

    Ok(Session->Drop("TKvZarnButton", 100, 20, 0, 0));
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    EXPECT_TRUE(Session->RegionOverlay().empty()) << "several are selected";
}

} // namespace
