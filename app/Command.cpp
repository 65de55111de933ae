// SPDX-License-Identifier: MIT
// The registry of subcommands and the helpers they share.
#include "app/Command.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

// Holds the one list of subcommands that lookup and usage printing share. Static
// TCommandRegistration objects in other source files fill it during start-up. The vector is a
// function-local static, so the first registration to run constructs it, whichever source file is
// initialised first; a plain global could still be unconstructed then. The entries' order follows
// that initialisation order, so nothing may rely on it.
std::vector<TCommandInfo>& Commands() {
    static std::vector<TCommandInfo> commands;
    return commands;
}

} // namespace

TCommandRegistration::TCommandRegistration(TCommandInfo info) {
    Commands().push_back(info);
}

const std::vector<TCommandInfo>& RegisteredCommands() {
    return Commands();
}

const TCommandInfo* FindCommand(const std::string& name) {
    const auto& commands = RegisteredCommands();
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const TCommandInfo& c) { return name == c.Name; });
    // Points into the vector, so a later registration could leave it dangling.
    return it == commands.end() ? nullptr : &*it;
}

void PrintAllUsage(std::FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const TCommandInfo& c : RegisteredCommands())
        std::fprintf(out, "  zarnbutton %s\n", c.Usage);
    std::fprintf(out, "  zarnbutton help [COMMAND]\n  zarnbutton --version\n\ncommands:\n");
    for (const TCommandInfo& c : RegisteredCommands())
        std::fprintf(out, "  %-9s %s\n", c.Name, c.Summary);
    std::fprintf(out, "\nWithout a command, zarnbutton runs demo. 'zarnbutton COMMAND --help' "
                      "tells what each\noption of a command does.\n");
}

int CommandUsageError(const char* name, const char* usage, const std::string& reason) {
    std::fprintf(stderr,
                 "zarnbutton %s: %s\nusage: zarnbutton %s\n"
                 "'zarnbutton %s --help' tells more.\n",
                 name, reason.c_str(), usage, name);
    return 2;
}

std::optional<int> ParseWholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" parses as 12 but stops at the x, while empty or out-of-range
    // text sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::filesystem::path PackagesDirectory() {
    std::error_code ec;
    const std::filesystem::path bin =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    // For BUILD/bin/zarnbutton, bin is BUILD/bin and this is BUILD/packages.
    const std::filesystem::path built = bin.parent_path() / "packages";
    if (std::filesystem::is_directory(built, ec)) return built;
    return (bin / ZARN_INSTALLED_PACKAGES).lexically_normal();
}
