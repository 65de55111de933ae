// SPDX-License-Identifier: MIT
// The property grid's filter over the rows of a button: names and sub-property paths.
#include "hosts/designer/PropertyFilter.h"

#include "tests/designer/DesignerFixture.h"

#include <gtest/gtest.h>

namespace {

// Filters the property rows of a dropped button and compares the paths that remain. The fixture
// takes the rows once; Shown pairs them by index with the flags from RowsMatching, which must
// therefore be as many as the rows and in the same order.
class PropertyFilterTest : public DesignerTest {
protected:
    PropertyFilterTest() {
        Ok(Session->Drop("TKvZarnButton", 8, 8, 0, 0));
        Rows = Session->PropertyGridRows(TPropertyGridPage::Properties);
    }
    TNames Shown(const std::string& filter) {
        const std::vector<bool> shown = RowsMatching(Rows, filter);
        TNames paths;
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (shown[i]) paths.push_back(Rows[i].Path);
        return paths;
    }
};

TEST_F(PropertyFilterTest, ShowsMatchingRowsWithTheRowsAboveThem) {
    struct TCase {
        std::string Filter;
        TNames Want;
    };
    // A match ignores case and may lie anywhere in the path, even across the dot: "options.colorh"
    // finds ColorOptions.ColorHigh, and its parent row is shown with it.
    const TCase cases[] = {
        {"buttonshape", {"ButtonShape"}},
        {"ButtonFace", {"ColorOptions", "ColorOptions.ButtonFace"}},
        {"options.colorh", {"ColorOptions", "ColorOptions.ColorHigh"}},
        {"akTop", {"Anchors", "Anchors.akTop"}},
        {"no such property", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Shown(c.Filter), c.Want) << c.Filter;
}

TEST_F(PropertyFilterTest, AnEmptyFilterShowsEveryRow) {
    EXPECT_EQ(Shown("").size(), Rows.size());
}

} // namespace
