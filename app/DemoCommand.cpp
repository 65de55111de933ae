// SPDX-License-Identifier: MIT
// zarnbutton [demo [-o OUT.png]]: the built-in demo form in a window. Where no window can be
// had it is rendered to a PNG instead: OUT.png ("-": standard output, and what was done is told
// on standard error), or demo.png in the build tree that holds the binary, or else in the
// current directory.
#include "app/Command.h"
#include "app/CommandLine.h"
#include "app/Window.h"
#include "hosts/DemoForm.h"
#include "hosts/HeadlessHost.h"
#include "platform/files/FileErrors.h"
#include "platform/graphics/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kUsage = "demo [-o OUT.png]";

std::vector<std::uint8_t> DemoBytes() {
    const auto data = DemoFormData();
    return {data.begin(), data.end()};
}

// A binary in BUILD/bin of a configured build tree writes into BUILD, which the sources ignore.
std::filesystem::path DefaultPngPath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.parent_path().filename() == "bin") {
        const std::filesystem::path tree = exe.parent_path().parent_path();
        if (std::filesystem::exists(tree / "CMakeCache.txt", ec)) return tree / "demo.png";
    }
    return "demo.png";
}

constexpr const char* kSummary = "Shows the demo form in a window, or as a PNG without a display.";

int Demo(const TCommandArgs& args);
const TCommandInfo kDemo{"demo", kUsage, kSummary, &Demo};

int Demo(const TCommandArgs& args) {
    std::string output;
    TCommandLine line(kDemo);
    line.Option("-o", "OUT.png", output,
                "Where the picture goes when no window can be had; - writes standard output. "
                "By default demo.png in the build tree that holds the program, or else in the "
                "current folder.");
    if (const std::optional<int> status = line.Parse(args)) return *status;
    try {
        THostForm form;
        form.LoadFromBytes(DemoBytes(), kDemoFormName);
        ShowInWindow(form);
        return 0;
    } catch (const EWindowUnavailable& e) {
        if (output.empty()) output = DefaultPngPath().string();
        THeadlessHost host;
        host.LoadFromBytes(DemoBytes(), kDemoFormName);
        SavePng(host.Surface(), output);
        std::fprintf(IsStandardStream(output) ? stderr : stdout, "%s; the demo is rendered to %s\n",
                     e.what(), WritingName(output).c_str());
        return 0;
    }
}

const TCommandRegistration registration{kDemo};

} // namespace
