// SPDX-License-Identifier: MIT
#include "control/KvZarnButton.h"
#include "control/ZarnColor.h"
#include "control/ZarnGlyph.h"
#include "platform/components/Errors.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Tests the colour and glyph option objects, both inside a button and on their own: which writes
// send a change notice, what is copied, who owns the bitmaps and what the classes publish. Notices
// go to this recorder, which keeps the senders in order, so one comparison shows how many came and
// from which object. Colour writers report only a changed value, while glyph writers report each
// write. Copying a whole set through the button sends a single notice.
struct TNotices {
    std::vector<TObject*> Senders;
    void Changed(TObject* sender) { Senders.push_back(sender); }
};

// The caller owns the returned bitmap. The size is set before drawing, because a new bitmap has no
// pixels to fill.
TBitmap* Picture(int w, int h, TColor c) {
    auto* b = new TBitmap;
    b->SetSize(w, h);
    b->Canvas()->Brush()->SetColor(c);
    b->Canvas()->FillRect({0, 0, w, h});
    return b;
}

// The option objects as the button holds them, with the button's handler replaced by a counter.
class Options : public ::testing::Test {
protected:
    Options() {
        glyphs = button.Glyphs();
        colors = button.ColorOptions();
        glyphs->SetOnGlyphChange(TNotifyEvent::Of(&notices, &TNotices::Changed));
        colors->SetOnColorChange(TNotifyEvent::Of(&notices, &TNotices::Changed));
    }
    TKvZarnButton button{nullptr};
    TZarnGlyph* glyphs;
    TZarnColor* colors;
    TNotices notices;
};

TEST_F(Options, ColourWritersReportRealChangesOnlyWithTheColourSetAsSender) {
    // The lambdas capture this local pointer by value, since a class member cannot be captured by
    // its name alone.
    TZarnColor* c = colors;
    // Writers and getters are paired by hand because their names do not match throughout:
    // SetFaceColor, for one, is read back through ButtonFace.
    const struct {
        const char* Name;
        std::function<void(TColor)> Write;
        std::function<TColor()> Read;
    } colours[] = {
        {"ColorHigh", [c](TColor v) { c->SetColorHigh(v); }, [c] { return c->ColorHigh(); }},
        {"ColorLow", [c](TColor v) { c->SetColorLow(v); }, [c] { return c->ColorLow(); }},
        {"ButtonPressed", [c](TColor v) { c->SetColorPressed(v); },
         [c] { return c->ButtonPressed(); }},
        {"ButtonPointed", [c](TColor v) { c->SetColorPointed(v); },
         [c] { return c->ButtonPointed(); }},
        {"ButtonFace", [c](TColor v) { c->SetFaceColor(v); }, [c] { return c->ButtonFace(); }},
    };
    for (const auto& colour : colours) {
        notices.Senders.clear();
        // Writing back the value just read is no change, so no notice may follow.
        colour.Write(colour.Read());
        EXPECT_TRUE(notices.Senders.empty()) << colour.Name;
        colour.Write(clRed);
        // The second write finds red already stored, so the two writes leave just one notice.
        colour.Write(clRed);
        EXPECT_EQ(colour.Read(), clRed) << colour.Name;
        EXPECT_EQ(notices.Senders, (std::vector<TObject*>{colors})) << colour.Name;
    }
}

// Values are compared as stored, not as the RGB they resolve to. The face starts as clBtnFace, so
// going to clSilver and back makes two changes and two notices, even where both look the same on
// screen.
TEST_F(Options, SystemColourAndLookAlikeRgbAreDifferentValues) {
    colors->SetFaceColor(clSilver); // classic button face, as RGB
    colors->SetFaceColor(clBtnFace);
    EXPECT_EQ(notices.Senders.size(), 2u);
    EXPECT_EQ(colors->ButtonFace(), clBtnFace);
}

TEST_F(Options, EveryGlyphWriteIsReportedEvenWithoutAChange) {
    TZarnGlyph* g = glyphs;
    const struct {
        const char* Name;
        std::function<void(const TBitmap*)> Write;
        std::function<TBitmap*()> Read;
    } slots[] = {
        {"PicLeft", [g](const TBitmap* v) { g->SetPicL(v); }, [g] { return g->PicLeft(); }},
        {"PicRight", [g](const TBitmap* v) { g->SetPicR(v); }, [g] { return g->PicRight(); }},
        {"PicTop", [g](const TBitmap* v) { g->SetPicT(v); }, [g] { return g->PicTop(); }},
        {"PicBottom", [g](const TBitmap* v) { g->SetPicB(v); }, [g] { return g->PicBottom(); }},
        {"PicCenter", [g](const TBitmap* v) { g->SetPicC(v); }, [g] { return g->PicCenter(); }},
    };
    for (const auto& slot : slots) {
        notices.Senders.clear();
        // The address is kept to show that writes fill the existing bitmap and do not replace it.
        TBitmap* own = slot.Read();
        std::unique_ptr<TBitmap> image(Picture(3, 2, clLime));
        slot.Write(image.get());
        slot.Write(image.get()); // the same image again
        // Source and target are the same object here. The image must survive being copied onto
        // itself, which the width of 3 confirms below.
        slot.Write(own);         // the bitmap it already holds
        // Three writes give three notices with the glyph set as sender, although only the first
        // changed the picture.
        EXPECT_EQ(notices.Senders, (std::vector<TObject*>(3, glyphs))) << slot.Name;
        EXPECT_EQ(slot.Read(), own) << slot.Name;
        EXPECT_EQ(own->Width(), 3) << slot.Name;
    }
}

TEST_F(Options, GlyphWritesCopyTheImageAndLeaveTheCallersBitmapToTheCaller) {
    TBitmap* own = glyphs->PicTop();
    const std::size_t bitmaps = TBitmap::LiveCount();
    {
        std::unique_ptr<TBitmap> mine(Picture(4, 4, clBlue));
        glyphs->SetPicT(mine.get());
        // If the two bitmaps shared their pixels, this red would show up in the owned one, which
        // must stay blue.
        mine->Canvas()->SetPixel(0, 0, clRed); // the caller changes its own afterwards
        EXPECT_EQ(own->Canvas()->Pixel(0, 0), static_cast<TColor>(ColorToRGB(clBlue)));
    }
    EXPECT_EQ(TBitmap::LiveCount(), bitmaps); // the caller's went, the owned stays
    EXPECT_EQ(glyphs->PicTop(), own);
    EXPECT_EQ(own->Width(), 4);
    EXPECT_EQ(own->Canvas()->Pixel(3, 3), static_cast<TColor>(ColorToRGB(clBlue)));

    // Null clears the image but keeps the bitmap object, so pointers to it remain valid.
    glyphs->SetPicT(nullptr); // nil empties the glyph
    EXPECT_TRUE(own->Empty());
}

// Notices come from the set's writers. Code that draws on a bitmap obtained from a getter bypasses
// them, so the button is not told to repaint.
TEST_F(Options, ChangesMadeToAnOwnedBitmapInPlaceAreNotReported) {
    glyphs->PicLeft()->SetSize(2, 2);
    glyphs->PicLeft()->Canvas()->SetPixel(0, 0, clRed);
    EXPECT_TRUE(notices.Senders.empty());
}

TEST(OptionsAlone, WithoutAHandlerAWriteOnlyStores) {
    TZarnColor colors;
    colors.SetColorLow(clNavy);
    EXPECT_EQ(colors.ColorLow(), clNavy);
    TZarnGlyph glyphs; // made outside a button: no bitmaps
    std::unique_ptr<TBitmap> image(Picture(1, 1, clRed));
    // There is no bitmap in this slot to copy into, and the writer does not create one, so the
    // slot stays null and the image is not kept.
    glyphs.SetPicL(image.get());
    EXPECT_EQ(glyphs.PicLeft(), nullptr);
}

// The starting colours and the five bitmaps are supplied by the button. A set made alone has
// colours of 0 and null slots.
TEST(OptionsAlone, NewOptionObjectsStartEmpty) {
    TZarnColor colors;
    EXPECT_EQ(colors.ColorHigh(), 0);
    EXPECT_EQ(colors.ButtonFace(), 0);
    EXPECT_FALSE(colors.OnColorChange().Assigned());
    TZarnGlyph glyphs;
    EXPECT_EQ(glyphs.PicCenter(), nullptr);
    EXPECT_FALSE(glyphs.OnGlyphChange().Assigned());
}

// Assign refuses even an object of the same class. Values are copied with the button's
// SetColorOptions and SetGlyphs instead.
TEST(OptionsAlone, CopyingOneOptionObjectOntoAnotherIsRefused) {
    TZarnColor a, b;
    // The exception is caught by hand because its message is checked too. FAIL leaves the test if
    // Assign returns normally.
    try {
        a.Assign(&b);
        FAIL() << "Assign accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TZarnColor to a TZarnColor");
    }
    TZarnGlyph g, h;
    try {
        g.Assign(&h);
        FAIL() << "Assign accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TZarnGlyph to a TZarnGlyph");
    }
    EXPECT_THROW(a.Assign(&g), EConvertError);
}

TEST(OptionsPublished, BothClassesPublishTheirPropertiesAlwaysStoredWithoutDefaults) {
    // ValueKind holds for all names in a row but the last, which is the change event.
    struct TCase {
        const TClassInfo* Info;
        std::vector<std::string> Names;
        TTypeKind ValueKind;
    } cases[] = {
        {&TZarnGlyph::StaticClassInfo(),
         {"PicLeft", "PicRight", "PicTop", "PicBottom", "PicCenter", "OnGlyphChange"},
         TTypeKind::Class},
        {&TZarnColor::StaticClassInfo(),
         {"ColorHigh", "ColorLow", "ButtonPressed", "ButtonPointed", "ButtonFace", "OnColorChange"},
         TTypeKind::Color},
    };
    TKvZarnButton button(nullptr);
    for (const TCase& tc : cases) {
        const std::vector<const TPropInfo*> props = tc.Info->Properties();
        ASSERT_EQ(props.size(), tc.Names.size());
        for (std::size_t i = 0; i < props.size(); ++i) {
            const TPropInfo& p = *props[i];
            EXPECT_EQ(p.Name, tc.Names[i]);
            // With six properties, indexes 0 to 4 must have the row's value kind and index 5 must
            // be a method.
            EXPECT_EQ(p.Kind, i + 1 < props.size() ? tc.ValueKind : TTypeKind::Method) << p.Name;
            EXPECT_EQ(p.Stored, TStoredKind::Always) << p.Name;
            EXPECT_FALSE(p.Default.has_value()) << p.Name;
        }
    }
    EXPECT_EQ(TZarnGlyph::StaticClassInfo().FindProperty("PicTop")->TypeName, "TBitmap");
    EXPECT_EQ(TZarnColor::StaticClassInfo().FindProperty("ButtonFace")->TypeName, "TColor");
}

TEST(OptionsPublished, RegistryWritesGoThroughTheWriters) {
    TKvZarnButton button(nullptr);
    TNotices notices;
    TZarnColor* colors = button.ColorOptions();
    TZarnGlyph* glyphs = button.Glyphs();
    colors->SetOnColorChange(TNotifyEvent::Of(&notices, &TNotices::Changed));
    glyphs->SetOnGlyphChange(TNotifyEvent::Of(&notices, &TNotices::Changed));

    const TPropInfo* face = colors->ClassInfo()->FindProperty("ButtonFace");
    // A new button's face is already clBtnFace, so this write must add nothing to the list checked
    // at the end.
    face->SetOrd(colors, clBtnFace); // unchanged
    face->SetOrd(colors, clYellow);
    EXPECT_EQ(face->GetOrd(colors), clYellow);
    const TPropInfo* picTop = glyphs->ClassInfo()->FindProperty("PicTop");
    std::unique_ptr<TBitmap> image(Picture(2, 3, clRed));
    // The image is copied into the bitmap the set owns, so GetObj returns that one and not the
    // caller's.
    picTop->SetObj(glyphs, image.get());
    EXPECT_EQ(picTop->GetObj(glyphs), glyphs->PicTop());
    EXPECT_EQ(glyphs->PicTop()->Height(), 3);
    // Of the three writes only two are reported: the yellow face, then the picture.
    EXPECT_EQ(notices.Senders, (std::vector<TObject*>{colors, glyphs}));
}

TEST_F(Options, CopyingSetsIntoTheButtonReportsOnceToTheHandlerEachSetHas) {
    TKvZarnButton donor(nullptr);
    donor.ColorOptions()->SetFaceColor(clAqua);
    donor.ColorOptions()->SetColorHigh(clRed);
    donor.Glyphs()->PicLeft()->SetSize(3, 4);
    // Two colours differ from the button's, yet the copy must send one notice, after which both
    // new values are in place.
    button.SetColorOptions(donor.ColorOptions());
    // The same holds for glyphs: all five slots are covered by a single notice, where five
    // separate writes would send five.
    button.SetGlyphs(donor.Glyphs());
    EXPECT_EQ(notices.Senders, (std::vector<TObject*>{colors, glyphs}));
    EXPECT_EQ(colors->ButtonFace(), clAqua);
    EXPECT_EQ(colors->ColorHigh(), clRed);
    EXPECT_EQ(glyphs->PicLeft()->Width(), 3);
    // The handlers are bound again afterwards.
    EXPECT_TRUE(colors->OnColorChange() == TNotifyEvent::Of(&notices, &TNotices::Changed));
    EXPECT_TRUE(glyphs->OnGlyphChange() == TNotifyEvent::Of(&notices, &TNotices::Changed));
}

} // namespace
