#pragma once
// The subcommands of `zarnbutton`. Each lives in its own source file and registers itself with a
// static TCommandRegistration, so adding one touches no other file.
#include <filesystem>
#include <optional>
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

// Prints "zarnbutton NAME: REASON" and the usage line; returns the exit status of bad usage, 2.
int CommandUsageError(const char* name, const char* usage, const std::string& reason);
// The whole text as a decimal int, or nothing.
std::optional<int> ParseWholeNumber(const std::string& text);
// Where the package modules lie beside this program: BIN/../packages.
std::filesystem::path PackagesDirectory();
