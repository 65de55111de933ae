// SPDX-License-Identifier: MIT
// The clipboard as form text: copy writes what the text writer writes, paste reads form text
// (copied components or a whole form file), renames clashing names and moves controls a step.
#include "DesignerFixture.h"

namespace {

// The button of default-button.txt, as a designer copies it.
const char* const kDefaultButtonText = "object KvZarnButton1: TKvZarnButton\r\n"
                                       "  Left = 8\r\n"
                                       "  Top = 16\r\n"
                                       "  Width = 73\r\n"
                                       "  Height = 49\r\n"
                                       "  ButtonShape = shEllipse\r\n"
                                       "  Caption = 'CLRTB'\r\n"
                                       "  ColorOptions.ColorHigh = clBtnHighlight\r\n"
                                       "  ColorOptions.ColorLow = clBtnShadow\r\n"
                                       "  ColorOptions.ButtonPressed = clBtnHighlight\r\n"
                                       "  ColorOptions.ButtonPointed = clSilver\r\n"
                                       "  ColorOptions.ButtonFace = clBtnFace\r\n"
                                       "  ButtonStyle = stFlat\r\n"
                                       "end\r\n";

// A width and height of 0 in Drop ask for the component's own size, which the expected text shows
// as 73 x 49. The copied object starts without indentation, although it is a child in the form. An
// empty selection stands for the form itself, which cannot be copied.
TEST_F(DesignerTest, CopyWritesTheSelectionAsTheTextWriterDoes) {
    Ok(Session->Drop("TKvZarnButton", 8, 16, 0, 0));
    std::string text;
    Ok(Session->CopySelection(text));
    EXPECT_EQ(text, kDefaultButtonText);
    Ok(Session->Drop("TKvZarnButton", 100, 16, 0, 0));
    // Selected in the opposite order to the drops, so that the checks can tell the form's order
    // from the selection's.
    Ok(Session->Select({"KvZarnButton2", "KvZarnButton1"}));
    Ok(Session->CopySelection(text));
    EXPECT_TRUE(text.starts_with(kDefaultButtonText)) << "in the form's order";
    EXPECT_NE(text.find("object KvZarnButton2: TKvZarnButton\r\n  Left = 100\r\n"),
              std::string::npos);
    Ok(Session->Select({}));
    EXPECT_EQ(Session->CopySelection(text).Error, "nothing to copy: the form is selected");
}

// The grid step is 8: Left 8 and Top 16 in the text become 16 and 24, and with the size of 73 x 49
// the right and bottom are 89 and 73. The move is counted from the position in the text, so
// pasting the same text twice puts both buttons in the same place. Copying the pasted ones and
// pasting again moves on to (24, 32). After each paste the new components are the selection.
TEST_F(DesignerTest, PasteRenamesClashingNamesAndMovesControlsOneGridStep) {
    Ok(Session->Paste(kDefaultButtonText));
    EXPECT_EQ(Session->Selection().Names, TNames{"KvZarnButton1"}) << "no clash: name kept";
    EXPECT_EQ(BoundsOf("KvZarnButton1"), (TDesignRect{16, 24, 89, 73}));
    Ok(Session->Paste(kDefaultButtonText));
    EXPECT_EQ(Session->Selection().Names, TNames{"KvZarnButton2"});
    EXPECT_EQ(BoundsOf("KvZarnButton2"), (TDesignRect{16, 24, 89, 73}));
    std::string copied;
    Ok(Session->Select({"KvZarnButton1", "KvZarnButton2"}));
    Ok(Session->CopySelection(copied));
    Ok(Session->Paste(copied));
    EXPECT_EQ(Session->Selection().Names, (TNames{"KvZarnButton3", "KvZarnButton4"}));
    EXPECT_EQ(BoundsOf("KvZarnButton4"), (TDesignRect{24, 32, 97, 81}));
}

// PopupMenu1 is in the form already, so the pasted menu becomes PopupMenu2. Zarn's reference must
// then mean the menu that came with it and not the older one whose name it spells. Elsewhere is
// neither in the text nor in the form, so that property ends up empty and the paste still
// succeeds.
TEST_F(DesignerTest, PastedReferencesFollowRenamesAndUnknownOnesAreDropped) {
    Ok(Session->Paste("object PopupMenu1: TPopupMenu\r\nend\r\n"));
    const std::string text = "object PopupMenu1: TPopupMenu\r\nend\r\n"
                             "object Zarn: TKvZarnButton\r\n  PopupMenu = PopupMenu1\r\nend\r\n"
                             "object Other: TKvZarnButton\r\n  PopupMenu = Elsewhere\r\nend\r\n";
    Ok(Session->Paste(text));
    EXPECT_EQ(Session->Selection().Names, (TNames{"PopupMenu2", "Zarn", "Other"}));
    Ok(Session->Select({"Zarn"}));
    EXPECT_EQ(Value("PopupMenu"), "PopupMenu2");
    Ok(Session->Select({"Other"}));
    EXPECT_EQ(Value("PopupMenu"), "");
    // The text gives no Left, so the button starts at 0 and the step of 8 is added.
    EXPECT_EQ(Value("Left"), "8");
}

// A whole form file is accepted too: its form is left out and the components in it are pasted. The
// button in the file has the name of the one dropped here, so it becomes KvZarnButton2, while the
// menu keeps its name.
TEST_F(DesignerTest, TextCopiedFromARealFormFilePastesAsComponents) {
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    Ok(Session->Paste(ReadFile(FormData("every-property.txt"))));
    EXPECT_EQ(Session->Selection().Names, (TNames{"PopupMenu1", "KvZarnButton2"}));
    Ok(Session->Select({"KvZarnButton2"}));
    EXPECT_EQ(Value("Caption"), "'Go'#13#10'now'");
    EXPECT_EQ(Value("Left"), "-2");
    EXPECT_EQ(Value("PopupMenu"), "PopupMenu1");
    EXPECT_EQ(Value("Glyphs.PicCenter"), "(TBitmap)");
    EXPECT_EQ(Row("OnMouseMove", TPropertyGridPage::Events)->Value, "ButtonMouseMove");

    // The same component, cut out of that file in an editor.
    const std::string file = ReadFile(FormData("every-property.txt"));
    // The block keeps the indentation it has inside the form, which the paste has to accept.
    const std::size_t start = file.find("  object KvZarnButton1");
    // The form's own end has no indentation, so the last "  end" closes the button. The 7 covers
    // its five characters and the CR LF after them, and taking off start turns the end position
    // into a length.
    std::string block = file.substr(start, file.rfind("  end") + 7 - start);
    Ok(Session->Paste(block));
    EXPECT_EQ(Session->Selection().Names, TNames{"KvZarnButton3"});
    // This text holds the button alone, so its reference is resolved to the menu that the first
    // paste left in the form.
    EXPECT_EQ(Value("PopupMenu"), "PopupMenu1");
}

TEST_F(DesignerTest, TextThatDoesNotReadIsRefusedAtItsLine) {
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    const std::string before = Session->FormText();
    const struct {
        const char* Text;
        const char* Error;
        int Line;
    } cases[] = {
        {"", "the text is no form text: it does not start with 'object'", 0},
        {"Left = 8", "the text is no form text: it does not start with 'object'", 0},
        {"object A: TKvZarnButton\r\n  Left = 8\r\n  Width = 'x'\r\nend\r\n",
         "wrong value for Width: expected an integer, found a string", 3},
        {"object A: TKvZarnButton\r\n  Left = 8\r\n  Left 9\r\nend\r\n",
         "expected '=', found the number 9", 3},
        {"object Form1: TForm\r\nend\r\n", "the text holds no components", 0},
    };
    for (const auto& c : cases) {
        const TDesignResult r = Session->Paste(c.Text);
        EXPECT_FALSE(r.Ok) << c.Text;
        EXPECT_EQ(r.Error, c.Error) << c.Text;
        EXPECT_EQ(r.Line, c.Line) << c.Text;
    }
    EXPECT_EQ(Session->FormText(), before);
    // A class the platform lacks is no error: it is kept, as a placeholder.
    Ok(Session->Paste("object A: TNoSuchClass\r\n  Tag = 3\r\nend\r\n"));
    // The placeholder is written back with just the Tag it came with: no Left or Top is added by
    // the move that controls get.
    EXPECT_NE(Session->FormText().find("  object A: TNoSuchClass\r\n    Tag = 3\r\n  end\r\n"),
              std::string::npos)
        << Session->FormText();
}

// The text must equal what a plain copy gives. One undo brings the button back, so the deletion
// counts as a single step and the copying adds none.
TEST_F(DesignerTest, CutCopiesAndDeletesInOneStep) {
    Ok(Session->Drop("TKvZarnButton", 8, 16, 0, 0));
    const std::string before = Session->FormText();
    std::string text;
    Ok(Session->CutSelection(text));
    EXPECT_EQ(text, kDefaultButtonText);
    EXPECT_TRUE(Session->ComponentNames().empty());
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
}

} // namespace
