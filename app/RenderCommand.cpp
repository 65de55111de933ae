// zarnbutton render FORM -o OUT.png [--events FILE] [--zoom N] [--strict]: the form painted off
// screen, the scripted events replayed on it (their click lines on standard output), and the
// client area written as PNG, each pixel as a block of N x N. --strict refuses a form with
// components or properties the platform lacks instead of keeping them as placeholders.
#include "app/Command.h"
#include "hosts/HeadlessHost.h"
#include "platform/graphics/PngFile.h"

#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsage = "render FORM -o OUT.png [--events FILE] [--zoom N] [--strict]";

int UsageError(const std::string& reason) {
    return CommandUsageError("render", kUsage, reason);
}

int Render(const TCommandArgs& args) {
    std::string form, output, events;
    int zoom = 1;
    bool strict = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "-o" || arg == "--events" || arg == "--zoom";
        if (takesValue && i + 1 == args.size()) return UsageError(arg + " needs a value");
        if (arg == "-o") {
            output = args[++i];
        } else if (arg == "--events") {
            events = args[++i];
        } else if (arg == "--zoom") {
            const std::optional<int> n = ParseWholeNumber(args[++i]);
            if (!n || *n < 1) return UsageError("--zoom takes a whole number from 1 up");
            zoom = *n;
        } else if (arg == "--strict") {
            strict = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option '" + arg + "'");
        } else if (form.empty()) {
            form = arg;
        } else {
            return UsageError("one form file only");
        }
    }
    if (form.empty()) return UsageError("no form file");
    if (output.empty()) return UsageError("no output file (-o OUT.png)");

    // A bad script is reported before the form prints anything.
    const std::vector<TScriptEvent> script =
        events.empty() ? std::vector<TScriptEvent>() : ReadEventScript(events);
    THeadlessHost host;
    host.Form().SetReadOptions({.Strict = strict});
    host.LoadFromFile(form);
    ReportPlaceholders(host.Form(), form);
    host.Replay(script);
    SavePng(zoom == 1 ? host.Surface() : ZoomSurface(host.Surface(), zoom), output);
    return 0;
}

const TCommandRegistration registration{{"render", kUsage, &Render}};

} // namespace
