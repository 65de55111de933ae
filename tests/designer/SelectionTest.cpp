// SPDX-License-Identifier: MIT
// Selecting with the pointer and the keys, grab handles and hit testing.
#include "DesignerFixture.h"

namespace {

class Selecting : public DesignerTest {
protected:
    // KvZarnButton1 at (16, 16), KvZarnButton2 at (120, 16), KvZarnButton3 at (16, 120).
    void SetUp() override {
        // A width and height of 0 give the default size, 73 x 49, so KvZarnButton1 covers [16, 89)
        // x [16, 65). The coordinates in the tests below depend on that size.
        for (const auto& [x, y] : {std::pair{16, 16}, {120, 16}, {16, 120}})
            Ok(Session->Drop("TKvZarnButton", x, y, 0, 0));
        // A drop leaves its control selected; clearing that lets each test start with the form
        // selected.
        Ok(Session->Select({}));
    }
    std::vector<std::string> Selected() { return Session->Selection().Names; }
};

TEST_F(Selecting, AClickSelectsShiftClickAddsAndRemovesAClickOnTheFormSelectsIt) {
    Click(30, 30);
    EXPECT_EQ(Selected(), TNames{"KvZarnButton1"});
    Click(130, 30, dsShift);
    EXPECT_EQ(Selected(), (TNames{"KvZarnButton1", "KvZarnButton2"}));
    Click(30, 30, dsShift);
    EXPECT_EQ(Selected(), TNames{"KvZarnButton2"});
    // (130, 130) is bare form: KvZarnButton3 ends at x = 89 and KvZarnButton2 at y = 65.
    Click(130, 130);
    EXPECT_TRUE(Session->Selection().Form);
    // The last undo step is still the third drop, so undoing leaves two buttons. Had the clicks
    // been recorded, all three would remain.
    Ok(Session->Undo());
    EXPECT_EQ(Session->ComponentNames().size(), 2u) << "selecting is no design action";
}

TEST_F(Selecting, ARubberBandSelectsTheControlsItMeets) {
    // Touching is enough: the band reaches 5 pixels into KvZarnButton2, which starts at x = 120,
    // and stops well above KvZarnButton3 at y = 120.
    Drag(0, 0, 125, 60);
    EXPECT_EQ(Selected(), (TNames{"KvZarnButton1", "KvZarnButton2"}));
    Drag(10, 110, 20, 125, dsShift);
    EXPECT_EQ(Selected(), (TNames{"KvZarnButton1", "KvZarnButton2", "KvZarnButton3"}));
    Drag(200, 100, 300, 200);
    EXPECT_TRUE(Session->Selection().Form) << "a band that meets nothing selects the form";
}

TEST_F(Selecting, TheRubberBandIsShownWhileItIsDragged) {
    Session->PointerDown(100, 90, TDesignButton::Left, 0);
    Session->PointerMove(40, 100, 0);
    // The drag went left and down from (100, 90) to (40, 100), and the band comes back with its
    // sides in order, left before right.
    EXPECT_EQ(Session->RubberBand(), (TDesignRect{40, 90, 100, 100}));
    Session->PointerUp(40, 100, TDesignButton::Left, 0);
    EXPECT_TRUE(Session->RubberBand().IsEmpty());
}

TEST_F(Selecting, EscapeSelectsTheForm) {
    Click(30, 30);
    Ok(Session->Key(TDesignKey::Escape, 0));
    EXPECT_TRUE(Session->Selection().Form);
}

TEST_F(Selecting, SelectingByNameChecksEveryName) {
    // Names match without regard to case and come back in the form's spelling. The repeated
    // KvZarnButton3 counts once, at its first place.
    Ok(Session->Select({"kvzarnbutton3", "KvZarnButton1", "KvZarnButton3"}));
    EXPECT_EQ(Selected(), (TNames{"KvZarnButton3", "KvZarnButton1"}));
    // One unknown name refuses the whole call, so the earlier selection stays, although
    // KvZarnButton1 exists.
    const TDesignResult r = Session->Select({"KvZarnButton1", "Nobody"});
    EXPECT_EQ(r.Error, "there is no component named Nobody");
    EXPECT_EQ(Selected(), (TNames{"KvZarnButton3", "KvZarnButton1"}));
    Ok(Session->Select({"Form1"}));
    EXPECT_TRUE(Session->Selection().Form);
}

TEST_F(Selecting, EightHandlesSitOnTheCornersAndEdgesOfEachSelectedControl) {
    Ok(Session->Select({"KvZarnButton1"}));
    const TSelectionView view = Session->Selection();
    ASSERT_EQ(view.Bounds, (std::vector<TDesignRect>{{16, 16, 89, 65}}));
    // Centres clockwise from the top-left: corners and edge middles of [16, 89) x [16, 65).
    const std::pair<int, int> centres[] = {{16, 16}, {52, 16}, {88, 16}, {88, 40},
                                           {88, 64}, {52, 64}, {16, 64}, {16, 40}};
    ASSERT_EQ(view.Handles.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const auto [x, y] = centres[i];
        // A handle is 5 x 5 around its centre, with right and bottom exclusive, hence - 2 and + 3.
        EXPECT_EQ(view.Handles[i], (TDesignRect{x - 2, y - 2, x + 3, y + 3})) << i;
        // This is the handle's top right pixel. For handle 0 it is (18, 14), above the control's
        // top at 16, so handles also catch the pointer outside the control.
        const TDesignHit hit = Session->HitTest(x + 2, y - 2);
        EXPECT_EQ(hit.Component, "KvZarnButton1");
        EXPECT_EQ(hit.Handle, i);
    }
}

TEST_F(Selecting, HitTestingFindsTheTopmostControlOrTheForm) {
    Ok(Session->Drop("TKvZarnButton", 40, 40, 0, 0)); // over KvZarnButton1
    // With the form selected there are no handles, so (15, 15), which KvZarnButton1's corner
    // handle would cover, hits the form.
    Ok(Session->Select({}));
    const struct {
        int X, Y;
        const char* Component;
    } cases[] = {{20, 20, "KvZarnButton1"},
                 {50, 50, "KvZarnButton4"},
                 {125, 20, "KvZarnButton2"},
                 {200, 200, ""},
                 {15, 15, ""}};
    for (const auto& c : cases) {
        const TDesignHit hit = Session->HitTest(c.X, c.Y);
        EXPECT_EQ(hit.Component, c.Component) << c.X << "," << c.Y;
        EXPECT_EQ(hit.Handle, dhNone);
    }
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    // With KvZarnButton1 alone selected, (16, 16) would be the centre of its handle 0.
    EXPECT_EQ(Session->HitTest(16, 16).Handle, dhNone) << "several selected: no resizing";
}

} // namespace
