// SPDX-License-Identifier: MIT
// zarnbutton show FORM [--strict]: a form file in a window; its click events print
// "METHOD SENDER" lines. --strict refuses what the platform lacks instead of keeping it.
#include "app/Command.h"
#include "app/CommandLine.h"
#include "app/Window.h"
#include "platform/files/FileErrors.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "show FORM [--strict]";

constexpr const char* kSummary = "Shows a form file in a window; its click events print lines.";

int Show(const TCommandArgs& args);
const TCommandInfo kShow{"show", kUsage, kSummary, &Show};

int Show(const TCommandArgs& args) {
    std::string file;
    bool strict = false;
    TCommandLine line(kShow);
    line.Argument("FORM", file, "The form file, text or binary; - reads standard input.");
    line.Flag("--strict", strict,
              "Refuses a form with components or properties the platform lacks, instead of "
              "keeping them as placeholders.");
    if (const std::optional<int> status = line.Parse(args)) return *status;
    THostForm form;
    form.SetReadOptions({.Strict = strict});
    form.LoadFromFile(file);
    ReportPlaceholders(form, ReadingName(file));
    ShowInWindow(form);
    return 0;
}

const TCommandRegistration registration{kShow};

} // namespace
