// SPDX-License-Identifier: MIT
// Forms from other tools in the designer: properties the platform lacks shown read-only as the
// file has them, placeholders editable in their name and bounds only, the note on placeholders
// and strict reading.
#include "DesignerFixture.h"

namespace {

// Opens forms written by other tools and checks what the session does with properties and classes
// the platform lacks. A lacking property is kept with its value and shown read-only; a component
// of a lacking class becomes a placeholder whose name, and bounds if it has any, can be edited.
// The tests read the grid rows, try edits against them and compare the form text with the file to
// show that the rest is untouched. The later tests cover references to and from placeholders, and
// components inherited from a frame.
std::string FromOtherTools(const std::string& name) {
    return FormData("from-other-tools/" + name);
}

// What one grid row should show. Kept marks a value carried over from the form file because the
// class has no such property; the kept rows expected in these tests are read-only too.
struct TRowCase {
    const char* Path;
    TPropertyGridKind Kind;
    const char* Value;
    bool ReadOnly;
    bool Kept;
};

// Adds a table check for grid rows, each looked up by its path on one page.
class ForeignForms : public DesignerTest {
protected:
    void ExpectRows(const std::vector<TRowCase>& cases,
                    TPropertyGridPage page = TPropertyGridPage::Properties) {
        for (const TRowCase& c : cases) {
            const TPropertyGridRow* row = Row(c.Path, page);
            // A missing row ends this helper, because the lines below dereference it. The test
            // that called it goes on.
            ASSERT_NE(row, nullptr) << c.Path;
            EXPECT_EQ(row->Kind, c.Kind) << c.Path;
            EXPECT_EQ(row->Value, c.Value) << c.Path;
            EXPECT_EQ(row->ReadOnly, c.ReadOnly) << c.Path;
            EXPECT_EQ(row->Kept, c.Kept) << c.Path;
        }
    }
};

TEST_F(ForeignForms, PropertiesTheClassLacksShowReadOnlyWhereTheirNamesPutThem) {
    Ok(Session->Open(FromOtherTools("newer-designer.txt")));
    Ok(Session->Select({"KvZarnButton1"}));
    const std::vector<TPropertyGridRow> rows =
        Session->PropertyGridRows(TPropertyGridPage::Properties);
    const TNames top = PathsAt(rows, 0);
    // The first and last three names show that kept rows are sorted in among the class's own:
    // AlignWithMargins comes before Anchors instead of in a group at the end.
    EXPECT_EQ(TNames(top.begin(), top.begin() + 3),
              (TNames{"AlignWithMargins", "Anchors", "ButtonShape"}));
    EXPECT_EQ(TNames(top.end() - 3, top.end()), (TNames{"Top", "Visible", "Width"}));
    // The class has no Margins to nest under, so the row stays at the top level with its full
    // dotted name. Font does exist, so Font.Quality goes one level down among its real
    // sub-properties.
    EXPECT_NE(std::find(top.begin(), top.end(), "Margins.Left"), top.end());
    EXPECT_EQ(PathsAt(rows, 1, "Font."),
              (TNames{"Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Quality",
                      "Font.Size", "Font.Style"}));
    ExpectRows({
        {"AlignWithMargins", TPropertyGridKind::Boolean, "True", true, true},
        {"Margins.Left", TPropertyGridKind::Integer, "8", true, true},
        {"Font.Quality", TPropertyGridKind::Enumeration, "fqClearType", true, true},
        {"StyleElements", TPropertyGridKind::Set, "[seFont, seBorder]", true, true},
        {"ExplicitWidth", TPropertyGridKind::Integer, "97", true, true},
        {"ButtonShape", TPropertyGridKind::Enumeration, "shDiamond", false, false},
    });
    EXPECT_EQ(Row("Font.Quality")->Name, "Quality");
    EXPECT_EQ(Row("Font.Quality")->Depth, 1);
    EXPECT_EQ(Row("Margins.Left")->Name, "Margins.Left");

    // The form keeps what designers write of their own form classes.
    Ok(Session->Select({}));
    ExpectRows({
        {"Position", TPropertyGridKind::Enumeration, "poScreenCenter", true, true},
        {"DesignSize", TPropertyGridKind::String, "(\r\n  240\r\n  160)", true, true},
    });
    // A list value has no row kind of its own. It is shown as a string row, and its Text is the
    // list as written, line breaks included.
    EXPECT_EQ(Row("DesignSize")->Text, "(\r\n  240\r\n  160)");

    // Several selected show what all of them keep.
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    // The first button alone has kept rows, as checked above. With the second selected as well,
    // not one may appear.
    for (const TPropertyGridRow& row : Session->PropertyGridRows(TPropertyGridPage::Properties))
        EXPECT_FALSE(row.Kept) << row.Path;
}

TEST_F(ForeignForms, KeptPropertiesAreRefusedAsReadOnly) {
    Ok(Session->Open(FromOtherTools("newer-designer.txt")));
    Ok(Session->Select({"KvZarnButton1"}));
    const std::string before = Session->FormText();
    const struct {
        const char* Path;
        const char* Value;
        const char* Error;
    } cases[] = {
        {"AlignWithMargins", "False",
         "AlignWithMargins is kept as the form file has it: read-only"},
        {"Font.Quality", "fqDefault", "Font.Quality is kept as the form file has it: read-only"},
        {"Margins.Left", "2", "Margins.Left is kept as the form file has it: read-only"},
        {"Margins.Right", "2", "TKvZarnButton has no property Margins"},
    };
    // Margins.Left is in the file and so is refused as kept. Margins.Right is not, so it goes
    // through the ordinary lookup, which already fails at Margins.
    for (const auto& c : cases)
        EXPECT_EQ(Session->SetProperty(c.Path, c.Value).Error, c.Error) << c.Path;
    EXPECT_EQ(Session->FormText(), before);
}

TEST_F(ForeignForms, APlaceholderShowsItsClassAndTakesItsNameAndBoundsOnly) {
    const std::string file = ReadFile(FromOtherTools("panel-button.txt"));
    Ok(Session->Open(FromOtherTools("panel-button.txt")));
    Ok(Session->Select({"Panel1"}));
    EXPECT_EQ(Session->Selection().ClassNames, TNames{"TPanel"});
    // The rows are the name, the four bounds and whatever else the file gave this panel, since
    // there is no class to list further properties from.
    EXPECT_EQ(
        PathsAt(Session->PropertyGridRows(TPropertyGridPage::Properties), 0),
        (TNames{"BevelOuter", "Caption", "Height", "Left", "Name", "TabOrder", "Top", "Width"}));
    ExpectRows({
        {"Name", TPropertyGridKind::String, "'Panel1'", false, false},
        {"Left", TPropertyGridKind::Integer, "8", false, false},
        {"Height", TPropertyGridKind::Integer, "150", false, false},
        {"BevelOuter", TPropertyGridKind::Enumeration, "bvLowered", true, true},
        {"Caption", TPropertyGridKind::String, "''", true, true},
        {"TabOrder", TPropertyGridKind::Integer, "0", true, true},
    });
    // Value is in the form text's syntax, so an empty caption is two quotes there, while Text is
    // the bare string.
    EXPECT_EQ(Row("Caption")->Text, "");
    EXPECT_TRUE(Session->PropertyGridRows(TPropertyGridPage::Events).empty());

    EXPECT_EQ(Session->SetProperty("Caption", "'Hello'").Error,
              "Caption is kept as the form file has it: read-only");
    // Color is not in the file, so it is no kept property; the refusal says instead what a
    // placeholder does accept.
    EXPECT_EQ(Session->SetProperty("Color", "clRed").Error,
              "Panel1 is a placeholder of a TPanel: only its name and bounds can be set");
    EXPECT_EQ(Session->FormText(), file);
    Ok(Session->SetProperty("Name", "'Frame'"));
    Ok(Session->SetProperty("Width", "180"));
    // The panel's opening line and its width are the only lines that differ, so the children
    // inside it are untouched by the rename.
    EXPECT_EQ(ChangedLines(file, Session->FormText()),
              (TNames{"  object Frame: TPanel", "    Width = 180"}));
}

TEST_F(ForeignForms, APlaceholderWithoutBoundsKeepsItsEventsOnTheEventsPage) {
    Ok(Session->Open(FromOtherTools("menus.txt")));
    Ok(Session->Select({"Open1"}));
    EXPECT_EQ(Session->Selection().ClassNames, TNames{"TMenuItem"});
    // A menu item has no place on the form. The selection therefore has no bounds, and the refusal
    // below speaks of the name only, where the panel's spoke of name and bounds.
    EXPECT_TRUE(Session->Selection().Bounds.empty());
    EXPECT_EQ(PathsAt(Session->PropertyGridRows(TPropertyGridPage::Properties), 0),
              (TNames{"Caption", "Name", "ShortCut"}));
    ExpectRows({{"OnClick", TPropertyGridKind::Method, "Open1Click", true, true}},
               TPropertyGridPage::Events);
    EXPECT_EQ(Session->SetProperty("Tag", "1").Error,
              "Open1 is a placeholder of a TMenuItem: only its name can be set");

    // Binary data, which no row kind shows, comes as the text writer writes it.
    Ok(Session->Open(FromOtherTools("hex-data.txt")));
    Ok(Session->Select({"Image1"}));
    // The pointer goes into the fixture's Rows, which the next call of Row replaces. It has to be
    // used up before another row is asked for.
    const TPropertyGridRow* picture = Row("Picture.Data");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Kind, TPropertyGridKind::String);
    EXPECT_TRUE(picture->Value.starts_with("{\r\n  07544269746D6170")) << picture->Value;
    EXPECT_EQ(picture->Text, picture->Value);
}

TEST_F(ForeignForms, TheNoteNamesThePlaceholdersOfTheForm) {
    Ok(Session->Open(FromOtherTools("panel-button.txt")));
    EXPECT_EQ(Session->PlaceholderNote(), "3 components of classes this platform lacks were kept "
                                          "as placeholders: TPanel, TLabel, TGroupBox");
    Ok(Session->Select({"Panel1"}));
    // Deleting the panel empties the note, so the label and the group box go with it. The note
    // follows the form as it is now, not as it was opened.
    Ok(Session->DeleteSelection());
    EXPECT_EQ(Session->PlaceholderNote(), "");
    Ok(Session->Open(FromOtherTools("newer-designer.txt")));
    EXPECT_EQ(Session->PlaceholderNote(), "") << "kept properties are no placeholders";
}

TEST_F(ForeignForms, StrictReadingRefusesWhatThePlatformLacks) {
    // The setting holds for later reads of every kind: the file, the pasted text and the applied
    // form text below are all refused under it.
    Session->SetStrictReading(true);
    Ok(Session->Drop("TKvZarnButton", 8, 8, 0, 0));
    const std::string before = Session->FormText();
    const std::string file = FromOtherTools("panel-button.txt");
    const TDesignResult open = Session->Open(file);
    EXPECT_EQ(open.Error, file + ": line 11: class TPanel not found");
    EXPECT_EQ(open.Line, 11);
    const TDesignResult paste =
        Session->Paste("object A: TKvZarnButton\r\n  Margins.Left = 3\r\nend\r\n");
    // A paste gives the bare message and leaves the line to the result's Line, whereas the error
    // for a file has both path and line in its text.
    EXPECT_EQ(paste.Error, "TKvZarnButton has no property Margins");
    EXPECT_EQ(paste.Line, 2);
    std::string text = before;
    // Inserting before the last "end" makes the panel the form's last child, so the text is well
    // formed and fails on the class alone.
    text.insert(text.rfind("end"), "  object P: TPanel\r\n  end\r\n");
    EXPECT_EQ(Session->ApplyFormText(text).Error, "class TPanel not found");
    EXPECT_EQ(Session->FormText(), before);

    // The same file opens once the setting is off, which shows that strictness was the only reason
    // for the refusal.
    Session->SetStrictReading(false);
    Ok(Session->Open(file));
    EXPECT_EQ(Session->FormText(), ReadFile(file));
}

} // namespace

namespace {

// Checks references by looking for whole lines in the saved form, because a placeholder's own
// properties cannot be set through the session.
class PlaceholderReferences : public ForeignForms {
protected:
    std::string Saved() {
        std::vector<std::uint8_t> bytes;
        // Asks for the bytes that a save as text would write, without needing a file.
        EXPECT_TRUE(Session->FormBytes(TDesignFormat::Text, bytes).Ok);
        return {bytes.begin(), bytes.end()};
    }
    // The saved form reads back, and holds the line.
    void ExpectLine(const std::string& text, const std::string& line, bool present) {
        // The line break is part of the search, so "PopupMenu = Bar2" would not be found in a line
        // ending in Bar21. The text has to read back whether or not the line is expected.
        EXPECT_EQ(text.find(line + "\r\n") != std::string::npos, present) << line;
        EXPECT_NO_THROW(ReadFormData(std::vector<std::uint8_t>(text.begin(), text.end()), "s"));
    }
};

TEST_F(PlaceholderReferences, FollowRenamesAndGoWithWhatTheyName) {
    Ok(Session->Open(FormData("placeholder-references.txt")));
    Ok(Session->Select({"PopupActionBar1"}));
    Ok(Session->SetStringProperty("Name", "Bar2"));
    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->SetStringProperty("Name", "Go"));
    // The two renames cover both directions: a button's reference to the renamed bar, and the
    // form's kept ActiveControl, which names the renamed button.
    std::string text = Saved();
    ExpectLine(text, "    PopupMenu = Bar2", true);
    ExpectLine(text, "  ActiveControl = Go", true);
    // What loads again keeps following.
    Ok(Session->ApplyFormText(text));
    // Both are deleted in one step, so the single undo below is enough to bring the reference to
    // Bar2 back.
    Ok(Session->Select({"Bar2", "MainMenu1"}));
    Ok(Session->DeleteSelection());
    text = Saved();
    ExpectLine(text, "    PopupMenu = Bar2", false);
    ExpectLine(text, "  Menu = MainMenu1", false);
    // The button was not deleted, so the reference to it has to stay while the other two go.
    ExpectLine(text, "  ActiveControl = Go", true);
    Ok(Session->Undo());
    ExpectLine(Saved(), "    PopupMenu = Bar2", true);
}

TEST_F(PlaceholderReferences, AFramesInheritedChildrenKeepTheirNames) {
    Ok(Session->Open(FormData("kept/two-frames.txt")));
    std::string copied;
    Ok(Session->Select({"FrameA"}));
    Ok(Session->CopySelection(copied));
    // The pasted frame needs a name of its own on the form, but the child inside it must not be
    // given one.
    Ok(Session->Paste(copied));
    std::vector<std::uint8_t> bytes;
    Ok(Session->FormBytes(TDesignFormat::Text, bytes));
    const std::string text(bytes.begin(), bytes.end());
    // A third frame, its child named as the ancestor names it.
    std::size_t edits = 0;
    // Counts the matches: find moves the position to the next one, and the step by one character
    // keeps it from finding the same one again. Two frames from the file and the pasted one make
    // 3.
    for (std::size_t at = 0; (at = text.find("inherited Edit1: TEdit", at)) != text.npos; ++at)
        ++edits;
    EXPECT_EQ(edits, 3u) << text;
    // A child renamed to avoid a clash would show up as Edit2 and would no longer match the name
    // its ancestor uses.
    EXPECT_EQ(text.find("Edit2"), std::string::npos) << text;
}

TEST_F(PlaceholderReferences, InheritedComponentsAreNeitherRenamedNorDeleted) {
    Ok(Session->Open(FromOtherTools("frame.txt")));
    // Found through the hit test: a frame's children are named within it.
    const TDesignHit hit = Session->HitTest(16 + 72 + 4, 16 + 8 + 4);
    ASSERT_EQ(hit.Component, "AddressFrame1.Edit1");
    // The click selects the component just found, and both edits below act on that selection.
    Click(16 + 72 + 4, 16 + 8 + 4);
    TDesignResult result = Session->SetStringProperty("Name", "Other");
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("Edit1 is inherited from its ancestor"), std::string::npos);
    // The refused rename leaves the child selected, so the delete is tried on the same component.
    result = Session->DeleteSelection();
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("cannot be deleted"), std::string::npos) << result.Error;
}

} // namespace
