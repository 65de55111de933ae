// The commands as a user runs them: the built zarnbutton, its output, files and exit status.
#include "HostsTestUtil.h"
#include "hosts/HeadlessHost.h"
#include "hosts/RegionListing.h"
#include "platform/graphics/Bitmap.h"
#include "platform/streaming/FormFile.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Appends a space and the word, quoted for the shell.
void AppendQuoted(std::string& command, const std::string& word) {
    command += " '";
    for (const char c : word) {
        if (c == '\'')
            command += "'\\''";
        else
            command += c;
    }
    command += '\'';
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Command : public ::testing::Test {
protected:
    // Runs zarnbutton with the arguments, without a display unless display names one.
    TRun Run(const std::vector<std::string>& args, const std::string& display = "") const {
        // timeout: a host that waits for a window nobody can see must fail the test, not hang it.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
        // SDL leaves allocations of the system's libraries behind, which a sanitizer build
        // would report: no leak check once SDL starts.
        if (!display.empty()) {
            command += " ASAN_OPTIONS=detect_leaks=0";
            AppendQuoted(command, "DISPLAY=" + display);
        }
        command += " timeout 60";
        AppendQuoted(command, ZARNBUTTON_PATH);
        for (const std::string& a : args)
            AppendQuoted(command, a);
        const std::string out = (Dir / "stdout").string(), err = (Dir / "stderr").string();
        command += " >";
        AppendQuoted(command, out);
        command += " 2>";
        AppendQuoted(command, err);
        const int raw = std::system(command.c_str());
        TRun run;
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.Out = Slurp(out);
        run.Err = Slurp(err);
        return run;
    }
    std::string File(const std::string& name, const std::string& text = "") const {
        const std::string path = (Dir / name).string();
        if (!text.empty()) std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TTempFolder Folder{"zarn-hosts-command"};
    const std::filesystem::path Dir = Folder.Path();
};

TEST_F(Command, RenderWritesTheReplayedFormZoomedAndPrintsTheClicks) {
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
    ASSERT_EQ(written.Width(), 900);
    ASSERT_EQ(written.Height(), 450);
    EXPECT_EQ(written.Surface(), ZoomSurface(host.Surface(), 3));
}

TEST_F(Command, RenderWithoutZoomWritesTheClientArea) {
    const std::string png = File("plain.png");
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
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(png));

    run = Run({"render", File("missing.dfm"), "-o", png});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);

    run = Run({"show", HostsData("two-buttons.dfm")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_THAT(run.Err, StartsWith("zarnbutton show: no display"));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
}

TEST_F(Command, ADisplayThatCannotBeReachedIsNoDisplay) {
    // SDL would settle on its invisible driver here and the window would run unseen.
    TRun run = Run({"show", HostsData("two-buttons.dfm")}, ":4242");
    EXPECT_EQ(run.Status, 1);
    EXPECT_THAT(run.Err, StartsWith("zarnbutton show: cannot start SDL video: "));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);

    const std::string png = File("demo.png");
    run = Run({"demo", "-o", png}, ":4242");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("rendered to " + png));
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(Command, UsageErrorsExitWithTwo) {
    const std::string form = HostsData("two-buttons.dfm");
    const std::vector<std::vector<std::string>> cases = {
        {"render", form},
        {"render", "-o", "x.png"},
        {"render", form, "-o"},
        {"render", form, "-o", "x.png", "--zoom", "0"},
        {"render", form, "-o", "x.png", "--zoom", "2x"},
        {"render", form, form, "-o", "x.png"},
        {"render", form, "-o", "x.png", "--smooth"},
        {"regions", "--shape", "ellipse", "--style", "flat", "--width", "10"},
        {"regions", "--shape", "circle", "--style", "flat", "--width", "10", "--height", "10"},
        {"regions", "--shape", "ellipse", "--style", "bold", "--width", "10", "--height", "10"},
        {"regions", "--shape", "ellipse", "--style", "flat", "--width", "ten", "--height", "1"},
        {"show"},
        {"demo", "extra"},
        {"help", "render", "regions"},
    };
    for (const auto& args : cases) {
        const TRun run = Run(args);
        EXPECT_EQ(run.Status, 2) << ::testing::PrintToString(args);
        EXPECT_THAT(run.Err, HasSubstr("usage: zarnbutton ")) << ::testing::PrintToString(args);
        EXPECT_EQ(run.Out, "") << ::testing::PrintToString(args);
    }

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
    EXPECT_EQ(run.Out, "zarnbutton " ZARN_VERSION "\n");
    EXPECT_EQ(run.Err, "");

    const TRun help = Run({"help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Err, "");
    EXPECT_THAT(help.Out, StartsWith("usage:\n  zarnbutton "));
    EXPECT_THAT(help.Out, HasSubstr("\n  zarnbutton help [COMMAND]\n  zarnbutton --version\n"));
    for (const char* same : {"--help", "-h"})
        EXPECT_EQ(Run({same}).Out, help.Out) << same;

    // Each command the overview lists, asked for its usage both ways; the command never runs.
    std::istringstream lines(help.Out);
    int commands = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string lead = "  zarnbutton ";
        if (line.rfind(lead, 0) != 0 || line.find("help") == lead.size() ||
            line[lead.size()] == '-')
            continue;
        const std::string usage = line.substr(lead.size());
        const std::string name = usage.substr(0, usage.find(' '));
        const std::string expected = "usage: zarnbutton " + usage + "\n";
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"help", name}, {name, "--help"}, {name, "--no-such-option", "--help"}}) {
            run = Run(args);
            EXPECT_EQ(run.Status, 0) << ::testing::PrintToString(args);
            EXPECT_EQ(run.Out, expected) << ::testing::PrintToString(args);
            EXPECT_EQ(run.Err, "") << ::testing::PrintToString(args);
        }
        ++commands;
    }
    EXPECT_GE(commands, 7) << help.Out;
}

TEST_F(Command, RegionsPrintsTheListingOrTheArt) {
    TRun run = Run(
        {"regions", "--shape", "diamond", "--style", "raised", "--width", "31", "--height", "27"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, FormatRegionListing(PaintedButtonRegions(shDiamond, stRaised, 31, 27)));
    EXPECT_THAT(run.Out, StartsWith("R FACE\n"));

    run = Run({"regions", "--art", "--width", "40", "--height", "30", "--shape", "ellipse",
               "--style", "flat"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, FormatRegionArt(PaintedButtonRegions(shEllipse, stFlat, 40, 30)));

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

} // namespace
