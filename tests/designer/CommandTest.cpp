// SPDX-License-Identifier: MIT
// zarnbutton design as a user runs it: the real design module and component packages, a script
// in, form files out, and render drawing the result as the designer drew it.
#include "DesignerFixture.h"
#include "platform/graphics/Bitmap.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

// These tests start the zarnbutton program as a separate process and judge it by its exit status,
// its error output and the files it leaves. Run, in the fixture below, starts the process, waits
// for it and returns the status and error text in a TRun. Scripts, outputs and saved forms share
// one folder per test, so files from an earlier run in the same test are still there for a later
// one. Several tests then open a saved form with the fixture's Session, to compare the program's
// work with the designer's own.
struct TRun {
    // Stays -1 when the program could not be started or waited for, or was ended by a signal. Exit
    // codes run from 0 to 255, so it cannot be mistaken for one.
    int Status = -1;
    std::string Err;
};

class DesignCommand : public DesignerTest {
protected:
    // The command with its output in the test's folder; a hang ends after a minute.
    TRun Run(const std::vector<std::string>& args) {
        // The timeout command passes on the program's exit status, but gives 124 when the time
        // runs out, which no test here expects.
        std::vector<std::string> words = {"timeout", "60", ZARNBUTTON_PATH};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of words, so words must not change from here until
        // the process is spawned. The list has to end in a null pointer.
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Both files are emptied at each run, so Err holds the messages of this run alone.
        const std::string out = Folder / "stdout", err = Folder / "stderr";
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        // A failure comes back as the return value, not through errno. The file actions are used
        // during the call only and can be destroyed right after it.
        const int spawned = posix_spawnp(&pid, "timeout", &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        int status = 0;
        if (spawned != 0 || waitpid(pid, &status, 0) != pid) return {};
        // WEXITSTATUS means something only for a process that exited by itself, so WIFEXITED is
        // asked first.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(Folder / name); }
    TTempFolder Folder;
};

// A set line acts on the selection, and a drop selects what it dropped, so the set lines here
// change the first button. The relative name in the save line is taken from the script's folder.
// Its --binary holds for that copy alone: out.dfm is still text.
TEST_F(DesignCommand, AScriptedFormIsSavedAndRendersAsTheDesignerDrewIt) {
    const std::string script = Folder.Write("s.design", "drop TKvZarnButton 8 8 140 100\n"
                                                        "set ButtonShape shDiamond\n"
                                                        "set ColorOptions.ButtonFace clYellow\n"
                                                        "set Caption 'LRTB!'\n"
                                                        "set OnBtnTopClick GoUp\n"
                                                        "drop TKvZarnButton 160 8\n"
                                                        "save copy.dfm --binary\n");
    const TRun run = Run({"design", "--new", "--script", script, "-o", Folder / "out.dfm"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string text = ReadFile(Folder / "out.dfm");
    EXPECT_TRUE(text.starts_with("object Form1: TForm1\r\n"));
    EXPECT_NE(text.find("  object KvZarnButton2: TKvZarnButton\r\n    Left = 160\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("    OnBtnTopClick = GoUp\r\n"), std::string::npos);
    EXPECT_TRUE(ReadFile(Folder / "copy.dfm").starts_with("TPF0"));

    ASSERT_EQ(Run({"render", Folder / "out.dfm", "-o", Folder / "out.png"}).Status, 0);
    TBitmap rendered;
    rendered.LoadFromFile(Folder / "out.png");
    Ok(Session->Open(Folder / "out.dfm"));
    // The file has to read back to the same text first. Only then does comparing the pixels say
    // something about the drawing.
    EXPECT_EQ(Session->FormText(), text);
    const std::vector<std::uint32_t> designed = Pixels();
    // The pixels are one flat list, so the width is compared separately: pictures of 20 x 10 and
    // 10 x 20 have lists of equal length.
    EXPECT_EQ(rendered.Width(), Session->FormPixels().Width);
    EXPECT_EQ(rendered.Surface().Pixels(), designed);
}

TEST_F(DesignCommand, AFailedScriptSavesNothingAndNamesItsLine) {
    const std::string script = Folder.Write("s.design", "drop TKvZarnButton 8 8\n"
                                                        "save early.dfm\n"
                                                        "set ButtonShape shSquare\n");
    const TRun run = Run({"design", "--new", "--script", script, "-o", Folder / "out.dfm"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, script + ":3: shSquare is not a value of TButtonShape\n");
    EXPECT_FALSE(Exists("early.dfm"));
    EXPECT_FALSE(Exists("out.dfm"));
}

TEST_F(DesignCommand, AFailedToolLineSavesNothingAndNamesItsLine) {
    const std::string script = Folder.Write("s.design", "drop TKvZarnButton 8 8\n"
                                                        "drop TKvZarnButton 100 8\n"
                                                        "select-all\n"
                                                        "align bottom\n"
                                                        "save early.dfm\n"
                                                        "space across\n");
    const TRun run = Run({"design", "--new", "--script", script, "-o", Folder / "out.dfm"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, script + ":6: spacing needs three or more controls selected\n");
    EXPECT_FALSE(Exists("early.dfm"));
    EXPECT_FALSE(Exists("out.dfm"));
}

// Here every script line is valid and the failure comes when the files are written. The first save
// could succeed by itself, but is not kept when the second has no folder to go to.
TEST_F(DesignCommand, ASaveThatFailsLeavesTheEarlierSavesUnwritten) {
    const std::string script = Folder.Write("s.design", "drop TKvZarnButton 8 8\n"
                                                        "save early.dfm\n"
                                                        "save missing/late.dfm\n");
    const TRun run = Run({"design", "--new", "--script", script, "-o", Folder / "out.dfm"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zarnbutton design: " + Folder / "missing/late.dfm" +
                           ": cannot create: No such file or directory\n");
    // Counting the files also catches a temporary file left behind, which a check for early.dfm by
    // name would miss.
    EXPECT_EQ(Folder.Count(), 3u) << "the script, stdout and stderr only";
}

// /dev/zero has no end and no line breaks, so the reader has to stop at the first NUL instead of
// reading the whole file or a whole line first. Otherwise the run would end by the time limit,
// with another status.
TEST_F(DesignCommand, AScriptThatIsNoTextFileIsRefusedAndNothingSaved) {
    std::filesystem::create_directory(Folder / "dir");
    const struct {
        std::string Script;
        std::string Error;
    } cases[] = {
        {Folder / "dir", Folder / "dir" + ": is a directory"},
        {"/dev/zero", "/dev/zero: is no design script: it holds binary data (a NUL byte at "
                      "offset 0)"},
    };
    for (const auto& c : cases) {
        const TRun run = Run({"design", "--new", "--script", c.Script, "-o", Folder / "out.dfm"});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "zarnbutton design: " + c.Error + "\n");
        EXPECT_FALSE(Exists("out.dfm"));
    }
}

// The same form and script must work in both generations. Each pass writes over out.dfm, which is
// then opened from its binary form to show that the change was saved.
TEST_F(DesignCommand, AFormFileIsEditedInTheChosenGeneration) {
    const std::string form = FormData("default-button.txt");
    const std::string script = Folder.Write("s.design", "select KvZarnButton1\n"
                                                        "set ButtonStyle stRaised\n");
    for (const char* generation : {"50", "30"}) {
        const TRun run = Run({"design", form, "--script", script, "--generation", generation, "-o",
                              Folder / "out.dfm", "--binary"});
        ASSERT_EQ(run.Status, 0) << generation << ": " << run.Err;
        Ok(Session->Open(Folder / "out.dfm"));
        Ok(Session->Select({"KvZarnButton1"}));
        EXPECT_EQ(Value("ButtonStyle"), "stRaised") << generation;
        EXPECT_TRUE(ReadFile(Folder / "out.dfm").starts_with("TPF0"));
    }
    // The older generation's button publishes no Anchors.
    Folder.Write("anchors.design", "select KvZarnButton1\nset Anchors [akLeft]\n");
    const TRun older =
        Run({"design", form, "--script", Folder / "anchors.design", "--generation", "30"});
    EXPECT_EQ(older.Status, 1);
    EXPECT_EQ(older.Err, Folder / "anchors.design" + ":2: TKvZarnButton has no property Anchors\n");
}

// Neither package can be used: one does not load and the other does not exist. Both are reported,
// but the exit status stays 0 and the drop still finds its class. Only the paths are looked for in
// the messages, not the reasons after them.
TEST_F(DesignCommand, APackageThatDoesNotLoadIsReportedAndTheOthersServe) {
    const std::string script = Folder.Write("s.design", "drop TKvZarnButton 8 8\n");
    const std::string older = std::string(ZARN_PACKAGES_DIR) + "/ZarnButton.dpl";
    const TRun run = Run({"design", "--new", "--script", script, "--package", older, "--package",
                          Folder / "missing.bpl", "-o", Folder / "out.dfm"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Err.find(older + ": "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("missing.bpl"), std::string::npos) << run.Err;
    EXPECT_TRUE(Exists("out.dfm"));
}

// The forms written for the tests as other tools write and spell forms.
const char* const kOtherToolForms[] = {
    "from-other-tools/collections.txt",
    "from-other-tools/frame.txt",
    "from-other-tools/hex-data.txt",
    "from-other-tools/inherited-form.txt",
    "from-other-tools/menus.txt",
    "from-other-tools/newer-designer.txt",
    "from-other-tools/non-ascii.txt",
    "from-other-tools/panel-button.txt",
    "kept/lf.txt",
    "kept/mixed-line-ends.txt",
    "kept/bom.txt",
    "kept/quote-codes.txt",
    "kept/long-float.txt",
    "kept/hex-wrap.txt",
    "kept/string-pieces.txt",
    "kept/list-layout.txt",
    "kept/lazarus.lfm",
    "kept/lazarus-utf8.txt",
    "kept/two-frames.txt",
    "kept/unicode-name.txt",
};

// The script saves once before the drop and once after it, and -o writes the final state, so
// unchanged.dfm must equal the converted text and out.dfm must equal dropped.dfm. Each form is
// also sent through its binary form and back.
TEST_F(DesignCommand, AFormFromAnotherToolComesBackWholeAndTakesANewButton) {
    const std::string script = Folder.Write("s.design", "save unchanged.dfm\n"
                                                        "drop TKvZarnButton 1 1\n"
                                                        "save dropped.dfm\n");
    for (const char* name : kOtherToolForms) {
        const std::string form = FormData(name);
        ASSERT_EQ(Run({"convert", form, Folder / "converted.dfm", "--text"}).Status, 0) << name;
        const std::string converted = ReadFile(Folder / "converted.dfm");
        EXPECT_EQ(converted, ReadFile(form)) << name;
        // Canonical text is what the binary form converts to.
        ASSERT_EQ(Run({"convert", form, Folder / "canonical.dfm", "--text", "--canonical"}).Status,
                  0);
        // Without --text, convert changes a text form to binary, and the binary one back to text
        // on the next line.
        ASSERT_EQ(Run({"convert", form, Folder / "binary.dfm"}).Status, 0);
        ASSERT_EQ(Run({"convert", Folder / "binary.dfm", Folder / "from-binary.dfm"}).Status, 0);
        EXPECT_EQ(ReadFile(Folder / "canonical.dfm"), ReadFile(Folder / "from-binary.dfm"));
        const TRun run = Run({"design", form, "--script", script, "-o", Folder / "out.dfm"});
        ASSERT_EQ(run.Status, 0) << name << ": " << run.Err;
        EXPECT_EQ(ReadFile(Folder / "unchanged.dfm"), converted) << name;

        // Said once, as render says it.
        Ok(Session->Open(form));
        const std::string note = Session->PlaceholderNote();
        // The run saves three files, but the note may appear once only. A form without
        // placeholders must leave the error output empty.
        EXPECT_EQ(run.Err, note.empty() ? "" : form + ": " + note + "\n") << name;

        // The new button is the only difference: an object before the form's end, in the
        // file's line ends.
        const std::string dropped = ReadFile(Folder / "dropped.dfm");
        EXPECT_EQ(ReadFile(Folder / "out.dfm"), dropped) << name;
        // The last "end" closes the form. The file is split there, and the new button has to lie
        // exactly between the two parts.
        const std::size_t end = converted.rfind("end");
        const std::string head = converted.substr(0, end);
        const std::string tail = converted.substr(end);
        // What follows the three letters of "end" up to the line feed. For CR LF the line feed is
        // at 4, so 4 - 2 takes two characters; for LF alone it is at 3, which takes one.
        const std::string newLine = tail.substr(3, tail.find('\n') - 2);
        ASSERT_TRUE(dropped.starts_with(head) && dropped.ends_with(tail)) << name;
        const std::string added =
            dropped.substr(head.size(), dropped.size() - head.size() - tail.size());
        EXPECT_TRUE(added.starts_with("  object KvZarnButton")) << name << ": " << added;
        // The search starts at the last character but one, to pass over the line feed that ends
        // the text and find the one before the last line.
        const std::string last = added.substr(added.rfind('\n', added.size() - 2) + 1);
        EXPECT_TRUE(last == "  end" + newLine || last == "  end\n") << name << ": " << added;
        // The first "object" stands at position 2, after the indentation, so a search from 3 finds
        // just a second one, which would mean that more than the button was added.
        EXPECT_EQ(added.find("object", 3), std::string::npos) << name << ": " << added;
    }
}

TEST_F(DesignCommand, MovingAPlaceholderOrAButtonInsideOneChangesOnlyItsBounds) {
    const std::string form = FormData("from-other-tools/panel-button.txt");
    ASSERT_EQ(Run({"convert", form, Folder / "converted.dfm", "--text"}).Status, 0);
    const std::string converted = ReadFile(Folder / "converted.dfm");
    const std::string script = Folder.Write("s.design", "select Panel1\n"
                                                        "move 8 4\n"
                                                        "save panel.dfm\n"
                                                        "undo\n"
                                                        "select KvZarnButton2\n"
                                                        "move -8 4\n"
                                                        "bounds 100 100 60 40\n"
                                                        "save button.dfm\n");
    const TRun run = Run({"design", form, "--script", script});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ChangedLines(converted, ReadFile(Folder / "panel.dfm")),
              (std::vector<std::string>{"    Left = 16", "    Top = 12"}));
    // The bounds line counts from the form's corner, while the file counts from the parent's: 100
    // and 100 come out as -4 and 20, as for a parent that starts at (104, 80). They replace the
    // position that the move before them gave.
    EXPECT_EQ(ChangedLines(converted, ReadFile(Folder / "button.dfm")),
              (std::vector<std::string>{"        Left = -4", "        Top = 20",
                                        "        Width = 60", "        Height = 40"}));

    // The note is the one render gives.
    const TRun render = Run({"render", form, "-o", Folder / "form.png"});
    EXPECT_EQ(render.Status, 0);
    EXPECT_EQ(run.Err, render.Err);
    // Without this, two empty notes would also count as equal.
    EXPECT_NE(run.Err, "");
}

// The form is refused while it is opened, at the line of the first class that is not found, so the
// save in the script does not run. The same script then succeeds on a form whose classes are
// known, which shows that the refusal comes from the form and not from the script.
TEST_F(DesignCommand, StrictRefusesAFormWithPlaceholders) {
    const std::string form = FormData("from-other-tools/panel-button.txt");
    const std::string script = Folder.Write("s.design", "save out.dfm\n");
    const TRun run = Run({"design", form, "--script", script, "--strict"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zarnbutton design: " + form + ": line 11: class TPanel not found\n");
    EXPECT_FALSE(Exists("out.dfm"));
    EXPECT_EQ(
        Run({"design", FormData("default-button.txt"), "--script", script, "--strict"}).Status, 0);
    EXPECT_TRUE(Exists("out.dfm"));
}

// Status 2 stands for a command line that makes no sense, and 1 for a proper one whose work fails,
// such as naming a script that does not exist.
TEST_F(DesignCommand, BadUsageIsRefused) {
    // The script exists and is empty, so the cases that name it can fail through their arguments
    // alone.
    const std::string script = Folder.Write("s.design", "");
    const std::vector<std::vector<std::string>> cases = {
        {"design", "--script", script},
        {"design", "a.dfm", "--new", "--script", script},
        {"design", "a.dfm", "--new"},
        {"design", "-o", "out.dfm"},
        {"design", "--new", "--script"},
        {"design", "--new", "--script", script, "--generation", "40"},
        {"design", "--new", "--script", script, "--fast"},
    };
    for (const auto& args : cases)
        EXPECT_EQ(Run(args).Status, 2) << args.size();
    EXPECT_EQ(Run({"design", "--new", "--script", Folder / "none.design"}).Status, 1);
}

} // namespace
