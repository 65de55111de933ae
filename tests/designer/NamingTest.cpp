// SPDX-License-Identifier: MIT
// Names of new components and the grid.
#include "designer/Naming.h"

#include "DesignerFixture.h"
#include "designer/Grid.h"
#include "platform/controls/Forms.h"

namespace {

// Checks how new components get their names, first by calling NewComponentName on hand-built forms
// and then through a design session, and how the grid rounds. A name is the class name without its
// leading T, plus the lowest number not in use. Names count as used if a component, the form
// itself or the list of taken names has them, whatever their case. The session tests follow
// numbers as deletion, undo, renaming and a new form release them.
TEST(Naming, NewNamesTakeTheLowestFreeNumberOfTheClassNameWithoutT) {
    struct TCase {
        const char* ClassName;
        std::vector<std::string> Existing;
        std::string FormName;
        TTakenNames Taken;
        const char* Expected;
    };
    const TCase cases[] = {
        {"TKvZarnButton", {}, "Form1", {}, "KvZarnButton1"},
        {"TKvZarnButton", {"KvZarnButton1", "KvZarnButton3"}, "Form1", {}, "KvZarnButton2"},
        {"TKvZarnButton", {"kvzarnbutton1"}, "Form1", {}, "KvZarnButton2"},
        {"TKvZarnButton", {}, "KvZarnButton1", {}, "KvZarnButton2"},
        {"TKvZarnButton", {"KvZarnButton1"}, "Form1", {"KVZARNBUTTON2"}, "KvZarnButton3"},
        {"TPopupMenu", {"KvZarnButton1"}, "Form1", {}, "PopupMenu1"},
        {"Widget", {}, "Form1", {}, "Widget1"},
    };
    for (const TCase& c : cases) {
        // A fresh form for each case, so names from one do not count in the next.
        TForm form(nullptr);
        form.SetName(c.FormName);
        for (const std::string& name : c.Existing)
            (new TComponent(&form))->SetName(name);
        EXPECT_EQ(NewComponentName(form, c.ClassName, c.Taken), c.Expected) << c.ClassName;
    }
}

TEST(Naming, GridSnapsToTheNearestStepHalfwayUp) {
    // Halfway values go up, not away from zero: 4 gives 8, but -4 gives 0 and -12 gives -8.
    // Negative values need a division that rounds down; with one that truncates, (-13 + 4) / 8
    // would be -1 and give -8 instead of -16.
    const std::pair<int, int> cases[] = {{0, 0},     {3, 0},     {4, 8},      {5, 8},   {12, 16},
                                         {11, 8},    {-3, 0},    {-4, 0},     {-5, -8}, {-12, -8},
                                         {-13, -16}, {100, 104}, {1000, 1000}};
    for (const auto& [value, snapped] : cases)
        EXPECT_EQ(SnapToGridStep(value), snapped) << value;
}

TEST_F(DesignerTest, DroppedComponentsAreNamedInTurnAndAFreedNumberIsTakenAgain) {
    for (int i = 0; i < 3; ++i)
        Ok(Session->Drop("TKvZarnButton", 8 * i, 0, 0, 0));
    EXPECT_EQ(Session->ComponentNames(),
              (std::vector<std::string>{"KvZarnButton1", "KvZarnButton2", "KvZarnButton3"}));
    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->DeleteSelection());
    // The name is built from the registered spelling of the class, not from the lower case typed
    // here.
    Ok(Session->Drop("tkvzarnbutton", 0, 0, 0, 0));
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"});
}

TEST_F(DesignerTest, ANameFreedByUndoRenameOrOpenIsTakenAgain) {
    const auto dropped = [&] {
        EXPECT_TRUE(Session->Drop("TKvZarnButton", 0, 0, 0, 0).Ok);
        return Session->Selection().Names.at(0);
    };
    for (int i = 0; i < 3; ++i)
        dropped();
    Ok(Session->Undo());
    EXPECT_EQ(dropped(), "KvZarnButton3") << "undoing the drop freed its name";
    Ok(Session->Select({"KvZarnButton2"}));
    Ok(Session->SetProperty("Name", "'Renamed'"));
    EXPECT_EQ(dropped(), "KvZarnButton2") << "the rename freed the old name";
    // The first undo removes the button just dropped and the second takes back the rename. Numbers
    // 1, 2 and 3 are then in use again, so the next is 4.
    Ok(Session->Undo());
    Ok(Session->Undo());
    EXPECT_EQ(dropped(), "KvZarnButton4") << "undoing the rename took the name back";
    Ok(Session->New());
    EXPECT_EQ(dropped(), "KvZarnButton1");
}

TEST_F(DesignerTest, OnlyPaletteClassesCanBeDropped) {
    // A class can have a valid name and still not be offered; the refusal leaves no undo step.
    const TDesignResult r = Session->Drop("TPopupMenu", 0, 0, 0, 0);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, "class TPopupMenu is not on the palette");
    EXPECT_FALSE(Session->CanUndo());
}

} // namespace
