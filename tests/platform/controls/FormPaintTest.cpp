// SPDX-License-Identifier: MIT
#include "Recorder.h"
#include "platform/components/ClassRegistry.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks which pixels a form repaints, and when, by painting two overlapping recorders onto its
// surface and reading the pixels back. The fixture puts red lower at (10,10)-(50,40) and blue
// upper at (30,20)-(70,50), right and bottom edges exclusive, then paints once so that each
// fixture test starts with nothing due. A test then changes something, looks at the dirty area,
// calls ProcessPaint or Refresh, and compares pixels, paint counts or the drawn area. The
// remaining tests build their own forms to cover resizing the surface, ownership against
// parentage, child order and creation by class name.
class FormPaint : public ::testing::Test {
protected:
    FormPaint() {
        form.SetClientSize(100, 60);
        form.SetColor(clWhite);
        lower = new TRecorder(&form, &log, "Lower");
        lower->SetBounds(10, 10, 40, 30);
        lower->PaintColor = clRed;
        lower->SetParent(&form);
        upper = new TRecorder(&form, &log, "Upper");
        upper->SetBounds(30, 20, 40, 30);
        upper->PaintColor = clBlue;
        upper->SetParent(&form);
        form.ProcessPaint();
    }
    // Declared before form so that it is destroyed after it: the recorders that form owns keep a
    // pointer to this log.
    std::vector<std::string> log;
    TRecordingForm form{nullptr};
    TRecorder* lower;
    TRecorder* upper;
};

TEST_F(FormPaint, PaintErasesWithTheFormColourAndPaintsControlsBottomFirst) {
    const TSurface& s = form.Surface();
    EXPECT_EQ(s.At(0, 0), Px(clWhite));
    EXPECT_EQ(s.At(99, 59), Px(clWhite));
    EXPECT_EQ(s.At(10, 10), Px(clRed));
    EXPECT_EQ(s.At(49, 39), Px(clBlue)); // overlap: the upper control wins
    EXPECT_EQ(s.At(69, 49), Px(clBlue));
    // The canvas is clipped to the control: its oversized fill leaves the rest alone.
    EXPECT_EQ(s.At(9, 10), Px(clWhite));
    // Just right of lower, whose edge at x 50 is exclusive, and still above upper, which starts at
    // y 20.
    EXPECT_EQ(s.At(50, 15), Px(clWhite));
    EXPECT_EQ(s.At(70, 49), Px(clWhite));
    EXPECT_EQ(s.At(69, 50), Px(clWhite));
    EXPECT_FALSE(form.NeedsPaint());
}

TEST_F(FormPaint, OnlyTheDirtyAreaIsRepaintedAndOnlyControlsThatMeetIt) {
    const int lowerPaints = lower->Paints, upperPaints = upper->Paints;
    form.SetColor(clLime); // one full repaint, then a partial one
    form.ProcessPaint();
    // PaintColor is a plain field, so setting it marks nothing dirty; the new colours show only
    // where something else causes a repaint.
    lower->PaintColor = clYellow;
    upper->PaintColor = clFuchsia;
    form.InvalidateRect({0, 0, 20, 15});
    form.ProcessPaint();
    // The full repaint counts once for both. The area (0,0)-(20,15) meets lower in (10,10)-(20,15)
    // but ends left of upper's x 30, so only lower is painted a second time.
    EXPECT_EQ(lower->Paints, lowerPaints + 2);
    EXPECT_EQ(upper->Paints, upperPaints + 1);
    const TSurface& s = form.Surface();
    EXPECT_EQ(s.At(10, 10), Px(clYellow));
    EXPECT_EQ(s.At(19, 14), Px(clYellow));
    EXPECT_EQ(s.At(20, 14), Px(clRed)); // outside the dirty area: the earlier paint stays
    EXPECT_EQ(s.At(10, 15), Px(clRed));
}

TEST_F(FormPaint, RefreshPaintsAtOnceWithWhatLiesAbove) {
    lower->PaintColor = clGreen;
    upper->PaintColor = clNavy;
    const int upperPaints = upper->Paints;
    lower->Refresh();
    EXPECT_FALSE(form.NeedsPaint());
    const TSurface& s = form.Surface();
    EXPECT_EQ(s.At(10, 10), Px(clGreen));
    EXPECT_EQ(s.At(35, 25), Px(clNavy)); // the overlapping part is painted over again
    EXPECT_EQ(upper->Paints, upperPaints + 1);
    EXPECT_EQ(s.At(69, 49), Px(clBlue)); // but only inside the refreshed control's area
}

TEST_F(FormPaint, HiddenControlsAreNotPaintedAndLeaveTheirAreaDirty) {
    upper->SetVisible(false);
    // Equality holds only because the fixture's paint had emptied the dirty area; otherwise the
    // two areas would be joined.
    EXPECT_EQ(form.DirtyRect(), upper->BoundsRect());
    const int paints = upper->Paints;
    form.ProcessPaint();
    EXPECT_EQ(upper->Paints, paints);
    EXPECT_EQ(form.Surface().At(69, 49), Px(clWhite));
    // Lower meets the area that upper left, so its red comes back in the former overlap.
    EXPECT_EQ(form.Surface().At(49, 39), Px(clRed));
}

TEST_F(FormPaint, CanvasOriginIsTheControlsTopLeft) {
    upper->Canvas()->SetPixel(0, 0, clAqua);
    EXPECT_EQ(form.Surface().At(30, 20), Px(clAqua));
    EXPECT_EQ(upper->Canvas()->Pixel(0, 0), static_cast<TColor>(ColorToRGB(clAqua)));
    // The canvas has to follow the new bounds without a paint in between: its (1,1) is now the
    // form's (1,1), no longer (31,21).
    upper->SetBounds(0, 0, 5, 5);
    upper->Canvas()->SetPixel(1, 1, clMaroon);
    EXPECT_EQ(form.Surface().At(1, 1), Px(clMaroon));
    upper->Canvas()->SetPixel(5, 1, clMaroon); // outside its bounds
    EXPECT_NE(form.Surface().At(5, 1), Px(clMaroon));
}

TEST_F(FormPaint, DestroyingAControlRepaintsItsArea) {
    // Copied first, because upper cannot be asked for its bounds once it is deleted.
    const TRect area = upper->BoundsRect();
    delete upper;
    EXPECT_EQ(form.DirtyRect(), area);
    EXPECT_EQ(form.ControlCount(), 1);
    form.ProcessPaint();
    EXPECT_EQ(form.Surface().At(69, 49), Px(clWhite));
}

TEST_F(FormPaint, ResizingMovesAnchoredControls) {
    lower->SetAnchors({akLeft, akTop, akRight});
    upper->SetAnchors({akRight, akBottom});
    form.SetClientSize(120, 80);
    // The form grows by 20 each way. Lower is held left and right, so its right edge goes from 50
    // to 70, and its top anchor keeps y as it was. Upper is held right and bottom only, so it
    // moves by (20,20) and keeps its size.
    EXPECT_EQ(lower->BoundsRect(), (TRect{10, 10, 70, 40}));
    EXPECT_EQ(upper->BoundsRect(), (TRect{50, 40, 90, 70}));
    EXPECT_EQ(form.Surface().Width(), 120);
    EXPECT_EQ(form.DirtyRect(), form.ClientRect());

    // While a form file is read, the sizes in it are taken as they are.
    form.SetLoading(true);
    // Shrinking by 20 would otherwise take upper back to (30,20)-(70,50).
    form.SetClientSize(100, 60);
    EXPECT_EQ(upper->BoundsRect(), (TRect{50, 40, 90, 70}));
}

TEST(FormSurface, ANewSizeIsErasedWithTheColourOfItsTimeAndWholeDrawn) {
    TForm form(nullptr);
    form.SetColor(clRed);
    form.SetClientSize(30, 20);
    form.SetColor(clBlue);
    // The resize itself erases the new surface with the colour set at that moment; no ProcessPaint
    // runs in this test.
    form.SetClientSize(40, 25);
    form.SetColor(clLime); // only marks the form dirty: the last erase stays blue
    const TSurface& s = form.Surface();
    EXPECT_EQ(s.Width(), 40);
    EXPECT_EQ(s.Height(), 25);
    EXPECT_EQ(s.At(0, 0), Px(clBlue));
    EXPECT_EQ(s.At(39, 24), Px(clBlue));
    EXPECT_EQ(form.Surface().TakeDrawnArea(), (TRect{0, 0, 40, 25}));
}

TEST_F(FormPaint, TheDrawnAreaIsWhatPaintingAndCanvasWritesTouched) {
    // TakeDrawnArea hands the area over and starts a new one, so this call discards what the
    // fixture painted.
    form.Surface().TakeDrawnArea();
    form.ProcessPaint();
    EXPECT_EQ(form.Surface().TakeDrawnArea(), TRect{}) << "nothing was due";
    form.InvalidateRect({60, 5, 90, 15}); // erased with the form colour, no control meets it
    form.ProcessPaint();
    EXPECT_EQ(form.Surface().TakeDrawnArea(), (TRect{60, 5, 90, 15}));
    upper->Canvas()->SetPixel(2, 3, clAqua); // a write outside any paint
    // Canvas (2,3) plus upper's origin (30,20) is (32,23), and a single pixel makes a rectangle
    // one wide and one high.
    EXPECT_EQ(form.Surface().TakeDrawnArea(), (TRect{32, 23, 33, 24}));
    lower->Refresh();
    // Upper is painted again in the overlap, but clipped to lower's bounds, so the drawn area does
    // not grow beyond them.
    EXPECT_EQ(form.Surface().TakeDrawnArea(), lower->BoundsRect());
}

TEST(FormLifetime, ControlsOwnedElsewhereOutliveTheirParentForm) {
    std::vector<std::string> log;
    TComponent owner(nullptr);
    // Owned by owner and merely parented to the form, so the form's end must detach it, not delete
    // it.
    auto* c = new TRecorder(&owner, &log, "Orphan");
    {
        TForm form(nullptr);
        c->SetParent(&form);
    }
    EXPECT_EQ(c->Parent(), nullptr);
    // Without a parent there is no form to reach, and both calls have to cope with that.
    c->Invalidate();
    c->Refresh();
}

TEST(FormLifetime, FormListsItsChildrenForTheWriterInPaintOrder) {
    std::vector<std::string> log;
    TForm form(nullptr);
    auto* a = new TRecorder(&form, &log, "A");
    auto* b = new TRecorder(&form, &log, "B");
    TComponent elsewhere(nullptr);
    auto* foreign = new TRecorder(&elsewhere, &log, "Foreign");
    // Parented before a although created after it: the order of parenting, not of creation,
    // decides the paint order.
    b->SetParent(&form);
    a->SetParentComponent(&form);
    foreign->SetParent(&form);
    std::vector<TComponent*> children;
    form.GetChildren([&](TComponent* c) { children.push_back(c); }, &form);
    // Foreign is a child of the form too, but another component owns it, so it is left out when
    // the form is the root.
    EXPECT_EQ(children, (std::vector<TComponent*>{b, a}));
    EXPECT_EQ(a->GetParentComponent(), &form);
    form.BringToFront(b);
    // The last index is the top of the paint order and index 0 the bottom.
    EXPECT_EQ(form.Controls(form.ControlCount() - 1), b);
    form.SendToBack(b);
    EXPECT_EQ(form.Controls(0), b);
    foreign->SetParent(nullptr);
}

TEST(FormLifetime, TheReaderCanCreateFormsAndMenusByName) {
    RegisterControlClasses();
    TForm owner(nullptr);
    // The lower-case name shows that the lookup ignores case. The menu belongs to owner, whereas
    // the form below has no owner and needs the unique_ptr.
    EXPECT_NE(dynamic_cast<TPopupMenu*>(CreateComponent(FindClass("tpopupmenu"), &owner)), nullptr);
    std::unique_ptr<TComponent> form(CreateComponent(FindClass("TForm"), nullptr));
    EXPECT_NE(dynamic_cast<TForm*>(form.get()), nullptr);
}

} // namespace
