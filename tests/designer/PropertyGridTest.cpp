// SPDX-License-Identifier: MIT
// The property grid's rows: built from the type information, alphabetical, valued as the text
// form writes.
#include "DesignerFixture.h"

namespace {

// Reads the rows the property grid shows for a selection and checks their order, kinds, values and
// choices, then edits through the session and reads them again. The fixture has one button with
// its properties set from a file and one just dropped, so the tests can compare set values with
// defaults and select both to see what is mixed. Properties and events are separate pages, and an
// empty selection means the form itself.
bool Contains(const TNames& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class PropertyGridRows : public DesignerTest {
protected:
    // every-property.txt: PopupMenu1 and KvZarnButton1 with every property set.
    void SetUp() override {
        Ok(Session->Open(FormData("every-property.txt")));
        // The drop leaves the new button selected, so tests that select nothing themselves see its
        // rows.
        Ok(Session->Drop("TKvZarnButton", 200, 100, 0, 0)); // KvZarnButton2, as constructed
    }
};

TEST_F(PropertyGridRows, PropertiesComeAlphabeticallyWithSubRowsRightAfterTheirOwner) {
    const std::vector<TPropertyGridRow> rows =
        Session->PropertyGridRows(TPropertyGridPage::Properties);
    // Depth 0 is the component's own properties. Sub-rows have dotted paths and greater depth, and
    // are checked apart below.
    EXPECT_EQ(PathsAt(rows, 0),
              (TNames{"Anchors",     "ButtonShape", "ButtonStyle",    "Caption",   "ColorOptions",
                      "Constraints", "Cursor",      "DragCursor",     "DragMode",  "Enabled",
                      "Font",        "Glyphs",      "Height",         "Hint",      "Left",
                      "Name",        "ParentFont",  "ParentShowHint", "PopupMenu", "ShowHint",
                      "Tag",         "Top",         "Visible",        "Width"}));
    const auto font = std::find_if(rows.begin(), rows.end(),
                                   [](const TPropertyGridRow& r) { return r.Path == "Font"; });
    // Has to be fatal, as the loop below starts one past this row.
    ASSERT_NE(font, rows.end());
    TNames following;
    // Sub-rows run on until the next row of depth 0. Font.Style's elements are a level deeper
    // still and are kept too; they come in the set's own order, with fsUnderline before
    // fsStrikeOut, not by the alphabet.
    for (auto it = font + 1; it != rows.end() && it->Depth > 0; ++it)
        following.push_back(it->Path);
    EXPECT_EQ(following,
              (TNames{"Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Size",
                      "Font.Style", "Font.Style.fsBold", "Font.Style.fsItalic",
                      "Font.Style.fsUnderline", "Font.Style.fsStrikeOut"}));
    EXPECT_EQ(PathsAt(rows, 1, "Glyphs."),
              (TNames{"Glyphs.PicBottom", "Glyphs.PicCenter", "Glyphs.PicLeft", "Glyphs.PicRight",
                      "Glyphs.PicTop"}))
        << "the glyph set's own change event is no row";
    EXPECT_EQ(
        PathsAt(rows, 1, "ColorOptions."),
        (TNames{"ColorOptions.ButtonFace", "ColorOptions.ButtonPointed",
                "ColorOptions.ButtonPressed", "ColorOptions.ColorHigh", "ColorOptions.ColorLow"}));
}

TEST_F(PropertyGridRows, EventsHaveAPageOfTheirOwn) {
    const std::vector<TPropertyGridRow> rows = Session->PropertyGridRows(TPropertyGridPage::Events);
    EXPECT_EQ(PathsAt(rows, 0),
              (TNames{"OnBtnBottomClick", "OnBtnCenterClick", "OnBtnLeftClick", "OnBtnRightClick",
                      "OnBtnTopClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
                      "OnMouseMove", "OnMouseUp"}));
    // The total equals the number of rows at depth 0, so events have no sub-rows.
    EXPECT_EQ(rows.size(), 11u);
    for (const TPropertyGridRow& r : rows) {
        EXPECT_EQ(r.Kind, TPropertyGridKind::Method) << r.Path;
        // The new button has nothing bound. The methods offered below are therefore those other
        // components of the form use, such as KvZarnButton1.
        EXPECT_EQ(r.Value, "") << r.Path;
        // The methods the form's events are bound to, to pick from.
        EXPECT_TRUE(Contains(r.Choices, "BtnTopClick")) << r.Path;
        EXPECT_TRUE(Contains(r.Choices, "ButtonMouseMove")) << r.Path;
    }
    Ok(Session->Select({"KvZarnButton1"}));
    EXPECT_EQ(Row("OnBtnTopClick", TPropertyGridPage::Events)->Value, "BtnTopClick");
}

TEST_F(PropertyGridRows, EveryKindOfPropertyHasItsRow) {
    Ok(Session->Select({"KvZarnButton1"}));
    // Values are spelled as in the form text. A colour shows its name if it has one and its
    // decimal number otherwise, as 1234567 does. Rows for an object show its class in brackets,
    // cannot be edited themselves and have children, while a bitmap is a single editable row
    // reading (TBitmap) or (None). A set can be edited as a whole or through its elements, each of
    // which behaves like a Boolean.
    const struct {
        const char* Path;
        TPropertyGridKind Kind;
        const char* Value;
        const char* AChoice; // one of the choices, or none
        bool ReadOnly;
        bool HasChildren;
    } cases[] = {
        {"Tag", TPropertyGridKind::Integer, "7", nullptr, false, false},
        {"Left", TPropertyGridKind::Integer, "-10", nullptr, false, false},
        {"Caption", TPropertyGridKind::String, "'Go'#13#10'now'", nullptr, false, false},
        {"Hint", TPropertyGridKind::String, "'Five-way button'", nullptr, false, false},
        {"Enabled", TPropertyGridKind::Boolean, "False", "True", false, false},
        {"ButtonShape", TPropertyGridKind::Enumeration, "shDiamond", "shEllipse", false, false},
        {"DragMode", TPropertyGridKind::Enumeration, "dmAutomatic", "dmManual", false, false},
        {"Anchors", TPropertyGridKind::Set, "[akLeft, akBottom]", nullptr, false, true},
        {"Anchors.akLeft", TPropertyGridKind::SetElement, "True", "False", false, false},
        {"Anchors.akTop", TPropertyGridKind::SetElement, "False", "True", false, false},
        {"Font.Style", TPropertyGridKind::Set, "[fsBold, fsItalic]", nullptr, false, true},
        {"Font", TPropertyGridKind::Class, "(TFont)", nullptr, true, true},
        {"Glyphs", TPropertyGridKind::Class, "(TZarnGlyph)", nullptr, true, true},
        {"ColorOptions", TPropertyGridKind::Class, "(TZarnColor)", nullptr, true, true},
        {"Constraints", TPropertyGridKind::Class, "(TSizeConstraints)", nullptr, true, true},
        {"Constraints.MaxWidth", TPropertyGridKind::Integer, "300", nullptr, false, false},
        {"Glyphs.PicCenter", TPropertyGridKind::Bitmap, "(TBitmap)", nullptr, false, false},
        {"Glyphs.PicTop", TPropertyGridKind::Bitmap, "(None)", nullptr, false, false},
        {"ColorOptions.ColorHigh", TPropertyGridKind::Color, "clWhite", "clBtnFace", false, false},
        {"ColorOptions.ColorLow", TPropertyGridKind::Color, "1234567", "clInfoBk", false, false},
        {"ColorOptions.ButtonPointed", TPropertyGridKind::Color, "-2147483623", "clRed", false,
         false},
        {"Font.Color", TPropertyGridKind::Color, "clRed", "clWindowText", false, false},
        {"Cursor", TPropertyGridKind::Cursor, "crHandPoint", "crDefault", false, false},
        {"DragCursor", TPropertyGridKind::Cursor, "crNoDrop", "crDrag", false, false},
        {"Font.Charset", TPropertyGridKind::Integer, "ANSI_CHARSET", "DEFAULT_CHARSET", false,
         false},
        {"PopupMenu", TPropertyGridKind::Component, "PopupMenu1", "PopupMenu1", false, false},
        {"Name", TPropertyGridKind::String, "'KvZarnButton1'", nullptr, false, false},
    };
    for (const auto& c : cases) {
        const TPropertyGridRow* row = Row(c.Path);
        ASSERT_NE(row, nullptr) << c.Path;
        EXPECT_EQ(row->Kind, c.Kind) << c.Path;
        EXPECT_EQ(row->Value, c.Value) << c.Path;
        EXPECT_FALSE(row->Mixed) << c.Path;
        EXPECT_EQ(row->ReadOnly, c.ReadOnly) << c.Path;
        EXPECT_EQ(row->HasChildren, c.HasChildren) << c.Path;
        // For the other rows the table makes no claim about choices.
        if (c.AChoice) {
            EXPECT_TRUE(Contains(row->Choices, c.AChoice)) << c.Path;
        }
    }
    // Value is the quoted form with #13#10 in it, while Text holds the plain string with a real
    // line break.
    EXPECT_EQ(Row("Caption")->Text, "Go\r\nnow");
    EXPECT_EQ(Row("PopupMenu")->Choices, TNames{"PopupMenu1"}) << "only components of its class";
}

TEST_F(PropertyGridRows, SeveralSelectedShowWhatTheyShareAndAnEditChangesAll) {
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    EXPECT_EQ(Row("Name"), nullptr) << "names are each component's own";
    const TPropertyGridRow* shape = Row("ButtonShape");
    ASSERT_NE(shape, nullptr);
    // A property whose values differ keeps its row, flagged as mixed and with an empty value, so
    // an empty value alone does not mean the property is empty.
    EXPECT_TRUE(shape->Mixed);
    EXPECT_EQ(shape->Value, "");
    EXPECT_EQ(Value("ButtonStyle"), "") << "stRaised and stFlat";
    EXPECT_EQ(Value("Height"), "") << "90 and 49";
    EXPECT_EQ(Value("Top"), "") << "20 and 100";
    // Elements are compared one by one: the two Anchors sets differ, yet akLeft is in both and
    // shows a plain True, while akBottom is mixed.
    EXPECT_EQ(Value("Anchors.akLeft"), "True") << "both have it";
    EXPECT_TRUE(Row("Anchors.akBottom")->Mixed);

    Ok(Session->SetProperty("ButtonShape", "shEllipse"));
    EXPECT_EQ(Value("ButtonShape"), "shEllipse");
    // A dotted path reaches into the object each button has, so both get the colour in their own
    // ColorOptions.
    Ok(Session->SetProperty("ColorOptions.ButtonFace", "clRed"));
    // Each button is looked at alone, to show that the edit reached both and not just the row they
    // share.
    for (const char* name : {"KvZarnButton1", "KvZarnButton2"}) {
        Ok(Session->Select({name}));
        EXPECT_EQ(Value("ButtonShape"), "shEllipse") << name;
        EXPECT_EQ(Value("ColorOptions.ButtonFace"), "clRed") << name;
    }
}

TEST_F(PropertyGridRows, ComponentsOfDifferentClassesShareTheBaseProperties) {
    Ok(Session->Select({"PopupMenu1", "KvZarnButton2"}));
    // A row appears if each selected component has the property. Both also have a Name, but that
    // is left out as soon as several are selected.
    EXPECT_EQ(PathsAt(Session->PropertyGridRows(TPropertyGridPage::Properties), 0), TNames{"Tag"});
    EXPECT_TRUE(Session->PropertyGridRows(TPropertyGridPage::Events).empty());
}

TEST_F(PropertyGridRows, TheFormHasRowsWhenNothingElseIsSelected) {
    // With nothing selected, rows and edits both go to the form.
    Ok(Session->Select({}));
    EXPECT_EQ(Value("Name"), "'Form1'");
    EXPECT_EQ(Value("ClientWidth"), "312");
    EXPECT_EQ(Value("Color"), "clBtnFace");
    Ok(Session->SetProperty("ClientWidth", "400"));
    EXPECT_EQ(Value("ClientWidth"), "400");
    // The edit must reach the painted form too, not just the row: the image widens from 312 to
    // 400.
    EXPECT_EQ(Session->FormPixels().Width, 400);
}

TEST_F(PropertyGridRows, AnEmptyEventGetsTheNameDesignersMake) {
    Ok(Session->Select({"KvZarnButton2"}));
    // The name is the component's name followed by the event's without its "On".
    EXPECT_EQ(Session->DefaultEventName("OnBtnTopClick"), "KvZarnButton2BtnTopClick");
    Ok(Session->BindDefaultEvent("OnBtnTopClick"));
    // Binding stores the name as the event's value, and the form text must carry the same name.
    EXPECT_EQ(Row("OnBtnTopClick", TPropertyGridPage::Events)->Value, "KvZarnButton2BtnTopClick");
    EXPECT_NE(Session->FormText().find("OnBtnTopClick = KvZarnButton2BtnTopClick"),
              std::string::npos);

    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->BindDefaultEvent("OnBtnTopClick"));
    EXPECT_EQ(Row("OnBtnTopClick", TPropertyGridPage::Events)->Value, "BtnTopClick")
        << "a bound event keeps its method";
    // Caption is a property and no event, so there is nothing to bind.
    EXPECT_FALSE(Session->BindDefaultEvent("Caption").Ok);
}

} // namespace
