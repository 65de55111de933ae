// The regions overlay's source: the six regions of the requested build as runs of pixels, the
// same as the regions command lists, and nothing for other classes.
#include "hosts/designer/ButtonRegionSource.h"

#include "hosts/RegionListing.h"

#include <gtest/gtest.h>

namespace {

// The spans in the listing's row format: "y x0 x1 x2 x3 ...", rows in increasing y.
std::string RowsOf(const std::vector<TRegionSpan>& spans) {
    std::string text;
    int row = -1;
    for (const TRegionSpan& span : spans) {
        if (span.Y != row) {
            if (row >= 0) text += '\n';
            text += std::to_string(span.Y);
            row = span.Y;
        }
        for (int x : {span.X0, span.X1}) {
            text += ' ';
            text += std::to_string(x);
        }
    }
    return row >= 0 ? text + '\n' : text;
}

TEST(ButtonRegionSource, AnswersWithTheRegionsOfTheRequestedBuild) {
    const TRegionSource source = ButtonRegionSource();
    struct TCase {
        const char* Shape;
        const char* Style;
        TButtonShape WantShape;
        TStyle WantStyle;
    };
    for (const TCase& c : {TCase{"shDiamond", "stRaised", shDiamond, stRaised},
                           TCase{"shEllipse", "stFlat", shEllipse, stFlat}}) {
        const std::vector<TOverlayRegion> overlay =
            source({"TKvZarnButton", 90, 60, {{"ButtonShape", c.Shape}, {"ButtonStyle", c.Style}}});
        const TButtonRegions want = PaintedButtonRegions(c.WantShape, c.WantStyle, 90, 60);
        ASSERT_EQ(overlay.size(), want.Regions.size()) << c.Shape;
        for (std::size_t i = 0; i < overlay.size(); ++i) {
            EXPECT_EQ(overlay[i].Name, TButtonRegions::Names[i]);
            EXPECT_FALSE(overlay[i].Spans.empty()) << overlay[i].Name;
            EXPECT_EQ(RowsOf(overlay[i].Spans), FormatRegionRows(want.Regions[i]))
                << c.Shape << " " << overlay[i].Name;
        }
    }
}

TEST(ButtonRegionSource, KnowsNoOtherClass) {
    EXPECT_TRUE(ButtonRegionSource()({"TPopupMenu", 90, 60, {}}).empty());
}

} // namespace
