// SPDX-License-Identifier: MIT
// Controls inside others: a form file's panel (a placeholder) holding buttons and a group box.
// Points, bounds and handles are form pixels; a nested control's own bounds stay its parent's.
#include "DesignerFixture.h"

namespace {

// Works on a form file with controls nested up to three deep and checks that selecting, moving,
// dropping, copying and deleting respect the nesting. The session takes and reports form pixels,
// while the property values and the form text hold positions within the parent, so many
// expectations are one number seen both ways. SetUp opens the file and makes sure it is written
// back unchanged, which lets tests compare with the file's text later. ParentInText reads the
// nesting from the text itself, independent of the session's own view.
class Nesting : public DesignerTest {
protected:
    // panel-button.txt, in form pixels:
    //   Panel1 (8, 8)-(208, 158)           a TPanel
    //     Label1 (16, 12)-(76, 25)          a TLabel, holding nothing
    //     KvZarnButton1 (24, 32)-(97, 81)
    //     GroupBox1 (104, 80)-(200, 152)   a TGroupBox
    //       KvZarnButton2 (112, 96)-(176, 144)
    //   KvZarnButton3 (232, 24)-(305, 73)
    void SetUp() override {
        Ok(Session->Open(File));
        // Later tests take the file's text as the state before any change, which holds only if
        // opening and writing alter nothing.
        ASSERT_EQ(Session->FormText(), ReadFile(File));
    }
    TNames Selected() { return Session->Selection().Names; }

    // The object the form text nests name in ("" for the form's own), from the indents.
    std::string ParentInText(const std::string& name) {
        const std::string text = Session->FormText();
        const std::size_t at = text.find("object " + name + ":");
        if (at == std::string::npos) return "<no " + name + ">";
        // On the first line rfind finds no newline and returns npos; adding 1 wraps that to 0, the
        // start of the text.
        const std::size_t lineStart = text.rfind('\n', at) + 1;
        const std::string indent = text.substr(lineStart, at - lineStart);
        // Each level is indented by two spaces, so an object with two or fewer is the form's own.
        if (indent.size() <= 2) return "";
        // The parent is the nearest earlier object indented one level less. For KvZarnButton2, six
        // spaces deep, the search is for a line starting with four spaces and "object", which
        // finds GroupBox1. The leading newline keeps deeper lines from matching with the tail of
        // their indent.
        std::string outer = "\n";
        outer += indent.substr(2);
        outer += "object ";
        const std::size_t parent = text.rfind(outer, lineStart - 1);
        const std::size_t nameStart = parent + outer.size();
        return text.substr(nameStart, text.find(':', nameStart) - nameStart);
    }

    const std::string File = FormData("from-other-tools/panel-button.txt");
};

TEST_F(Nesting, AClickSelectsTheInnermostControlUnderThePointer) {
    // The point (205, 100) lies on the panel but past the group box's right edge at 200, so the
    // panel is hit. The last point is on bare form, which gives an empty name.
    const struct {
        int X, Y;
        const char* Component;
    } cases[] = {
        {30, 40, "KvZarnButton1"}, {20, 15, "Label1"},  {140, 120, "KvZarnButton2"},
        {190, 90, "GroupBox1"},    {12, 150, "Panel1"}, {250, 30, "KvZarnButton3"},
        {205, 100, "Panel1"},      {300, 190, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Session->HitTest(c.X, c.Y).Component, c.Component) << c.X << "," << c.Y;
        Click(c.X, c.Y);
        // An empty name stands for the form, and clicking that leaves nothing selected.
        EXPECT_EQ(Selected(), *c.Component ? TNames{c.Component} : TNames{}) << c.X << "," << c.Y;
    }
    EXPECT_EQ(Session->FormText(), ReadFile(File)) << "clicks change nothing";
}

TEST_F(Nesting, BoundsAndHandlesAreInFormPixelsAndClassNamesAsTheFileHasThem) {
    // Bounds and class names come back in the order asked for here, not in the order of the form.
    Ok(Session->Select({"KvZarnButton2", "Label1", "KvZarnButton3"}));
    const TSelectionView view = Session->Selection();
    EXPECT_EQ(view.Bounds, (std::vector<TDesignRect>{
                               {112, 96, 176, 144}, {16, 12, 76, 25}, {232, 24, 305, 73}}));
    EXPECT_EQ(view.ClassNames, (TNames{"TKvZarnButton", "TLabel", "TKvZarnButton"}));
    // Eight handles for each of three controls, one control after another.
    ASSERT_EQ(view.Handles.size(), 24u);
    // Handles are centred on corner pixels. The first reaches 2 pixels either side of (112, 96);
    // the bottom right one is centred on the last pixel inside, (175, 143), as the right and
    // bottom edges are exclusive.
    EXPECT_EQ(view.Handles[0], (TDesignRect{110, 94, 115, 99}));
    EXPECT_EQ(view.Handles[4], (TDesignRect{173, 141, 178, 146}));

    Ok(Session->Select({"KvZarnButton2"}));
    const TDesignHit corner = Session->HitTest(175, 143);
    EXPECT_EQ(corner.Component, "KvZarnButton2");
    EXPECT_EQ(corner.Handle, dhBottomRight);
    EXPECT_EQ(Value("Left"), "8") << "the property grid shows the bounds in the parent";
}

TEST_F(Nesting, MovingAndSizingANestedControlChangesItsOwnBoundsInItsParent) {
    Ok(Session->Select({"KvZarnButton2"}));
    Ok(Session->MoveSelection(8, 4));
    // Comparing whole texts shows that these two lines changed and no others: 8 + 8 and 16 + 4
    // within the group box.
    EXPECT_EQ(ChangedLines(ReadFile(File), Session->FormText()),
              (TNames{"        Left = 16", "        Top = 20"}));
    EXPECT_EQ(BoundsOf("KvZarnButton2"), (TDesignRect{120, 100, 184, 148}));

    // The group box starts at (104, 80), so these bounds are stored as 110 - 104 = 6 and 90 - 80 =
    // 10.
    Ok(Session->SetSelectionBounds(110, 90, 50, 40)); // form pixels
    EXPECT_EQ(Value("Left"), "6");
    EXPECT_EQ(Value("Top"), "10");
    EXPECT_EQ(BoundsOf("KvZarnButton2"), (TDesignRect{110, 90, 160, 130}));
    Ok(Session->Key(TDesignKey::Right, 0));
    EXPECT_EQ(Value("Left"), "14");

    // The pointer snaps a nested control to its parent's grid, where no sibling's edge is
    // within a guide's reach: 16 + 27 -> 40, 24 + 5 -> 32.
    Drag(30, 40, 57, 45);
    // The press picked the button under the pointer, although another control was selected before.
    EXPECT_EQ(Selected(), TNames{"KvZarnButton1"});
    EXPECT_EQ(Value("Left"), "40");
    EXPECT_EQ(Value("Top"), "32");
    // The handle has moved with the button, so it is fetched anew; the drag starts at its middle
    // and goes 10 pixels right.
    const TDesignRect corner = Session->Selection().Handles[dhBottomRight];
    Drag(corner.Left + 2, corner.Top + 2, corner.Left + 12, corner.Top + 2);
    // Its right edge 40 + 73 + 10 -> 120 and its bottom 32 + 49 -> 80 on the panel's grid.
    EXPECT_EQ(Value("Width"), "80");
    EXPECT_EQ(Value("Height"), "48");

    // A container moves what it holds; selected with it, they do not move twice.
    Ok(Session->Select({"Panel1", "KvZarnButton1", "KvZarnButton2"}));
    Ok(Session->MoveSelection(8, 0));
    EXPECT_EQ(BoundsOf("Panel1"), (TDesignRect{16, 8, 216, 158}));
    EXPECT_EQ(BoundsOf("KvZarnButton1"), (TDesignRect{56, 40, 136, 88}));
    // The button shifted 8 pixels on the form because the panel did. Its own Left is untouched; a
    // second move would have made it 48.
    EXPECT_EQ(Value("Left"), "40");
    // Dragged by the control inside, the control moves and its container stays.
    Ok(Session->Select({"Panel1", "KvZarnButton1"}));
    // Pressing a control that is already selected keeps the whole selection. The button goes from
    // 40 to 48 within the panel, which at 16 gives 64 on the form.
    Drag(60, 50, 68, 50);
    EXPECT_EQ(Selected(), (TNames{"Panel1", "KvZarnButton1"}));
    EXPECT_EQ(BoundsOf("Panel1"), (TDesignRect{16, 8, 216, 158}));
    EXPECT_EQ(BoundsOf("KvZarnButton1"), (TDesignRect{64, 40, 144, 88}));
}

TEST_F(Nesting, ANewControlGoesIntoTheContainerUnderIt) {
    // A placeholder holding nothing (Edit1) takes no controls: nothing says its class can.
    Ok(Session->Paste("object Edit1: TEdit\r\n  Left = 232\r\n  Top = 100\r\n  Width = 64\r\n"
                      "  Height = 40\r\nend\r\n"));
    const std::string before = Session->FormText();
    // Positions are exact, less the parent's origin: (180, 140) in the group box at (104, 80) is
    // (76, 60). A point over a control that takes no children goes to that control's parent, so
    // over Label1 the button lands in Panel1, and over KvZarnButton3 or Edit1 on the form.
    const struct {
        int X, Y;
        const char* Parent;
        const char* Left; // in the parent
        const char* Top;
    } cases[] = {
        {30, 100, "Panel1", "22", "92"}, {180, 140, "GroupBox1", "76", "60"},
        {20, 15, "Panel1", "12", "7"},   {250, 30, "", "250", "30"},
        {250, 120, "", "250", "120"},    {300, 190, "", "300", "190"},
    };
    for (const auto& c : cases) {
        Ok(Session->Drop("TKvZarnButton", c.X, c.Y, 0, 0));
        const std::string name = Selected().front();
        EXPECT_EQ(ParentInText(name), c.Parent) << c.X << "," << c.Y;
        EXPECT_EQ(Value("Left"), c.Left) << c.X << "," << c.Y;
        EXPECT_EQ(Value("Top"), c.Top) << c.X << "," << c.Y;
        EXPECT_EQ(BoundsOf(name).Left, c.X);
        Ok(Session->Undo());
        EXPECT_EQ(Session->FormText(), before);
    }

    // Placed with the pointer, on the panel's grid: (33, 101) is (25, 93) in the panel.
    Ok(Session->ChooseClass("TKvZarnButton"));
    // Snapping is done in the panel's coordinates: 25 goes to 24 and 93 to 96, which is (32, 104)
    // on the form.
    Click(33, 101);
    EXPECT_EQ(ParentInText("KvZarnButton4"), "Panel1");
    EXPECT_EQ(BoundsOf("KvZarnButton4"), (TDesignRect{32, 104, 105, 153}));
}

TEST_F(Nesting, ABandSelectsTheControlsOfOneParent) {
    // Touching a control is enough to select it. The second band starts at 210, just past the
    // panel's edge at 208, and so misses it. The third touches KvZarnButton2 as well, but that
    // belongs to the group box and is left out. A band started on a control that holds nothing
    // selects among its siblings, as from KvZarnButton2 and KvZarnButton1, and the names come in
    // form order however the band was drawn.
    const struct {
        int X0, Y0, X1, Y1;
        unsigned Shift;
        TNames Expected;
    } cases[] = {
        {2, 2, 319, 199, 0, {"Panel1", "KvZarnButton3"}},
        {210, 2, 319, 199, 0, {"KvZarnButton3"}},
        // With Ctrl, a band started on a container selects among what it holds.
        {30, 100, 150, 60, dsCtrl, {"KvZarnButton1", "GroupBox1"}},
        {150, 140, 180, 148, dsCtrl, {"KvZarnButton2"}},
        {30, 40, 100, 20, dsCtrl, {"Label1", "KvZarnButton1"}},
        {190, 90, 190, 90, dsCtrl, {"GroupBox1"}}, // a click selects what it was on
    };
    for (const auto& c : cases) {
        Ok(Session->Select({}));
        Drag(c.X0, c.Y0, c.X1, c.Y1, c.Shift);
        EXPECT_EQ(Selected(), c.Expected) << c.X0 << "," << c.Y0 << " " << c.Shift;
    }
    EXPECT_EQ(Session->FormText(), ReadFile(File));
}

TEST_F(Nesting, CopiedContainersComeWithWhatTheyHold) {
    const std::string file = ReadFile(File);
    std::string panel;
    // Builds the expected clipboard text from the file: the lines from Panel1 up to the next
    // control of the form, each without its first two spaces, since a copied object starts at the
    // left margin.
    for (std::size_t at = file.find("  object Panel1"); at < file.find("  object KvZarnButton3");) {
        const std::size_t end = file.find('\n', at) + 1;
        panel += file.substr(at + 2, end - at - 2);
        at = end;
    }
    std::string text;
    Ok(Session->Select({"Panel1"}));
    Ok(Session->CopySelection(text));
    EXPECT_EQ(text, panel);
    // The nested buttons are named before and after their container, so the result must not depend
    // on the order of the selection.
    Ok(Session->Select({"KvZarnButton1", "Panel1", "KvZarnButton2"}));
    Ok(Session->CopySelection(text));
    EXPECT_EQ(text, panel) << "what a selected container holds comes once, with it";

    Ok(Session->Select({}));
    Ok(Session->Paste(text));
    EXPECT_EQ(Selected(), TNames{"Panel2"});
    EXPECT_EQ(BoundsOf("Panel2"), (TDesignRect{16, 16, 216, 166})) << "a placeholder moves a step";
    // Every object in the copy gets a free name of its own, and the nesting follows the new names.
    // Buttons 1 to 3 exist already, so the copies are 4 and 5.
    for (const auto& [name, parent] : {std::pair{"Panel2", ""},
                                       {"Label2", "Panel2"},
                                       {"KvZarnButton4", "Panel2"},
                                       {"GroupBox2", "Panel2"},
                                       {"KvZarnButton5", "GroupBox2"}})
        EXPECT_EQ(ParentInText(name), parent) << name;
    // The step of 8 was given to the panel alone; what it holds keeps its own position and so
    // appears 8 further on, 112 to 120 and 96 to 104.
    EXPECT_EQ(BoundsOf("KvZarnButton5"), (TDesignRect{120, 104, 184, 152}));
}

TEST_F(Nesting, PasteGoesIntoTheSelectedContainerOrBesideTheSelectedControl) {
    std::string button;
    Ok(Session->Select({"KvZarnButton2"}));
    Ok(Session->CopySelection(button));
    const std::string before = Session->FormText();
    // A single selected container receives the paste. With several controls selected even a
    // container is treated as a neighbour, so GroupBox1 together with KvZarnButton3 gives Panel1,
    // the group box's parent.
    const struct {
        TNames Selection;
        const char* Parent;
    } cases[] = {
        {{"GroupBox1"}, "GroupBox1"},
        {{"KvZarnButton1"}, "Panel1"},
        {{"Label1"}, "Panel1"}, // a placeholder holding nothing: beside it
        {{"KvZarnButton3"}, ""},
        {{}, ""},
        {{"GroupBox1", "KvZarnButton3"}, "Panel1"},
    };
    for (const auto& c : cases) {
        Ok(Session->Select(c.Selection));
        Ok(Session->Paste(button));
        EXPECT_EQ(ParentInText("KvZarnButton4"), c.Parent) << c.Selection.size();
        // The copied Left of 8 counts in whichever parent receives it, plus one step of 8, so the
        // answer is the same for each case.
        EXPECT_EQ(Value("Left"), "16") << "a step from where it was in its own parent";
        Ok(Session->Undo());
        EXPECT_EQ(Session->FormText(), before);
    }
}

TEST_F(Nesting, DeletingAContainerDeletesWhatItHolds) {
    // The last selection names a container and a button inside it, in that order of risk: the
    // button must go once, and one undo must bring everything back.
    const struct {
        TNames Selection;
        TNames Left;
    } cases[] = {
        {{"Panel1"}, {"KvZarnButton3"}},
        {{"GroupBox1"}, {"Panel1", "Label1", "KvZarnButton1", "KvZarnButton3"}},
        {{"KvZarnButton2", "GroupBox1", "Label1"}, {"Panel1", "KvZarnButton1", "KvZarnButton3"}},
    };
    for (const auto& c : cases) {
        Ok(Session->Select(c.Selection));
        Ok(Session->DeleteSelection());
        EXPECT_EQ(Session->ComponentNames(), c.Left) << c.Selection.front();
        Ok(Session->Undo());
        EXPECT_EQ(Session->FormText(), ReadFile(File));
    }
    // A foreign menu's items go with it.
    Ok(Session->Open(FormData("from-other-tools/menus.txt")));
    Ok(Session->Select({"MainMenu1"}));
    Ok(Session->DeleteSelection());
    EXPECT_EQ(Session->ComponentNames(), (TNames{"PopupMenu1", "Copy1", "KvZarnButton1"}));
}

TEST_F(Nesting, EveryActionOnNestedControlsUndoesToTheIdenticalText) {
    // Shared by the steps below through their captures: the cut fills it for the paste that
    // follows.
    std::string clipboard;
    // The order matters, since each action works on what the earlier ones left. GroupBox2, for
    // one, exists only after the copy and paste of GroupBox1.
    ExpectUndoAndRedoRestoreEveryText({
        {"drop inside", [&] { return Session->Drop("TKvZarnButton", 30, 100, 0, 0); }},
        {"move", [&] { return Session->MoveSelection(3, 4); }},
        {"bounds", [&] { return Session->SetSelectionBounds(40, 110, 60, 40); }},
        {"drag",
         [&] {
             Drag(130, 120, 150, 100);
             // Drag gives no result to pass on, so a default one is returned in its place.
             return TDesignResult{};
         }},
        {"resize with keys", [&] { return Session->Key(TDesignKey::Down, dsShift); }},
        {"copy and paste a container",
         [&] {
             Ok(Session->Select({"GroupBox1"}));
             Ok(Session->CopySelection(clipboard));
             return Session->Paste(clipboard);
         }},
        {"cut a nested control",
         [&] {
             Ok(Session->Select({"KvZarnButton1"}));
             return Session->CutSelection(clipboard);
         }},
        {"paste it into another container",
         [&] {
             Ok(Session->Select({"GroupBox2"}));
             return Session->Paste(clipboard);
         }},
        {"move a placeholder",
         [&] {
             Ok(Session->Select({"Panel1"}));
             return Session->MoveSelection(-8, 0);
         }},
        {"delete a container",
         [&] {
             Ok(Session->Select({"GroupBox1"}));
             return Session->DeleteSelection();
         }},
    });
}

TEST_F(Nesting, ATestedButtonInsideAPanelRepaintsWhereItIs) {
    // Takes up the painting still due from opening the file, so the next call reports just what
    // the pointer changed.
    Session->UpdateFormPixels();
    Ok(Session->EnterTestMode());
    Session->PointerMove(140, 120, 0); // over KvZarnButton2: it looks pointed
    // The area to repaint is the button's box on the form, not its box within the group box.
    EXPECT_EQ(Session->UpdateFormPixels(), (TDesignRect{112, 96, 176, 144}));
    Session->PointerLeave();
    // Losing the pointed look needs the same area painted again.
    EXPECT_EQ(Session->UpdateFormPixels(), (TDesignRect{112, 96, 176, 144}));
    Session->LeaveTestMode();
}

TEST_F(Nesting, TheRegionsOfANestedButtonAreInFormPixels) {
    Ok(Session->Select({"KvZarnButton2"}));
    const std::vector<TOverlayRegion> regions = Session->RegionOverlay();
    ASSERT_EQ(regions.size(), 6u);
    // Must hold before front() is used on the spans below.
    ASSERT_FALSE(regions[0].Spans.empty());
    // The face lies within the button's box, (112, 96)-(176, 144) on the form.
    for (const TRegionSpan& span : regions[0].Spans) {
        // Y is a row and has to stay below the exclusive bottom edge, while X1 is an end and may
        // equal the right edge.
        EXPECT_GE(span.Y, 96);
        EXPECT_LT(span.Y, 144);
        EXPECT_GE(span.X0, 112);
        EXPECT_LE(span.X1, 176);
    }
    EXPECT_LT(regions[0].Spans.front().Y, 96 + 5) << "the face starts near the box's top";
}

// Panel1 holding Panel2 and so on to PanelN, each 1 pixel inside the one before, and a button in
// PanelN.
std::string NestedPanels(int n) {
    std::string text = "object Form1: TForm1\r\n  ClientHeight = 300\r\n  ClientWidth = 400\r\n";
    for (int i = 1; i <= n; ++i) {
        // Two spaces for each level, which puts Panel1 one level inside the form.
        const std::string indent(2 * i, ' ');
        text += indent + "object Panel" + std::to_string(i) + ": TPanel\r\n" + indent +
                "  Left = 1\r\n" + indent + "  Top = 1\r\n" + indent + "  Width = 300\r\n" +
                indent + "  Height = 200\r\n";
    }
    // The button has no bounds of its own and is closed at once, one level deeper than the last
    // panel.
    text += std::string(2 * n + 2, ' ') + "object KvZarnButton1: TKvZarnButton\r\n" +
            std::string(2 * n + 2, ' ') + "end\r\n";
    // Closes from the innermost panel outwards; the turn with i = 0 closes the form, so there are
    // n + 1 ends.
    for (int i = n; i >= 0; --i)
        text += std::string(2 * i, ' ') + "end\r\n";
    return text;
}

TEST_F(DesignerTest, NothingIsPlacedDeeperThanAFormFileMayNest) {
    TTempFolder folder;
    // KvZarnButton1 is as deep as a form file may nest.
    Ok(Session->Open(folder.Write("deep.txt", NestedPanels(MaxFormNesting - 1))));
    const std::string panel = "object P: TPanel\r\n  object B: TKvZarnButton\r\n  end\r\nend\r\n";
    Ok(Session->Select({"Panel99"}));
    const std::string before = Session->FormText();
    // Panel99 is at level 99, so P would be at 100 and the button in it at 101. The depth of the
    // whole pasted text counts, not just that of its outermost object.
    EXPECT_EQ(Session->Paste(panel).Error,
              "objects would be nested 101 deep, more than the 100 a form file may hold");
    EXPECT_EQ(Session->FormText(), before);
    // Opening a file starts with no history, and the refused paste must not add to it.
    EXPECT_FALSE(Session->CanUndo());
    // Dropped beside it, a button is no deeper than it.
    Ok(Session->Drop("TKvZarnButton", 150, 150, 0, 0));
    Ok(Session->Undo());
    // A level up, the panel fits, and the form still goes back and forth.
    Ok(Session->Select({"Panel98"}));
    // One level up P comes to 99 and its button to 100, exactly the limit.
    Ok(Session->Paste(panel));
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
    Ok(Session->Redo());
}

} // namespace
