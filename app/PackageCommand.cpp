// SPDX-License-Identifier: MIT
// zarnbutton package info FILE: what a module's resources say, read from the file without
// loading the module.
#include "app/Command.h"
#include "app/CommandLine.h"
#include "platform/packages/PackageReport.h"

#include <cstdio>

namespace {

constexpr const char* kSummary = "Tells what a module's resources say, without loading the module.";

int Package(const TCommandArgs& args);
const TCommandInfo kPackage{"package", "package info FILE", kSummary, &Package};

int Package(const TCommandArgs& args) {
    std::string action, file;
    TCommandLine line(kPackage);
    line.Argument("ACTION", action, "What to do with the module: info is the one there is.");
    line.Argument("FILE", file, "The package or module file.");
    if (const std::optional<int> status = line.Parse(args)) return *status;
    if (action != "info") return line.UsageError("unknown action '" + action + "' (info)");
    std::fputs(DescribePackageFile(file).c_str(), stdout);
    return 0;
}

const TCommandRegistration registration(kPackage);

} // namespace
