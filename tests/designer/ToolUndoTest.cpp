// SPDX-License-Identifier: MIT
// The tools under undo by change: each tool's action is one step that gives back the form's text
// and binary form, and the file's own bytes; non-visual components move through the Left and
// Top that the file record keeps of them, in the file's spelling.
#include "DesignerFixture.h"

namespace {

// Runs the designer's tools on forms opened from files or built in the test, and compares the
// form's bytes before and after. The usual path is to keep the original bytes, select, act, check
// that something changed, then undo and compare again. Icons are followed twice, through the
// bounds IconOf finds and through the Left and Top lines in the saved text. Two tests leave that
// path: one has a tool refused at the end of the int range, the other checks a new control order
// through a save and a reopening.
class ToolUndo : public DesignerTest {
protected:
    void OpenText(const std::string& text) {
        File = Folder.Write("form.dfm", text);
        Ok(Session->Open(File));
    }
    // Gives the text form as bytes, so spelling and line ends count in a comparison.
    std::string Saved() {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(Session->FormBytes(TDesignFormat::Text, bytes).Ok);
        return {bytes.begin(), bytes.end()};
    }
    TDesignRect IconOf(const std::string& name) {
        for (const TNonVisualView& v : Session->NonVisualComponents())
            if (v.Name == name) return v.Bounds;
        // An unknown name gives a default rectangle, which matches no 28 x 28 icon a test expects.
        return {};
    }
    // Puts a selection before an action, for lists whose actions run later. The closure owns its
    // names and action; a failed selection is returned in place of the action's result, so the
    // action does not run on the wrong controls.
    std::function<TDesignResult()> Selecting(TNames names, std::function<TDesignResult()> action) {
        return [this, names = std::move(names), action = std::move(action)] {
            const TDesignResult selected = Session->Select(names);
            return selected ? action() : selected;
        };
    }

    TTempFolder Folder{"zarn-tool-undo"};
    std::string File;
};

// Keeps the glyph of the centre slot and changes its letter alone.
const TGlyphSlotChange kLetterX{TGlyphSlot::Center, TGlyphSlotChange::Keep, "", true, "X"};

TEST_F(ToolUndo, EveryToolActionIsOneStepThatGivesBackTheTextAndTheBinaryForm) {
    Ok(Session->Open(FormData("from-other-tools/menus.txt")));
    const std::string original = ReadFile(FormData("from-other-tools/menus.txt"));
    // The order of the list matters: the two drops make the KvZarnButton2 and KvZarnButton3 that
    // align selects, and size, space and centre act on the selection align left. Selecting is no
    // step of its own, so a selection with its action still counts as one.
    ExpectUndoAndRedoRestoreEveryText({
        {"move an icon", Selecting({"PopupMenu1"}, [&] { return Session->MoveSelection(8, 4); })},
        {"move a placeholder's icon by key",
         Selecting({"MainMenu1"}, [&] { return Session->Key(TDesignKey::Right, 0); })},
        {"drag an icon",
         [&] {
             // PopupMenu1's icon began at Left 40 and the first action moved it to 48, so the
             // press at x = 50 lands on it.
             Drag(50, 14, 66, 22);
             return TDesignResult{};
         }},
        {"drop", [&] { return Session->Drop("TKvZarnButton", 200, 100, 0, 0); }},
        {"drop another", [&] { return Session->Drop("TKvZarnButton", 120, 180, 40, 30); }},
        {"align", Selecting({"KvZarnButton1", "KvZarnButton2", "KvZarnButton3"},
                            [&] { return Session->AlignSelection(TDesignAlign::Left); })},
        {"size",
         [&] { return Session->SizeSelection(TDesignDimension::Width, TDesignSizeTo::Smallest); }},
        {"space", [&] { return Session->SpaceSelection(TDesignSpacing::Down); }},
        {"centre in the parent",
         [&] { return Session->AlignSelection(TDesignAlign::ParentHCenter); }},
        {"to the front", Selecting({"KvZarnButton1"}, [&] { return Session->BringToFront(); })},
        {"to the back", Selecting({"KvZarnButton3"}, [&] { return Session->SendToBack(); })},
        {"glyph editor",
         Selecting({"KvZarnButton2"}, [&] { return Session->ChangeGlyphs({kLetterX}); })},
        {"move everything",
         [&] {
             // This selection outlives the action: the delete after it relies on everything being
             // selected.
             Ok(Session->SelectAll());
             return Session->MoveSelection(-8, 8);
         }},
        {"delete everything", [&] { return Session->DeleteSelection(); }},
    });
    // Goes back to the form as opened, however many steps are still on the history.
    while (Session->CanUndo())
        Ok(Session->Undo());
    EXPECT_EQ(Saved(), original) << "undo gives back the file's bytes";
}

TEST_F(ToolUndo, ABinaryFileGetsItsBytesBackWhenAMovedIconIsUndone) {
    Ok(Session->Open(FormData("from-other-tools/menus.txt")));
    const std::string binary = Folder / "menus.dfm";
    Ok(Session->Save(binary, TDesignFormat::Binary));
    Ok(Session->Open(binary));
    const std::string original = ReadFile(binary);
    const auto bytes = [&] {
        std::vector<std::uint8_t> out;
        EXPECT_TRUE(Session->FormBytes(TDesignFormat::Binary, out).Ok);
        return std::string(out.begin(), out.end());
    };
    // Opening alone must leave the binary form unchanged, or the comparisons after undo would
    // prove nothing.
    ASSERT_EQ(bytes(), original);
    for (const char* icon : {"MainMenu1", "PopupMenu1"}) {
        Ok(Session->Select({icon}));
        Ok(Session->MoveSelection(8, 16));
        // The icons lie at Left 8 and 40 in the file; the move adds 8.
        EXPECT_EQ(IconOf(icon).Left, std::string(icon) == "MainMenu1" ? 16 : 48);
        const std::string moved = bytes();
        EXPECT_NE(moved, original) << icon;
        Ok(Session->Undo());
        EXPECT_EQ(bytes(), original) << icon;
        Ok(Session->Redo());
        EXPECT_EQ(bytes(), moved) << icon;
        // Leaves the form as opened, so the next icon starts from the original bytes too.
        Ok(Session->Undo());
    }
}

TEST_F(ToolUndo, OrderChangesOfAFilesControlsUndoToTheFilesBytes) {
    const std::string form = FormData("from-other-tools/panel-button.txt");
    Ok(Session->Open(form));
    const std::string original = ReadFile(form);
    const struct {
        TNames Selection;
        bool Front;
    } cases[] = {{{"Panel1"}, true},
                 {{"KvZarnButton3"}, false},
                 {{"Label1", "KvZarnButton1"}, true},
                 {{"GroupBox1", "KvZarnButton1"}, false}};
    for (const auto& c : cases) {
        Ok(Session->Select(c.Selection));
        Ok(c.Front ? Session->BringToFront() : Session->SendToBack());
        // Shows that the command moved something; otherwise the undo check would pass on an
        // untouched form.
        EXPECT_NE(Saved(), original) << c.Selection.front();
        Ok(Session->Undo());
        EXPECT_EQ(Saved(), original) << c.Selection.front();
    }
}

TEST_F(ToolUndo, AFilesControlBroughtOverANewOneStaysOnTopInTheSavedFile) {
    Ok(Session->Open(FormData("from-other-tools/menus.txt")));
    // Over KvZarnButton1 at (24, 48).
    Ok(Session->Drop("TKvZarnButton", 40, 56, 0, 0));
    // Both buttons cover (50, 60), so the hit test tells which one is on top.
    EXPECT_EQ(Session->HitTest(50, 60).Component, "KvZarnButton2");
    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->BringToFront());
    EXPECT_EQ(Session->HitTest(50, 60).Component, "KvZarnButton1");
    const std::string saved = Saved();
    // Later in the text means nearer the front, which is how the order survives the reopening
    // below.
    EXPECT_LT(saved.find("object KvZarnButton2"), saved.find("object KvZarnButton1"));
    Ok(Session->Save(Folder / "front.dfm", TDesignFormat::Text));
    Ok(Session->Open(Folder / "front.dfm"));
    EXPECT_EQ(Session->HitTest(50, 60).Component, "KvZarnButton1");
    EXPECT_EQ(Saved(), saved);
}

TEST_F(ToolUndo, AToolThatWouldPutAControlPastTheIntRangeIsRefusedAndChangesNothing) {
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    // The int range ends at 2147483647. This right edge is 2147483600 and the next button's is
    // 2147483640, both just inside.
    Ok(Session->SetSelectionBounds(2147483000, 0, 600, 10));
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    Ok(Session->SetSelectionBounds(2147483600, 20, 40, 10));
    Ok(Session->Drop("TKvZarnButton", 0, 40, 0, 0));
    const std::string before = Saved();
    // Both tools would need a right edge of 2147483600 + 600 = 2147484200: size by giving
    // KvZarnButton2 the width 600, align by giving KvZarnButton1 the Left of KvZarnButton2, which
    // is named first because the first one selected sets the edge.
    const struct {
        const char* Name;
        TNames Selection;
        std::function<TDesignResult()> Action;
    } cases[] = {
        {"size",
         {"KvZarnButton1", "KvZarnButton2"},
         [&] { return Session->SizeSelection(TDesignDimension::Width, TDesignSizeTo::Largest); }},
        {"align",
         {"KvZarnButton2", "KvZarnButton1"},
         [&] { return Session->AlignSelection(TDesignAlign::Left); }},
    };
    for (const auto& c : cases) {
        Ok(Session->Select(c.Selection));
        const TDesignResult r = c.Action();
        EXPECT_FALSE(r.Ok) << c.Name;
        EXPECT_NE(r.Error.find("past the int range"), std::string::npos)
            << c.Name << ": " << r.Error;
        EXPECT_EQ(Saved(), before) << c.Name;
    }
    // Widths that add up past the int range still space, the outermost two staying.
    Ok(Session->Select({"KvZarnButton3"}));
    // The three now stand edge to edge: 1000 to 2147483000, on to 2147483600, on to 2147483640.
    // The gap works out as 0.
    Ok(Session->SetSelectionBounds(1000, 40, 2147482000, 10));
    Ok(Session->Select({"KvZarnButton3", "KvZarnButton1", "KvZarnButton2"}));
    Ok(Session->SpaceSelection(TDesignSpacing::Across));
    EXPECT_EQ(BoundsOf("KvZarnButton3"), (TDesignRect{1000, 40, 2147483000, 50}));
    EXPECT_EQ(BoundsOf("KvZarnButton2"), (TDesignRect{2147483600, 20, 2147483640, 30}));
}

// An icon's Left and Top spelled as no designer writes them, with LF line ends.
constexpr const char* kOddIcons = "object Form1: TForm1\n"
                                  "  Caption = 'Icons'\n"
                                  "  object PopupMenu1: TPopupMenu\n"
                                  "    left=40\n"
                                  "    Top  =  8\n"
                                  "  end\n"
                                  "  object Timer1: TTimer\n"
                                  "    Interval = 500\n"
                                  "    Menu = PopupMenu1\n"
                                  "  end\n"
                                  "end\n";

TEST_F(ToolUndo, AMovedIconChangesItsOwnLinesAndUndoGivesBackTheFilesBytes) {
    OpenText(kOddIcons);
    const std::string original = ReadFile(File);
    EXPECT_EQ(IconOf("PopupMenu1"), (TDesignRect{40, 8, 68, 36}));
    Ok(Session->Select({"PopupMenu1"}));
    Ok(Session->MoveSelection(8, 0));
    const std::string moved = Saved();
    std::string expected = original;
    // Twelve characters are the old line with its line end. The lower-case name stays, the spacing
    // round the sign becomes the usual one, and Top, which the move leaves at 8, keeps its odd
    // spaces.
    expected.replace(expected.find("    left=40\n"), 12, "    left = 48\n");
    EXPECT_EQ(moved, expected);
    Ok(Session->Undo());
    EXPECT_EQ(Saved(), original);
    EXPECT_EQ(IconOf("PopupMenu1"), (TDesignRect{40, 8, 68, 36}));
    Ok(Session->Redo());
    EXPECT_EQ(Saved(), moved);
    EXPECT_EQ(IconOf("PopupMenu1"), (TDesignRect{48, 8, 76, 36}));
}

TEST_F(ToolUndo, AnIconGivenAPositionKeepsItsReferencesFollowingTheirComponents) {
    OpenText(kOddIcons);
    const std::string original = ReadFile(File);
    Ok(Session->Select({"Timer1"}));
    Ok(Session->MoveSelection(16, 8));
    // Timer1 had no position and stood at 0, 0; the move adds both lines ahead of its other
    // properties.
    EXPECT_NE(Saved().find("  object Timer1: TTimer\n    Left = 16\n    Top = 8\n"
                           "    Interval = 500\n    Menu = PopupMenu1\n  end\n"),
              std::string::npos)
        << Saved();
    Ok(Session->Select({"PopupMenu1"}));
    Ok(Session->SetProperty("Name", "'Menu2'"));
    // The reference in Timer1 follows the rename although the move has already changed that
    // component's record.
    EXPECT_NE(Saved().find("  object Timer1: TTimer\n    Left = 16\n    Top = 8\n"
                           "    Interval = 500\n    Menu = Menu2\n  end\n"),
              std::string::npos)
        << Saved();
    // The rename goes first, then the move, which takes the two added lines away again.
    Ok(Session->Undo());
    Ok(Session->Undo());
    EXPECT_EQ(Saved(), original);
    EXPECT_EQ(IconOf("Timer1"), (TDesignRect{0, 0, 28, 28}));
}

TEST_F(ToolUndo, AnIconPastedWithoutAPositionGetsOneThatUndoTakesAway) {
    Ok(Session->Paste("object PopupMenu1: TPopupMenu\r\nend\r\n"));
    const std::string pasted = Saved();
    EXPECT_EQ(IconOf("PopupMenu1"), (TDesignRect{0, 0, 28, 28}));
    // Paste leaves the new component selected, so the move needs no Select.
    Ok(Session->MoveSelection(16, 8));
    const std::string moved = Saved();
    EXPECT_NE(moved.find("  object PopupMenu1: TPopupMenu\r\n    Left = 16\r\n    Top = 8\r\n"
                         "  end\r\n"),
              std::string::npos)
        << moved;
    EXPECT_EQ(IconOf("PopupMenu1"), (TDesignRect{16, 8, 44, 36}));
    Ok(Session->Undo());
    EXPECT_EQ(Saved(), pasted);
    EXPECT_EQ(IconOf("PopupMenu1"), (TDesignRect{0, 0, 28, 28}));
    Ok(Session->Redo());
    EXPECT_EQ(Saved(), moved);
}

} // namespace
