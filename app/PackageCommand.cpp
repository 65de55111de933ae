// zarnbutton package info FILE: what a module's resources say, read from the file without
// loading the module.
#include "app/Command.h"
#include "platform/packages/PackageReport.h"

#include <cstdio>

namespace {

int Package(const TCommandArgs& args) {
    if (args.size() != 2 || args[0] != "info") {
        std::fprintf(stderr, "usage: zarnbutton package info FILE\n");
        return 2;
    }
    std::fputs(DescribePackageFile(args[1]).c_str(), stdout);
    return 0;
}

const TCommandRegistration registration({"package", "package info FILE", &Package});

} // namespace
