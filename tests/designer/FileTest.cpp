// SPDX-License-Identifier: MIT
// New, open and save through the streaming layer; the form text panel's apply.
#include "DesignerFixture.h"

namespace {

// Takes forms through new, open, save and apply, using the form text as the measure of what the
// session holds. Good input has to come back byte for byte, from text and from binary; bad input
// has to leave the form, its history and its file name alone. Tests that need a file to write to
// use a temporary folder, and the sample forms are only read.
TEST_F(DesignerTest, ANewFormIsForm1OfClassTForm1) {
    const std::string text = Session->FormText();
    EXPECT_TRUE(text.starts_with("object Form1: TForm1\r\n")) << text;
    EXPECT_NE(text.find("  Caption = 'Form1'\r\n"), std::string::npos);
    EXPECT_TRUE(Session->Selection().Form);
    EXPECT_TRUE(Session->ComponentNames().empty());
    EXPECT_EQ(Session->FileName(), "");
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    Ok(Session->New());
    EXPECT_EQ(Session->FormText(), text);
    EXPECT_FALSE(Session->CanUndo());
    EXPECT_FALSE(Session->Modified());
}

TEST_F(DesignerTest, FormsSaveAndOpenAsTextOrBinary) {
    TTempFolder folder;
    Ok(Session->Open(FormData("every-property.txt")));
    EXPECT_EQ(Session->FileName(), FormData("every-property.txt"));
    const std::string text = Session->FormText();
    // The second round opens the file the first one wrote, so the binary form is made from a form
    // that was already saved and read once.
    for (const TDesignFormat format : {TDesignFormat::Text, TDesignFormat::Binary}) {
        const std::string path = folder / (format == TDesignFormat::Text ? "f.dfm" : "f.bin");
        Ok(Session->Save(path, format));
        EXPECT_EQ(Session->FileName(), path);
        const std::string saved = ReadFile(path);
        std::vector<std::uint8_t> bytes;
        Ok(Session->FormBytes(format, bytes));
        // The file holds exactly the bytes FormBytes gives, which lets other tests check a save
        // without writing one.
        EXPECT_EQ(saved, std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(saved.starts_with("TPF0"), format == TDesignFormat::Binary);
        // Empties the session in between, so that an Open that did nothing could not pass on the
        // form left from before.
        Ok(Session->New());
        Ok(Session->Open(path));
        EXPECT_EQ(Session->FormText(), text);
    }
}

TEST_F(DesignerTest, AFormFromAnotherToolComesBackAndItsPlaceholdersMoveByTheirBounds) {
    TTempFolder folder;
    const std::string path = FormData("from-other-tools/panel-button.txt");
    const std::string file = ReadFile(path);
    Ok(Session->Open(path));
    EXPECT_EQ(Session->FormText(), file);
    const std::string saved = folder / "saved.dfm";
    Ok(Session->Save(saved, TDesignFormat::Text));
    EXPECT_EQ(ReadFile(saved), file);

    // Moving and sizing a placeholder changes its bounds and nothing else.
    Ok(Session->Select({"Panel1"}));
    // The move is relative: with the panel at (8, 8), adding 8 and 4 gives Left 16 and Top 12.
    Ok(Session->MoveSelection(8, 4));
    EXPECT_EQ(ChangedLines(file, Session->FormText()),
              (std::vector<std::string>{"    Left = 16", "    Top = 12"}));
    // Here the numbers are left, top, width and height. The position repeats the one just reached,
    // so only the size is new.
    Ok(Session->SetSelectionBounds(16, 12, 180, 100));
    Ok(Session->Save(saved, TDesignFormat::Text));
    EXPECT_EQ(ChangedLines(file, ReadFile(saved)),
              (std::vector<std::string>{"    Left = 16", "    Top = 12", "    Width = 180",
                                        "    Height = 100"}));
    // A button added is saved with everything else intact.
    Ok(Session->Undo());
    Ok(Session->Undo());
    Ok(Session->Drop("TKvZarnButton", 240, 100, 0, 0));
    const std::string withButton = Session->FormText();
    // Everything up to the form's closing end must be unchanged, since the new button is written
    // after the components already there.
    EXPECT_TRUE(withButton.starts_with(file.substr(0, file.rfind("end\r\n")))) << withButton;
    EXPECT_NE(withButton.find("  object KvZarnButton4: TKvZarnButton\r\n"), std::string::npos);
}

TEST_F(DesignerTest, AFileThatDoesNotOpenLeavesTheFormAsItWas) {
    TTempFolder folder;
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    const std::string text = Session->FormText();
    const std::string bad = folder.Write("bad.dfm", "object Form1: TForm1\r\n  Left = 1\r\n"
                                                    "  ClientWidth = 'wide'\r\nend\r\n");
    const TDesignResult r = Session->Open(bad);
    EXPECT_FALSE(r.Ok);
    // The line is given twice, as a number in the result and within the message, which for a file
    // also starts with its path.
    EXPECT_EQ(r.Line, 3);
    EXPECT_EQ(r.Error,
              bad + ": line 3: wrong value for ClientWidth: expected an integer, found a string");
    EXPECT_FALSE(Session->Open(folder / "missing.dfm").Ok);
    EXPECT_EQ(Session->FormText(), text);
    // The drop can still be undone, so a failed open keeps the history as well as the form.
    EXPECT_TRUE(Session->CanUndo());

    // Save does not create missing folders. A failed save must not take over the path or mark the
    // form as saved, or the user could lose work on closing.
    const TDesignResult save = Session->Save(folder / "no/such/folder/f.dfm", TDesignFormat::Text);
    EXPECT_FALSE(save.Ok);
    EXPECT_EQ(Session->FileName(), "");
    EXPECT_TRUE(Session->Modified());
}

TEST_F(DesignerTest, AppliedFormTextIsOneUndoStepAndBadTextChangesNothing) {
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    const std::string text = Session->FormText();
    std::string edited = text;
    // The search text includes the next line's four-space indent, which picks the button's Left
    // and not the form's, whose properties are indented by two. Only the 8 characters of "Left =
    // 0" are replaced.
    edited.replace(edited.find("Left = 0\r\n    Top"), 8, "Left = 40");
    Ok(Session->ApplyFormText(edited));
    EXPECT_EQ(Session->FormText(), edited);
    // The selection is held by name across the reload, as the components are read anew from the
    // text.
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"});
    EXPECT_EQ(BoundsOf("KvZarnButton1").Left, 40);

    const struct {
        std::string Text;
        int Line;
        const char* Error;
    } cases[] = {
        {"object Form1: TForm1\r\n  Left = ,\r\nend\r\n", 2, "expected a value, found ','"},
        {"object Form1: TForm1\r\n  object B: TKvZarnButton\r\n    Width = 'x'\r\n  end\r\nend\r\n",
         3, "wrong value for Width: expected an integer, found a string"},
        {"nothing", 1, "expected 'object', 'inherited' or 'inline', found 'nothing'"},
    };
    for (const auto& c : cases) {
        const TDesignResult r = Session->ApplyFormText(c.Text);
        EXPECT_EQ(r.Line, c.Line) << c.Text;
        EXPECT_EQ(r.Error, c.Error) << c.Text;
    }
    EXPECT_EQ(Session->FormText(), edited);
    // A single undo goes back past the applied text, so neither the apply nor the refused texts
    // after it left further steps.
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), text);
}

} // namespace
