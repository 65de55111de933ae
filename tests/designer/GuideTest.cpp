// SPDX-License-Identifier: MIT
// What a move or resize shows and snaps to besides the grid: alignment guides, the live position
// and size, and the grid's own size.
#include "DesignerFixture.h"

namespace {

class Guides : public DesignerTest {
protected:
    // A (16, 16)-(89, 65) stays; B (160, 120)-(233, 169) is dragged.
    void SetUp() override {
        Ok(Session->Drop("TKvZarnButton", 16, 16, 0, 0));
        Ok(Session->Drop("TKvZarnButton", 160, 120, 0, 0));
    }
    // Presses B's middle, moves by (dx, dy) and reports what shows before the release.
    void Hold(int dx, int dy, unsigned shift = 0) {
        Session->PointerDown(190, 140, TDesignButton::Left, shift);
        Session->PointerMove(190 + dx, 140 + dy, shift);
    }
    void Release(int dx, int dy, unsigned shift = 0) {
        Session->PointerUp(190 + dx, 140 + dy, TDesignButton::Left, shift);
    }
};

TEST_F(Guides, AMoveWithinReachOfAnEdgeSnapsToItAndShowsTheGuide) {
    const struct {
        const char* Name;
        int Dx, Dy;
        unsigned Shift;
        TDesignRect Bounds;
        std::vector<TDesignGuide> Guides;
    } cases[] = {
        // Left 160 - 142 = 18 is 2 from A's left edge: it snaps there, top on the grid.
        {"left edges",
         -142,
         -62,
         0,
         {16, 56, 89, 105},
         {{true, 16, 16, 105}, {true, 52, 16, 105}, {true, 89, 16, 105}}},
        // Top 120 - 101 = 19 is 3 from A's top: the guide wins over the grid's 16.
        {"top edges",
         0,
         -101,
         0,
         {160, 16, 233, 65},
         {{false, 16, 16, 233}, {false, 40, 16, 233}, {false, 65, 16, 233}}},
        // B's left to A's right: 160 - 69 = 91 is 2 from 89.
        {"left to right", -69, 0, 0, {89, 120, 162, 169}, {{true, 89, 16, 169}}},
        // Out of reach of every line: the grid alone.
        {"grid", -50, -50, 0, {112, 72, 185, 121}, {}},
        // Alt ignores guides as it ignores the grid.
        {"alt", -142, -62, dsAlt, {18, 58, 91, 107}, {}},
    };
    for (const auto& c : cases) {
        Hold(c.Dx, c.Dy, c.Shift);
        EXPECT_EQ(Session->Guides(), c.Guides) << c.Name;
        const TDesignRect r = c.Bounds;
        EXPECT_EQ(Session->DragStatus(),
                  std::to_string(r.Left) + ", " + std::to_string(r.Top) + "  73 x 49")
            << c.Name;
        Release(c.Dx, c.Dy, c.Shift);
        EXPECT_EQ(BoundsOf("KvZarnButton2"), c.Bounds) << c.Name;
        EXPECT_TRUE(Session->Guides().empty()) << c.Name << ": no guides after the release";
        EXPECT_TRUE(Session->DragStatus().empty()) << c.Name;
        Ok(Session->Undo());
    }
}

TEST_F(Guides, AResizedEdgeSnapsToAGuideAndTheStatusShowsTheSize) {
    Ok(Session->Select({"KvZarnButton2"}));
    // The left handle from 160 to 91: 2 from A's right edge at 89.
    const TDesignRect handle = Session->Selection().Handles[dhLeft];
    Session->PointerDown(handle.Left + 2, handle.Top + 2, TDesignButton::Left, 0);
    Session->PointerMove(handle.Left + 2 - 69, handle.Top + 2, 0);
    EXPECT_EQ(Session->DragStatus(), "89, 120  144 x 49");
    EXPECT_EQ(Session->Guides(), (std::vector<TDesignGuide>{{true, 89, 16, 169}}));
    Session->PointerUp(handle.Left + 2 - 69, handle.Top + 2, TDesignButton::Left, 0);
    EXPECT_EQ(BoundsOf("KvZarnButton2"), (TDesignRect{89, 120, 233, 169}));
}

TEST_F(Guides, PlacingShowsTheNewRectangleInTheStatus) {
    Ok(Session->ChooseClass("TKvZarnButton"));
    Session->PointerDown(200, 20, TDesignButton::Left, 0);
    Session->PointerMove(260, 60, 0);
    EXPECT_EQ(Session->DragStatus(), "200, 24  64 x 40");
    Session->PointerUp(260, 60, TDesignButton::Left, 0);
    EXPECT_TRUE(Session->DragStatus().empty());
}

TEST_F(Guides, TheGridSizeIsFourToThirtyTwoAndServesSnapsKeysAndPastes) {
    for (const int bad : {3, 33, 0, -8})
        EXPECT_EQ(Session->SetGridSize(bad).Error,
                  "the grid size is 4 to 32 pixels, not " + std::to_string(bad));
    EXPECT_EQ(Session->GridSize(), 8);
    Ok(Session->SetGridSize(12));
    EXPECT_EQ(Session->GridSize(), 12);
    Hold(-50, -50);
    Release(-50, -50);
    EXPECT_EQ(BoundsOf("KvZarnButton2"), (TDesignRect{108, 72, 181, 121})) << "110, 70 on 12";
    Ok(Session->Key(TDesignKey::Right, 0));
    EXPECT_EQ(BoundsOf("KvZarnButton2"), (TDesignRect{120, 72, 193, 121}));
}

} // namespace
