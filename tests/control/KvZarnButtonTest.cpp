// SPDX-License-Identifier: MIT
#include "control/KvZarnButton.h"

#include "KvZarnButtonProbe.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Canvas.h"
#include "platform/regions/RegionApi.h"

#include <gtest/gtest.h>
#include <new>
#include <set>
#include <vector>

namespace {

// Counts repaint requests, and notes whether the capture was still held at each.
class TRepaintLog : public TForm {
public:
    using TForm::TForm;
    // Each request is logged before it is passed on, so the two lists stay in step: entry i of
    // CaptureAtRequest is the capture holder at the moment of request i. The inherited call keeps
    // the form's own handling working.
    void InvalidateRect(const TRect& rect) override {
        Requests.push_back(rect);
        CaptureAtRequest.push_back(CaptureControl());
        TForm::InvalidateRect(rect);
    }
    void Clear() {
        Requests.clear();
        CaptureAtRequest.clear();
    }
    std::vector<TRect> Requests;
    std::vector<TControl*> CaptureAtRequest;
};

// The form owns the button, so nothing here deletes it. Members are initialised before the
// constructor body runs, which is why the form can serve as owner although the button is made
// there.
class Button : public ::testing::Test {
protected:
    Button() {
        button = new TKvZarnButton(&form);
        button->SetParent(&form);
        // A left edge other than 0 tells bounds in the form's coordinates, 5 to 78 across, from a
        // rectangle measured from the button's own corner.
        button->SetLeft(5);
        // Parenting and moving may already have asked for repaints; dropping them lets each test
        // count from zero.
        form.Clear();
    }
    std::size_t Repaints() const { return form.Requests.size(); }

    TRepaintLog form{nullptr};
    TKvZarnButton* button;
};

TEST(ButtonDefaults, ANewButtonHasEveryDefault) {
    TKvZarnButton b(nullptr);
    EXPECT_EQ(b.Width(), 73);
    EXPECT_EQ(b.Height(), 49);
    EXPECT_EQ(b.Left(), 0);
    EXPECT_EQ(b.Top(), 0);
    EXPECT_EQ(b.Caption(), "CLRTB");
    EXPECT_EQ(b.ButtonShape(), shEllipse);
    EXPECT_EQ(b.ButtonStyle(), stFlat);
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.Visible());
    EXPECT_TRUE(b.ParentFont());
    EXPECT_TRUE(b.ParentShowHint());
    EXPECT_EQ(b.DragCursor(), crDrag);
    EXPECT_EQ(b.DragMode(), dmManual);
    EXPECT_EQ(b.Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_EQ(b.PopupMenu(), nullptr);

    const TZarnGlyph* g = b.Glyphs();
    ASSERT_NE(g, nullptr);
    for (const TBitmap* pic :
         {g->PicLeft(), g->PicRight(), g->PicTop(), g->PicBottom(), g->PicCenter()}) {
        ASSERT_NE(pic, nullptr);
        EXPECT_TRUE(pic->Empty());
    }
    // A set keeps equal pointers once, so a size of five proves that no two slots share a bitmap.
    const std::set<const TBitmap*> distinct{g->PicLeft(), g->PicRight(), g->PicTop(),
                                            g->PicBottom(), g->PicCenter()};
    EXPECT_EQ(distinct.size(), 5u);

    const TZarnColor* c = b.ColorOptions();
    ASSERT_NE(c, nullptr);
    // The system colour values have their top bit set, so they are written as unsigned literals
    // and cast to TColor, the type the getters return.
    EXPECT_EQ(c->ColorHigh(), static_cast<TColor>(0x80000014u));
    EXPECT_EQ(c->ColorLow(), static_cast<TColor>(0x80000010u));
    EXPECT_EQ(c->ButtonPressed(), static_cast<TColor>(0x80000014u));
    EXPECT_EQ(c->ButtonPointed(), 0x00C0C0C0);
    EXPECT_EQ(c->ButtonFace(), static_cast<TColor>(0x8000000Fu));

    // The option objects report to the button; no click handler is set.
    EXPECT_TRUE(g->OnGlyphChange() == TNotifyEvent::Of(&b, &TKvZarnButton::UpdateChanges));
    EXPECT_TRUE(c->OnColorChange() == TNotifyEvent::Of(&b, &TKvZarnButton::UpdateChanges));
    for (const TNotifyEvent* e : {&b.OnBtnLeftClick(), &b.OnBtnRightClick(), &b.OnBtnTopClick(),
                                  &b.OnBtnBottomClick(), &b.OnBtnCenterClick()})
        EXPECT_FALSE(e->Assigned());

    EXPECT_FALSE(b.Pressed());
    EXPECT_EQ(b.Position(), PosL);
    for (HRGN r : {b.FaceRegion(), b.TopRegion(), b.BottomRegion(), b.LeftRegion(), b.RightRegion(),
                   b.CenterRegion(), b.CurrentRegion(), b.PreviousRegion()})
        EXPECT_EQ(r, 0u);
}

TEST_F(Button, ShapeAndStyleWritersRequestOneRepaintPerRealChange) {
    // Both writes repeat the defaults, so they must not ask for a repaint.
    button->SetButtonShape(shEllipse);
    button->SetStyle(stFlat);
    EXPECT_EQ(Repaints(), 0u);
    button->SetButtonShape(shDiamond);
    EXPECT_EQ(Repaints(), 1u);
    button->SetStyle(stRaised);
    EXPECT_EQ(Repaints(), 2u);
    button->SetStyle(stRaised);
    EXPECT_EQ(Repaints(), 2u);
    EXPECT_EQ(form.Requests.back(), button->BoundsRect());
}

// Shape and style go by a different rule from the option objects, whose changes ask for nothing
// while the button is loading.
TEST_F(Button, ShapeAndStyleWritersRepaintEvenWhileLoading) {
    button->SetLoading(true);
    button->SetButtonShape(shDiamond);
    button->SetStyle(stRaised);
    EXPECT_EQ(Repaints(), 2u);
}

TEST_F(Button, OptionChangesRepaintExceptWhileLoading) {
    std::unique_ptr<TBitmap> image(new TBitmap);
    image->SetSize(2, 2);

    button->SetLoading(true);
    button->ColorOptions()->SetColorHigh(clRed);
    button->Glyphs()->SetPicL(image.get());
    EXPECT_EQ(Repaints(), 0u);
    EXPECT_EQ(button->ColorOptions()->ColorHigh(), clRed); // the values are taken all the same

    // Loaded ends the loading state and asks for no repaint itself: the count is still 0 after the
    // next write, which changes nothing.
    button->Loaded();
    button->ColorOptions()->SetColorHigh(clRed); // equal: no notice, so no repaint
    EXPECT_EQ(Repaints(), 0u);
    button->ColorOptions()->SetColorHigh(clBlue);
    EXPECT_EQ(Repaints(), 1u);
    // Glyph writes are not compared with what the slot holds, so the same image twice adds two
    // repaints to the one from the colour: 1 + 2 = 3.
    button->Glyphs()->SetPicL(image.get());
    button->Glyphs()->SetPicL(image.get());
    EXPECT_EQ(Repaints(), 3u);
}

TEST_F(Button, CaptionChangesRepaint) {
    button->SetCaption("CLRTB");
    EXPECT_EQ(Repaints(), 0u);
    button->SetCaption("12345");
    // The number of requests is left open, but the last one has to cover the whole button.
    EXPECT_GE(Repaints(), 1u);
    EXPECT_EQ(form.Requests.back(), button->BoundsRect());
}

TEST_F(Button, EnabledChangesRepaintAfterTheInheritedHandling) {
    // The inherited handling of a disabled control ends its mouse capture; the button's own
    // repaint request must come after it.
    form.MouseMove({}, 20, 20);
    // Form point (20, 20) is point (15, 20) of the button, since its left edge is at 5. The press
    // gives the button the capture, without which the check below would prove nothing.
    form.MouseDown(mbLeft, {}, 20, 20);
    ASSERT_EQ(form.CaptureControl(), button);
    // Requests made by the move and the press are dropped, since the capture could still be held
    // at those.
    form.Clear();
    button->SetEnabled(false);
    // At least one request is demanded first, because the loop below would pass on an empty list.
    ASSERT_GE(Repaints(), 1u);
    for (TControl* capture : form.CaptureAtRequest)
        EXPECT_EQ(capture, nullptr);

    form.Clear();
    button->SetEnabled(true);
    EXPECT_GE(Repaints(), 1u);
}

TEST_F(Button, GlyphsAndColorOptionsAreTheSameObjectsForLife) {
    TZarnGlyph* glyphs = button->Glyphs();
    TZarnColor* colors = button->ColorOptions();
    EXPECT_EQ(button->Glyphs(), glyphs);
    button->SetLoading(true);
    button->Loaded();
    EXPECT_EQ(button->Glyphs(), glyphs);
    EXPECT_EQ(button->ColorOptions(), colors);
}

TEST_F(Button, WritingTheOptionObjectsCopiesValuesAndAdoptsNothing) {
    TZarnGlyph* ownGlyphs = button->Glyphs();
    TZarnColor* ownColors = button->ColorOptions();
    TBitmap* ownTop = ownGlyphs->PicTop();
    // Taken before the donor exists, so the count after the block must match it exactly once the
    // donor is gone.
    const std::size_t objects = TObject::LiveCount();
    {
        TKvZarnButton donor(nullptr);
        donor.ColorOptions()->SetFaceColor(clAqua);
        // Only the top glyph gets a size, set directly on the donor's bitmap; the 5 is looked for
        // in the button's own bitmap after the donor is destroyed.
        donor.Glyphs()->PicTop()->SetSize(5, 6);

        form.Clear();
        button->SetColorOptions(donor.ColorOptions());
        EXPECT_EQ(Repaints(), 1u);
        // The colours are now equal to the donor's, so a second copy asks for nothing.
        button->SetColorOptions(donor.ColorOptions()); // nothing new
        EXPECT_EQ(Repaints(), 1u);
        button->SetGlyphs(donor.Glyphs());
        EXPECT_EQ(Repaints(), 2u);
        // A null source is ignored by both writers: no repaint follows, and the values copied
        // above are still there after the block.
        button->SetGlyphs(nullptr);
        button->SetColorOptions(nullptr);
        EXPECT_EQ(Repaints(), 2u);
    }
    // Had the button adopted a donor object, its pointers would no longer be the ones saved at the
    // start, and they would refer to objects destroyed with the donor.
    EXPECT_EQ(TObject::LiveCount(), objects);
    EXPECT_EQ(button->Glyphs(), ownGlyphs);
    EXPECT_EQ(button->ColorOptions(), ownColors);
    EXPECT_EQ(ownGlyphs->PicTop(), ownTop);
    EXPECT_EQ(ownTop->Width(), 5);
    EXPECT_EQ(ownColors->ButtonFace(), clAqua);
    EXPECT_EQ(ownColors->ColorHigh(), clBtnHighlight);
    // The owned objects still report to the button.
    EXPECT_TRUE(ownColors->OnColorChange() ==
                TNotifyEvent::Of(button, &TKvZarnButton::UpdateChanges));
}

TEST(ButtonLifetime, DestroyingLeavesNoBitmapOptionObjectOrRegion) {
    const std::size_t objects = TObject::LiveCount();
    const std::size_t bitmaps = TBitmap::LiveCount();
    const std::size_t regions = LiveRegionCount();
    {
        TForm form(nullptr);
        for (int i = 0; i < 3; ++i) {
            auto* b = new TKvZarnButton(&form);
            b->SetParent(&form);
            b->Glyphs()->PicCenter()->SetSize(4, 4);
        }
        // Three buttons with five bitmaps each make 15.
        EXPECT_EQ(TBitmap::LiveCount(), bitmaps + 15);
    }
    EXPECT_EQ(TObject::LiveCount(), objects);
    EXPECT_EQ(TBitmap::LiveCount(), bitmaps);
    EXPECT_EQ(LiveRegionCount(), regions);
}

TEST(ButtonLifetime, TheDestructorReleasesTheRegionSetOfTheLastPaint) {
    const std::size_t regions = LiveRegionCount();
    {
        TKvZarnButton b(nullptr);
        // The probe gives references to the region fields, so a full set can be planted without
        // painting. The loop takes their addresses to assign through them.
        for (HRGN* r : {&TKvZarnButtonProbe::FaceRegion(b), &TKvZarnButtonProbe::TopRegion(b),
                        &TKvZarnButtonProbe::BottomRegion(b), &TKvZarnButtonProbe::LeftRegion(b),
                        &TKvZarnButtonProbe::RightRegion(b), &TKvZarnButtonProbe::CenterRegion(b)})
            *r = CreateRectRgn(0, 0, 4, 4);
        EXPECT_EQ(LiveRegionCount(), regions + 6);
    }
    EXPECT_EQ(LiveRegionCount(), regions);
}

// The current and previous regions only repeat handles held by the six region fields. Deleting
// must go through the six alone, or a region would be deleted twice, and the aliases must be
// cleared so that no stale handle is left.
TEST(ButtonLifetime, FreeRegionDeletesTheSixAndClearsTheAliases) {
    const std::size_t regions = LiveRegionCount();
    TKvZarnButton b(nullptr);
    HRGN& top = TKvZarnButtonProbe::TopRegion(b);
    HRGN& face = TKvZarnButtonProbe::FaceRegion(b);
    top = CreateRectRgn(0, 0, 4, 4);
    face = CreateRectRgn(0, 0, 8, 8);
    TKvZarnButtonProbe::CurrentRegion(b) = top;
    TKvZarnButtonProbe::PreviousRegion(b) = face;
    // This has to be a copy: top refers to the field itself, which FreeRegion sets to 0.
    const HRGN oldTop = top;
    TKvZarnButtonProbe::FreeRegion(b);
    EXPECT_EQ(LiveRegionCount(), regions);
    EXPECT_EQ(FindRegion(oldTop), nullptr);
    for (HRGN r : {b.FaceRegion(), b.TopRegion(), b.CurrentRegion(), b.PreviousRegion()})
        EXPECT_EQ(r, 0u);
    TKvZarnButtonProbe::FreeRegion(b); // again, on nothing
    EXPECT_EQ(LiveRegionCount(), regions);
}

// Fails the n-th bitmap the constructor asks for.
int gBitmapsLeft = 0;
// With the counter at 2, two calls succeed and the third finds 0 and throws. The counter then
// stands at -1, so later calls succeed again.
TBitmap* FailingBitmap() {
    if (gBitmapsLeft-- == 0) throw std::bad_alloc();
    return new TBitmap;
}

TEST(ButtonLifetime, AConstructorThatFailsPartWayReleasesWhatItMadeOnce) {
    TComponent owner(nullptr);
    const std::size_t objects = TObject::LiveCount();
    const std::size_t bitmaps = TBitmap::LiveCount();
    TBitmap* (*const original)() = TKvZarnButton::NewBitmap;
    TKvZarnButton::NewBitmap = &FailingBitmap;
    // Values 0 to 4 make each of the five bitmap requests fail in turn, from nothing made to four
    // bitmaps already made.
    for (int made = 0; made < 5; ++made) {
        gBitmapsLeft = made;
        // When a constructor throws, C++ destroys the finished bases and members and frees the
        // memory, but does not run the class's own destructor. What was made so far must be
        // released without relying on it, and the owner must not keep the failed button.
        EXPECT_THROW(new TKvZarnButton(&owner), std::bad_alloc) << made;
        EXPECT_EQ(TBitmap::LiveCount(), bitmaps) << made;
        EXPECT_EQ(TObject::LiveCount(), objects) << made;
        EXPECT_EQ(owner.ComponentCount(), 0) << made;
    }
    // The hook is static and would stay in force for later tests. The checks in the loop do not
    // leave the test on failure, so this line is still reached.
    TKvZarnButton::NewBitmap = original;
    auto* fine = new TKvZarnButton(&owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(fine->Owner(), &owner);
}

TEST(ButtonClasses, TheClassRegistryCreatesButtonsByName) {
    RegisterZarnClasses();
    TComponent owner(nullptr);
    // The name is given in lower case while the class calls itself TKvZarnButton, so the lookup
    // ignores case.
    TComponent* made = CreateComponent(FindClass("tkvzarnbutton"), &owner);
    auto* b = dynamic_cast<TKvZarnButton*>(made);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Owner(), &owner);
    EXPECT_EQ(b->Caption(), "CLRTB");
    EXPECT_STREQ(b->ClassName(), "TKvZarnButton");
    EXPECT_EQ(b->ClassInfo(), &TKvZarnButton::StaticClassInfo());
}

} // namespace
