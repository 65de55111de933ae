// SPDX-License-Identifier: MIT
// The form's structure: select all, the component tree, and non-visual components shown as
// icons at their Left and Top, selected, moved and deleted as controls are.
#include "DesignerFixture.h"

#include <functional>

namespace {

class Structure : public DesignerTest {
protected:
    // menus.txt: MainMenu1 (a TMainMenu placeholder holding menu items) at (8, 8), PopupMenu1
    // (a TPopupMenu) at (40, 8), KvZarnButton1 at (24, 48).
    void Open(const char* name) {
        // The path is kept in File so that tests can compare the form's text with the file's bytes
        // after undoing or clicking.
        File = FormData(std::string("from-other-tools/") + name);
        Ok(Session->Open(File));
    }
    std::string Tree() {
        std::string text;
        // Each node becomes one line, indented by two blanks per level, with its marks in a fixed
        // order. One string comparison then checks nesting, order, classes and selection together.
        for (const TComponentTreeNode& n : Session->ComponentTree())
            text += std::string(static_cast<std::size_t>(n.Depth) * 2, ' ') + n.Name + ": " +
                    n.ClassName + (n.Placeholder ? " placeholder" : "") +
                    (n.NonVisual ? " non-visual" : "") + (n.Selected ? " selected" : "") + "\n";
        return text;
    }
    std::vector<TDesignRect> Icons() {
        std::vector<TDesignRect> icons;
        for (const TNonVisualView& v : Session->NonVisualComponents())
            icons.push_back(v.Bounds);
        return icons;
    }
    TNames Selected() { return Session->Selection().Names; }

    std::string File;
};

TEST_F(Structure, TheTreeNestsControlsInTheirParentsAndListsNonVisualComponentsAfterThem) {
    Open("panel-button.txt");
    // The two buttons have different parents, one inside GroupBox1 and one directly on the form,
    // so the marks show that a selection may span levels.
    Ok(Session->Select({"KvZarnButton2", "KvZarnButton3"}));
    EXPECT_EQ(Tree(), "Form1: TForm1\n"
                      "  Panel1: TPanel placeholder\n"
                      "    Label1: TLabel placeholder\n"
                      "    KvZarnButton1: TKvZarnButton\n"
                      "    GroupBox1: TGroupBox placeholder\n"
                      "      KvZarnButton2: TKvZarnButton selected\n"
                      "  KvZarnButton3: TKvZarnButton selected\n");

    // Opening another file replaces the form and drops the old selection, so MainForm is marked as
    // selected.
    Open("menus.txt");
    EXPECT_EQ(Tree(), "MainForm: TMainForm selected\n"
                      "  KvZarnButton1: TKvZarnButton\n"
                      "  MainMenu1: TMainMenu placeholder non-visual\n"
                      "    File1: TMenuItem placeholder non-visual\n"
                      "      Open1: TMenuItem placeholder non-visual\n"
                      "      N1: TMenuItem placeholder non-visual\n"
                      "      Exit1: TMenuItem placeholder non-visual\n"
                      "    Help1: TMenuItem placeholder non-visual\n"
                      "      About1: TMenuItem placeholder non-visual\n"
                      "  PopupMenu1: TPopupMenu non-visual\n"
                      "    Copy1: TMenuItem placeholder non-visual\n");
}

// The window keeps the tree until the structure generation or the selection changes: every
// change the tree shows must change the generation, and a move or an edit need not.
TEST_F(Structure, TheStructureGenerationChangesWithWhatTheTreeShows) {
    // One action on the session and whether it should alter the tree; the loop below applies the
    // same checks to each.
    struct TCase {
        const char* What;
        TNames Selection; // before the action
        std::function<TDesignResult(TDesignSession&)> Act;
        bool TreeChanges;
    };
    // The order matters, because each case works on the form the last one left. The rename
    // provides the name Renamed that delete selects, and each undo or redo takes back or repeats
    // the step just before it. Those cases name no selection since they act on the history.
    const TCase cases[] = {
        {"move", {"KvZarnButton1"}, [](TDesignSession& s) { return s.MoveSelection(8, 0); }, false},
        {"edit",
         {"KvZarnButton1"},
         [](TDesignSession& s) { return s.SetProperty("Width", "90"); },
         false},
        {"bring to front",
         {"KvZarnButton1"},
         [](TDesignSession& s) { return s.BringToFront(); },
         true},
        {"send to back", {"KvZarnButton1"}, [](TDesignSession& s) { return s.SendToBack(); }, true},
        {"rename",
         {"KvZarnButton1"},
         [](TDesignSession& s) { return s.SetProperty("Name", "'Renamed'"); },
         true},
        {"undo the rename", {}, [](TDesignSession& s) { return s.Undo(); }, true},
        {"redo the rename", {}, [](TDesignSession& s) { return s.Redo(); }, true},
        {"delete", {"Renamed"}, [](TDesignSession& s) { return s.DeleteSelection(); }, true},
        {"undo the delete", {}, [](TDesignSession& s) { return s.Undo(); }, true},
        {"drop",
         {},
         [](TDesignSession& s) { return s.Drop("TKvZarnButton", 300, 200, 0, 0); },
         true},
    };
    Open("panel-button.txt");
    for (const TCase& test : cases) {
        // The tree compared with the form selected, so that only the action changes it.
        Ok(Session->Select({}));
        const std::string before = Tree();
        // The generation is read before the case's controls are selected. The move and edit cases
        // expect it unchanged afterwards, so selecting alone must not raise it either.
        const std::uint64_t generation = Session->StructureGeneration();
        Ok(Session->Select(test.Selection));
        Ok(test.Act(*Session));
        Ok(Session->Select({}));
        // This checks the table's own claim against the real tree; the next line then holds the
        // generation to the same answer. A generation that rose on a mere move would fail there
        // too.
        EXPECT_EQ(Tree() != before, test.TreeChanges) << test.What;
        EXPECT_EQ(Session->StructureGeneration() != generation, test.TreeChanges) << test.What;
    }
}

TEST_F(Structure, SelectAllTakesTheFormsControlsAndNonVisualComponents) {
    Open("panel-button.txt");
    Ok(Session->SelectAll());
    // Select all stays at the top level: the label, group box and buttons inside Panel1 are left
    // out, since they go where the panel goes.
    EXPECT_EQ(Selected(), (TNames{"Panel1", "KvZarnButton3"}));
    Open("menus.txt");
    Ok(Session->SelectAll());
    // The menus are taken but not their menu items, in the order in which the tree lists them.
    EXPECT_EQ(Selected(), (TNames{"KvZarnButton1", "MainMenu1", "PopupMenu1"}));
    Ok(Session->DeleteSelection());
    EXPECT_TRUE(Session->ComponentNames().empty());
    // One undo brings back all three with what they hold, and the text matches the file byte for
    // byte.
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), ReadFile(File));
}

TEST_F(Structure, NonVisualComponentsAreIconsAtTheirLeftAndTopThatAClickSelects) {
    Open("menus.txt");
    const std::vector<TNonVisualView> views = Session->NonVisualComponents();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].Name, "MainMenu1");
    EXPECT_EQ(views[0].ClassName, "TMainMenu");
    EXPECT_TRUE(views[0].Placeholder);
    EXPECT_EQ(views[1].ClassName, "TPopupMenu");
    EXPECT_FALSE(views[1].Placeholder);
    // An icon is 28 x 28 from its Left and Top: 8 + 28 = 36 and 40 + 28 = 68.
    EXPECT_EQ(Icons(), (std::vector<TDesignRect>{{8, 8, 36, 36}, {40, 8, 68, 36}}));

    // The points test both sides of the exclusive right edges: 35 is still on MainMenu1 and 36 is
    // not, 67 is on PopupMenu1 and 68 is not. An empty name stands for the form.
    const struct {
        int X, Y;
        const char* Component;
    } hits[] = {{8, 8, "MainMenu1"},    {35, 35, "MainMenu1"}, {36, 20, ""},
                {67, 10, "PopupMenu1"}, {68, 10, ""},          {30, 50, "KvZarnButton1"}};
    for (const auto& h : hits) {
        EXPECT_EQ(Session->HitTest(h.X, h.Y).Component, h.Component) << h.X << "," << h.Y;
        Click(h.X, h.Y);
        // For an empty name the first character is the terminating NUL, which is false, so no
        // selected names are expected.
        EXPECT_EQ(Selected(), *h.Component ? TNames{h.Component} : TNames{}) << h.X << "," << h.Y;
    }
    Click(50, 20);
    Click(20, 20, dsShift);
    // Clicked icons are listed in the order of the clicks, PopupMenu1 first.
    EXPECT_EQ(Selected(), (TNames{"PopupMenu1", "MainMenu1"}));
    EXPECT_TRUE(Session->NonVisualComponents()[0].Selected);
    // A band over the bare form takes the icons it meets.
    Drag(2, 30, 50, 40);
    // The band starts left of the icons on bare form and ends at y = 40, above the button at 48.
    // Its catch replaces the old selection and comes in the form's order, not that of the earlier
    // clicks.
    EXPECT_EQ(Selected(), (TNames{"MainMenu1", "PopupMenu1"}));
    EXPECT_EQ(Session->FormText(), ReadFile(File)) << "clicks change nothing";
}

TEST_F(Structure, MovingAnIconChangesOnlyItsLeftAndTopAsOneStep) {
    Open("menus.txt");
    const std::string before = Session->FormText();
    // The press is 5 right and 4 below the icon's corner at (40, 8). The pointer then moves by
    // (10, 10), so the corner goes to (50, 18) and the grip stays the same. An icon is not snapped
    // to the grid of 8 as a dragged control is.
    Session->PointerDown(45, 12, TDesignButton::Left, 0);
    Session->PointerMove(55, 22, 0);
    // The status gives left and top, then width x height.
    EXPECT_EQ(Session->DragStatus(), "50, 18  28 x 28");
    EXPECT_EQ(Icons()[1], (TDesignRect{50, 18, 78, 46})) << "the icon follows the pointer";
    EXPECT_EQ(Session->FormText(), before) << "the file changes once, on the release";
    Session->PointerUp(55, 22, TDesignButton::Left, 0);
    EXPECT_EQ(Icons()[1], (TDesignRect{50, 18, 78, 46}));
    EXPECT_EQ(Selected(), TNames{"PopupMenu1"});
    const std::string moved = Session->FormText();
    EXPECT_NE(moved.find("  object PopupMenu1: TPopupMenu\r\n    Left = 50\r\n    Top = 18\r\n"
                         "    object Copy1: TMenuItem\r\n"),
              std::string::npos)
        << moved;
    // A single undo restores the old text, so the press, move and release made one step.
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
    Ok(Session->Redo());
    EXPECT_EQ(Session->FormText(), moved);

    // Keys and moves take icons with the selected controls.
    Ok(Session->Select({"MainMenu1", "KvZarnButton1"}));
    Ok(Session->MoveSelection(4, 2));
    // Ctrl with an arrow key moves by one pixel. After the move by (4, 2), the icon goes from 8 to
    // 12 to 13 and the button from 24 to 28 to 29.
    Ok(Session->Key(TDesignKey::Right, dsCtrl));
    EXPECT_EQ(Icons()[0], (TDesignRect{13, 10, 41, 38}));
    EXPECT_EQ(BoundsOf("KvZarnButton1"), (TDesignRect{29, 50, 102, 99}));
    // Three undos are needed: the key, the move, and the icon drag that the redo above put back.
    Ok(Session->Undo());
    Ok(Session->Undo());
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
}

TEST_F(Structure, DraggingAControlTakesTheSelectedIconsAlongInTheSameStep) {
    Open("menus.txt");
    const std::string before = Session->FormText();
    // The drag starts at (40, 60), on the button; the icon is not under the pointer and comes
    // along because it is selected.
    Ok(Session->Select({"KvZarnButton1", "PopupMenu1"}));
    Drag(40, 60, 56, 68); // the button from (24, 48) to (40, 56) on the grid
    EXPECT_EQ(BoundsOf("KvZarnButton1"), (TDesignRect{40, 56, 113, 105}));
    // The icon moves by the button's distance, (16, 8): from (40, 8) to (56, 16).
    EXPECT_EQ(Icons()[1], (TDesignRect{56, 16, 84, 44}));
    // One undo must put back both the control and the icon.
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
}

TEST_F(Structure, AnIconWithoutPositionSitsAtTheCornerAndGetsOneWhenMoved) {
    // The pasted text has no Left or Top, so the icon is shown at (0, 0). The paste also leaves
    // the timer selected, which MoveSelection below relies on.
    Ok(Session->Paste("object Timer1: TTimer\r\n  Interval = 500\r\nend\r\n"));
    EXPECT_EQ(Icons(), (std::vector<TDesignRect>{{0, 0, 28, 28}}));
    EXPECT_EQ(Session->PlaceholderNote(),
              "1 component of a class this platform lacks was kept as a placeholder: TTimer");
    Ok(Session->MoveSelection(16, 8));
    // The move adds Left = 0 + 16 and Top = 0 + 8 ahead of Interval, whose value is kept although
    // the class is a placeholder.
    EXPECT_NE(Session->FormText().find("  object Timer1: TTimer\r\n    Left = 16\r\n    Top = 8\r\n"
                                       "    Interval = 500\r\n  end\r\n"),
              std::string::npos)
        << Session->FormText();
}

} // namespace
