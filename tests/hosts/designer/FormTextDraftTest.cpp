// SPDX-License-Identifier: MIT
// The form text panel's draft: an edit made before a later change on the form is refused, not
// applied over that change; reloading takes the form as it is.
#include "hosts/designer/FormTextDraft.h"

#include "tests/designer/DesignerFixture.h"

#include <gtest/gtest.h>

namespace {

// Edits a form's text in a draft while the session it was taken from may change underneath. The
// fixture applies the text below to the session and then reloads the draft from it, so both start
// out equal. The tests edit the draft, in some cases move the button by a key, and judge what
// Apply did by its result and by the button's bounds in the session.
const char* const kForm = "object Form1: TForm1\r\n"
                          "  ClientWidth = 320\r\n"
                          "  ClientHeight = 200\r\n"
                          "  object KvZarnButton1: TKvZarnButton\r\n"
                          "    Left = 16\r\n    Top = 16\r\n    Width = 73\r\n    Height = 49\r\n"
                          "  end\r\n"
                          "end\r\n";

class FormTextDraftTest : public DesignerTest {
protected:
    FormTextDraftTest() {
        Ok(Session->ApplyFormText(kForm));
        Draft.Reload(*Session);
    }
    // The draft with the button's Top changed to the value given.
    void EditTop(const std::string& top) {
        // A reference to the draft's own string: the change is made in place, and MarkEdited tells
        // the draft of it afterwards.
        std::string& text = Draft.Text();
        const std::size_t at = text.find("Top = 16");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 8, "Top = " + top);
        Draft.MarkEdited();
    }
    TDesignRect Bounds() {
        Ok(Session->Select({"KvZarnButton1"}));
        return Session->Selection().Bounds.at(0);
    }
    void MoveRight() {
        Ok(Session->Select({"KvZarnButton1"}));
        Ok(Session->Key(TDesignKey::Right, 0));
    }

    TFormTextDraft Draft;
};

TEST_F(FormTextDraftTest, AnEditOfTheFormAsItIsApplies) {
    EditTop("40");
    ASSERT_FALSE(Draft.Stale(*Session));
    Ok(Draft.Apply(*Session));
    // The rectangle is left, top, right, bottom: 16 + 73 = 89 and 40 + 49 = 89.
    EXPECT_EQ(Bounds(), (TDesignRect{16, 40, 89, 89}));
    EXPECT_FALSE(Draft.Edited());
}

TEST_F(FormTextDraftTest, AnEditMadeBeforeALaterChangeIsRefusedAndTheChangeKept) {
    EditTop("40");
    MoveRight();
    EXPECT_TRUE(Draft.Stale(*Session));
    const TDesignResult applied = Draft.Apply(*Session);
    EXPECT_FALSE(applied.Ok);
    EXPECT_NE(applied.Error.find("Reload"), std::string::npos) << applied.Error;
    // One press of Right moved the button by 8, from 16 to 24; Top is still 16, as nothing of the
    // refused text was applied.
    EXPECT_EQ(Bounds(), (TDesignRect{24, 16, 97, 65})) << "the move stays";
    Draft.Reload(*Session);
    EditTop("40");
    Ok(Draft.Apply(*Session));
    EXPECT_EQ(Bounds(), (TDesignRect{24, 40, 97, 89}));
}

TEST_F(FormTextDraftTest, AMoveBetweenARefusedAndAFixedApplyIsNotLost) {
    EditTop("4x");
    EXPECT_EQ(Draft.Apply(*Session).Line, 6) << "refused under its line";
    MoveRight();
    std::string& text = Draft.Text();
    text.replace(text.find("Top = 4x"), 8, "Top = 40");
    // The failed Apply must not tie the draft to a newer form: the corrected text still dates from
    // before the move.
    EXPECT_FALSE(Draft.Apply(*Session).Ok);
    EXPECT_EQ(Bounds(), (TDesignRect{24, 16, 97, 65}));
}

TEST_F(FormTextDraftTest, UndoingTheLaterChangeMakesTheEditApplicableAgain) {
    EditTop("40");
    MoveRight();
    ASSERT_TRUE(Draft.Stale(*Session));
    Ok(Session->Undo());
    // What counts is the form as it stands, not that something happened to it in between.
    EXPECT_FALSE(Draft.Stale(*Session));
    Ok(Draft.Apply(*Session));
    EXPECT_EQ(Bounds(), (TDesignRect{16, 40, 89, 89}));
}

} // namespace
