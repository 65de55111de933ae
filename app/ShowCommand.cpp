// zarnbutton show FORM: a form file in a window; its click events print "METHOD SENDER" lines.
#include "app/Command.h"
#include "hosts/WindowHost.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "show FORM";

int Show(const TCommandArgs& args) {
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
        std::fprintf(stderr, "usage: zarnbutton %s\n", kUsage);
        return 2;
    }
    THostForm form;
    form.LoadFromFile(args[0]);
    ShowFormInWindow(form);
    return 0;
}

const TCommandRegistration registration{{"show", kUsage, &Show}};

} // namespace
