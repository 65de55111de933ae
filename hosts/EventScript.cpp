// SPDX-License-Identifier: MIT
#include "hosts/EventScript.h"

#include "platform/files/FileErrors.h"
#include "platform/files/ReadFile.h"

#include <charconv>
#include <string_view>

namespace {

// Reads a script of mouse and paint events, one command to a line, into a list of events in the
// order of the text. ParseEventScript cuts the text into lines, strips comments and splits the
// rest into words, and a TLineParser turns each line that has words into one event. The first bad
// line ends the parse with an exception that carries the file name and line number, so no partial
// list comes back.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the line, not copies, so the text must outlive them. Runs of blanks
// give no empty words, and as '\r' is a blank, lines ending in "\r\n" read like the others.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Folds only the letters A to Z; other bytes must be equal.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Holds a reference and views, so it must not outlive the text and file name it was made from.
// Parse, ExpectArguments and the messages read Words[0], so Words must not be empty.
struct TLineParser {
    const std::string& FileName;
    std::size_t Line;
    std::vector<std::string_view> Words;

    [[noreturn]] void Fail(const std::string& reason) const {
        throw EEventScriptError(FileName, Line, reason);
    }

    // The command word and the arguments after it must match in number.
    void ExpectArguments(std::size_t count, const char* usage) const {
        if (Words.size() - 1 != count)
            Fail("'" + std::string(Words[0]) + "' takes " + usage + ", got " +
                 std::to_string(Words.size() - 1) + " argument" + (Words.size() == 2 ? "" : "s"));
    }

    int Coordinate(std::size_t index) const {
        const std::string_view word = Words[index];
        // from_chars takes no leading '+'; a coordinate may still carry one.
        std::string_view digits = word;
        // The plus goes only when a digit follows: "+5" gives 5, while "+-5" keeps its sign and is
        // refused as no integer.
        if (digits.size() > 1 && digits[0] == '+' && digits[1] >= '0' && digits[1] <= '9')
            digits.remove_prefix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Tested before the general failure, so that a number too large for an int gets its own
        // message.
        if (ec == std::errc::result_out_of_range)
            Fail("coordinate '" + std::string(word) + "' is out of range");
        if (ec != std::errc() || end != digits.data() + digits.size())
            Fail("coordinate '" + std::string(word) + "' is not an integer");
        return value;
    }

    TMouseButton Button(std::size_t index) const {
        const std::string_view word = Words[index];
        if (SameWord(word, "left")) return mbLeft;
        if (SameWord(word, "middle")) return mbMiddle;
        if (SameWord(word, "right")) return mbRight;
        Fail("unknown button '" + std::string(word) + "' (left, middle or right)");
    }

    // Each branch checks the number of arguments before it reads any, which keeps the indexes
    // passed to Coordinate and Button within Words.
    TScriptEvent Parse() const {
        TScriptEvent e;
        e.Line = Line;
        const std::string_view command = Words[0];
        if (SameWord(command, "move")) {
            ExpectArguments(2, "X Y");
            e.Command = TScriptCommand::Move;
            e.X = Coordinate(1);
            e.Y = Coordinate(2);
        } else if (SameWord(command, "down") || SameWord(command, "up")) {
            ExpectArguments(3, "a button and X Y");
            e.Command = SameWord(command, "down") ? TScriptCommand::Down : TScriptCommand::Up;
            e.Button = Button(1);
            e.X = Coordinate(2);
            e.Y = Coordinate(3);
        } else if (SameWord(command, "dblclick")) {
            ExpectArguments(2, "X Y");
            e.Command = TScriptCommand::DoubleClick;
            e.X = Coordinate(1);
            e.Y = Coordinate(2);
        } else if (SameWord(command, "leave")) {
            ExpectArguments(0, "no arguments");
            e.Command = TScriptCommand::Leave;
        } else if (SameWord(command, "paint")) {
            ExpectArguments(0, "no arguments");
            e.Command = TScriptCommand::Paint;
        } else {
            Fail("unknown command '" + std::string(command) +
                 "' (move, down, up, dblclick, leave or paint)");
        }
        return e;
    }
};

} // namespace

std::vector<TScriptEvent> ParseEventScript(const std::string& text, const std::string& fileName) {
    std::vector<TScriptEvent> events;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // Start may equal the size: a text ending in a newline then gives one last empty line, which
    // adds no event. Empty text takes one such pass, and since start ends up past the size, the
    // loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // file.
        ++lineNumber;
        std::string_view line(text.data() + start, end - start);
        // A '#' starts a comment anywhere, even inside a word: "move 1 2#3" reads as "move 1 2".
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        TLineParser parser{fileName, lineNumber, SplitWords(line)};
        if (!parser.Words.empty()) events.push_back(parser.Parse());
        start = end + 1;
    }
    return events;
}

std::vector<TScriptEvent> ReadEventScript(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path, MaxInputFileBytes);
    return ParseEventScript(std::string(bytes.begin(), bytes.end()), ReadingName(path));
}
