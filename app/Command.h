// SPDX-License-Identifier: MIT
#pragma once
// The subcommands of `zarnbutton`. Each lives in its own source file and registers itself with a
// static TCommandRegistration, so adding one touches no other file. Each parses its arguments
// with a TCommandLine (app/CommandLine.h), which answers `zarnbutton NAME --help`; `zarnbutton
// help NAME` runs the command with --help.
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
    const char* Summary; // what the command does, in a sentence or two
    TCommandFunction Run;
};

struct TCommandRegistration {
    explicit TCommandRegistration(TCommandInfo info);
};

const std::vector<TCommandInfo>& RegisteredCommands();
// The command of that name, or null.
const TCommandInfo* FindCommand(const std::string& name);

// Every command's usage line, with help and --version, and what each command does.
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
