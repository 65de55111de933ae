// SPDX-License-Identifier: MIT
// Align, size, space and order: where each puts the selected controls, each one undo step.
#include "DesignerFixture.h"

namespace {

// Three buttons go down at known bounds, and each test arranges them through Session and compares
// the resulting bounds or form text. The order of the drops in SetUp gives the names that All
// lists, and selecting All makes A the first selected, which aligning and sizing to the first
// follow. ExpectOneStep selects the three, runs one action, checks the bounds and undoes it, so a
// table of cases can run in a loop with each case starting from the same layout. TextOrder reads
// the stacking out of the form text, where the control furthest back is written first.
class Arrange : public DesignerTest {
protected:
    // A (10, 10)-(50, 40), B (100, 25)-(160, 45), C (200, 5)-(230, 55) on a 320 x 240 form.
    void SetUp() override {
        // Drop takes left, top, width and height, while the rectangles compared below hold left,
        // top, right and bottom: 10, 10, 40, 30 becomes (10, 10)-(50, 40). Changing a drop here
        // changes the expected numbers of the tests below.
        Ok(Session->Drop("TKvZarnButton", 10, 10, 40, 30));
        Ok(Session->Drop("TKvZarnButton", 100, 25, 60, 20));
        Ok(Session->Drop("TKvZarnButton", 200, 5, 30, 50));
    }
    // The order matters twice: the first name is the one the others are aligned or sized to, and
    // Bounds answers in the same order, so the expected lists read A, B, C.
    static TNames All() { return {"KvZarnButton1", "KvZarnButton2", "KvZarnButton3"}; }
    std::vector<TDesignRect> Bounds() {
        std::vector<TDesignRect> bounds;
        for (const std::string& name : All())
            bounds.push_back(BoundsOf(name));
        return bounds;
    }
    // The order of the objects in the form text.
    TNames TextOrder() {
        // Each name is ranked by where its object line starts. The colon ends the name, so
        // KvZarnButton1 would not match a KvZarnButton10. A name that is not in the text gives
        // npos and sorts last instead of failing, so the callers compare the whole list.
        const std::string text = Session->FormText();
        TNames names = All();
        std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            return text.find("object " + a + ":") < text.find("object " + b + ":");
        });
        return names;
    }
    // The action changes the bounds to these, and one undo gives the form back.
    void ExpectOneStep(const char* name, const std::function<TDesignResult()>& action,
                       const std::vector<TDesignRect>& expected) {
        // Taken before the action, as this text is what the undo must restore to the byte.
        const std::string before = Session->FormText();
        Ok(Session->Select(All()));
        const TDesignResult r = action();
        // ASSERT returns from this method, so a refused action skips the undo, which would
        // otherwise take back one of the drops of SetUp and upset the cases that follow.
        ASSERT_TRUE(r.Ok) << name << ": " << r.Error;
        EXPECT_EQ(Bounds(), expected) << name;
        // A single undo has to restore all three controls. Had the action made one step for each
        // control, some of them would still be moved and the text would differ.
        Ok(Session->Undo());
        EXPECT_EQ(Session->FormText(), before) << name;
        EXPECT_FALSE(Session->CanUndo() && Session->FormText() != before) << name;
    }
};

// Sizes are kept and only positions change. For "right", A's right edge is 50, so B with its width
// of 60 starts at -10: positions may go negative and are not held inside the form. For "hcenter",
// A's middle is (10 + 50) / 2 = 30, so B starts at 30 - 30 = 0 and C at 30 - 15 = 15. For
// "parent-hcenter", the group is 220 wide and starts at (320 - 220) / 2 = 50, so each control
// moves by 40. For "parent-vcenter", it starts at (240 - 50) / 2 = 95, a move of 90.
TEST_F(Arrange, AligningFollowsTheFirstSelectedOrCentresTheGroupInTheParent) {
    const struct {
        const char* Name;
        TDesignAlign How;
        std::vector<TDesignRect> Expected;
    } cases[] = {
        {"left", TDesignAlign::Left, {{10, 10, 50, 40}, {10, 25, 70, 45}, {10, 5, 40, 55}}},
        {"right", TDesignAlign::Right, {{10, 10, 50, 40}, {-10, 25, 50, 45}, {20, 5, 50, 55}}},
        {"top", TDesignAlign::Top, {{10, 10, 50, 40}, {100, 10, 160, 30}, {200, 10, 230, 60}}},
        {"bottom",
         TDesignAlign::Bottom,
         {{10, 10, 50, 40}, {100, 20, 160, 40}, {200, -10, 230, 40}}},
        {"hcenter", TDesignAlign::HCenter, {{10, 10, 50, 40}, {0, 25, 60, 45}, {15, 5, 45, 55}}},
        {"vcenter",
         TDesignAlign::VCenter,
         {{10, 10, 50, 40}, {100, 15, 160, 35}, {200, 0, 230, 50}}},
        // The group (10, 5)-(230, 55) moves as one into the middle of the 320 x 240 form.
        {"parent-hcenter",
         TDesignAlign::ParentHCenter,
         {{50, 10, 90, 40}, {140, 25, 200, 45}, {240, 5, 270, 55}}},
        {"parent-vcenter",
         TDesignAlign::ParentVCenter,
         {{10, 100, 50, 130}, {100, 115, 160, 135}, {200, 95, 230, 145}}},
    };
    for (const auto& c : cases)
        ExpectOneStep(
            c.Name, [&] { return Session->AlignSelection(c.How); }, c.Expected);
}

// The widths are 40, 60 and 30, so smallest is C's 30, largest B's 60 and first A's 40. The
// heights are 30, 20 and 50, so smallest is B's 20 and largest C's 50. Left and top stay and the
// right or bottom edge moves: A at the largest width runs from 10 to 70.
TEST_F(Arrange, SizingMakesWidthsOrHeightsEqualAndKeepsTheCorners) {
    const struct {
        const char* Name;
        TDesignDimension Dimension;
        TDesignSizeTo To;
        std::vector<TDesignRect> Expected;
    } cases[] = {
        {"width smallest",
         TDesignDimension::Width,
         TDesignSizeTo::Smallest,
         {{10, 10, 40, 40}, {100, 25, 130, 45}, {200, 5, 230, 55}}},
        {"width largest",
         TDesignDimension::Width,
         TDesignSizeTo::Largest,
         {{10, 10, 70, 40}, {100, 25, 160, 45}, {200, 5, 260, 55}}},
        {"width first",
         TDesignDimension::Width,
         TDesignSizeTo::First,
         {{10, 10, 50, 40}, {100, 25, 140, 45}, {200, 5, 240, 55}}},
        {"height smallest",
         TDesignDimension::Height,
         TDesignSizeTo::Smallest,
         {{10, 10, 50, 30}, {100, 25, 160, 45}, {200, 5, 230, 25}}},
        {"height largest",
         TDesignDimension::Height,
         TDesignSizeTo::Largest,
         {{10, 10, 50, 60}, {100, 25, 160, 75}, {200, 5, 230, 55}}},
    };
    for (const auto& c : cases)
        ExpectOneStep(
            c.Name, [&] { return Session->SizeSelection(c.Dimension, c.To); }, c.Expected);
}

// The order comes from the positions and not from the selection. Going down, the tops are 5 for C,
// 10 for A and 25 for B, so B is last although C reaches lower. From 5 to B's bottom at 45 is 40
// pixels for 100 pixels of controls, which gives (40 - 100) / 2 = -30. A then starts at 55 - 30 =
// 25.
TEST_F(Arrange, SpacingLeavesEqualGapsBetweenTheOutermostTwo) {
    // Across: 220 pixels from A's left to C's right, 130 of them controls: gaps of 45.
    ExpectOneStep("across", [&] { return Session->SpaceSelection(TDesignSpacing::Across); },
                  {{10, 10, 50, 40}, {95, 25, 155, 45}, {200, 5, 230, 55}});
    // Down, in the order C, A, B: they overlap, so the gaps are -30; B's bottom stays.
    ExpectOneStep("down", [&] { return Session->SpaceSelection(TDesignSpacing::Down); },
                  {{10, 25, 50, 55}, {100, 25, 160, 45}, {200, 5, 230, 55}});
}

// Aligning and sizing need a second control to compare with, and spacing needs one between the
// outer two. Aligning in the parent has no such need, so with nothing selected it gives the same
// error as the stacking commands.
TEST_F(Arrange, TooFewControlsAreRefusedAndNothingToChangeMakesNoStep) {
    Ok(Session->Select({"KvZarnButton1"}));
    EXPECT_EQ(Session->AlignSelection(TDesignAlign::Left).Error,
              "aligning needs two or more controls selected");
    EXPECT_EQ(Session->SizeSelection(TDesignDimension::Width, TDesignSizeTo::Largest).Error,
              "sizing needs two or more controls selected");
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    EXPECT_EQ(Session->SpaceSelection(TDesignSpacing::Across).Error,
              "spacing needs three or more controls selected");
    Ok(Session->Select({}));
    EXPECT_EQ(Session->AlignSelection(TDesignAlign::ParentHCenter).Error, "no control is selected");
    EXPECT_EQ(Session->BringToFront().Error, "no control is selected");

    const std::string before = Session->FormText();
    Ok(Session->Select(All()));
    Ok(Session->AlignSelection(TDesignAlign::Top));
    // If this second call made an empty step, the undo below would take back that step alone, and
    // the tops would still be lined up.
    Ok(Session->AlignSelection(TDesignAlign::Top)); // lined up already
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);

    // On top already, or at the bottom already.
    Ok(Session->Select({"KvZarnButton2", "KvZarnButton3"}));
    // B and C were dropped last and so are in front already, and A is at the back, so neither call
    // may change the order. Bringing A and B to the front then gives C, A, B. Repeating that must
    // add no step, or one undo would not be enough.
    Ok(Session->BringToFront());
    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->SendToBack());
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    Ok(Session->BringToFront());
    Ok(Session->BringToFront());
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
    EXPECT_TRUE(Session->CanUndo()) << "the steps before the arranging are there still";
}

// From A, B, C, the order goes to B, C, A, then C, B, A. Selecting B before C does not put B
// first: the two keep their order in the stacking, which gives A, C, B.
TEST_F(Arrange, FrontAndBackChangeTheStackingAndTheOrderInTheFile) {
    const std::string before = Session->FormText();
    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->BringToFront());
    EXPECT_EQ(TextOrder(), (TNames{"KvZarnButton2", "KvZarnButton3", "KvZarnButton1"}));
    Ok(Session->Select({"KvZarnButton3"}));
    Ok(Session->SendToBack());
    EXPECT_EQ(TextOrder(), (TNames{"KvZarnButton3", "KvZarnButton2", "KvZarnButton1"}));
    // Two together keep their own order among themselves.
    Ok(Session->Select({"KvZarnButton2", "KvZarnButton3"}));
    Ok(Session->BringToFront());
    EXPECT_EQ(TextOrder(), (TNames{"KvZarnButton1", "KvZarnButton3", "KvZarnButton2"}));
    Ok(Session->SendToBack());
    EXPECT_EQ(TextOrder(), (TNames{"KvZarnButton3", "KvZarnButton2", "KvZarnButton1"}));
    // The four calls above each changed the order, so there are four steps to take back. Selecting
    // is not counted as a step.
    for (int step = 0; step < 4; ++step)
        Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
    // The topmost is the one a click reaches where they overlap.
    Ok(Session->Select(All()));
    // Both alignments follow A, so the three controls share the corner (10, 10). The smallest
    // width is 30 and the smallest height 20, so the point (12, 12) lies inside each of them and
    // only the stacking decides which is hit.
    Ok(Session->AlignSelection(TDesignAlign::Left));
    Ok(Session->AlignSelection(TDesignAlign::Top));
    EXPECT_EQ(Session->HitTest(12, 12).Component, "KvZarnButton3");
    Ok(Session->Select({"KvZarnButton2"}));
    Ok(Session->BringToFront());
    EXPECT_EQ(Session->HitTest(12, 12).Component, "KvZarnButton2");
}

} // namespace
