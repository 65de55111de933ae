// zarnbutton: the command-line entry to the hosts and tools. Errors are printed on one line and
// give a non-zero exit status.
#include "app/Command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <new>

namespace {

std::vector<TCommandInfo>& Commands() {
    static std::vector<TCommandInfo> commands;
    return commands;
}

void PrintUsage() {
    std::fprintf(stderr, "usage:\n");
    for (const TCommandInfo& c : RegisteredCommands())
        std::fprintf(stderr, "  zarnbutton %s\n", c.Usage);
}

} // namespace

TCommandRegistration::TCommandRegistration(TCommandInfo info) {
    Commands().push_back(info);
}

const std::vector<TCommandInfo>& RegisteredCommands() {
    return Commands();
}

int CommandUsageError(const char* name, const char* usage, const std::string& reason) {
    std::fprintf(stderr, "zarnbutton %s: %s\nusage: zarnbutton %s\n", name, reason.c_str(), usage);
    return 2;
}

std::optional<int> ParseWholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::filesystem::path PackagesDirectory() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() /
           "packages";
}

int main(int argc, char** argv) {
    TCommandArgs args(argv + 1, argv + argc);
    const std::string name = args.empty() ? "demo" : args.front();
    if (!args.empty()) args.erase(args.begin());
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage();
        return 0;
    }
    const auto& commands = RegisteredCommands();
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const TCommandInfo& c) { return name == c.Name; });
    if (it == commands.end()) {
        std::fprintf(stderr, "zarnbutton: unknown command '%s'\n", name.c_str());
        PrintUsage();
        return 2;
    }
    try {
        return it->Run(args);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "zarnbutton %s: out of memory while running the command\n", it->Name);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnbutton %s: %s\n", it->Name, e.what());
        return 1;
    }
}
