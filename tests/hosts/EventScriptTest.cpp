// SPDX-License-Identifier: MIT
#include "hosts/EventScript.h"

#include "tests/support/TempFolder.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using C = TScriptCommand;

// Tests the parser that turns script text into a list of mouse and paint events, one per line that
// holds a command. Tables of good and bad lines drive the main tests: a good line must give
// exactly one event equal to the expected one, and a bad line must throw an error with file, line
// and reason. The remaining tests cover line counting, empty scripts, and reading from disk, where
// failures to open a script are reported as well as failures to parse it.
struct TGoodLine {
    const char* Text;
    TScriptEvent Expected;
};

TEST(EventScript, ParsesEveryCommand) {
    // The expected values are command, button, X, Y and line number. A command without a button
    // still carries mbLeft, and one without coordinates carries 0, 0. The line is 1 throughout
    // because each text is parsed as a script of its own.
    const TGoodLine cases[] = {
        {"move 10 20", {C::Move, mbLeft, 10, 20, 1}},
        {"down left 1 2", {C::Down, mbLeft, 1, 2, 1}},
        {"down middle 3 4", {C::Down, mbMiddle, 3, 4, 1}},
        {"down right 5 6", {C::Down, mbRight, 5, 6, 1}},
        {"up left 7 8", {C::Up, mbLeft, 7, 8, 1}},
        {"up middle 0 0", {C::Up, mbMiddle, 0, 0, 1}},
        {"up right 9 9", {C::Up, mbRight, 9, 9, 1}},
        {"dblclick 11 12", {C::DoubleClick, mbLeft, 11, 12, 1}},
        {"leave", {C::Leave, mbLeft, 0, 0, 1}},
        {"paint", {C::Paint, mbLeft, 0, 0, 1}},
        // Pointers may stand outside the client area, and the int range is whole.
        {"move -5 -1", {C::Move, mbLeft, -5, -1, 1}},
        {"move +3 2147483647", {C::Move, mbLeft, 3, INT_MAX, 1}},
        {"move -2147483648 0", {C::Move, mbLeft, INT_MIN, 0, 1}},
        // Words compare as names do; any blanks separate them; a comment may follow.
        {"MOVE 1 2", {C::Move, mbLeft, 1, 2, 1}},
        {"Down RIGHT 1 2", {C::Down, mbRight, 1, 2, 1}},
        {"\t move \t 1    2 \t", {C::Move, mbLeft, 1, 2, 1}},
        {"up left 4 5 # release", {C::Up, mbLeft, 4, 5, 1}},
        {"leave#at once", {C::Leave, mbLeft, 0, 0, 1}},
        {"move 1 2\r", {C::Move, mbLeft, 1, 2, 1}},
    };
    for (const TGoodLine& c : cases) {
        // All cases share the same assertions, so the trace tells which script line failed.
        SCOPED_TRACE(c.Text);
        const auto events = ParseEventScript(c.Text, "s.events");
        // Stops before events[0] is read from an empty list. It also ends the whole test, so later
        // cases are not tried.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], c.Expected);
    }
}

TEST(EventScript, SkipsBlankAndCommentLinesAndCountsThem) {
    const std::string text = "# a script\n"
                             "\n"
                             "move 1 2\r\n"
                             "   \t\n"
                             "  # indented comment\n"
                             "down left 1 2\n"
                             "up left 1 2"; // no final line end
    const auto events = ParseEventScript(text, "s.events");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Line, 3u);
    EXPECT_EQ(events[1].Line, 6u);
    EXPECT_EQ(events[2].Line, 7u);
    EXPECT_EQ(events[2].Command, C::Up);
}

TEST(EventScript, EmptyScriptHasNoEvents) {
    EXPECT_TRUE(ParseEventScript("", "s.events").empty());
    EXPECT_TRUE(ParseEventScript("\n\n# nothing\n", "s.events").empty());
}

// Reason holds only the part after the file and line, since the test adds that prefix itself when
// it checks what().
struct TBadLine {
    const char* Text;
    const char* Reason;
};

TEST(EventScript, BadLinesNameFileLineAndReason) {
    // The number of arguments is checked before their content: "down 1 2" is reported for its
    // count, while "up 1 2 3" has the right count and fails on the button '1'. The button counts
    // as an argument, so "up left 1 2 3" has 4. A number just past either end of the int range is
    // reported as out of range, not as malformed.
    const TBadLine cases[] = {
        {"click 1 2", "unknown command 'click' (move, down, up, dblclick, leave or paint)"},
        {"move 1", "'move' takes X Y, got 1 argument"},
        {"move", "'move' takes X Y, got 0 arguments"},
        {"move 1 2 3", "'move' takes X Y, got 3 arguments"},
        {"down 1 2", "'down' takes a button and X Y, got 2 arguments"},
        {"up left 1 2 3", "'up' takes a button and X Y, got 4 arguments"},
        {"down centre 1 2", "unknown button 'centre' (left, middle or right)"},
        {"up 1 2 3", "unknown button '1' (left, middle or right)"},
        {"dblclick 1", "'dblclick' takes X Y, got 1 argument"},
        {"leave now", "'leave' takes no arguments, got 1 argument"},
        {"paint 0 0", "'paint' takes no arguments, got 2 arguments"},
        {"move 1x 2", "coordinate '1x' is not an integer"},
        {"move 1 2.5", "coordinate '2.5' is not an integer"},
        {"move - 2", "coordinate '-' is not an integer"},
        {"move + 2", "coordinate '+' is not an integer"},
        {"move +-1 2", "coordinate '+-1' is not an integer"},
        {"move 0x10 2", "coordinate '0x10' is not an integer"},
        {"move 2147483648 0", "coordinate '2147483648' is out of range"},
        {"move 0 -2147483649", "coordinate '-2147483649' is out of range"},
    };
    for (const TBadLine& c : cases) {
        SCOPED_TRACE(c.Text);
        // The bad line comes after good ones, so that its number is not simply 1.
        const std::string text = std::string("move 0 0\n# comment\n") + c.Text + "\nleave\n";
        try {
            ParseEventScript(text, "dir/s.events");
            // Reached only if the parser accepts the bad line; without it such a case would pass
            // silently.
            ADD_FAILURE() << "no error";
        } catch (const EEventScriptError& e) {
            EXPECT_EQ(e.FileName(), "dir/s.events");
            EXPECT_EQ(e.Line(), 3u);
            EXPECT_EQ(e.Reason(), c.Reason);
            EXPECT_EQ(std::string(e.what()), std::string("dir/s.events:3: ") + c.Reason);
        }
    }
}

TEST(EventScript, ReadsAFileAndNamesItInErrors) {
    const TTempFolder folder("zarn-hosts-script");
    const std::string path = folder / "s.events";
    {
        // The inner block closes the stream, so the text is on disk before it is read. Binary mode
        // keeps the line ends as written.
        std::ofstream out(path, std::ios::binary);
        out << "move 3 4\nup left 3\n";
    }
    try {
        ReadEventScript(path);
        ADD_FAILURE() << "no error";
    } catch (const EEventScriptError& e) {
        EXPECT_EQ(e.FileName(), path);
        EXPECT_EQ(e.Line(), 2u);
    }
    {
        // Opening the stream again truncates the file, so only the corrected script remains.
        std::ofstream out(path, std::ios::binary);
        out << "move 3 4\nup left 3 4\n";
    }
    EXPECT_EQ(ReadEventScript(path).size(), 2u);
    // With the file gone, the same path must throw and not pass for an empty script.
    std::remove(path.c_str());
    EXPECT_THROW(ReadEventScript(path), std::runtime_error);
}

TEST(EventScript, AFolderOrAnEmptyNameIsNoScript) {
    const TTempFolder made("zarn-hosts-script-folder");
    const std::string folder = made.Path().string();
    // These errors have no line number, because they concern the name and not a line of text. The
    // folder's message starts with its path; the empty name has nothing to show.
    const std::pair<std::string, std::string> cases[] = {
        {folder, folder + ": is a directory"},
        {"", "an empty file name names no file"},
    };
    for (const auto& [path, error] : cases) {
        try {
            ReadEventScript(path);
            // The quotes keep the empty name visible in the failure message.
            ADD_FAILURE() << "'" << path << "' read as a script";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), error);
        }
    }
}

} // namespace
