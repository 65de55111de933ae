// SPDX-License-Identifier: MIT
#include "Recorder.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A form of 200 x 120 with a panel P at (20, 10), 100 x 80, holding A at (10, 10), 30 x 30
// (form 30..59 x 20..49) and B at (80, 50), 40 x 40, which sticks out of P: only form
// 100..119 x 60..89 of it shows.
class Container : public TPointerTest {
protected:
    // The closing paint means that a test starts with these colours already on the surface, and
    // with no dirty area except what it causes itself.
    Container() {
        form.SetClientSize(200, 120);
        form.SetColor(clWhite);
        form.SetClock([this] { return now; });
        panel = new TPanelRecorder(&form, &log, "P");
        panel->SetBounds(20, 10, 100, 80);
        panel->PaintColor = clYellow;
        panel->SetParent(&form);
        // The form is the owner of A and B, P merely their parent. The owner frees them and the
        // parent places them, which is why deleting P leaves both alive.
        a = new TRecorder(&form, &log, "A");
        a->SetBounds(10, 10, 30, 30);
        a->PaintColor = clRed;
        a->SetParent(panel);
        b = new TRecorder(&form, &log, "B");
        b->SetBounds(80, 50, 40, 40);
        b->PaintColor = clBlue;
        b->SetParent(panel);
        form.ProcessPaint();
    }

    // As a member of the fixture the form is destroyed before the inherited parts, so the log the
    // recorders write to outlives them.
    TRecordingForm form{nullptr};
    TPanelRecorder* panel;
    TRecorder* a;
    TRecorder* b;
};

TEST_F(Container, ChildrenArePlacedInTheParentsClientArea) {
    EXPECT_EQ(form.ClientOrigin(), (TPoint{0, 0}));
    EXPECT_EQ(panel->ClientOrigin(), (TPoint{20, 10}));
    EXPECT_EQ(a->ClientOrigin(), (TPoint{30, 20}));
    // B's origin in the form is 20+80, 10+50 = (100, 60), and its full size would reach (140,
    // 100). P ends at (120, 90), so the visible part stops there.
    EXPECT_EQ(b->VisibleRect(), (TRect{100, 60, 120, 90}));
    EXPECT_EQ(form.VisibleClientRect(), form.ClientRect());
    EXPECT_EQ(panel->ControlCount(), 2);
    EXPECT_EQ(panel->Controls(0), a);
    EXPECT_EQ(panel->ControlIndex(b), 1);
    EXPECT_EQ(form.ControlIndex(a), -1); // a grandchild, not a child
    EXPECT_TRUE(form.ContainsControl(b));
    // A control counts as contained in itself, while the question asked upwards, from child to
    // parent, is answered with no.
    EXPECT_TRUE(panel->ContainsControl(panel));
    EXPECT_FALSE(panel->ContainsControl(&form));

    // Moving the parent changes none of A's own bounds, but its origin follows at once: 40+10 =
    // 50.
    panel->SetLeft(40);
    EXPECT_EQ(a->ClientOrigin(), (TPoint{50, 20}));
    // No paint runs between the move and this pixel, so the canvas has to work out its origin when
    // it draws and not reuse the one from the last paint.
    a->Canvas()->SetPixel(0, 0, clAqua);
    EXPECT_EQ(form.Surface().At(50, 20), Px(clAqua));
}

TEST_F(Container, ParentsPaintTheirChildrenOverThemselvesClippedToThemselves) {
    const TSurface& s = form.Surface();
    struct TCase {
        int X, Y;
        TColor Expected;
    } cases[] = {
        {20, 10, clYellow}, {119, 89, clBlue}, {30, 20, clRed},    {59, 49, clRed},
        {60, 49, clYellow}, {100, 60, clBlue}, {120, 65, clWhite}, // B past P's edge
        {110, 90, clWhite}, {19, 10, clWhite},
    };
    // The points sit on the edges. A covers 30 up to but not including 60, so (59, 49) is its last
    // pixel and (60, 49) is P again. (119, 89) is the last pixel that B and P share.
    for (const TCase& tc : cases)
        EXPECT_EQ(s.At(tc.X, tc.Y), Px(tc.Expected)) << tc.X << "," << tc.Y;
    // Drawing outside a paint keeps to the same clip.
    b->Canvas()->SetPixel(25, 5, clFuchsia); // form (125, 65): outside P
    EXPECT_EQ(s.At(125, 65), Px(clWhite));
    // The same call one pixel inside the clip: 100+19 = 119 and 60+29 = 89, the last point of B
    // that P lets through.
    b->Canvas()->SetPixel(19, 29, clFuchsia);
    EXPECT_EQ(s.At(119, 89), Px(clFuchsia));
}

TEST_F(Container, AParentWithoutPaintErasesWithItsColour) {
    // A plain TWinControl has no painting of its own here, so the lime can only come from the
    // erase that precedes its children.
    auto* bare = new TWinControl(&form);
    bare->SetBounds(130, 10, 50, 50);
    bare->SetColor(clLime);
    bare->SetParent(&form);
    auto* inner = new TRecorder(&form, &log, "I");
    inner->SetBounds(10, 10, 10, 10);
    inner->SetParent(bare);
    form.ProcessPaint();
    EXPECT_EQ(form.Surface().At(130, 10), Px(clLime));
    EXPECT_EQ(form.Surface().At(140, 20), Px(clRed));
    // A new colour makes the whole control dirty, children included: 130+50 = 180 and 10+50 = 60.
    bare->SetColor(clNavy);
    EXPECT_EQ(form.DirtyRect(), (TRect{130, 10, 180, 60}));
}

TEST_F(Container, InvalidationsReachTheFormInItsCoordinatesCutToEachParent) {
    form.Invalidations.clear();
    a->Invalidate();
    b->Invalidate();
    // The rectangle is first cut to P's client area, giving (0, 0, 5, 5), and then shifted by P's
    // origin to (20, 10, 25, 15). Without the cut it would dirty parts of the form outside P.
    panel->InvalidateRect({-50, -50, 5, 5});
    EXPECT_EQ(form.Invalidations,
              (std::vector<TRect>{{30, 20, 60, 50}, {100, 60, 120, 90}, {20, 10, 25, 15}}));

    panel->SetVisible(false); // its own area, once
    form.Invalidations.clear();
    // Both an explicit invalidation and a change of bounds stop at the hidden parent, so the form
    // is not asked to repaint for something nobody sees.
    a->Invalidate();
    a->SetLeft(12);
    EXPECT_TRUE(form.Invalidations.empty());
}

TEST_F(Container, HiddenParentsHideTheirChildren) {
    const int paints = a->Paints;
    panel->SetVisible(false);
    form.ProcessPaint();
    EXPECT_EQ(a->Paints, paints);
    EXPECT_EQ(form.Surface().At(30, 20), Px(clWhite));
    // A is itself still visible here. Its visible area is empty because a hidden ancestor counts
    // as well, and that empty clip also swallows the pixel drawn next.
    EXPECT_TRUE(a->VisibleRect().IsEmpty());
    a->Canvas()->SetPixel(0, 0, clAqua);
    EXPECT_EQ(form.Surface().At(30, 20), Px(clWhite));
    // Refresh paints at once when there is something to show; under a hidden parent it must not
    // call Paint at all, hence the unchanged count.
    a->Refresh();
    EXPECT_EQ(a->Paints, paints);

    panel->SetVisible(true);
    form.ProcessPaint();
    EXPECT_EQ(form.Surface().At(30, 20), Px(clRed));
}

TEST_F(Container, RefreshPaintsTheChildAndWhatLiesAboveItAtOnce) {
    auto* cover = new TRecorder(&form, &log, "C");
    // In form coordinates C covers 50..69 x 40..59 and A covers 30..59 x 20..49, so they share
    // 50..59 x 40..49.
    cover->SetBounds(30, 30, 20, 20); // over A's bottom-right corner
    cover->PaintColor = clGreen;
    cover->SetParent(panel);
    form.ProcessPaint();
    a->PaintColor = clMaroon;
    // Taken after the form has been painted, so the difference below counts the paints caused by
    // Refresh alone.
    const int coverPaints = cover->Paints;
    a->Refresh();
    EXPECT_FALSE(form.NeedsPaint());
    EXPECT_EQ(form.Surface().At(30, 20), Px(clMaroon));
    // This point lies in the shared part. It stays green because C is painted again after A;
    // painting A alone would leave maroon on top of its cover.
    EXPECT_EQ(form.Surface().At(59, 49), Px(clGreen));
    EXPECT_EQ(cover->Paints, coverPaints + 1);
}

TEST_F(Container, ControlAtPosDescendsOnlyWhenAsked) {
    struct TCase {
        const char* Label;
        int X, Y;
        bool AllowDisabled, AllLevels;
        const TControl* Expected;
    };
    // Each level subtracts the child's position before it looks further: (35, 25) is (15, 15) in
    // P, which falls into A. (125, 65) lies within B's bounds but past P's right edge at 120, so
    // the search does not enter P and B is not found.
    const TCase cases[] = {
        {"child of the form", 35, 25, false, false, panel},
        {"innermost", 35, 25, false, true, a},
        {"bare part of the parent", 25, 15, false, true, panel},
        {"child showing inside the parent", 115, 85, false, true, b},
        {"child outside its parent", 125, 65, false, true, nullptr},
        {"bare form", 5, 5, false, true, nullptr},
    };
    for (const TCase& tc : cases) {
        EXPECT_EQ(form.ControlAtPos(tc.X, tc.Y, tc.AllowDisabled, tc.AllLevels), tc.Expected)
            << tc.Label;
    }
    a->SetEnabled(false);
    // A disabled child is skipped as if it were not there, so the hit falls to the parent behind
    // it.
    EXPECT_EQ(form.ControlAtPos(35, 25, false, true), panel);
    EXPECT_EQ(form.ControlAtPos(35, 25, true, true), a);
    a->SetEnabled(true);
    panel->SetEnabled(false);
    // Disabling P takes its whole subtree out of the search: A is enabled again, yet it is not
    // found.
    EXPECT_EQ(form.ControlAtPos(35, 25, false, true), nullptr);
    EXPECT_EQ(form.ControlAtPos(35, 25, true, true), a);
    panel->SetVisible(false);
    // Allowing disabled controls does not bring back hidden ones.
    EXPECT_EQ(form.ControlAtPos(35, 25, true, true), nullptr);
}

TEST_F(Container, ThePointerReachesTheInnermostControlInItsOwnCoordinates) {
    form.MouseMove({}, 35, 25);
    form.MouseMove({}, 25, 15);
    form.MouseDown(mbLeft, {}, 26, 15);
    form.MouseUp(mbLeft, {}, 26, 15);
    // Positions are relative to the receiver: 35-30 = 5 for A, 25-20 = 5 for P. The new control
    // gets its move before the old one hears leave and the new one enter. The press at 26 comes
    // after a move to 25, so a move to 26 is played first.
    EXPECT_EQ(Take(), (TLog{"A move - 5,5", "A enter", "P move - 5,5", "A leave", "P enter",
                            "P move - 6,5", "P down left Left 6,5", "P click", "P up left - 6,5"}));

    // A press inside keeps the pointer through every parent until the release.
    form.MouseDown(mbLeft, {}, 35, 25);
    form.MouseMove({}, 150, 100);
    form.MouseUp(mbLeft, {}, 150, 100);
    // Outside its bounds A still gets uncut coordinates, 150-30 = 120 and 100-20 = 80. Leave
    // arrives when the pointer goes, not when the capture ends, and there is no click because the
    // release is outside.
    EXPECT_EQ(Take(), (TLog{"A move - 5,5", "P leave", "A enter", "A down left Left 5,5",
                            "A move Left 120,80", "A leave", "A up left - 120,80"}));
}

TEST_F(Container, DoubleClicksAreCountedOnTheInnermostControl) {
    form.MouseMove({}, 35, 25);
    Take();
    form.DoubleClick(mbLeft, {}, 35, 25);
    EXPECT_EQ(Take(), (TLog{"A down left Left 5,5", "A click", "A up left - 5,5", "A dblclick",
                            "A down left Left+Double 5,5", "A up left - 5,5"}));
}

TEST_F(Container, DisablingOrHidingAParentEndsItsChildrensCapture) {
    for (bool hide : {false, true}) {
        form.MouseMove({}, 35, 25);
        form.MouseDown(mbLeft, {}, 35, 25);
        ASSERT_EQ(form.CaptureControl(), a);
        if (hide)
            panel->SetVisible(false);
        else
            panel->SetEnabled(false);
        EXPECT_EQ(form.CaptureControl(), nullptr) << hide;
        // Capture ends in both cases, but a disabled control is still under the pointer and stays
        // the mouse control, while a hidden one does not.
        EXPECT_EQ(form.MouseControl(), hide ? nullptr : a) << hide;
        Take();
        // The press was dropped together with the capture, so its release must reach neither A nor
        // P.
        form.MouseUp(mbLeft, {}, 35, 25);
        EXPECT_EQ(Take(), TLog{}) << hide;
        // Both states are restored so that the second round starts like the first.
        panel->SetEnabled(true);
        panel->SetVisible(true);
    }
}

TEST_F(Container, AParentTakenOffTheFormTakesItsChildrenOutOfThePointersReach) {
    form.MouseMove({}, 35, 25);
    form.MouseDown(mbMiddle, {}, 35, 25);
    ASSERT_EQ(form.MouseControl(), a);
    // This cuts the parent link and not the ownership: the form still frees P. The form has to
    // forget A too, although it was P that left.
    panel->SetParent(nullptr);
    EXPECT_EQ(form.MouseControl(), nullptr);
    EXPECT_EQ(form.CaptureControl(), nullptr);
    EXPECT_EQ(form.DirtyRect(), (TRect{20, 10, 120, 90}));
    Take();
    form.MouseMove({}, 36, 25);
    form.MouseUp(mbMiddle, {}, 36, 25);
    EXPECT_EQ(Take(), TLog{});
    EXPECT_EQ(a->ClientOrigin(), (TPoint{10, 10})); // P is a root of its own now
}

TEST_F(Container, DestroyingAParentLeavesItsChildrenWithoutOne) {
    form.MouseMove({}, 35, 25);
    ASSERT_EQ(form.MouseControl(), a);
    delete panel;
    // The children are detached instead of being destroyed with P, and their owner is unchanged.
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(a->Owner(), &form);
    EXPECT_EQ(form.MouseControl(), nullptr);
    EXPECT_EQ(form.ControlCount(), 0);
    // There is no result to check: the calls must simply return without following the link to the
    // deleted P.
    a->Invalidate();
    a->Canvas()->SetPixel(0, 0, clAqua); // bound to nothing
}

TEST_F(Container, ParentsCannotBePlacedInsideThemselves) {
    auto* inner = new TWinControl(&form);
    inner->SetParent(panel);
    // Three routes to a cycle: P into itself, P into its own child, and the same from the child's
    // side. A cycle would leave every walk up the parents without an end.
    EXPECT_THROW(panel->SetParent(panel), EInvalidOperation);
    EXPECT_THROW(panel->SetParent(inner), EInvalidOperation);
    EXPECT_THROW(inner->InsertControl(panel), EInvalidOperation);
    // The refused calls have not detached P on the way.
    EXPECT_EQ(panel->Parent(), &form);

    // Moving between parents keeps the position, which is relative to the new parent.
    inner->SetBounds(50, 0, 40, 40);
    inner->InsertControl(a);
    EXPECT_EQ(a->Parent(), inner);
    EXPECT_EQ(panel->ControlIndex(a), -1);
    // Each origin adds to the next: 20+50+10 = 80 and 10+0+10 = 20.
    EXPECT_EQ(a->ClientOrigin(), (TPoint{80, 20}));
    panel->RemoveControl(a); // not its child any more: nothing happens
    EXPECT_EQ(a->Parent(), inner);
    inner->RemoveControl(a);
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(Container, AFormStaysARoot) {
    auto* inner = new TForm(&form);
    inner->SetName("Inner");
    EXPECT_THROW(inner->SetParent(panel), EInvalidOperation);
    // The direct call above throws, but this one is quietly ignored, so a stream with a nested
    // form can still be read.
    inner->SetParentComponent(panel); // as the reader does with a form inside a form
    EXPECT_EQ(inner->Parent(), nullptr);
    EXPECT_FALSE(inner->HasParent()); // so the writer lists it among the form's own components
    EXPECT_EQ(panel->ControlCount(), 2);
    // Clearing a parent that was not set is accepted even for a form; only a real parent is
    // refused.
    inner->SetParent(nullptr);
}

TEST_F(Container, TheWriterAndTheReaderSeeTheNesting) {
    std::vector<TComponent*> formChildren, panelChildren;
    form.GetChildren([&](TComponent* c) { formChildren.push_back(c); }, &form);
    panel->GetChildren([&](TComponent* c) { panelChildren.push_back(c); }, &form);
    // Each parent reports its direct children and no deeper ones, in their stacking order. A and B
    // are owned by the form but are listed under P, so they appear once.
    EXPECT_EQ(formChildren, (std::vector<TComponent*>{panel}));
    EXPECT_EQ(panelChildren, (std::vector<TComponent*>{a, b}));
    EXPECT_EQ(b->GetParentComponent(), panel);

    auto* c = new TRecorder(&form, &log, "C");
    c->SetParentComponent(panel);
    EXPECT_EQ(c->Parent(), panel);
    c->SetParentComponent(a); // not a parent: ignored
    EXPECT_EQ(c->Parent(), panel);
}

TEST_F(Container, FontAndShowHintComeDownThroughEveryParent) {
    form.Font()->SetName("Form Face");
    form.SetShowHint(true);
    EXPECT_EQ(a->Font()->Name(), "Form Face");
    EXPECT_TRUE(a->ShowHint());
    // Setting its own font and hint ends P's following of the form, so the later changes to the
    // form stop at P. A still follows P and gets P's values.
    panel->Font()->SetName("Panel Face");
    panel->SetShowHint(false);
    form.Font()->SetName("Later Face");
    form.SetShowHint(true);
    EXPECT_EQ(a->Font()->Name(), "Panel Face");
    EXPECT_FALSE(a->ShowHint());
    EXPECT_TRUE(a->ParentFont());
    // Following again fetches what the form has now, and the change travels on to A.
    panel->SetParentFont(true);
    panel->SetParentShowHint(true);
    EXPECT_EQ(a->Font()->Name(), "Later Face");
    EXPECT_TRUE(a->ShowHint());
}

TEST_F(Container, AnchoredChildrenFollowTheirParentsSize) {
    // P grows by 20 x 10. B keeps its distance to the right and bottom edges, so it moves from
    // (80, 50) to (100, 60) at the same size. A holds both sides and widens from 30 to 50.
    b->SetAnchors({akRight, akBottom});
    a->SetAnchors({akLeft, akTop, akRight});
    panel->SetBounds(20, 10, 120, 90);
    EXPECT_EQ(b->BoundsRect(), (TRect{100, 60, 140, 100}));
    EXPECT_EQ(a->BoundsRect(), (TRect{10, 10, 60, 40}));
}

} // namespace
