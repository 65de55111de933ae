// zarnbutton show FORM [--strict]: a form file in a window; its click events print
// "METHOD SENDER" lines. --strict refuses what the platform lacks instead of keeping it.
#include "app/Command.h"
#include "app/Window.h"
#include "platform/files/FileErrors.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "show FORM [--strict]";

int Show(const TCommandArgs& args) {
    std::string file;
    bool strict = false;
    bool usable = true;
    for (const std::string& arg : args) {
        if (arg == "--strict")
            strict = true;
        else if ((arg.size() > 1 && arg[0] == '-') || !file.empty())
            usable = false;
        else
            file = arg;
    }
    if (!usable || file.empty()) {
        std::fprintf(stderr, "usage: zarnbutton %s\n", kUsage);
        return 2;
    }
    THostForm form;
    form.SetReadOptions({.Strict = strict});
    form.LoadFromFile(file);
    ReportPlaceholders(form, ReadingName(file));
    ShowInWindow(form);
    return 0;
}

const TCommandRegistration registration{{"show", kUsage, &Show}};

} // namespace
