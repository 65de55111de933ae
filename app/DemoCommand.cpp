// zarnbutton [demo [-o OUT.png]]: the built-in demo form in a window. Where no window can be
// had it is rendered to a PNG instead: OUT.png ("-": standard output, and what was done is told
// on standard error), or demo.png in the build tree that holds the binary, or else in the
// current directory.
#include "app/Command.h"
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

int Demo(const TCommandArgs& args) {
    std::filesystem::path output;
    if (args.size() == 2 && args[0] == "-o") {
        output = args[1];
    } else if (!args.empty()) {
        std::fprintf(stderr, "usage: zarnbutton %s\n", kUsage);
        return 2;
    }
    try {
        THostForm form;
        form.LoadFromBytes(DemoBytes(), kDemoFormName);
        ShowInWindow(form);
        return 0;
    } catch (const EWindowUnavailable& e) {
        if (output.empty()) output = DefaultPngPath();
        THeadlessHost host;
        host.LoadFromBytes(DemoBytes(), kDemoFormName);
        SavePng(host.Surface(), output.string());
        std::fprintf(IsStandardStream(output.string()) ? stderr : stdout,
                     "%s; the demo is rendered to %s\n", e.what(),
                     WritingName(output.string()).c_str());
        return 0;
    }
}

const TCommandRegistration registration{{"demo", kUsage, &Demo}};

} // namespace
