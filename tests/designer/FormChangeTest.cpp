// SPDX-License-Identifier: MIT
// Undo steps that reorder and reparent: a change puts every touched component back at its
// place in the form's components and on its parent, and forward again; what the file record
// keeps of a component goes back as the file spelled it.
#include "designer/FormChange.h"

#include "control/KvZarnButton.h"
#include "designer/NonVisual.h"
#include "platform/streaming/binding/FormFileRecord.h"
#include "platform/streaming/binding/FormStreaming.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks that a form change can be undone, redone or reverted without losing the order, the
// parents or the file spelling of components. The fixture builds one form that owns a panel and
// five buttons, all of them children of the form at first, and Layout turns the order and the
// parents into one string to compare. A test tells the change about a component before editing it,
// then calls Finish for a step to undo and redo, or Revert to drop the edits. The placeholder test
// builds its own form from text, because only a loaded component has a file record.
struct FormChanges : ::testing::Test {
    FormChanges() {
        panel = new TWinControl(&form);
        panel->SetName("Panel");
        panel->SetParent(&form);
        for (int i = 0; i < 5; ++i) {
            auto* button = new TKvZarnButton(&form);
            button->SetName("B" + std::to_string(i));
            button->SetParent(&form);
            buttons.push_back(button);
        }
    }
    // The form's components and the children of both parents, by name.
    std::string Layout() const {
        std::string layout;
        for (int i = 0; i < form.ComponentCount(); ++i)
            layout += form.Components(i)->Name() + " ";
        // The casts give both list elements the same type, which a loop over a braced list needs.
        for (const TWinControl* parent :
             {static_cast<const TWinControl*>(&form), static_cast<const TWinControl*>(panel)}) {
            layout += "|";
            for (int i = 0; i < parent->ControlCount(); ++i)
                layout += " " + parent->Controls(i)->Name();
        }
        return layout;
    }

    TForm form{nullptr};
    TWinControl* panel;
    std::vector<TKvZarnButton*> buttons;
};

TEST_F(FormChanges, ReorderedAndReparentedControlsGoBackAndForthToTheirPlaces) {
    const std::string before = Layout();
    TFormChange change(form, {});
    // Touch has to come before the edits, because undo goes back to the state the change saw then.
    for (TKvZarnButton* b : buttons)
        change.Touch(*b);
    form.BringToFront(buttons[0]);
    form.SendToBack(buttons[4]);
    form.SetControlIndex(buttons[2], 1);
    buttons[3]->SetParent(panel);
    buttons[1]->SetParent(panel);
    // This button was also reordered above, so undo must bring it back and put it at its first
    // place, not at index 1.
    change.Remove({buttons[2]});
    const std::string after = Layout();
    // Without a visible difference the rounds below would pass even if undo and redo did nothing.
    ASSERT_NE(after, before);
    std::unique_ptr<TUndoStep> step = change.Finish({});
    // The second round starts from what Redo rebuilt, so it fails if a step can be used only once.
    for (int round = 0; round < 2; ++round) {
        step->Undo();
        EXPECT_EQ(Layout(), before);
        step->Redo();
        EXPECT_EQ(Layout(), after);
    }
}

TEST_F(FormChanges, ARevertedChangeLeavesTheFormAsItWasAndFreesWhatItMade) {
    const std::string before = Layout();
    TFormChange change(form, {});
    auto* made = new TKvZarnButton(&form);
    made->SetName("Made");
    made->SetParent(panel);
    change.Created(*made);
    change.Touch(*buttons[1]);
    buttons[1]->SetLeft(300);
    form.BringToFront(buttons[1]);
    // The token is taken while the button still lives. It expires when the button is freed, so the
    // check after Revert never reads through the old pointer.
    const std::weak_ptr<const bool> alive = made->AliveToken();
    change.Revert();
    EXPECT_EQ(Layout(), before);
    EXPECT_EQ(buttons[1]->Left(), 0);
    EXPECT_TRUE(alive.expired());
}

TEST_F(FormChanges, AStepCountsTheComponentsItHoldsWithTheirPictures) {
    // The bytes of a step that makes a button, then of one that removes it.
    const auto sizes = [&](const TBitmap* picture) {
        TFormChange make(form, {});
        auto* made = new TKvZarnButton(&form);
        // Created comes before the name and the picture are set, so the step must read the button
        // later than this call to count them.
        make.Created(*made);
        made->SetName("Made");
        if (picture) made->Glyphs()->SetPicL(picture);
        const std::size_t madeBytes = make.Finish({})->Bytes();
        TFormChange remove(form, {});
        remove.Remove({made});
        return std::pair{madeBytes, remove.Finish({})->Bytes()};
    };
    TBitmap picture;
    picture.SetSize(64, 48);
    // Four bytes a pixel, so 64 * 48 * 4 = 12288 bytes that each picture step must hold beyond the
    // plain one.
    const std::size_t pixels = 64 * 48 * 4;
    const auto [plainMade, plainRemoved] = sizes(nullptr);
    const auto [pictureMade, pictureRemoved] = sizes(&picture);
    EXPECT_GE(pictureMade, plainMade + pixels);
    EXPECT_GE(pictureRemoved, plainRemoved + pixels);
    // Made or removed, the step holds the same button: about the same size.
    for (const auto& [made, removed] :
         {std::pair{plainMade, plainRemoved}, std::pair{pictureMade, pictureRemoved}}) {
        EXPECT_LE(made, removed);
        // Made must be at least three quarters of removed: for 400 bytes removed, 300 to 400 made
        // pass. Multiplying both sides avoids the rounding of a division.
        EXPECT_GE(made * 4, removed * 3);
    }
}

TEST(KeptChanges, APlaceholdersKeptPositionGoesBackAsTheFileSpelledIt) {
    const std::string text = "object Form1: TForm1\n"
                             "  object Timer1: TTimer\n"
                             "    Interval = 500\n"
                             "    top=  8\n"
                             "  end\n"
                             "end\n";
    TForm form(nullptr);
    LoadFormFromBytes(form, std::vector<std::uint8_t>(text.begin(), text.end()), "form.txt");
    TComponent& timer = *form.FindComponent("Timer1");
    const auto spelling = [&] {
        std::string pieces;
        // A property without a spelling from the file shows as its name in angle brackets, so a
        // property added later stands out from those that were read.
        for (const TFormProperty& p : TFormFileRecord::KeptOf(timer)->Node.Properties)
            pieces += p.Spelling ? std::string(p.Spelling.Piece()) : "<" + p.Name + ">";
        return pieces;
    };
    const auto saved = [&] {
        const std::vector<std::uint8_t> bytes = SaveFormToBytes(form, TFormFormat::Text);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string before = spelling();
    ASSERT_EQ(saved(), text);

    TFormChange unchanged(form, {});
    unchanged.TouchKept(timer);
    TFormChange touched(form, {});
    touched.Touch(timer);
    EXPECT_EQ(unchanged.Finish({})->Bytes(), touched.Finish({})->Bytes())
        << "a kept state that did not change is not held";

    TFormChange change(form, {});
    change.TouchKept(timer);
    // The move comes between TouchKept and Finish, so that the step holds the record both before
    // and after it.
    SetNonVisualPosition(timer, {16, 24});
    const std::string after = spelling();
    // Left was not in the file, so it is added without a spelling. The piece for top still reads 8
    // although the position is now 24, so a piece alone does not tell the current value.
    EXPECT_EQ(after, "<Left>    Interval = 500\n    top=  8\n");
    std::unique_ptr<TUndoStep> step = change.Finish({});
    EXPECT_EQ(NonVisualPosition(timer), (TPoint{16, 24}));
    const std::string moved = saved();
    for (int round = 0; round < 2; ++round) {
        step->Undo();
        EXPECT_EQ(spelling(), before);
        EXPECT_EQ(saved(), text);
        step->Redo();
        EXPECT_EQ(spelling(), after);
        EXPECT_EQ(saved(), moved);
    }
}

} // namespace
