// SPDX-License-Identifier: MIT
// The commands as a user runs them: the built zarnbutton, its output, files and exit status.
#include "HostsTestUtil.h"
#include "hosts/HeadlessHost.h"
#include "hosts/RegionListing.h"
#include "platform/graphics/Bitmap.h"
#include "platform/packages/ElfFile.h"
#include "platform/packages/ModuleFile.h"
#include "platform/streaming/format/FormFile.h"
#include "tests/SanitizerBuild.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Runs the built zarnbutton through the shell and checks its exit status, what it prints and the
// files it leaves. The fixture builds one command line, sends the output streams to files in a
// temporary folder and returns their contents with the status. Tests compare these with exact
// texts, or with the same work done in this process by the headless host and the form readers and
// writers. Status 1 is expected where a command fails at its work, and 2 where its command line is
// not understood.
struct TRun {
    // Stays -1 when there is no normal exit to report, a value no exit status can take.
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (const char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that cannot be opened reads as an empty string, so a wrong path shows up as missing text
// and not as an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Command : public ::testing::Test {
protected:
    // Runs zarnbutton with the arguments, without a display unless displays names some
    // ("DISPLAY=:1 WAYLAND_DISPLAY=w").
    TRun Run(const std::vector<std::string>& args, const std::string& displays = "") const {
        return Run(args, displays, "/dev/null", "");
    }
    // With standard input from the file input.
    TRun RunFrom(const std::string& input, const std::vector<std::string>& args) const {
        return Run(args, "", input, "");
    }
    // After the shell words before, which run the command another way (prlimit, setpriv).
    TRun RunAfter(const std::string& before, const std::vector<std::string>& args) const {
        return Run(args, "", "/dev/null", before);
    }
    // With standard output going where the shell redirection says (">/dev/full", ">&-").
    TRun RunWithOutput(const std::string& redirection, const std::vector<std::string>& args) const {
        return Run(args, "", "/dev/null", "", redirection);
    }
    // The other ways to run end up here. The arguments and the input path are quoted, but
    // displays, before and redirection go into the shell line as they are, so callers must quote
    // what needs it. env clears the display variables first and then applies displays, which can
    // therefore set them again.
    TRun Run(const std::vector<std::string>& args, const std::string& displays,
             const std::string& input, const std::string& before,
             const std::string& redirection = "") const {
        // timeout: a host that waits for a window nobody can see must fail the test, not hang it.
        // Once SDL starts, a sanitizer build sees what the system's libraries keep to the end.
        std::string command =
            before +
            " env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LSAN_OPTIONS=suppressions=" +
            Quoted(ZARN_LSAN_SUPPRESSIONS) + ":print_suppressions=0 " + displays + " timeout 60 " +
            Quoted(ZARNBUTTON_PATH);
        for (const std::string& a : args) {
            command += ' ';
            command += Quoted(a);
        }
        const std::string out = (Dir / "stdout").string(), err = (Dir / "stderr").string();
        // With a redirection of its own the run does not write the stdout file, so Out then tells
        // nothing about it.
        command += " <" + Quoted(input) + " " +
                   (redirection.empty() ? ">" + Quoted(out) : redirection) + " 2>" + Quoted(err);
        const int raw = std::system(command.c_str());
        TRun run;
        // system returns a wait status, from which the exit code has to be extracted. A run that
        // timeout cuts off shows as 124, the code timeout itself exits with.
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.Out = Slurp(out);
        run.Err = Slurp(err);
        return run;
    }
    // Returns a path in the test's folder and creates the file only when there is text. Without
    // text it serves for outputs, and for inputs that must be missing.
    std::string File(const std::string& name, const std::string& text = "") const {
        const std::string path = (Dir / name).string();
        if (!text.empty()) std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A folder of its own: other runs of the same test may share the machine.
    TTempFolder Folder{"zarn-hosts-command"};
    // Members are initialised in the order they are declared, so this has to stay below Folder.
    const std::filesystem::path Dir = Folder.Path();
};

TEST_F(Command, RenderWritesTheReplayedFormZoomedAndPrintsTheClicks) {
    // Press and release at the same point make one click; the last move then leaves the pointer
    // elsewhere, which the final picture must reflect.
    const std::string script = File("clicks.events", "move 80 18\ndown left 80 18\n"
                                                     "up left 80 18\nmove 80 60\n");
    const std::string png = File("out.png");
    const TRun run =
        Run({"render", HostsData("two-buttons.dfm"), "--events", script, "-o", png, "--zoom", "3"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "ZarnTopClick Zarn1\n");
    EXPECT_EQ(run.Err, "");

    // The same replay in this process, for the pixels the file must hold.
    TLineCollector lines;
    THeadlessHost host(lines.Sink());
    host.LoadFromFile(HostsData("two-buttons.dfm"));
    host.Replay(ReadEventScript(script));
    TBitmap written;
    written.LoadFromFile(png);
    // The form's client area is 300 x 150, so zoom 3 gives 900 x 450.
    ASSERT_EQ(written.Width(), 900);
    ASSERT_EQ(written.Height(), 450);
    EXPECT_EQ(written.Surface(), ZoomSurface(host.Surface(), 3));
}

TEST_F(Command, RenderWithoutZoomWritesTheClientArea) {
    const std::string png = File("plain.png");
    // Here the option comes before the form, while the test above has it after; both orders must
    // work.
    const TRun run = Run({"render", "-o", png, HostsData("two-buttons.dfm")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    TBitmap written;
    written.LoadFromFile(png);
    TLineCollector lines;
    THeadlessHost host(lines.Sink());
    host.LoadFromFile(HostsData("two-buttons.dfm"));
    EXPECT_EQ(written.Surface(), host.Surface());
}

TEST_F(Command, ErrorsAreOneLineAndAFailingStatus) {
    const std::string png = File("never.png");
    const std::string badScript = File("bad.events", "move 1 2\nup lft 3 4\n");
    TRun run = Run({"render", HostsData("two-buttons.dfm"), "--events", badScript, "-o", png});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "zarnbutton render: " + badScript +
                           ":2: unknown button 'lft' (left, middle or right)\n");
    EXPECT_FALSE(std::filesystem::exists(png));

    const std::string badForm = File("bad.dfm", "object F: TForm1\n  Width = \nend\n");
    run = Run({"render", badForm, "-o", png});
    EXPECT_EQ(run.Status, 1);
    EXPECT_THAT(run.Err, StartsWith("zarnbutton render: " + badForm + ": line "));
    // One newline in the whole of standard error means that the message is a single, finished
    // line.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(png));

    run = Run({"render", File("missing.dfm"), "-o", png});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);

    // Run removes both display variables, so this fails for want of a display although the form
    // itself is good.
    run = Run({"show", HostsData("two-buttons.dfm")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_THAT(run.Err, StartsWith("zarnbutton show: no display"));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
}

TEST_F(Command, FormsOfClassesThePlatformLacksShowPlaceholdersUnlessStrict) {
    const std::string form =
        std::string(ZARN_TEST_DATA) + "/forms/from-other-tools/panel-button.txt";
    // Placeholders are not a failure: the note goes to standard error, while the status stays 0
    // and the picture is written.
    const std::string note = form + ": 3 components of classes this platform lacks were kept as "
                                    "placeholders: TPanel, TLabel, TGroupBox\n";
    // A strict run stops at the first class it lacks, so only TPanel is named, with its line, and
    // not all three.
    const std::string refusal = form + ": line 11: class TPanel not found\n";
    const std::string png = File("panel.png");
    TRun run = Run({"render", form, "-o", png});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, note);
    TBitmap written;
    written.LoadFromFile(png);
    TLineCollector lines;
    THeadlessHost host(lines.Sink());
    // The host in this process loads the same form leniently, so the pictures agree only if the
    // command draws the placeholders the same way.
    host.LoadFromFile(form);
    EXPECT_EQ(written.Surface(), host.Surface());

    const std::string strictPng = File("strict.png");
    run = Run({"render", form, "-o", strictPng, "--strict"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zarnbutton render: " + refusal);
    EXPECT_FALSE(std::filesystem::exists(strictPng));

    // The refusal is the entire message, so the form is checked before the missing display is
    // noticed.
    run = Run({"show", form, "--strict"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zarnbutton show: " + refusal);
    run = Run({"show", form});
    EXPECT_EQ(run.Status, 1);
    // Without the option the form loads first, which is why the note comes ahead of the display
    // error.
    EXPECT_THAT(run.Err, StartsWith(note + "zarnbutton show: no display"));

    // A conversion keeps the form tree as it is; a strict one first refuses what it lacks.
    const std::string converted = File("panel.dfm");
    run = Run({"convert", form, converted});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // Comparing the trees and not the bytes lets the file format differ, while the unknown classes
    // and their properties must survive.
    EXPECT_EQ(ReadFormFile(converted), ReadFormFile(form));
    const std::string strictConverted = File("strict.dfm");
    run = Run({"convert", form, strictConverted, "--strict"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zarnbutton convert: " + refusal);
    EXPECT_FALSE(std::filesystem::exists(strictConverted));
}

TEST_F(Command, ADisplayThatCannotBeReachedIsNamed) {
    // SDL would settle on its invisible driver here and the window would run unseen.
    const struct {
        const char* Environment;
        const char* Named;
    } cases[] = {
        {"DISPLAY=:4242", "':4242' (DISPLAY)"},
        {"WAYLAND_DISPLAY=zarn-no-such-display", "'zarn-no-such-display' (WAYLAND_DISPLAY)"},
        {"DISPLAY=:4242 WAYLAND_DISPLAY=zarn-no-such-display",
         "':4242' (DISPLAY) nor 'zarn-no-such-display' (WAYLAND_DISPLAY)"},
    };
    // Wayland's library complains of its own where it has no runtime folder.
    const std::string runtime = "XDG_RUNTIME_DIR=" + Quoted(Dir.string()) + " ";
    // The runtime folder stands before the case's own variables, and env takes them all as
    // assignments. When both displays are set, the message must name both, X11 first.
    for (const auto& c : cases) {
        const TRun run = Run({"show", HostsData("two-buttons.dfm")}, runtime + c.Environment);
        EXPECT_EQ(run.Status, 1) << c.Environment;
        EXPECT_THAT(run.Err,
                    StartsWith("zarnbutton show: cannot open the display " + std::string(c.Named)))
            << c.Environment;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << c.Environment;
    }

    // Unlike show, demo has something to fall back on: it says on standard output why there is no
    // window, renders the picture and succeeds.
    const std::string png = File("demo.png");
    const TRun run = Run({"demo", "-o", png}, "DISPLAY=:4242");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_THAT(run.Out, StartsWith("cannot open the display ':4242' (DISPLAY)"));
    EXPECT_THAT(run.Out, HasSubstr("rendered to " + png));
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(Command, UsageErrorsExitWithTwo) {
    const std::string form = HostsData("two-buttons.dfm");
    // Among these are missing operands, options without a value, values out of range, surplus
    // operands and unknown options. The line with two dashes is refused because standard input
    // cannot be both the form and the script.
    const std::vector<std::vector<std::string>> cases = {
        {"render", form},
        {"render", "-o", "x.png"},
        {"render", form, "-o"},
        {"render", form, "-o", "x.png", "--zoom", "0"},
        {"render", form, "-o", "x.png", "--zoom", "2x"},
        {"render", form, form, "-o", "x.png"},
        {"render", form, "-o", "x.png", "--smooth"},
        {"render", form, "--events", "", "-o", "x.png"},
        {"render", "-", "--events", "-", "-o", "x.png"},
        {"regions", "--shape", "ellipse", "--style", "flat", "--width", "10"},
        {"regions", "--shape", "circle", "--style", "flat", "--width", "10", "--height", "10"},
        {"regions", "--shape", "ellipse", "--style", "bold", "--width", "10", "--height", "10"},
        {"regions", "--shape", "ellipse", "--style", "flat", "--width", "ten", "--height", "1"},
        {"show"},
        {"show", form, form},
        {"show", form, "--stricter"},
        {"convert", form},
        {"demo", "extra"},
        {"help", "render", "regions"},
    };
    for (const auto& args : cases) {
        const TRun run = Run(args);
        EXPECT_EQ(run.Status, 2) << ::testing::PrintToString(args);
        EXPECT_THAT(run.Err, HasSubstr("usage: zarnbutton ")) << ::testing::PrintToString(args);
        EXPECT_EQ(run.Out, "") << ::testing::PrintToString(args);
    }

    // With no known command there is no single usage line to show, so the whole list follows the
    // message, under a heading of its own.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"nosuch"}, {"help", "nosuch"}}) {
        const TRun run = Run(args);
        EXPECT_EQ(run.Status, 2) << ::testing::PrintToString(args);
        EXPECT_THAT(run.Err, StartsWith("zarnbutton: unknown command 'nosuch'\nusage:\n"));
        EXPECT_EQ(run.Out, "");
    }
}

TEST_F(Command, VersionAndHelpPrintToStandardOutput) {
    TRun run = Run({"--version"});
    EXPECT_EQ(run.Status, 0);
    // The literals are joined at compile time, which requires ZARN_VERSION to be a string literal.
    EXPECT_EQ(run.Out, "zarnbutton " ZARN_VERSION "\n");
    EXPECT_EQ(run.Err, "");

    const TRun help = Run({"help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Err, "");
    EXPECT_THAT(help.Out, StartsWith("usage:\n  zarnbutton "));
    EXPECT_THAT(help.Out, HasSubstr("\n  zarnbutton help [COMMAND]\n  zarnbutton --version\n"));
    for (const char* same : {"--help", "-h"})
        EXPECT_EQ(Run({same}).Out, help.Out) << same;

    // Each command the overview lists, asked for its help every way; the command never runs.
    // The help starts with the usage line and gives every option a sentence of its own.
    std::istringstream lines(help.Out);
    // Counted so that the loop cannot pass without having found any commands, should the layout of
    // the help change.
    int commands = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string lead = "  zarnbutton ";
        // rfind with position 0 tests whether the line starts with lead. The usage lines of help
        // and --version start the same way but name no command to ask about, so they are passed
        // over.
        if (line.rfind(lead, 0) != 0 || line.find("help") == lead.size() ||
            line[lead.size()] == '-')
            continue;
        const std::string usage = line.substr(lead.size());
        // The name ends at the first space; a command without operands has none, and substr then
        // takes the whole line.
        const std::string name = usage.substr(0, usage.find(' '));
        const TRun first = Run({"help", name});
        EXPECT_EQ(first.Status, 0) << name;
        EXPECT_THAT(first.Out, StartsWith("usage: zarnbutton " + usage + "\n\n")) << name;
        // The leading newline and two spaces match the line that describes the command, not its
        // usage line, where the program name comes first.
        EXPECT_THAT(help.Out, HasSubstr("\n  " + name + " ")) << "the list says what it does";
        EXPECT_THAT(first.Out, HasSubstr("\n  -h,--help ")) << name;
        // Every option of the usage line is explained.
        std::istringstream words(usage);
        for (std::string word; words >> word;) {
            // Cuts the option out of its brackets: a word such as [--strict] has its dash at 1 and
            // yields --strict. Where no ] or | follows, the length is oversized and substr stops
            // at the end of the word.
            const std::size_t dash = word.find("-");
            if (dash == std::string::npos) continue;
            const std::string option = word.substr(dash, word.find_first_of("]|", dash) - dash);
            // The optional -h, lets the long form of the help option match although its line
            // starts with the short one.
            EXPECT_THAT(first.Out, ::testing::ContainsRegex("\n  (-h,)?" + option + "[ ,]"))
                << name << " " << option;
        }
        // Help must win wherever it stands, even after an option the command does not know.
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{name, "--help"},
                                                   {name, "-h"},
                                                   {"--help", name},
                                                   {name, "--no-such-option", "--help"}}) {
            run = Run(args);
            EXPECT_EQ(run.Status, 0) << ::testing::PrintToString(args);
            EXPECT_EQ(run.Out, first.Out) << ::testing::PrintToString(args);
            EXPECT_EQ(run.Err, "") << ::testing::PrintToString(args);
        }
        ++commands;
    }
    EXPECT_GE(commands, 7) << help.Out;
}

TEST_F(Command, OptionsTakeTheirValueAfterAnEqualsSignAndDoubleDashEndsThem) {
    // Copies the form under a name with a leading dash, which is taken for an option unless --
    // comes before it.
    const std::string form = File("-form.dfm", Slurp(HostsData("two-buttons.dfm")));
    const std::string png = File("zoomed.png");
    // In the test's folder, so that "-form.dfm" is a name that looks like an option.
    const std::string here = "cd " + Quoted(Dir.string()) + " &&";
    // Given twice, an option's last value counts.
    TRun run = RunAfter(here, {"render", "--zoom=3", "--zoom=2", "-o", png, "--", "-form.dfm"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    TBitmap written;
    written.LoadFromFile(png);
    // 300 pixels times 2; a width of 900 would mean that the first zoom had counted.
    EXPECT_EQ(written.Width(), 600);
    // The value is a number but out of range, which counts as a usage error, so the status is 2
    // and the usage line follows.
    run = RunAfter(here, {"render", "--zoom=0", "-o", png, "--", "-form.dfm"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_THAT(run.Err, StartsWith("zarnbutton render: --zoom: takes a whole number from 1 up, "
                                    "not '0'\nusage: zarnbutton render "));
}

// What a command writes on standard output is checked: a full or closed stream fails the
// command, with the reason on standard error.
TEST_F(Command, OutputThatCannotBeWrittenFails) {
    const std::vector<std::string> regions = {"regions", "--shape", "ellipse",  "--style", "flat",
                                              "--width", "200",     "--height", "200"};
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"help"}, {"render", "--help"}, regions}) {
        // Writing to /dev/full fails as on a full disk. A text as short as the version may sit in
        // a buffer until the end, so the failure is noticed only if the command also checks its
        // final flush.
        TRun run = RunWithOutput(">/dev/full", args);
        EXPECT_EQ(run.Status, 1) << ::testing::PrintToString(args);
        EXPECT_EQ(run.Err, "zarnbutton: standard output: cannot write: No space left on device\n")
            << ::testing::PrintToString(args);
        // The shell closes descriptor 1 here, so the write fails with a different reason, which
        // the message must pass on.
        run = RunWithOutput(">&-", args);
        EXPECT_EQ(run.Status, 1) << ::testing::PrintToString(args);
        EXPECT_EQ(run.Err, "zarnbutton: standard output: cannot write: Bad file descriptor\n")
            << ::testing::PrintToString(args);
    }
}

// design --new without a script opens the window as design alone does; -o '' is refused as
// convert refuses an empty name, before the script runs.
TEST_F(Command, DesignNewOpensTheWindowAndAnEmptyOutputIsRefused) {
    // No display is set, so asking for one is the proof that both forms of the command wanted a
    // window.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"design"}, {"design", "--new"}}) {
        const TRun run = Run(args);
        EXPECT_EQ(run.Status, 1) << ::testing::PrintToString(args);
        EXPECT_EQ(run.Err,
                  "zarnbutton design: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    }
    const std::string saved = File("saved.dfm");
    // The script would create saved.dfm if it ran, so the absence of that file shows that the
    // empty name was refused first.
    const std::string script = File("save.design", "save " + saved + "\n");
    const TRun design = Run({"design", "--new", "--script", script, "-o", ""});
    const TRun convert = Run({"convert", HostsData("two-buttons.dfm"), ""});
    EXPECT_EQ(design.Status, 1);
    EXPECT_EQ(design.Status, convert.Status);
    EXPECT_EQ(design.Err, "zarnbutton design: an empty file name names no file\n");
    EXPECT_EQ(convert.Err, "zarnbutton convert: an empty file name names no file\n");
    EXPECT_FALSE(std::filesystem::exists(saved)) << "nothing of the script is done";
}

// The window module, and SDL and X11 with it, is loaded only when a window is wanted.
TEST_F(Command, CommandsWithoutAWindowLoadNeitherSdlNorX11) {
    const std::string form = HostsData("two-buttons.dfm");
    const std::string script = File("nothing.design", "# nothing to do\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--version"},
        {"render", form, "-o", File("r.png")},
        {"demo", "-o", File("d.png")},
        {"convert", form, File("c.dfm")},
        {"regions", "--shape", "ellipse", "--style", "flat", "--width", "9", "--height", "9"},
        {"palette"},
        {"package", "info", std::string(ZARN_PACKAGES_DIR) + "/ZarnButton.bpl"},
        {"design", "--new", "--script", script, "-o", File("n.dfm")},
    };
    for (const auto& args : cases) {
        // LD_DEBUG=libs makes the dynamic loader trace each library on standard error. It travels
        // in the displays argument, which is just a place for environment assignments.
        const TRun run = Run(args, "LD_DEBUG=libs");
        EXPECT_EQ(run.Status, 0) << ::testing::PrintToString(args) << run.Err;
        // Without this check an absent trace would satisfy the negative checks below.
        EXPECT_THAT(run.Err, HasSubstr("calling init: ")) << "LD_DEBUG traces the loads";
        for (const char* library : {"libSDL2", "libX11", "zarnbutton-window"})
            EXPECT_THAT(run.Err, Not(HasSubstr(library))) << ::testing::PrintToString(args);
    }
}

// A build or an install without the window module: the windowed commands say so, and the demo
// is rendered instead, as without a display.
TEST_F(Command, WithoutTheWindowModuleAWindowIsNotAvailable) {
    // A small install tree holding only the program. The module is looked for in packages beside
    // bin, so the copied program must miss it there even though the real build has one.
    std::filesystem::create_directories(Dir / "tree" / "bin");
    std::filesystem::create_directories(Dir / "tree" / "packages");
    const std::string program = (Dir / "tree" / "bin" / "zarnbutton").string();
    std::filesystem::copy_file(ZARNBUTTON_PATH, program);
    const std::string missing = (Dir / "tree" / "packages" / "zarnbutton-window.so").string();
    const std::string png = File("demo.png");
    // The fixture's Run starts the original program, so this test builds its own command line.
    // DISPLAY is set so that the missing module is the reason given, not a missing display.
    const std::string command = "env DISPLAY=:4242 " + Quoted(program);
    const std::string err = (Dir / "stderr").string(), out = (Dir / "stdout").string();
    // args is pasted into the shell line unchanged, so the callers quote the paths in it.
    const auto run = [&](const std::string& args) {
        TRun r;
        const int raw =
            std::system((command + " " + args + " >" + Quoted(out) + " 2>" + Quoted(err)).c_str());
        r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.Out = Slurp(out);
        r.Err = Slurp(err);
        return r;
    };
    TRun r = run("show " + Quoted(HostsData("two-buttons.dfm")));
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err,
              "zarnbutton show: windows are not available: " + missing + " is not installed\n");
    r = run("demo -o " + Quoted(png));
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_THAT(r.Out, StartsWith("windows are not available: "));
    EXPECT_THAT(r.Out, HasSubstr("rendered to " + png));
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(Command, RegionsPrintsTheListingOrTheArt) {
    TRun run = Run(
        {"regions", "--shape", "diamond", "--style", "raised", "--width", "31", "--height", "27"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The expected text comes from the same shape, style and size computed in this process, so the
    // test pins the command's options and printing rather than the geometry.
    EXPECT_EQ(run.Out, FormatRegionListing(ButtonRegions(shDiamond, stRaised, 31, 27)));
    EXPECT_THAT(run.Out, StartsWith("R FACE\n"));

    run = Run({"regions", "--art", "--width", "40", "--height", "30", "--shape", "ellipse",
               "--style", "flat"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, FormatRegionArt(ButtonRegions(shEllipse, stFlat, 40, 30)));

    // Zero is a well-formed number, so the command line is accepted and the size is refused later,
    // with status 1 and not 2.
    run =
        Run({"regions", "--shape", "ellipse", "--style", "flat", "--width", "0", "--height", "5"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_THAT(run.Err, StartsWith("zarnbutton regions: size 0 x 5 is out of range"));
}

TEST_F(Command, DemoWithoutADisplayRendersAndSaysWhere) {
    const std::string png = File("demo.png");
    const TRun run = Run({"demo", "-o", png});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("rendered to " + png));
    TBitmap written;
    written.LoadFromFile(png);
    EXPECT_EQ(written.Width(), 460);
    EXPECT_EQ(written.Height(), 262);
}

// Devices and endless streams are refused by their first bytes or by the input limit, never
// read until memory runs out; a folder is no event script.
TEST_F(Command, InputsAreCappedAndTheirKindTakenFromTheFirstBytes) {
    const std::string form = HostsData("two-buttons.dfm");
    const std::string png = File("never.png");
    const std::string folder = (Dir / "folder").string();
    std::filesystem::create_directory(folder);
    // A form is known by its first bytes, so an endless device is refused at offset 0. An event
    // script has no such mark and is read until the limit stops it.
    const struct {
        std::vector<std::string> Args;
        std::string Error;
    } cases[] = {
        {{"render", "/dev/zero", "-o", png}, "render: /dev/zero: offset 0: not a form file"},
        {{"convert", "/dev/urandom", png}, "convert: /dev/urandom: offset 0: not a form file"},
        {{"render", form, "--events", "/dev/zero", "-o", png},
         "render: /dev/zero: is larger than the limit of 256 MiB"},
        {{"render", form, "--events", folder, "-o", png}, "render: " + folder + ": is a directory"},
    };
    for (const auto& c : cases) {
        const TRun run = Run(c.Args);
        EXPECT_EQ(run.Status, 1) << c.Error;
        EXPECT_EQ(run.Err, "zarnbutton " + c.Error + "\n");
        EXPECT_EQ(run.Out, "");
        // The one output path is shared by all cases, so a file left by any of them would be
        // noticed.
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

TEST_F(Command, RunningOutOfMemoryIsReportedAsSuch) {
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator ignores address limits";
    const std::string big = File("big.dfm", "object F: TForm\n");
    // Grows the file to 200 MiB without writing that much data. This stays under the input limit
    // of 256 MiB, so the size check lets it pass, but it cannot fit into the 100 MiB of address
    // space allowed below.
    std::filesystem::resize_file(big, 200u << 20);
    const TRun run =
        RunAfter("prlimit --as=" + std::to_string(100u << 20), {"convert", big, File("out.txt")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_THAT(run.Err, StartsWith("zarnbutton convert: "));
    // Only this part of the message is fixed, since the step at which memory runs out may vary.
    EXPECT_THAT(run.Err, HasSubstr("out of memory while "));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
}

TEST_F(Command, DashIsStandardInputAndStandardOutput) {
    const std::string form = HostsData("two-buttons.dfm");
    const TFormObject tree = ReadFormFile(form);
    const std::string binary = File("out.dfm");
    TRun run = RunFrom(form, {"convert", "-", binary});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The form went to a named file, which leaves standard output free for the report.
    EXPECT_EQ(run.Out, binary + ": binary form\n");
    EXPECT_EQ(ReadFormFileBytes(binary), WriteFormData(tree, TFormFormat::Binary));

    // The data on standard output, what was done on standard error.
    run = RunFrom(binary, {"convert", "-", "-"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(BytesOf(run.Out), WriteFormData(tree, TFormFormat::Text, TFormLayout::Canonical));
    EXPECT_EQ(run.Err, "standard output: text form\n");

    const std::string script = File("click.events", "move 80 18\ndown left 80 18\nup left 80 18\n");
    TLineCollector lines;
    THeadlessHost host(lines.Sink());
    host.LoadFromFile(form);
    host.Replay(ReadEventScript(script));
    // The picture takes standard output, so the click lines must move to standard error; a single
    // one among the image bytes would spoil them.
    run = RunFrom(form, {"render", "-", "--events", script, "-o", "-"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "ZarnTopClick Zarn1\n");
    TBitmap picture;
    picture.LoadFromBytes(BytesOf(run.Out), "standard output");
    EXPECT_EQ(picture.Surface(), host.Surface());

    const std::string png = File("scripted.png");
    run = RunFrom(script, {"render", form, "--events", "-", "-o", png});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // With the picture in a file again, the clicks are back on standard output.
    EXPECT_EQ(run.Out, "ZarnTopClick Zarn1\n");
    picture.LoadFromFile(png);
    EXPECT_EQ(picture.Surface(), host.Surface());

    // Standard input can be read only once, so asking for it twice is a usage error.
    run = RunFrom(form, {"render", "-", "--events", "-", "-o", png});
    EXPECT_EQ(run.Status, 2);
    // Here the script is offered as the form, and the error calls the source standard input
    // because it has no file name.
    run = RunFrom(script, {"render", "-", "-o", png});
    EXPECT_EQ(run.Err, "zarnbutton render: standard input: offset 0: not a form file\n");
}

// The input is read once: the check and the conversion both have it.
TEST_F(Command, AStrictConversionChecksAndConvertsStandardInput) {
    const std::string form = HostsData("two-buttons.dfm");
    const TRun plain = RunFrom(form, {"convert", "-", "-"});
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    // If the strict check used up the input, the conversion after it would find nothing, so its
    // output must equal that of the plain run.
    TRun run = RunFrom(form, {"convert", "-", "-", "--strict"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, plain.Out);
    EXPECT_EQ(run.Err, "standard output: binary form\n");

    const std::string refused = File("refused.dfm");
    run = RunFrom(std::string(ZARN_TEST_DATA) + "/forms/from-other-tools/panel-button.txt",
                  {"convert", "-", refused, "--strict"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zarnbutton convert: standard input: line 11: class TPanel not found\n");
    EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST_F(Command, SavingWritesWhereTheUserMeans) {
    const std::string form = HostsData("two-buttons.dfm");
    // The placeholder content is the word old, so a picture 300 pixels wide shows that the form
    // was really written.
    auto isPicture = [](const std::string& path) {
        TBitmap b;
        b.LoadFromFile(path);
        return b.Width() == 300;
    };
    // A link: its target gets the picture, and the link stays.
    const std::string target = File("target.png", "old");
    // The link's target is relative, so it is resolved from the link's folder and not from the
    // current one.
    std::filesystem::create_symlink("target.png", Dir / "link.png");
    for (const auto& args :
         {std::vector<std::string>{"render", form, "-o", (Dir / "link.png").string()},
          std::vector<std::string>{"demo", "-o", (Dir / "link.png").string()}}) {
        const TRun run = Run(args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_TRUE(std::filesystem::is_symlink(Dir / "link.png"));
    }
    TBitmap demo;
    // Demo ran last, so the target must hold its picture, 460 pixels wide, and not the 300 of the
    // form before it.
    demo.LoadFromFile(target);
    EXPECT_EQ(demo.Width(), 460);

    // A private file stays private.
    const std::string secret = File("secret.png", "old");
    // Read and write for the owner alone; a file created afresh in its place would take its
    // permissions from the umask instead.
    std::filesystem::permissions(secret, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
    ASSERT_EQ(Run({"render", form, "-o", secret}).Status, 0);
    EXPECT_TRUE(isPicture(secret));
    EXPECT_EQ(std::filesystem::status(secret).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A device stays a device; a full one says why the write failed.
    TRun run = Run({"convert", form, "/dev/null"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Had the output been put in place by renaming a new file over it, this would now be a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    run = Run({"convert", form, "/dev/full"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zarnbutton convert: /dev/full: cannot write: No space left on device\n");
    run = Run({"render", form, "-o", "/dev/full"});
    EXPECT_EQ(run.Err, "zarnbutton render: /dev/full: cannot write: No space left on device\n");
}

// A read-only file is refused as cp refuses it: to a user, not to root.
TEST_F(Command, AReadOnlyTargetIsRefusedToAUser) {
    const std::string form = HostsData("two-buttons.dfm");
    const std::string target = File("readonly.txt", "keep");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    std::string asUser;
    // Root may write a file whatever its mode, so the refusal can be seen only by giving up that
    // identity. For an ordinary user asUser stays empty and RunAfter runs the command plainly.
    if (::geteuid() == 0) {
        // As root, check the file is written, then take the part of an ordinary user.
        const std::string copy = File("root.txt", "old");
        std::filesystem::permissions(copy, std::filesystem::perms::owner_read);
        ASSERT_EQ(Run({"convert", form, copy, "--text"}).Status, 0);
        EXPECT_EQ(ReadFormFile(copy), ReadFormFile(form));
        EXPECT_EQ(std::filesystem::status(copy).permissions(), std::filesystem::perms::owner_read);

        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        // Tried first with a harmless command, because setpriv may be missing or the program may
        // lie in a folder that the other user cannot enter.
        if (RunAfter(asUser, {"help"}).Status != 0)
            GTEST_SKIP() << "the program cannot be run as nobody here";
        // The user comes to own both the folder and the file, so replacing the file by a rename
        // would be possible. The refusal must therefore come from the file's own mode.
        for (const std::filesystem::path& p : {Dir, std::filesystem::path(target)})
            ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
        std::filesystem::permissions(Dir, std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }
    const TRun run = RunAfter(asUser, {"convert", form, target});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "zarnbutton convert: " + target + ": cannot write: Permission denied\n");
    // The old content must survive, so the refusal has to come before anything is truncated.
    EXPECT_EQ(Slurp(target), "keep");
}

// A package named without a folder is the file in the current folder; a damaged one is refused
// before anything of it runs, and package info tells why.
TEST_F(Command, PaletteFindsABareNameAndRefusesADamagedModule) {
    for (const char* file : {"ZarnButton.bpl", "vcl50.bpl"})
        std::filesystem::copy_file(std::string(ZARN_PACKAGES_DIR) + "/" + file, Dir / file);
    // Makes the test's folder the current one for the command, so that the bare name can only mean
    // the copy in it.
    const std::string here = "cd " + Quoted(Dir.string()) + " &&";
    TRun run = RunAfter(here, {"palette", "ZarnButton.bpl"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("\n  My Compo: TKvZarnButton\n"));

    const std::string package = (Dir / "ZarnButton.bpl").string();
    TBytes bytes = ReadFileBytes(package);
    const TElfFile elf(bytes, package);
    const TElfSection* relocations = elf.FindSection(".rela.dyn");
    ASSERT_NE(relocations, nullptr);
    // Flips a single bit halfway through the relocations. The file keeps its size and its headers,
    // so the damage shows in the digest and not in the layout.
    bytes[relocations->Offset + relocations->Size / 2] ^= 0x04;
    // The stream is a temporary that closes at the end of the statement, so the damaged file is
    // completely written before the command reads it.
    std::ofstream(package, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    run = RunAfter(here, {"palette", "ZarnButton.bpl"});
    EXPECT_EQ(run.Status, 1);
    // The message gives the full path although a bare name was asked for, which shows how the name
    // was resolved.
    EXPECT_EQ(run.Err, "zarnbutton palette: " + package + " is damaged: digest mismatch\n");
    EXPECT_EQ(run.Out, "");
    // Describing a damaged package is not a failure: info reads the file without loading it, so
    // the status is 0 and the damage is part of the report.
    run = Run({"package", "info", package});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr(" does not hold: the file is damaged ("));
}

} // namespace
