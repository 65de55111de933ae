// zarnbutton render FORM -o OUT.png [--events FILE] [--zoom N] [--strict]: the form painted off
// screen, the scripted events replayed on it (their click lines on standard output), and the
// client area written as PNG, each pixel as a block of N x N. "-" reads the form or the script
// from standard input and writes the picture to standard output; the click lines then go to
// standard error. --strict refuses a form with components or properties the platform lacks
// instead of keeping them as placeholders.
#include "app/Command.h"
#include "hosts/HeadlessHost.h"
#include "platform/files/FileErrors.h"
#include "platform/graphics/PngFile.h"

#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsage = "render FORM -o OUT.png [--events FILE] [--zoom N] [--strict]";

int UsageError(const std::string& reason) {
    return CommandUsageError("render", kUsage, reason);
}

void PrintEventLineToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

int Render(const TCommandArgs& args) {
    std::string form, output, events;
    bool eventsGiven = false;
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
            eventsGiven = true;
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
    if (eventsGiven && events.empty()) return UsageError("--events needs a file name");
    if (IsStandardStream(form) && IsStandardStream(events))
        return UsageError("standard input cannot hold both the form and the events");

    // A bad script is reported before the form prints anything.
    const std::vector<TScriptEvent> script =
        WhileDoing("reading the event script " + ReadingName(events), [&] {
            return eventsGiven ? ReadEventScript(events) : std::vector<TScriptEvent>();
        });
    THeadlessHost host(IsStandardStream(output) ? TEventSink(&PrintEventLineToStderr)
                                                : TEventSink(&PrintEventLine));
    host.Form().SetReadOptions({.Strict = strict});
    WhileDoing("loading the form " + ReadingName(form), [&] { host.LoadFromFile(form); });
    ReportPlaceholders(host.Form(), ReadingName(form));
    WhileDoing("replaying the events", [&] { host.Replay(script); });
    WhileDoing("writing the picture " + WritingName(output), [&] {
        SavePng(zoom == 1 ? host.Surface() : ZoomSurface(host.Surface(), zoom), output);
    });
    return 0;
}

const TCommandRegistration registration{{"render", kUsage, &Render}};

} // namespace
