// zarnbutton convert IN OUT [--text|--binary] [--strict] [--canonical]: form file conversion. The
// format of IN is read from its first bytes; without an option OUT gets the other format. "-"
// reads standard input and writes standard output; the line that tells the format then goes to
// standard error. The form tree is converted as it is, text to text byte for byte unless
// --canonical asks for the text designers write; --strict first refuses a form with components
// or properties the platform lacks, as the other commands do with it.
#include "app/Command.h"
#include "hosts/HostForm.h"
#include "platform/files/FileErrors.h"
#include "platform/streaming/FormFile.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "convert IN OUT [--text|--binary] [--strict] [--canonical]";

int Convert(const TCommandArgs& args) {
    std::vector<std::string> paths;
    TFormFormat target = TFormFormat::Text;
    bool targetGiven = false;
    bool strict = false;
    TFormLayout layout = TFormLayout::Kept;
    for (const std::string& arg : args) {
        if (arg == "--strict") {
            strict = true;
        } else if (arg == "--canonical") {
            layout = TFormLayout::Canonical;
        } else if (arg == "--text" || arg == "--binary") {
            const TFormFormat format = arg == "--text" ? TFormFormat::Text : TFormFormat::Binary;
            if (targetGiven && format != target) {
                std::fprintf(stderr,
                             "zarnbutton convert: --text and --binary exclude each other\n");
                return 2;
            }
            target = format;
            targetGiven = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            std::fprintf(stderr, "zarnbutton convert: unknown option '%s'\n", arg.c_str());
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "usage: zarnbutton %s\n", kUsage);
        return 2;
    }
    const TFormFormat written = WhileDoing("converting " + ReadingName(paths[0]), [&] {
        if (!strict)
            return ConvertFormFile(paths[0], paths[1], targetGiven ? &target : nullptr, layout);
        // Read once, so that standard input serves the check and the conversion.
        TFormFormat source;
        const TFormObject tree = ReadFormFile(paths[0], &source);
        THostForm form;
        LoadFormFromTree(form, tree, ReadingName(paths[0]), {.Strict = true});
        const TFormFormat format = targetGiven                   ? target
                                   : source == TFormFormat::Text ? TFormFormat::Binary
                                                                 : TFormFormat::Text;
        WriteFormFile(paths[1], tree, format, layout);
        return format;
    });
    std::fprintf(IsStandardStream(paths[1]) ? stderr : stdout, "%s: %s form\n",
                 WritingName(paths[1]).c_str(), written == TFormFormat::Text ? "text" : "binary");
    return 0;
}

const TCommandRegistration registration{{"convert", kUsage, &Convert}};

} // namespace
