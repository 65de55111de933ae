// zarnbutton: the command-line entry to the hosts and tools. Errors are printed on one line and
// give a non-zero exit status; usage errors give 2.
#include "app/Command.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

namespace {

// Takes the first argument as the command's name, answers version and help requests itself, and
// hands the remaining arguments to the registered command of that name. The command's return value
// becomes the exit status, and a standard exception that escapes it becomes a message and status
// 1.
int UnknownCommand(const std::string& name) {
    std::fprintf(stderr, "zarnbutton: unknown command '%s'\n", name.c_str());
    PrintAllUsage(stderr);
    return 2;
}

// zarnbutton help [COMMAND]
int Help(const TCommandArgs& args) {
    if (args.empty() || args.front() == "--help") {
        PrintAllUsage(stdout);
        return 0;
    }
    if (args.size() > 1) return CommandUsageError("help", "help [COMMAND]", "one command only");
    const TCommandInfo* command = FindCommand(args.front());
    if (!command) return UnknownCommand(args.front());
    PrintCommandUsage(stdout, *command);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    TCommandArgs args(argv + 1, argv + argc);
    const std::string name = args.empty() ? "demo" : args.front();
    // The command sees only its own arguments: "palette a.bpl" passes just "a.bpl".
    if (!args.empty()) args.erase(args.begin());
    if (name == "--version") {
        std::printf("zarnbutton %s\n", ZARN_VERSION);
        return 0;
    }
    if (name == "help" || name == "--help" || name == "-h") return Help(args);
    const TCommandInfo* command = FindCommand(name);
    if (!command) return UnknownCommand(name);
    // Found at any position, even where an option's value would stand, --help keeps the command
    // from running.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        PrintCommandUsage(stdout, *command);
        return 0;
    }
    // std::bad_alloc derives from std::exception, so its handler must come first.
    try {
        return command->Run(args);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "zarnbutton %s: out of memory while running the command\n",
                     command->Name);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnbutton %s: %s\n", command->Name, e.what());
        return 1;
    }
}
