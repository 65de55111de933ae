// SPDX-License-Identifier: MIT
#include "designer/DesignScript.h"

#include "designer/ScriptTools.h"
#include "platform/files/FileErrors.h"
#include "platform/files/ReadFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// As much of a script's start as tells text from binary data.
constexpr std::size_t kKindCheckBytes = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // be.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A carriage return counts as blank, so lines ending in CR LF come out of Trim clean.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The line without its comment. Quoted text and character codes (#13, #$0D) are values.
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside a text flips the flag twice, so 'it''s #1' is still quoted at the
        // '#'.
        if (c == '\'') quoted = !quoted;
        if (c != '#' || quoted) continue;
        const bool wordStart = i == 0 || IsBlank(line[i - 1]);
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        const bool code = std::isdigit(static_cast<unsigned char>(next)) || next == '$';
        // "move 5 0 # right" is cut at the '#', as a blank follows it. "set Caption #13" is kept,
        // since a digit follows and text precedes. "#1 note" is a comment, indented or not,
        // because nothing but blanks comes before it.
        if (wordStart && (!code || Trim(line.substr(0, i)).empty())) return line.substr(0, i);
    }
    return line;
}

// The first word and what follows it, trimmed.
std::pair<std::string, std::string> SplitWord(const std::string& s) {
    std::size_t end = 0;
    while (end < s.size() && !IsBlank(s[end]))
        ++end;
    // The rest keeps its inner blanks, which property values and file names may contain.
    return {s.substr(0, end), Trim(s.substr(end))};
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (auto at = s.begin(); at != s.end();) {
        at = std::find_if_not(at, s.end(), space);
        const auto end = std::find_if(at, s.end(), space);
        // With trailing space both ends meet at the end of the text, and no empty word is added.
        if (at != end) words.emplace_back(at, end);
        at = end;
    }
    return words;
}

// Goes through the script twice: checking every line, then running them. A check does all but
// the session's work.
class TScriptRunner {
public:
    // A script name without a folder gives an empty FFolder, and relative files then stay relative
    // to the current directory.
    TScriptRunner(TDesignSession& session, const std::string& fileName, bool running)
        : FSession(session), FFileName(fileName), FFolder(fs::path(fileName).parent_path()),
          FRunning(running) {}

    // Parses a line the same way in both passes; only Do and Save look at FRunning. The number is
    // stored first because Fail reports it. The NUL test sees the raw line, so a NUL inside a
    // comment is refused too.
    void Line(std::size_t number, const std::string& raw) {
        FLine = number;
        if (raw.find('\0') != std::string::npos) Fail("a NUL byte has no place in a script");
        const std::string line = Trim(WithoutComment(raw));
        if (line.empty()) return;
        const auto [word, rest] = SplitWord(line);
        const std::string command = Lower(word);
        const std::vector<std::string> args = Words(rest);
        if (command == "drop") {
            if (args.size() != 3 && args.size() != 5) Fail("usage: drop CLASS X Y [W H]");
            // 0 means that no size was given and lets the class's size stand. Size refuses a 0
            // that is written out.
            const int w = args.size() == 5 ? Size(args[3]) : 0;
            const int h = args.size() == 5 ? Size(args[4]) : 0;
            const int x = Number(args[1]), y = Number(args[2]);
            Do([&] { return FSession.Drop(args[0], x, y, w, h); });
        } else if (command == "select") {
            Do([&] { return FSession.Select(args); });
        } else if (command == "move") {
            if (args.size() != 2) Fail("usage: move DX DY");
            const int dx = Number(args[0]), dy = Number(args[1]);
            Do([&] { return FSession.MoveSelection(dx, dy); });
        } else if (command == "bounds") {
            if (args.size() != 4) Fail("usage: bounds L T W H");
            const int l = Number(args[0]), t = Number(args[1]), w = Size(args[2]),
                      h = Size(args[3]);
            Do([&] { return FSession.SetSelectionBounds(l, t, w, h); });
        } else if (command == "set") {
            const auto [path, value] = SplitWord(rest);
            if (path.empty() || value.empty()) Fail("usage: set PATH VALUE");
            // Takes the value from the rest of the line and not from the words, so its blanks
            // survive. The captures are spelled out because path and value are structured
            // bindings, which lambdas could not capture by name before C++20.
            Do([&, &path = path, &value = value] { return FSession.SetProperty(path, value); });
        } else if (command == "glyph") {
            const auto [path, file] = SplitWord(rest);
            if (path.empty() || file.empty()) Fail("usage: glyph PATH FILE");
            Do([&, &path = path, &file = file] {
                return FSession.LoadBitmap(path, FromScript(file));
            });
        } else if (command == "clear") {
            if (args.size() != 1) Fail("usage: clear PATH");
            Do([&] { return FSession.ClearBitmap(args[0]); });
        } else if (command == "save") {
            Save(args, rest);
        } else {
            Simple(command, args);
        }
    }

    std::vector<TFormFileBytes> Saves;

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw EDesignScriptError(FFileName, FLine, reason);
    }

    // The session's part of a command, when running.
    template <typename TAction> void Do(const TAction& action) const {
        // While checking, the action is not called, so what only the session can tell, such as
        // whether a named component exists, comes up in the second pass.
        if (FRunning) Check(action());
    }

    void Check(const TDesignResult& result) const {
        if (result) return;
        // A result with a line of its own points into form text and not into the script, so that
        // line is added to the reason beside the script's.
        Fail(result.Line
                 ? result.Error + " (line " + std::to_string(result.Line) + " of the pasted text)"
                 : result.Error);
    }

    int Number(const std::string& word) const {
        int value = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word has to be used up: "12px" stops early and is refused, as are "+5" and a
        // number too large for an int. "-5" passes.
        if (ec != std::errc() || end != word.data() + word.size())
            Fail("'" + word + "' is not a whole number");
        return value;
    }

    int Size(const std::string& word) const {
        const int value = Number(word);
        if (value < 1) Fail("a width or height must be at least 1, not " + word);
        return value;
    }

    std::string FromScript(const std::string& file) const {
        const fs::path path(file);
        return path.is_absolute() ? file : (FFolder / path).string();
    }

    void NoArguments(const std::string& command, const std::vector<std::string>& args) const {
        if (!args.empty()) Fail(command + " takes no arguments");
    }

    // Takes the commands that Line does not know. The fixed words come first, then the tools, and
    // what neither recognises is an error.
    void Simple(const std::string& command, const std::vector<std::string>& args) {
        if (command == "delete") {
            NoArguments(command, args);
            Do([&] { return FSession.DeleteSelection(); });
        } else if (command == "cut") {
            NoArguments(command, args);
            // Set in both passes, outside Do, since the check never fills the clipboard. That is
            // how a paste before any copy or cut is found before a line has run.
            FCopied = true;
            Do([&] { return FSession.CutSelection(FClipboard); });
        } else if (command == "copy") {
            NoArguments(command, args);
            FCopied = true;
            Do([&] { return FSession.CopySelection(FClipboard); });
        } else if (command == "paste") {
            NoArguments(command, args);
            if (!FCopied) Fail("nothing to paste: copy or cut first");
            Do([&] { return FSession.Paste(FClipboard); });
        } else if (command == "undo") {
            NoArguments(command, args);
            Do([&] { return FSession.Undo(); });
        } else if (command == "redo") {
            NoArguments(command, args);
            Do([&] { return FSession.Redo(); });
        } else if (const auto tool = ReadToolCommand(command, args, FFolder.string())) {
            // An empty result means that the word is no tool command; a filled Usage means that it
            // is one with wrong arguments.
            if (!tool->Usage.empty()) Fail("usage: " + tool->Usage);
            Do([&] { return tool->Call(FSession); });
        } else {
            Fail("unknown command '" + command + "'");
        }
    }

    void Save(const std::vector<std::string>& args, const std::string& rest) {
        std::string file = rest;
        TDesignFormat format = TDesignFormat::Text;
        if (!args.empty() && (Lower(args.back()) == "--text" || Lower(args.back()) == "--binary")) {
            format = Lower(args.back()) == "--binary" ? TDesignFormat::Binary : TDesignFormat::Text;
            // Cuts the option off the end by its length, so a file name may hold blanks: "my form
            // --binary" leaves "my form". An option alone leaves nothing and gets the usage
            // message.
            file = Trim(rest.substr(0, rest.size() - args.back().size()));
        }
        if (file.empty()) Fail("usage: save FILE [--text|--binary]");
        if (!FRunning) return;
        TFormFileBytes save{FromScript(file), {}};
        // The bytes are taken now, so later lines do not alter this save.
        Check(FSession.FormBytes(format, save.Bytes));
        Saves.push_back(std::move(save));
    }

    TDesignSession& FSession;
    std::string FFileName;
    fs::path FFolder;
    bool FRunning;
    std::size_t FLine = 0;
    bool FCopied = false;
    std::string FClipboard;
};

void RunLines(TScriptRunner& runner, std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::size_t number = 0;
    while (!text.empty()) {
        // Without a final newline the search finds nothing, and the line runs to the end of the
        // text. The same limit below keeps remove_prefix within the text. Empty lines are counted
        // too, so the numbers match the file.
        const std::size_t end = std::min(text.find('\n'), text.size());
        runner.Line(++number, std::string(text.substr(0, end)));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

} // namespace

std::string ReadDesignScript(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(
            path, MaxInputFileBytes, [&](std::span<const std::uint8_t> start, bool complete) {
                // Looks for a NUL in the first 4096 bytes at most; one further on is refused by
                // Line, with its line number.
                const std::size_t checked = std::min(start.size(), kKindCheckBytes);
                const auto nul = std::find(start.begin(), start.begin() + checked, 0);
                if (nul != start.begin() + checked)
                    throw EFileError(ReadingName(path),
                                     "is no design script: it holds binary data (a NUL byte at "
                                     "offset " +
                                         std::to_string(nul - start.begin()) + ")");
                // False while fewer bytes have come and the file is not complete, so a short first
                // piece does not settle the question.
                return complete || checked == kKindCheckBytes;
            });
    } catch (const EFileError& e) {
        // Raised again with the name escaped and the reason unchanged.
        throw EFileError(EscapeUnprintable(e.Name()), e.Reason());
    }
    return std::string(bytes.begin(), bytes.end());
}

std::vector<TFormFileBytes> RunDesignScript(TDesignSession& session, const std::string& text,
                                            const std::string& fileName) {
    TScriptRunner check(session, fileName, false);
    RunLines(check, text);
    // A new runner, so that the copy flag and the saves start empty. It is reached only if the
    // check raised nothing.
    TScriptRunner run(session, fileName, true);
    RunLines(run, text);
    // Saves is a member, which a return would copy without the move.
    return std::move(run.Saves);
}
