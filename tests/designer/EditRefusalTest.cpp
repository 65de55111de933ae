// SPDX-License-Identifier: MIT
// Edits refused as what they are, with nothing changed: a negative size, a method name that is
// none, a pasted text's bad line; and the form state id that tells a stale form text.
#include "DesignerFixture.h"

namespace {

// Drives a fresh session through edits it must refuse and compares the error text, then the form
// text or component list, to show that nothing changed. SetProperty writes to whatever is
// selected, so a test drops or selects first and only then edits. The last test follows the form
// state id through a drop, a selection, a key move, undo, redo, a drag and a new form.
TEST_F(DesignerTest, ANegativeSizeIsRefusedUnderItsOwnName) {
    Ok(Session->Drop("TKvZarnButton", 8, 8, 0, 0));
    const std::string before = Session->FormText();
    const struct {
        TNames Selection;
        const char* Path;
        const char* Value;
        const char* Error;
    } cases[] = {
        {{"KvZarnButton1"}, "Height", "-5", "Height cannot be negative: -5"},
        {{"KvZarnButton1"}, "Width", "-1", "Width cannot be negative: -1"},
        {{}, "ClientHeight", "-3", "ClientHeight cannot be negative: -3"},
    };
    // The empty selection of the third case stands for the form itself, which is where
    // ClientHeight is looked up.
    for (const auto& c : cases) {
        Ok(Session->Select(c.Selection));
        EXPECT_EQ(Session->SetProperty(c.Path, c.Value).Error, c.Error) << c.Path << c.Value;
        EXPECT_EQ(Session->FormText(), before);
    }
    Ok(Session->Select({"KvZarnButton1"}));
    // Zero is the lowest size taken; only values below it are refused.
    Ok(Session->SetProperty("Height", "0"));
    EXPECT_EQ(Value("Height"), "0");
    Ok(Session->SetProperty("Left", "-5")); // a position may be negative
}

TEST_F(DesignerTest, AnEventNameThatIsNoIdentifierIsNotAValidMethodName) {
    Ok(Session->Drop("TKvZarnButton", 8, 8, 0, 0));
    for (const char* name : {"Go Up", "Go-Up", "Go.Up.", "Go!"})
        EXPECT_EQ(Session->SetProperty("OnBtnTopClick", name).Error,
                  std::string("OnBtnTopClick: '") + name + "' is not a valid method name");
    // Blanks around the name are dropped and GoUp is stored, while the blank inside "Go Up" above
    // makes it no name.
    Ok(Session->SetProperty("OnBtnTopClick", " GoUp "));
    EXPECT_EQ(Row("OnBtnTopClick", TPropertyGridPage::Events)->Value, "GoUp");
    EXPECT_EQ(Session->SetProperty("Caption", "Go Up").Error,
              "Caption: Go Up is not a value in the form text's syntax")
        << "other properties keep the syntax error";
}

TEST_F(DesignerTest, APasteErrorNamesTheLineOfTheClipboardText) {
    const struct {
        const char* Text;
        const char* Error;
        int Line;
    } cases[] = {
        {"object A: TKvZarnButton\r\n  Left = 8\r\n  Height = abc\r\nend\r\n",
         "abc is not a value of Integer", 3},
        {"object A: TKvZarnButton\r\nend\r\nobject B: TKvZarnButton\r\n  ButtonShape = shSquare\r\n"
         "end\r\n",
         "shSquare is not a value of TButtonShape", 4},
    };
    for (const auto& c : cases) {
        const TDesignResult r = Session->Paste(c.Text);
        ASSERT_FALSE(r.Ok);
        EXPECT_EQ(r.Error, c.Error);
        EXPECT_EQ(r.Line, c.Line) << c.Text;
        EXPECT_EQ(r.Described("the clipboard text"),
                  "line " + std::to_string(c.Line) + " of the clipboard text: " + c.Error);
        EXPECT_TRUE(Session->ComponentNames().empty());
    }
}

TEST_F(DesignerTest, TheFormStateIdChangesWithTheFormAndComesBackWithUndo) {
    const std::uint64_t fresh = Session->FormStateId();
    Ok(Session->Drop("TKvZarnButton", 8, 8, 0, 0));
    const std::uint64_t dropped = Session->FormStateId();
    EXPECT_NE(dropped, fresh);
    Ok(Session->Select({}));
    EXPECT_EQ(Session->FormStateId(), dropped) << "selecting changes nothing";
    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->Key(TDesignKey::Right, 0));
    const std::uint64_t moved = Session->FormStateId();
    EXPECT_NE(moved, dropped) << "a text made before the key move is stale";
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormStateId(), dropped);
    Ok(Session->Redo());
    EXPECT_EQ(Session->FormStateId(), moved);
    // The button's corner is at (9, 8) after the redone key move, so the press at (20, 20) lands
    // on it and the drag moves it by 20 each way.
    Drag(20, 20, 40, 40);
    EXPECT_NE(Session->FormStateId(), moved) << "a drag changes it too";
    // New gives back the text of a fresh form but not its id, so equal ids mean the same state,
    // not merely equal text.
    Ok(Session->New());
    EXPECT_NE(Session->FormStateId(), fresh) << "a new form is another state";
}

} // namespace
