// SPDX-License-Identifier: MIT
// Moving, resizing and placing: exact from the script's calls, on the grid from the pointer.
#include "DesignerFixture.h"

#include <limits>

namespace {

// Drives a design session over one dropped button and compares the resulting boxes in form pixels.
// Calls such as MoveSelection and SetSelectionBounds are expected to land exactly, while drags and
// placements made with the pointer go to the 8-pixel grid. SetUp leaves the button selected and
// one undo step behind, the drop; tests that undo once and then expect CanUndo to be false rely on
// that. A refused call is judged by its error text and by the form text staying the same.
class Layout : public DesignerTest {
protected:
    // KvZarnButton1 at (13, 21), 73 x 49, off the grid on purpose.
    void SetUp() override { Ok(Session->Drop("TKvZarnButton", 13, 21, 0, 0)); }
    // Rectangles hold edges, not sizes, so a position and a size are turned into them here:
    // Box(13, 21, 73, 49) is {13, 21, 86, 70}.
    static TDesignRect Box(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }
};

TEST_F(Layout, MovesAndBoundsAreExact) {
    // A move is relative, 13 + 3 and 21 - 5, and the bounds set next are absolute; neither result
    // is rounded to a multiple of 8.
    Ok(Session->MoveSelection(3, -5));
    EXPECT_EQ(BoundsOf("KvZarnButton1"), Box(16, 16, 73, 49));
    Ok(Session->SetSelectionBounds(1, 2, 30, 40));
    EXPECT_EQ(BoundsOf("KvZarnButton1"), Box(1, 2, 30, 40));
    EXPECT_EQ(Value("Width"), "30");
}

TEST_F(Layout, MovesAndBoundsPastTheIntRangeAreRefusedAndChangeNothing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Takes the top to 21 - 30 = -9, so the messages below are also checked with a negative
    // coordinate in them.
    Ok(Session->MoveSelection(0, -30));
    const std::string before = Session->FormText();
    // The first two moves overflow the position itself. In the third the position just fits, 13 +
    // (kMax - 13) = kMax, but the right edge 73 pixels further on does not, so a different message
    // is due.
    const struct {
        std::function<TDesignResult()> Action;
        const char* Error;
    } cases[] = {
        {[&] { return Session->MoveSelection(kMax, 0); },
         "position 13 + 2147483647 lies past the int range"},
        {[&] { return Session->MoveSelection(0, kMin); },
         "position -9 - 2147483648 lies past the int range"},
        {[&] { return Session->MoveSelection(kMax - 13, 0); },
         "bounds 2147483647, -9, 73 x 49 reach past the largest coordinate, 2147483647"},
    };
    // The bounds are not reset between cases: each message names 13 or -9, which holds only while
    // the refused moves before it changed nothing.
    for (const auto& c : cases)
        EXPECT_EQ(c.Action().Error, c.Error);
    EXPECT_EQ(Session->FormText(), before);
    EXPECT_EQ(BoundsOf("KvZarnButton1"), Box(13, -9, 73, 49));
}

TEST_F(Layout, ArrowKeysPastTheIntRangeAreRefused) {
    // Three pixels above the smallest int, so one arrow step of 8 to the left cannot be
    // represented.
    Ok(Session->SetSelectionBounds(std::numeric_limits<int>::min() + 3, 0, 5, 5));
    const std::string before = Session->FormText();
    EXPECT_EQ(Session->Key(TDesignKey::Left, 0).Error,
              "position -2147483645 - 8 lies past the int range");
    EXPECT_EQ(Session->FormText(), before);
    // Resizing stops at the largest width, and at 1 pixel.
    Ok(Session->SetSelectionBounds(0, 0, std::numeric_limits<int>::max(), 5));
    // Unlike a move, a resize that would go too far still succeeds and is held at the limit. The
    // width is already the largest int here, and below a height of 1 less 8 stays 1.
    Ok(Session->Key(TDesignKey::Right, dsShift));
    EXPECT_EQ(BoundsOf("KvZarnButton1"), Box(0, 0, std::numeric_limits<int>::max(), 5));
    Ok(Session->SetSelectionBounds(0, 0, 1, 1));
    Ok(Session->Key(TDesignKey::Up, dsShift));
    EXPECT_EQ(BoundsOf("KvZarnButton1"), Box(0, 0, 1, 1));
}

TEST_F(Layout, ControlsAtTheEndsOfTheIntRangeHaveTheirHandlesJustInside) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // A handle is a 5-pixel square that normally reaches 2 pixels outside its corner. At kMin that
    // would start below the int range, so the square is expected to begin at the edge itself, and
    // at the other end to finish at kMax.
    Ok(Session->SetSelectionBounds(kMin, kMin, 10, 10));
    EXPECT_EQ(Session->Selection().Handles.at(dhTopLeft),
              (TDesignRect{kMin, kMin, kMin + 5, kMin + 5}));
    Ok(Session->SetSelectionBounds(kMax - 10, kMax - 10, 10, 10));
    EXPECT_EQ(Session->Selection().Handles.at(dhBottomRight),
              (TDesignRect{kMax - 5, kMax - 5, kMax, kMax}));
}

TEST_F(Layout, BoundsInsideAParentPastTheIntRangeAreRefused) {
    // KvZarnButton1 in Panel1, whose client area starts at (8, 8).
    Ok(Session->Open(FormData("from-other-tools/panel-button.txt")));
    Ok(Session->Select({"KvZarnButton1"}));
    const std::string before = Session->FormText();
    // The value passed is in form pixels and fits an int, but storing it takes off the parent's
    // origin, and kMin - 8 does not fit.
    EXPECT_EQ(Session->SetSelectionBounds(std::numeric_limits<int>::min(), 0, 5, 5).Error,
              "position -2147483648 - 8 lies past the int range");
    EXPECT_EQ(Session->FormText(), before);
}

TEST_F(Layout, MovesNeedASelectedControl) {
    Ok(Session->Select({}));
    // The braced list makes the three calls before the loop looks at the first result, so all of
    // them run against the empty selection.
    for (const TDesignResult& r :
         {Session->MoveSelection(1, 1), Session->SetSelectionBounds(0, 0, 5, 5),
          Session->Key(TDesignKey::Left, 0)})
        EXPECT_EQ(r.Error, "no control is selected");
    Ok(Session->Undo()); // the drop
    // One undo empties the history, so neither clearing the selection nor the three refused calls
    // added a step.
    EXPECT_FALSE(Session->CanUndo());
}

TEST_F(Layout, ArrowKeysMoveByAGridStepOrAPixelAndResizeWithShift) {
    // Without dsCtrl a key press counts 8 pixels, with it 1. Steps are added to the position as it
    // is, with no snapping: 13 + 8 gives 21, not 24. With dsShift the top left corner stays and
    // the size changes, so Up makes the height 49 - 8 = 41.
    const struct {
        TDesignKey Key;
        unsigned Shift;
        TDesignRect Expected;
    } cases[] = {
        {TDesignKey::Right, 0, Box(21, 21, 73, 49)},
        {TDesignKey::Left, 0, Box(5, 21, 73, 49)},
        {TDesignKey::Up, 0, Box(13, 13, 73, 49)},
        {TDesignKey::Down, 0, Box(13, 29, 73, 49)},
        {TDesignKey::Right, dsCtrl, Box(14, 21, 73, 49)},
        {TDesignKey::Up, dsCtrl, Box(13, 20, 73, 49)},
        {TDesignKey::Right, dsShift, Box(13, 21, 81, 49)},
        {TDesignKey::Up, dsShift, Box(13, 21, 73, 41)},
        {TDesignKey::Down, dsShift | dsCtrl, Box(13, 21, 73, 50)},
        {TDesignKey::Left, dsShift | dsCtrl, Box(13, 21, 72, 49)},
    };
    for (const auto& c : cases) {
        // Puts the button back, since each expected box is reckoned from this one.
        Ok(Session->SetSelectionBounds(13, 21, 73, 49));
        Ok(Session->Key(c.Key, c.Shift));
        EXPECT_EQ(BoundsOf("KvZarnButton1"), c.Expected)
            << static_cast<int>(c.Key) << " shift " << c.Shift;
    }
}

TEST_F(Layout, DraggingAControlSnapsItsCornerToTheGridUnlessAltOrSnappingIsOff) {
    // The pointer travels (10, 3), which takes the corner to (23, 24). Snapping moves 23 to 24 and
    // leaves the top alone, so the left edge is what tells the cases apart.
    const struct {
        bool Snap;
        unsigned Shift;
        TDesignRect Expected;
    } cases[] = {
        {true, 0, Box(24, 24, 73, 49)},
        {true, dsAlt, Box(23, 24, 73, 49)},
        {false, 0, Box(23, 24, 73, 49)},
    };
    for (const auto& c : cases) {
        Ok(Session->SetSelectionBounds(13, 21, 73, 49));
        // The setting belongs to the session and outlasts a drag, so it is set again for each
        // case.
        Session->SetSnapToGrid(c.Snap);
        Drag(30, 30, 40, 33, c.Shift);
        EXPECT_EQ(BoundsOf("KvZarnButton1"), c.Expected) << c.Snap << " " << c.Shift;
    }
}

TEST_F(Layout, DraggingMovesTheWholeSelectionByTheSameStep) {
    Ok(Session->Drop("TKvZarnButton", 101, 21, 0, 0));
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    Drag(110, 30, 118, 50);
    // The pressed control's corner goes to the grid: 101 + 8 -> 112, 21 + 20 -> 40.
    EXPECT_EQ(BoundsOf("KvZarnButton2"), Box(112, 40, 73, 49));
    // The second button snapped from 101 to 112 and from 21 to 40, a step of (11, 19). The first
    // gets that same step, 13 + 11 and 21 + 19, which keeps the distance between the two.
    EXPECT_EQ(BoundsOf("KvZarnButton1"), Box(24, 40, 73, 49));
}

TEST_F(Layout, DraggingAHandleResizesWithTheMovedEdgesOnTheGrid) {
    // Edges the handle does not hold stay put. An edge handle ignores travel along its edge, as
    // dhLeft does with the 30 down. A corner handle snaps both its edges even if the pointer moved
    // one way: dhTopLeft with Dy 0 still takes the top from 21 to 24, leaving a height of 70 - 24
    // = 46.
    const struct {
        int Handle;
        int Dx, Dy;
        TDesignRect Expected;
    } cases[] = {
        {dhBottomRight, 10, 10, Box(13, 21, 83, 59)}, // right 86 + 10 -> 96, bottom 70 + 10 -> 80
        {dhLeft, -10, 30, Box(0, 21, 86, 49)},        // left 13 - 10 -> 0
        {dhTop, 0, 60, Box(13, 69, 73, 1)},           // top 21 + 60 -> 80, at most bottom - 1
        {dhTopLeft, 100, 0, Box(85, 24, 1, 46)},      // left stops one pixel short of the right
    };
    for (const auto& c : cases) {
        Ok(Session->SetSelectionBounds(13, 21, 73, 49));
        // With one control selected, its handles can be indexed by the handle constants directly.
        // The rectangle is copied before the drag moves it, and adding 2 aims at the middle of its
        // 5 pixels.
        const TDesignRect handle = Session->Selection().Handles[c.Handle];
        Drag(handle.Left + 2, handle.Top + 2, handle.Left + 2 + c.Dx, handle.Top + 2 + c.Dy);
        EXPECT_EQ(BoundsOf("KvZarnButton1"), c.Expected) << "handle " << c.Handle;
    }
}

TEST_F(Layout, ADragIsOneUndoStepAndEscapeCancelsIt) {
    const std::string before = Session->FormText();
    Session->PointerDown(30, 30, TDesignButton::Left, 0);
    Session->PointerMove(50, 50, 0);
    Session->PointerMove(70, 90, 0);
    Session->PointerUp(70, 90, TDesignButton::Left, 0);
    // Two pointer moves came between press and release, yet a single undo must bring back the text
    // from before the press.
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
    EXPECT_EQ(BoundsOf("KvZarnButton1"), Box(13, 21, 73, 49));

    Session->PointerDown(30, 30, TDesignButton::Left, 0);
    Session->PointerMove(70, 90, 0);
    Ok(Session->Key(TDesignKey::Escape, 0));
    // The button comes up after Escape has ended the drag, and this late release must not apply
    // the move after all.
    Session->PointerUp(70, 90, TDesignButton::Left, 0);
    EXPECT_EQ(Session->FormText(), before);
    Ok(Session->Undo()); // the drop
    EXPECT_FALSE(Session->CanUndo()) << "a cancelled drag leaves no step behind";
}

TEST_F(Layout, AClickOnAControlWithoutMovingChangesNothing) {
    const std::string before = Session->FormText();
    Session->PointerDown(30, 30, TDesignButton::Left, 0);
    // Were this taken for a drag, snapping would show it: 13 + 1 would go to 16 and 21 + 2 to 24.
    Session->PointerMove(31, 32, 0); // a hand's tremble, not a drag
    Session->PointerUp(31, 32, TDesignButton::Left, 0);
    EXPECT_EQ(Session->FormText(), before);
    Ok(Session->Undo());
    EXPECT_FALSE(Session->CanUndo());
}

TEST_F(Layout, AChosenClassIsPlacedByAClickAtItsDefaultSizeOrByARectangle) {
    // The class is found whatever the case of its letters, and ChosenClass reports the registered
    // spelling.
    Ok(Session->ChooseClass("tkvzarnbutton"));
    EXPECT_EQ(Session->ChosenClass(), "TKvZarnButton");
    // Press and release at one point place the class at its default 73 x 49, with the corner
    // snapped: 101 goes to 104 and 99 to 96.
    Session->PointerDown(101, 99, TDesignButton::Left, 0);
    Session->PointerUp(101, 99, TDesignButton::Left, 0);
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton2"});
    EXPECT_EQ(BoundsOf("KvZarnButton2"), Box(104, 96, 73, 49));
    EXPECT_EQ(Session->ChosenClass(), "") << "placing goes back to selecting";

    // Needs choosing again, because the placement above cleared the chosen class and a press would
    // select instead.
    Ok(Session->ChooseClass("TKvZarnButton"));
    Session->PointerDown(203, 150, TDesignButton::Left, 0);
    Session->PointerMove(170, 190, 0);
    // Drawn up and to the left, the band still has its edges in order. It is snapped while being
    // drawn, 203 to 200, 150 to 152, 170 to 168 and 190 to 192, so it shows the very box the
    // release creates.
    EXPECT_EQ(Session->RubberBand(), (TDesignRect{168, 152, 200, 192}));
    Session->PointerUp(170, 190, TDesignButton::Left, 0);
    EXPECT_EQ(BoundsOf("KvZarnButton3"), Box(168, 152, 32, 40));
    EXPECT_FALSE(Session->ChooseClass("TNoSuchClass").Ok);
}

} // namespace
