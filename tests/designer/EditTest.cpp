// SPDX-License-Identifier: MIT
// Edits through the property: every value through the property's writer, bad values refused.
#include "DesignerFixture.h"
#include "platform/graphics/Bitmap.h"
#include "tests/platform/graphics/BmpBuilder.h"

namespace {

// Sets properties, references and bitmaps on a dropped button and checks three things: the value
// the grid then shows, the form text, and the area repainted. The session parses a value in the
// form text's syntax, hands it to the selected component and records an undo step only when it was
// accepted. Repaint checks rely on UpdateFormPixels, which returns the area painted by that call
// and leaves nothing pending, so the pending area must be used up before the edit under test.
const std::string kGlyphs = std::string(ZARN_EXAMPLES) + "/glyphs/";

// Adds a button that is already painted to the session. The tests that edit straight away rely on
// the drop leaving that button selected.
class Editing : public DesignerTest {
protected:
    // KvZarnButton1 at (8, 8), as constructed, painted.
    void SetUp() override {
        Ok(Session->Drop("TKvZarnButton", 8, 8, 0, 0));
        // Uses up the area the drop made dirty, so that a later update reports only what the test
        // itself changed.
        Session->UpdateFormPixels();
    }
    // The numbers are left, top, right and bottom, so the button is 73 wide and 49 high. Its
    // centre is (8 + 81) / 2 = 44 and (8 + 57) / 2 = 32, the pixel read in the next test.
    static constexpr TDesignRect kButton{8, 8, 81, 57};
};

TEST_F(Editing, EditsGoThroughTheWritersSoTheControlRepaintsAsAtRunTime) {
    // Pixels returns a copy, so this picture survives later repaints. It also paints first, which
    // leaves nothing pending before the edit.
    const std::vector<std::uint32_t> ellipse = Pixels();
    Ok(Session->SetProperty("ButtonShape", "shDiamond"));
    EXPECT_EQ(Session->UpdateFormPixels(), kButton);
    EXPECT_NE(Pixels(), ellipse);
    // The shape's writer does nothing for the value it has.
    Ok(Session->SetProperty("ButtonShape", "shDiamond"));
    EXPECT_TRUE(Session->UpdateFormPixels().IsEmpty());
    // Sub-properties are written on the option object, whose change notice repaints.
    Ok(Session->SetProperty("ColorOptions.ButtonFace", "clRed"));
    EXPECT_EQ(Session->UpdateFormPixels(), kButton);
    // The mask drops the top byte. The pixel has red in its highest colour byte, while a TColor
    // has it in the lowest: clRed is $000000FF as a property value.
    EXPECT_EQ(PixelAt(44, 32) & 0xFFFFFF, 0xFF0000u) << "the face's centre";
}

TEST_F(Editing, BadValuesAreRefusedAndTheOldValueKept) {
    // The second button serves two cases below: its name is already taken, and it is an existing
    // component of the wrong class for PopupMenu.
    Ok(Session->Drop("TKvZarnButton", 100, 8, 0, 0));
    // The drop left the second button selected, so the first has to be selected again to be the
    // one edited.
    Ok(Session->Select({"KvZarnButton1"}));
    const std::string before = Session->FormText();
    const struct {
        const char* Path;
        const char* Value;
        const char* Error;
    } cases[] = {
        {"Width", "12x", "Width: 12x is not a value in the form text's syntax"},
        {"Width", "99999999999", "99999999999 is out of range for Width"},
        {"Width", "'wide'", "Width takes an integer, not a string"},
        {"ButtonShape", "shSquare", "shSquare is not a value of TButtonShape"},
        {"ButtonShape", "1", "ButtonShape takes one of its identifiers, not an integer"},
        {"Enabled", "1", "Enabled takes True or False, not an integer"},
        {"Caption", "Hello", "Caption takes a string such as 'text', not an identifier"},
        {"Anchors", "[akLeft, akNowhere]", "akNowhere is not an element of TAnchors"},
        {"Anchors", "akLeft", "Anchors takes a set such as [a, b], not an identifier"},
        {"Anchors.akNowhere", "True", "akNowhere is not an element of TAnchors"},
        {"ColorOptions.ButtonFace", "clNoSuch", "clNoSuch is not a value of TColor"},
        {"Cursor", "crNoSuch", "crNoSuch is not a value of TCursor"},
        {"Font", "'Arial'", "Font is set through its sub-properties"},
        {"Glyphs.PicTop", "nil", "PicTop is a bitmap: load a picture into it or clear it"},
        {"Shape", "shDiamond", "TKvZarnButton has no property Shape"},
        {"Font.Weight", "1", "TFont has no property Font.Weight"},
        {"Caption.Length", "1", "Caption has no sub-properties"},
        {"Name", "'KvZarnButton2'", "Name: A component named KvZarnButton2 already exists"},
        {"Name", "'1st'", "Name: \"1st\" is not a valid component name"},
        {"PopupMenu", "KvZarnButton2", "KvZarnButton2 is no TPopupMenu"},
        {"PopupMenu", "Nobody", "there is no component named Nobody"},
        {"OnBtnTopClick", "'GoUp'", "OnBtnTopClick takes a method name, not a string"},
        {"Width", "1 Height = 2", "Width: 1 Height = 2 is not one value"},
    };
    // The cases fail at different stages. For Width, 12x does not parse, 'wide' parses but is a
    // string, and 99999999999 is an integer too large for the property. Other cases fail on the
    // path, before the value matters.
    for (const auto& c : cases) {
        const TDesignResult r = Session->SetProperty(c.Path, c.Value);
        EXPECT_FALSE(r.Ok) << c.Path << " = " << c.Value;
        EXPECT_EQ(r.Error, c.Error) << c.Path << " = " << c.Value;
    }
    EXPECT_EQ(Session->FormText(), before);
    // The two drops are the only steps. Had any refused edit been recorded, two undos would not
    // empty the history.
    Ok(Session->Undo()); // the second drop
    Ok(Session->Undo()); // the first
    EXPECT_FALSE(Session->CanUndo()) << "a refused edit is no step";
}

TEST_F(Editing, ValuesAreTakenInTheFormTextsSyntax) {
    const struct {
        const char* Path;
        const char* Value;
        const char* Shown;
    } cases[] = {
        {"Width", "$40", "64"},
        {"Left", "-3", "-3"},
        {"Caption", "'It''s'", "'It''s'"},
        {"Caption", "'a'#13#10'b'", "'a'#13#10'b'"},
        {"Caption", "''", "''"},
        {"Enabled", "false", "False"},
        {"ButtonStyle", "STRAISED", "stRaised"},
        {"Anchors", "[]", "[]"},
        {"Anchors", "[akRight, akLeft]", "[akLeft, akRight]"},
        {"Anchors.akBottom", "True", "[akLeft, akRight, akBottom]"},
        {"ColorOptions.ButtonFace", "$000000FF", "clRed"},
        {"ColorOptions.ButtonFace", "$00123456", "1193046"},
        {"ColorOptions.ButtonFace", "-2147483643", "clWindow"},
        {"ColorOptions.ButtonFace", "$8000000F", "clBtnFace"},
        {"Cursor", "crHandPoint", "crHandPoint"},
        {"Cursor", "-22", "crSizeAll"},
        {"Font.Style", "[fsBold]", "[fsBold]"},
        {"Font.Charset", "SYMBOL_CHARSET", "SYMBOL_CHARSET"},
        {"Font.Name", "'Arial'", "'Arial'"},
        {"Name", "'Go'", "'Go'"},
        {"OnBtnTopClick", "GoUp", "GoUp"},
    };
    // The cases build on each other and must stay in order. Anchors is emptied, then set to right
    // and left, so adding akBottom gives [akLeft, akRight, akBottom]. The grid lists set elements
    // in the type's order, not as typed, and shows a number by its name where it has one:
    // -2147483643 is $80000005 and shows as clWindow, but $00123456 shows as 1193046.
    for (const auto& c : cases) {
        Ok(Session->SetProperty(c.Path, c.Value));
        const std::string path = c.Path;
        // An element such as Anchors.akBottom is checked on the row of the whole set, and events
        // have to be read from their own page, as Value looks at the Properties page only.
        const std::string shown = path.starts_with("Anchors.") ? Value("Anchors")
                                  : path.starts_with("On")
                                      ? Row(path, TPropertyGridPage::Events)->Value
                                      : Value(path);
        EXPECT_EQ(shown, c.Shown) << c.Path << " = " << c.Value;
    }
    // SetStringProperty takes the plain characters without quotes. The line break comes back as
    // #13#10 between two quoted parts.
    Ok(Session->SetStringProperty("Caption", "two\r\nlines"));
    EXPECT_EQ(Value("Caption"), "'two'#13#10'lines'");
    // An empty text clears the handler, and a cleared event is left out of the form text
    // altogether.
    Ok(Session->SetProperty("OnBtnTopClick", ""));
    EXPECT_EQ(Row("OnBtnTopClick", TPropertyGridPage::Events)->Value, "");
    EXPECT_EQ(Session->FormText().find("OnBtnTopClick"), std::string::npos);
}

TEST_F(Editing, ReferencesAreSetClearedAndFollowRenames) {
    Ok(Session->Paste("object PopupMenu1: TPopupMenu\nend\n"));
    Ok(Session->Select({"KvZarnButton1"}));
    // The name is matched without regard to case, and the grid then shows the component's own
    // spelling.
    Ok(Session->SetProperty("PopupMenu", "popupmenu1"));
    EXPECT_EQ(Value("PopupMenu"), "PopupMenu1");
    Ok(Session->Select({"PopupMenu1"}));
    Ok(Session->SetProperty("Name", "'Menu'"));
    Ok(Session->Select({"KvZarnButton1"}));
    EXPECT_EQ(Value("PopupMenu"), "Menu");
    EXPECT_NE(Session->FormText().find("PopupMenu = Menu"), std::string::npos);
    Ok(Session->SetProperty("PopupMenu", "nil"));
    EXPECT_EQ(Value("PopupMenu"), "");
    // Set again before the second clearing, so that the empty text is shown to clear the reference
    // by itself and not just after nil.
    Ok(Session->SetProperty("PopupMenu", "Menu"));
    Ok(Session->SetProperty("PopupMenu", ""));
    EXPECT_EQ(Value("PopupMenu"), "");
}

TEST_F(Editing, DeletingAReferencedComponentLeavesTheReferenceNil) {
    Ok(Session->Open(FormData("every-property.txt")));
    Ok(Session->Select({"PopupMenu1"}));
    Ok(Session->DeleteSelection());
    // With its component gone, the selection falls back to the form.
    EXPECT_TRUE(Session->Selection().Form);
    EXPECT_EQ(Session->ComponentNames(), std::vector<std::string>{"KvZarnButton1"});
    Ok(Session->Select({"KvZarnButton1"}));
    EXPECT_EQ(Value("PopupMenu"), "");
    EXPECT_EQ(Session->FormText().find("PopupMenu"), std::string::npos);
    // One undo brings back both the component and the button's reference to it, or the text would
    // differ from the file.
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), ReadFile(FormData("every-property.txt")));
    Ok(Session->Select({}));
    EXPECT_EQ(Session->DeleteSelection().Error, "nothing to delete: the form is selected");
}

TEST_F(Editing, BitmapsPastTheFormsTotalAreRefused) {
    // The largest surface in a few bytes: 4096 x 4096, RLE8, ending at once.
    TTempFolder folder;
    // Each bitmap counts as 4096 * 4096 = 16777216 pixels whatever its file size. Two make
    // 33554432, exactly the limit and still accepted; the third would make 50331648 and is
    // refused.
    const std::vector<std::uint8_t> bmp =
        MakeBmp({40, 4096, 4096, 8, 1, 2, {}, {0x000000, 0xFFFFFF}, {0x00, 0x01}}).Data;
    const std::string file = folder.Write("large.bmp", std::string(bmp.begin(), bmp.end()));
    Ok(Session->LoadBitmap("Glyphs.PicTop", file));
    Ok(Session->LoadBitmap("Glyphs.PicLeft", file));
    const std::string before = Session->FormText();
    EXPECT_EQ(Session->LoadBitmap("Glyphs.PicRight", file).Error,
              "the form's bitmaps take 50331648 pixels, more than the limit of 33554432 pixels "
              "for one form");
    EXPECT_EQ(Session->FormText(), before);
    EXPECT_EQ(Value("Glyphs.PicRight"), "(None)");
}

TEST_F(Editing, BitmapsLoadFromBmpAndPngFilesAndClear) {
    for (const char* file : {"arrow-up.bmp", "star.png"}) {
        // The platform's own loader reads the same file to give the expected size and pixels, so
        // no numbers are fixed here.
        TBitmap expected;
        expected.LoadFromFile(kGlyphs + file);
        // Besides keeping the old picture, this paints what is pending, so the update after
        // loading reports the glyph's change alone.
        const std::vector<std::uint32_t> before = Pixels();
        Ok(Session->LoadBitmap("Glyphs.PicTop", kGlyphs + file));
        EXPECT_EQ(Value("Glyphs.PicTop"), "(TBitmap)") << file;
        const TDesignImage image = Session->BitmapImage("Glyphs.PicTop");
        EXPECT_EQ(image.Width, expected.Width()) << file;
        EXPECT_EQ(image.Height, expected.Height()) << file;
        EXPECT_EQ(image.Pixels, expected.Surface().Pixels()) << file;
        EXPECT_EQ(Session->UpdateFormPixels(), kButton) << "the glyph's writer repaints";
        EXPECT_NE(Pixels(), before) << file;
        EXPECT_NE(Session->FormText().find("Glyphs.PicTop.Data = {"), std::string::npos);
    }
    Ok(Session->ClearBitmap("Glyphs.PicTop"));
    EXPECT_EQ(Value("Glyphs.PicTop"), "(None)");
    // A cleared bitmap yields an image of width 0 rather than an error.
    EXPECT_EQ(Session->BitmapImage("Glyphs.PicTop").Width, 0);
    EXPECT_EQ(Session->FormText().find("Glyphs.PicTop"), std::string::npos);

    EXPECT_FALSE(Session->LoadBitmap("Glyphs.PicTop", kGlyphs + "missing.bmp").Ok);
    EXPECT_EQ(Session->LoadBitmap("Caption", kGlyphs + "star.png").Error,
              "Caption is not a bitmap");
    // Glyphs is the object that holds the bitmaps, so clearing it as a whole is refused.
    EXPECT_EQ(Session->ClearBitmap("Glyphs").Error, "Glyphs is not a bitmap");
}

} // namespace
