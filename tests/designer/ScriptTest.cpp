// SPDX-License-Identifier: MIT
// Design scripts: each command, each error, and saves that wait for the whole script.
#include "ScriptFixture.h"
#include "platform/files/FileErrors.h"
#include "platform/files/ReadFile.h"

namespace {

class Scripting : public ScriptTest {};

TEST_F(Scripting, EveryCommandDoesWhatTheDesignerDoes) {
    // Run passes Folder / "s.design" as the script's path, and relative names in a script are
    // taken from that folder. The copy must therefore be there before the glyph line names
    // star.png; dot.bmp is reached through its path in kGlyphs instead.
    std::filesystem::copy_file(kGlyphs + "star.png", Folder / "star.png");
    const std::vector<TFormFileBytes> saves = Run("# two buttons\n"
                                                  "drop TKvZarnButton 10 20\n"
                                                  "DROP tkvzarnbutton 100 20 50 60  # sized\n"
                                                  "select KvZarnButton1\n"
                                                  "move 5 -3\n"
                                                  "set ButtonShape shDiamond\n"
                                                  "set Caption 'a b'#13'c' \n"
                                                  "set Font.Style [fsBold, fsItalic]\n"
                                                  "set OnBtnTopClick GoUp\n"
                                                  "glyph Glyphs.PicTop star.png\n"
                                                  "glyph Glyphs.PicLeft " +
                                                  kGlyphs +
                                                  "dot.bmp\n"
                                                  "clear Glyphs.PicLeft\n"
                                                  "select KvZarnButton2\n"
                                                  "bounds 200 100 30 40\n"
                                                  "copy\n"
                                                  "paste\n"
                                                  "cut\n"
                                                  "paste\n"
                                                  "select KvZarnButton2\n"
                                                  "delete\n"
                                                  "undo\n"
                                                  "redo\n"
                                                  "\n"
                                                  "save first.dfm\n"
                                                  "select\n"
                                                  "set Caption 'Designed'\n"
                                                  "save second.dfm --binary\n");
    // The checks below index both saves, so a missing one must end the test here.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].Path, Folder / "first.dfm");
    EXPECT_EQ(saves[1].Path, Folder / "second.dfm");
    // TPF0 is the signature that opens a binary form stream, so this shows that --binary took
    // effect.
    EXPECT_TRUE(std::string(saves[1].Bytes.begin(), saves[1].Bytes.end()).starts_with("TPF0"));
    const std::string first(saves[0].Bytes.begin(), saves[0].Bytes.end());
    // The form's caption is set after the first save. Its absence here shows that a save takes the
    // form's bytes at its own line, though they are handed back when the whole script is done.
    EXPECT_EQ(first.find("'Designed'"), std::string::npos) << "saved as it was at its line";
    // The first paste makes KvZarnButton3, cut removes it, and the second paste takes the freed
    // name again. KvZarnButton2 is deleted, brought back by undo and deleted again by redo, which
    // leaves buttons 1 and 3.
    EXPECT_EQ(Session->ComponentNames(),
              (std::vector<std::string>{"KvZarnButton1", "KvZarnButton3"}));
    Ok(Session->Select({"KvZarnButton1"}));
    // Dropped at (10, 20) and moved by (5, -3), the button starts at (15, 17). The drop gave no
    // size, so it has the default 73 x 49: 15 + 73 = 88 and 17 + 49 = 66.
    EXPECT_EQ(BoundsOf("KvZarnButton1"), (TDesignRect{15, 17, 88, 66}));
    EXPECT_EQ(Value("ButtonShape"), "shDiamond");
    EXPECT_EQ(Value("Caption"), "'a b'#13'c'");
    EXPECT_EQ(Value("Font.Style"), "[fsBold, fsItalic]");
    EXPECT_EQ(Value("Glyphs.PicTop"), "(TBitmap)");
    EXPECT_EQ(Value("Glyphs.PicLeft"), "(None)");
    EXPECT_EQ(Row("OnBtnTopClick", TPropertyGridPage::Events)->Value, "GoUp");
    // A paste lands 8 further right and down than what was copied or cut. The copy of (200, 100)
    // goes to (208, 108); cut from there, it is pasted at (216, 116), still 30 x 40.
    EXPECT_EQ(BoundsOf("KvZarnButton3"), (TDesignRect{216, 116, 246, 156}))
        << "copied, pasted a step off, cut, and pasted another step off";
    // An empty selection stands for the form, so Value now reads the form's own Caption.
    Ok(Session->Select({}));
    EXPECT_EQ(Value("Caption"), "'Designed'");
}

TEST_F(Scripting, ABadLineStopsTheScriptWithItsFileAndLine) {
    // Errors open with the script's path as Run passes it, so each expected text in the table
    // starts at the colon before the line number.
    const std::string file = Folder / "s.design";
    const struct {
        const char* Script;
        const char* Error;
    } cases[] = {
        {"fly 1 2", ":1: unknown command 'fly'"},
        {"drop TKvZarnButton 1", ":1: usage: drop CLASS X Y [W H]"},
        {"drop TKvZarnButton 1 2 3", ":1: usage: drop CLASS X Y [W H]"},
        {"drop TKvZarnButton x 2", ":1: 'x' is not a whole number"},
        {"drop TKvZarnButton 1 2 0 5", ":1: a width or height must be at least 1, not 0"},
        {"drop TNoSuch 1 2", ":1: class TNoSuch is not on the palette"},
        {"select Nobody", ":1: there is no component named Nobody"},
        {"move 1", ":1: usage: move DX DY"},
        {"move 1 2", ":1: no control is selected"},
        {"bounds 1 2 3", ":1: usage: bounds L T W H"},
        {"set Caption", ":1: usage: set PATH VALUE"},
        {"# a comment\n\nset Caption Bare",
         ":3: Caption takes a string such as 'text', not an identifier"},
        {"set Width 12x", ":1: Width: 12x is not a value in the form text's syntax"},
        {"glyph Glyphs.PicTop", ":1: usage: glyph PATH FILE"},
        {"drop TKvZarnButton 1 2\nglyph Glyphs.PicTop none.png", ":2: "},
        {"clear", ":1: usage: clear PATH"},
        {"clear Caption", ":1: Caption is not a bitmap"},
        {"delete", ":1: nothing to delete: the form is selected"},
        {"cut", ":1: nothing to cut: the form is selected"},
        {"copy", ":1: nothing to copy: the form is selected"},
        {"paste", ":1: nothing to paste: copy or cut first"},
        {"undo", ":1: there is nothing to undo"},
        {"redo", ":1: there is nothing to redo"},
        {"undo now", ":1: undo takes no arguments"},
        {"save", ":1: usage: save FILE [--text|--binary]"},
        {"save --binary", ":1: usage: save FILE [--text|--binary]"},
    };
    for (const auto& c : cases) {
        // A new form for each case keeps controls and undo steps of earlier rows out of later
        // ones; a drop left over from one row would give the undo row something to undo.
        ASSERT_TRUE(Session->New().Ok);
        const std::string error = ErrorOf(c.Script);
        // The prefix is compared, not the whole text, because the none.png row gives just its
        // line, \":2: \", and leaves the reason open.
        EXPECT_TRUE(error.starts_with(file + c.Error)) << c.Script << "\n  gave: " << error;
    }
}

TEST_F(Scripting, CommentsEndLinesButCharacterCodesAndQuotedHashesAreValues) {
    // The drop leaves the new button selected, so the set line here and those of the next two runs
    // on the same session all reach its Caption.
    Run("drop TKvZarnButton 0 0 # placed\n"
        "   # indented comment\n"
        "set Caption 'a#b' # quoted hash\n");
    EXPECT_EQ(Value("Caption"), "'a#b'");
    // Here # follows a closing quote or another code without a blank, so #13#10 stays part of the
    // value.
    Run("set Caption 'x'#13#10'y'\n");
    EXPECT_EQ(Value("Caption"), "'x'#13#10'y'");
    // Both # signs follow a blank. The one with a digit after it is a character code, the one with
    // a blank after it starts the comment. Code 65 is the letter A, and Value joins the printable
    // characters into one quoted string.
    Run("set Caption #65'B' # a comment after a blank\n");
    EXPECT_EQ(Value("Caption"), "'AB'");
}

TEST_F(Scripting, EveryLineIsCheckedBeforeAnyRuns) {
    using namespace std::string_literals;
    // Script is a std::string and its last row uses the s suffix because that script holds a NUL
    // byte; a const char* would end there and hide it.
    const struct {
        std::string Script;
        const char* Error;
    } cases[] = {
        {"drop TKvZarnButton 1 2\nsave a.dfm\nfly", ":3: unknown command 'fly'"},
        {"drop TKvZarnButton 1 2\npaste\ncopy", ":2: nothing to paste: copy or cut first"},
        {"drop TKvZarnButton 1 2\nmove 1 2 3", ":2: usage: move DX DY"},
        {"drop TKvZarnButton 1 2\nset Caption 'a\0b'"s, ":2: a NUL byte has no place in a script"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Session->New().Ok);
        const std::string error = ErrorOf(c.Script);
        EXPECT_EQ(error, Folder / "s.design" + c.Error) << c.Script;
        EXPECT_TRUE(Session->ComponentNames().empty()) << c.Script << ": a line ran";
    }
}

TEST_F(Scripting, MessagesShowBytesThatAreNotPrintableEscaped) {
    // Control bytes and a lone \xFF are expected back as a backslash, an x and two hex digits, so
    // a message cannot send escape sequences to a terminal. The printable rest, such as [31mRed,
    // stays as it is.
    const struct {
        const char* Script;
        const char* Error;
    } cases[] = {
        {"select \x1B[31mRed", ":1: there is no component named \\x1B[31mRed"},
        {"f\xFFly", ":1: unknown command 'f\\xFFly'"},
        {"set Caption\x07 'x'", ":1: TForm has no property Caption\\x07"},
    };
    // The cases share one session because each fails without changing it. The form stays selected,
    // which is why the last message names TForm.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.Script), Folder / "s.design" + c.Error) << c.Script;
    // The file name given to the exception is escaped as well, and what() joins name, line and
    // reason as NAME:LINE: REASON.
    const EDesignScriptError named("bad\x1B]0;name\x07", 2, "why");
    EXPECT_EQ(std::string(named.what()), "bad\\x1B]0;name\\x07:2: why");
}

TEST_F(Scripting, AByteOrderMarkMayStartTheScript) {
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and the d of drop is one.
    Run("\xEF\xBB\xBF"
        "drop TKvZarnButton 1 2\n");
    EXPECT_EQ(Session->ComponentNames(), std::vector<std::string>{"KvZarnButton1"});
    // On the second line the mark is part of the command word, so the word is unknown. The message
    // gives its three bytes back unescaped, unlike the lone \xFF byte in the test above.
    EXPECT_EQ(ErrorOf("drop TKvZarnButton 1 2\n\xEF\xBB\xBF"
                      "drop TKvZarnButton 1 2\n"),
              Folder / "s.design" + ":2: unknown command '\xEF\xBB\xBF" + "drop'")
        << "only at the start";
}

// Reading a script file needs no session, so this is a plain TEST with a folder of its own.
TEST(DesignScriptFile, IsReadAsFormFilesAreReadAndRefusedWhenNoText) {
    TTempFolder folder;
    std::filesystem::create_directory(folder / "dir");
    const std::string large = folder / "large";
    // resize_file needs an existing file, so an empty one is written first and then stretched to
    // one byte over the limit: 256 * 1024 * 1024 + 1 = 268435457.
    std::filesystem::resize_file(folder.Write("large", ""), MaxInputFileBytes + 1);
    using namespace std::string_literals;
    // The NUL offset counts from 0: the line before it has 22 characters and a line feed, offsets
    // 0 to 22, so the NUL sits at 23. The esc row names a file that does not exist, and its
    // control byte comes back escaped.
    const struct {
        std::string Path;
        std::string Error;
    } cases[] = {
        {"/dev/zero", "/dev/zero: is no design script: it holds binary data (a NUL byte at "
                      "offset 0)"},
        {folder.Write("nul", "drop TKvZarnButton 1 2\n\0"s),
         folder / "nul" + ": is no design script: it holds binary data (a NUL byte at offset 23)"},
        {folder / "dir", folder / "dir" + ": is a directory"},
        {folder / "none", folder / "none" + ": cannot open: No such file or directory"},
        {large, large + ": file of 268435457 bytes is larger than the limit of 256 MiB"},
        {folder / "esc\x1B", folder / "esc\\x1B: cannot open: No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            ReadDesignScript(c.Path);
            // Reached when no exception came; the failure is recorded and the loop goes on with
            // the next path.
            ADD_FAILURE() << c.Path << " was read";
        } catch (const EFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.Error);
        }
    }
    // The byte order mark is still in the text returned here; skipping it is left to the run, as
    // AByteOrderMarkMayStartTheScript shows.
    EXPECT_EQ(ReadDesignScript(folder.Write("s", "\xEF\xBB\xBFselect\n")), "\xEF\xBB\xBFselect\n");
}

} // namespace
