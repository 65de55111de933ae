// SPDX-License-Identifier: MIT
// The glyph editor's core: a five-way button's slots, a preview of the button with the editor's
// changes, and the changes as one undo step.
#include "DesignerFixture.h"

namespace {

// Drives the glyph editor through the designer session, with one five-way button already dropped
// on the form. The helpers build slot changes and fetch the slots, the preview and the form's own
// pixels, so that a test can compare what the editor promises with what the form then shows. Slots
// come in the order top, left, center, right, bottom, while the caption keeps its letters as
// center, left, right, top, bottom. Changes go in as a list that is applied or refused as a whole.
const std::string kGlyphs = std::string(ZARN_EXAMPLES) + "/glyphs/";

class GlyphEditor : public DesignerTest {
protected:
    void SetUp() override { Ok(Session->Drop("TKvZarnButton", 24, 16, 0, 0)); }

    std::vector<TGlyphSlotView> Slots() {
        std::vector<TGlyphSlotView> slots;
        EXPECT_TRUE(Session->GlyphSlots(slots).Ok);
        return slots;
    }
    // The flag says that the letter is to be changed, apart from what the letter is. A change that
    // only loads or clears a picture therefore leaves the caption alone.
    static TGlyphSlotChange Letter(TGlyphSlot slot, const std::string& letter) {
        TGlyphSlotChange c;
        c.Slot = slot;
        c.SetLetter = true;
        c.Letter = letter;
        return c;
    }
    static TGlyphSlotChange Load(TGlyphSlot slot, const std::string& file) {
        TGlyphSlotChange c;
        c.Slot = slot;
        c.Glyph = TGlyphSlotChange::Load;
        c.File = file;
        return c;
    }
    // The form's pixels under the button at (24, 16).
    TDesignImage FormUnderButton(int width, int height) {
        // The form is drawn anew first, so that the pixels read below show the latest change. They
        // are collected row by row, the order in which the preview's pixels are compared.
        Session->UpdateFormPixels();
        TDesignImage image{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.Pixels.push_back(PixelAt(24 + x, 16 + y));
        return image;
    }
    TDesignImage Preview(const std::vector<TGlyphSlotChange>& changes) {
        TDesignImage image;
        EXPECT_TRUE(Session->GlyphPreview(changes, image).Ok);
        return image;
    }
};

TEST_F(GlyphEditor, TheSlotsAreLaidOutAsTheFaceWithTheirBitmapAndLetter) {
    const std::vector<TGlyphSlotView> slots = Slots();
    // This stops the test on a wrong count, because the loop below uses the slot index to read the
    // table of expected rows.
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(kGlyphSlotCount));
    const struct {
        TGlyphSlot Slot;
        const char* Path;
        const char* Letter;
    } expected[] = {
        {TGlyphSlot::Top, "Glyphs.PicTop", "T"},       {TGlyphSlot::Left, "Glyphs.PicLeft", "L"},
        {TGlyphSlot::Center, "Glyphs.PicCenter", "C"}, {TGlyphSlot::Right, "Glyphs.PicRight", "R"},
        {TGlyphSlot::Bottom, "Glyphs.PicBottom", "B"},
    };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].Slot, expected[i].Slot);
        EXPECT_EQ(slots[i].Path, expected[i].Path);
        EXPECT_EQ(slots[i].Letter, expected[i].Letter);
        EXPECT_EQ(slots[i].Glyph.Width, 0);
    }
    // A caption shorter than five leaves the last slots blank.
    Ok(Session->SetProperty("Caption", "'CL'"));
    // Top is the fourth letter of the caption and 'CL' has only two, so it has none. Left is the
    // second and keeps its L.
    EXPECT_EQ(Slots()[0].Letter, "");
    EXPECT_EQ(Slots()[1].Letter, "L");
}

TEST_F(GlyphEditor, OnlyOneFiveWayButtonIsEdited) {
    Ok(Session->Paste("object Panel1: TPanel\r\n  Left = 120\r\n  Top = 8\r\n  Width = 50\r\n"
                      "  Height = 50\r\nend\r\n"));
    Ok(Session->Drop("TKvZarnButton", 200, 100, 0, 0));
    const struct {
        TNames Selection;
        const char* Error;
    } cases[] = {
        {{}, "select one five-way button to edit its glyphs"},
        {{"KvZarnButton1", "KvZarnButton2"}, "select one five-way button to edit its glyphs"},
        {{"Panel1"}, "Panel1 has no glyphs to edit: the glyph editor edits a five-way button"},
    };
    for (const auto& c : cases) {
        Ok(Session->Select(c.Selection));
        std::vector<TGlyphSlotView> slots;
        EXPECT_EQ(Session->GlyphSlots(slots).Error, c.Error);
        TDesignImage image;
        EXPECT_EQ(Session->GlyphPreview({}, image).Error, c.Error);
        // The letter itself is valid, so the refusal can only come from the selection.
        EXPECT_EQ(Session->ChangeGlyphs({Letter(TGlyphSlot::Top, "U")}).Error, c.Error);
    }
}

TEST_F(GlyphEditor, ChangesApplyAsOneStepAndThePreviewShowsThemFirst) {
    const std::string before = Session->FormText();
    // An empty list of changes gives the button as it stands, the base that the changed preview is
    // compared with.
    const TDesignImage unchanged = Preview({});
    EXPECT_EQ(unchanged.Width, 73);
    EXPECT_EQ(unchanged.Height, 49);
    EXPECT_EQ(unchanged.Pixels, FormUnderButton(73, 49).Pixels) << "the button as the form has it";

    const std::vector<TGlyphSlotChange> changes = {
        Load(TGlyphSlot::Top, kGlyphs + "star.png"),
        Letter(TGlyphSlot::Center, "X"),
        Letter(TGlyphSlot::Bottom, ""),
    };
    const TDesignImage preview = Preview(changes);
    EXPECT_NE(preview.Pixels, unchanged.Pixels);
    EXPECT_EQ(Session->FormText(), before) << "a preview changes nothing";

    Ok(Session->ChangeGlyphs(changes));
    // The preview was drawn before the changes were applied, so equal pixels mean that both ways
    // of drawing agree.
    EXPECT_EQ(FormUnderButton(73, 49).Pixels, preview.Pixels);
    // From CLRTB, X replaces the first letter and a space replaces the fifth. The T stays although
    // the top slot now has a picture, since loading one does not touch the letter.
    EXPECT_EQ(Value("Caption"), "'XLRT '");
    const std::vector<TGlyphSlotView> slots = Slots();
    EXPECT_GT(slots[0].Glyph.Width, 0);
    EXPECT_EQ(slots[2].Letter, "X");
    EXPECT_EQ(slots[4].Letter, "");
    // One undo takes back the picture and both letters, so the three changes were one step.
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);

    // Clearing a glyph brings its letter back; a short caption grows only as far as it must.
    Ok(Session->ChangeGlyphs(changes));
    TGlyphSlotChange clear;
    clear.Slot = TGlyphSlot::Top;
    clear.Glyph = TGlyphSlotChange::Clear;
    Ok(Session->SetProperty("Caption", "'C'"));
    Ok(Session->ChangeGlyphs({clear, Letter(TGlyphSlot::Right, "R")}));
    EXPECT_EQ(Slots()[0].Glyph.Width, 0);
    // Right is the third letter, so 'C' grows to three characters with a space for the left slot,
    // and not to five.
    EXPECT_EQ(Value("Caption"), "'C R'");
}

TEST_F(GlyphEditor, AFileIsReadForItsSlotAsItWillBeApplied) {
    TDesignImage image;
    Ok(Session->ReadImageFile(kGlyphs + "star.png", image));
    ASSERT_GT(image.Width, 0);
    // The width is widened before the product is taken, so the multiplication is not done in int.
    EXPECT_EQ(image.Pixels.size(), static_cast<std::size_t>(image.Width) * image.Height);
    Ok(Session->ChangeGlyphs({Load(TGlyphSlot::Left, kGlyphs + "star.png")}));
    // Index 1 is the left slot. Its pixels must equal those read from the file beforehand, so the
    // editor can show a file before it is applied.
    EXPECT_EQ(Slots()[1].Glyph.Pixels, image.Pixels);
    const TDesignResult missing = Session->ReadImageFile(kGlyphs + "no-such.png", image);
    EXPECT_FALSE(missing.Ok);
    EXPECT_NE(missing.Error.find("no-such.png"), std::string::npos) << missing.Error;
}

TEST_F(GlyphEditor, ABadFileOrLetterRefusesAllTheChanges) {
    const std::string before = Session->FormText();
    const struct {
        TGlyphSlotChange Change;
        const char* Error; // the start of it
    } cases[] = {
        {Letter(TGlyphSlot::Top, "ab"), "a caption letter is one character from ! to ~, not 'ab'"},
        {Letter(TGlyphSlot::Top, "\xC3\xA9"), "a caption letter is one character from ! to ~"},
        {Letter(TGlyphSlot::Top, "\t"), "a caption letter is one character from ! to ~"},
        {Load(TGlyphSlot::Left, kGlyphs + "no-such.png"), ""},
    };
    for (const auto& c : cases) {
        // A valid letter goes first and the bad change second. If changes were applied one at a
        // time, the X would stay in the form and the text comparison below would fail.
        const TDesignResult r = Session->ChangeGlyphs({Letter(TGlyphSlot::Center, "X"), c.Change});
        EXPECT_FALSE(r.Ok);
        // Only the start is compared, because the message may go on to quote the letter.
        EXPECT_TRUE(r.Error.starts_with(c.Error)) << r.Error;
        EXPECT_FALSE(r.Error.empty());
        TDesignImage image;
        // The preview gets the bad change alone and must refuse it as well, so an editor learns of
        // it before applying.
        EXPECT_FALSE(Session->GlyphPreview({c.Change}, image).Ok);
        EXPECT_EQ(Session->FormText(), before);
    }
}

} // namespace
