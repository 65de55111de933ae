// SPDX-License-Identifier: MIT
// zarnbutton convert IN OUT [--text|--binary] [--strict] [--canonical]: form file conversion. The
// format of IN is read from its first bytes; without an option OUT gets the other format. "-"
// reads standard input and writes standard output; the line that tells the format then goes to
// standard error. The form tree is converted as it is, to its own format byte for byte unless
// --canonical asks for what designers write; --strict first refuses a form with components or
// properties the platform lacks, as the other commands do with it.
#include "app/Command.h"
#include "app/CommandLine.h"
#include "hosts/HostForm.h"
#include "platform/files/FileErrors.h"
#include "platform/streaming/binding/StrictCheck.h"
#include "platform/streaming/format/FormFile.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kUsage = "convert IN OUT [--text|--binary] [--strict] [--canonical]";

constexpr const char* kSummary = "Converts a form file between the text and the binary format.";

int Convert(const TCommandArgs& args);
const TCommandInfo kConvert{"convert", kUsage, kSummary, &Convert};

int Convert(const TCommandArgs& args) {
    std::string in, out;
    bool text = false, binary = false, strict = false, canonical = false;
    TCommandLine line(kConvert);
    line.Argument("IN", in,
                  "The form file to read; its format is told by its first bytes. - reads "
                  "standard input.");
    line.Argument("OUT", out,
                  "The file to write; - writes standard output (the line that tells the format "
                  "then goes to standard error).");
    line.Flag(
        "--text", text,
        "Writes the text format; without --text or --binary, OUT gets the other format than IN's.");
    line.Flag("--binary", binary, "Writes the binary format; not with --text.");
    line.Exclusive("--text", "--binary");
    line.Flag("--strict", strict,
              "Refuses a form with components or properties the platform lacks; without it the "
              "form is converted as it is.");
    line.Flag("--canonical", canonical,
              "Writes the form as designers write it; without it a form converted to its own "
              "format comes back byte for byte, and a changed one keeps the file's layout.");
    if (const std::optional<int> status = line.Parse(args)) return *status;
    const TFormLayout layout = canonical ? TFormLayout::Canonical : TFormLayout::Kept;
    const TFormFormat given = binary ? TFormFormat::Binary : TFormFormat::Text;
    const TFormFormat* target = text || binary ? &given : nullptr;
    const TFormFormat written = WhileDoing("converting " + ReadingName(in), [&] {
        if (!strict) return ConvertFormFile(in, out, target, layout);
        // Read once, so that standard input serves the check and the conversion. Neither holds
        // the whole form: the check keeps only what later objects name.
        std::vector<std::uint8_t> bytes = ReadFormFileBytes(in);
        CheckFormStrictly(THostForm(), bytes, ReadingName(in));
        return ConvertFormFile(std::move(bytes), in, out, target, layout);
    });
    std::fprintf(IsStandardStream(out) ? stderr : stdout, "%s: %s form\n", WritingName(out).c_str(),
                 written == TFormFormat::Text ? "text" : "binary");
    return 0;
}

const TCommandRegistration registration{kConvert};

} // namespace
