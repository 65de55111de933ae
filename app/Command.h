#pragma once
// The subcommands of `zarnbutton`. Each lives in its own source file and registers itself with a
// static TCommandRegistration, so adding one touches no other file. `zarnbutton help NAME` and
// `zarnbutton NAME --help` print a command's usage line; the command never sees --help.
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using TCommandArgs = std::vector<std::string>;
using TCommandFunction = int (*)(const TCommandArgs& args);

struct TCommandInfo {
    const char* Name;
    const char* Usage;
    TCommandFunction Run;
};

struct TCommandRegistration {
    explicit TCommandRegistration(TCommandInfo info);
};

const std::vector<TCommandInfo>& RegisteredCommands();
// The command of that name, or null.
const TCommandInfo* FindCommand(const std::string& name);

// "usage: zarnbutton USAGE" of one command.
void PrintCommandUsage(std::FILE* out, const TCommandInfo& command);
// Every command's usage line, with help and --version.
void PrintAllUsage(std::FILE* out);
// Prints "zarnbutton NAME: REASON" and the usage line; returns the exit status of bad usage, 2.
int CommandUsageError(const char* name, const char* usage, const std::string& reason);
// The whole text as a decimal int, or nothing.
std::optional<int> ParseWholeNumber(const std::string& text);

// Runs one step of a command; when memory runs out in it, the error reads "out of memory while
// WHAT" rather than a bare std::bad_alloc.
template <typename TStep> decltype(auto) WhileDoing(const std::string& what, TStep&& step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("out of memory while " + what);
    }
}

// Where the package modules lie beside this program: BUILD/packages in a build tree, else the
// packages folder of the prefix it is installed in.
std::filesystem::path PackagesDirectory();
