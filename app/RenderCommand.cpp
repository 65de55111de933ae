// SPDX-License-Identifier: MIT
// zarnbutton render FORM -o OUT.png [--events FILE] [--zoom N] [--strict]: the form painted off
// screen, the scripted events replayed on it (their click lines on standard output), and the
// client area written as PNG, each pixel as a block of N x N. "-" reads the form or the script
// from standard input and writes the picture to standard output; the click lines then go to
// standard error. --strict refuses a form with components or properties the platform lacks
// instead of keeping them as placeholders.
#include "app/Command.h"
#include "app/CommandLine.h"
#include "hosts/HeadlessHost.h"
#include "platform/files/FileErrors.h"
#include "platform/graphics/PngFile.h"

#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsage = "render FORM -o OUT.png [--events FILE] [--zoom N] [--strict]";

constexpr const char* kSummary =
    "Paints a form off screen, replays events on it and writes it as PNG.";

int Render(const TCommandArgs& args);
const TCommandInfo kRender{"render", kUsage, kSummary, &Render};

void PrintEventLineToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

int Render(const TCommandArgs& args) {
    std::string form, output, events;
    int zoom = 1;
    bool strict = false;
    TCommandLine line(kRender);
    line.Argument("FORM", form, "The form file, text or binary; - reads standard input.");
    line.RequiredOption("-o", "OUT.png", output,
                        "Where the picture goes; - writes it to standard output (the click "
                        "lines then go to standard error).");
    line.Option("--events", "FILE", events,
                "An event script to replay before the picture is taken; each click of a "
                "handler prints 'METHOD SENDER'. - reads standard input.");
    line.NumberOption("--zoom", "N", zoom, 1, false,
                      "Writes each pixel as a block of N x N (1 by default).");
    line.Flag("--strict", strict,
              "Refuses a form with components or properties the platform lacks, instead of "
              "keeping them as placeholders.");
    if (const std::optional<int> status = line.Parse(args)) return *status;
    const bool eventsGiven = line.Given("--events");
    if (output.empty()) return line.UsageError("-o needs a file name");
    if (eventsGiven && events.empty()) return line.UsageError("--events needs a file name");
    if (IsStandardStream(form) && IsStandardStream(events))
        return line.UsageError("standard input cannot hold both the form and the events");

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

const TCommandRegistration registration{kRender};

} // namespace
