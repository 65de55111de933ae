// SPDX-License-Identifier: MIT
// zarnbutton: the command-line entry to the hosts and tools. Errors are printed on one line and
// give a non-zero exit status; usage errors give 2. What goes to standard output is checked at
// the end: output that could not be written (a full disk, a closed stream) is an error too.
#include "app/Command.h"
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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

int Help(const TCommandArgs& args);
const TCommandInfo kHelp{"help", "help [COMMAND]", "Tells what a command does, or lists them all.",
                         &Help};

// zarnbutton help [COMMAND]
int Help(const TCommandArgs& args) {
    std::string name;
    TCommandLine line(kHelp);
    line.OptionalArgument("COMMAND", name, "The command to tell of; without one, all are listed.");
    if (const std::optional<int> status = line.Parse(args)) return *status;
    if (name.empty()) {
        PrintAllUsage(stdout);
        return 0;
    }
    const TCommandInfo* command = FindCommand(name);
    if (!command) return UnknownCommand(name);
    return command->Run({"--help"});
}

int Run(const TCommandInfo& command, const TCommandArgs& args) {
    try {
        return command.Run(args);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "zarnbutton %s: out of memory while running the command\n",
                     command.Name);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnbutton %s: %s\n", command.Name, e.what());
        return 1;
    }
}

int Dispatch(TCommandArgs args) {
    const std::string name = args.empty() ? "demo" : args.front();
    if (!args.empty()) args.erase(args.begin());
    if (name == "--version") {
        std::printf("zarnbutton %s\n", ZARN_VERSION);
        return 0;
    }
    const bool help = name == kHelp.Name || name == "--help" || name == "-h";
    const TCommandInfo* command = help ? &kHelp : FindCommand(name);
    if (!command) return UnknownCommand(name);
    return Run(*command, args);
}

} // namespace

int main(int argc, char** argv) {
    const int status = Dispatch(TCommandArgs(argv + 1, argv + argc));
    // A write that failed earlier left its reason in errno, unless the flush fails anew.
    int error = errno;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed) error = errno;
    if (!flushed || std::ferror(stdout)) {
        std::fprintf(stderr, "zarnbutton: standard output: cannot write%s%s\n", error ? ": " : "",
                     error ? std::strerror(error) : "");
        return 1;
    }
    return status;
}
