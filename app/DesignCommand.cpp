// SPDX-License-Identifier: MIT
// zarnbutton design [FORM|--new] [--package FILE]... [--generation 50|30] [--strict]: the form
// designer in a window; zarnbutton design FORM|--new --script FILE [-o OUT] [--binary] [--strict]:
// the same designer driven by a design script. The designer loads, as a designer does, the design
// module of the generation and the component packages (the generation's ZarnButton built beside
// this program, and those given) with their runtime package, calls their Register, and runs the
// session in the runtime's platform, where their classes are. Components and properties of a form
// that the platform lacks are kept as placeholders, which standard error names once; --strict
// refuses such a form instead. A bad line stops the script with FILE:LINE: REASON and exit status
// 1; files are only written once the whole script has run.
#include "app/Command.h"
#include "app/CommandLine.h"
#include "app/Window.h"
#include "designer/DesignScript.h"
#include "designer/DesignSession.h"
#include "platform/files/FileErrors.h"
#include "platform/packages/PackageHost.h"
#include "platform/streaming/format/FormErrors.h"
#include "platform/streaming/format/FormFile.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "design";
// Without --script the window opens, on FORM or on a new form.
constexpr const char* kUsage = "design [FORM|--new] [--script FILE [-o OUT] [--binary]] "
                               "[--package FILE]... [--generation 50|30] [--strict] [--scale N]";
constexpr const char* kSummary = "The form designer, in a window or driven by a design script.";

int Design(const TCommandArgs& args);
const TCommandInfo kDesign{kName, kUsage, kSummary, &Design};

struct TDesignOptions {
    std::string Form;
    bool New = false;
    std::string Script;
    bool ScriptGiven = false;
    std::string Out;
    bool OutGiven = false;
    std::vector<std::string> Packages;
    int Generation = 50;
    bool Binary = false;
    bool Strict = false;
    int Scale = 0; // the window's; 0: the desktop's
};

// The options, or the exit status to end with.
std::optional<int> ParseOptions(const TCommandArgs& args, TDesignOptions& o) {
    std::string generation = "50";
    TCommandLine line(kDesign);
    line.OptionalArgument("FORM", o.Form, "The form file to open; without it, a new form.");
    line.Flag("--new", o.New, "Starts from a new form (the same as giving no FORM).");
    line.Option("--script", "FILE", o.Script,
                "Runs the design script instead of opening the window; a bad line stops it with "
                "FILE:LINE: REASON, and nothing is written.");
    line.Option("-o", "OUT", o.Out, "With --script: where the form is saved once the script ran.");
    line.Flag("--binary", o.Binary, "With -o: saves the binary format instead of the text.");
    line.RepeatedOption("--package", "FILE", o.Packages,
                        "Loads a component package beside the generation's ZarnButton; may be "
                        "given more than once.");
    line.ChoiceOption("--generation", generation, {"50", "30"}, false,
                      "The generation of the design module and packages: 50 (.bpl, the "
                      "default) or 30 (.dpl).");
    line.Flag("--strict", o.Strict,
              "Refuses a form with components or properties the platform lacks, instead of "
              "keeping them as placeholders.");
    line.NumberOption("--scale", "N", o.Scale, 1, false,
                      "How much larger than at 96 dpi the window draws (1 to 4); without it, the "
                      "desktop's setting (GDK_SCALE or QT_SCALE_FACTOR).");
    if (const std::optional<int> status = line.Parse(args)) return status;
    if (o.Scale > 4) return line.UsageError("--scale is 1 to 4, not " + std::to_string(o.Scale));
    o.Generation = generation == "30" ? 30 : 50;
    o.ScriptGiven = line.Given("--script");
    o.OutGiven = line.Given("-o");
    if (o.New && !o.Form.empty()) return line.UsageError("give a FORM or --new, not both");
    if (!o.ScriptGiven && (o.OutGiven || o.Binary))
        return line.UsageError("-o and --binary go with --script");
    if (o.ScriptGiven && !o.New && o.Form.empty()) return line.UsageError("give a FORM or --new");
    return std::nullopt;
}

void Warn(const std::string& message) {
    std::fprintf(stderr, "zarnbutton %s: %s\n", kName, message.c_str());
}

// The design module and the component packages of one generation, and the session they serve.
// The session, its form and the packages' classes run on the runtime package's copy of the
// platform; this program's own copy reaches them only through the session's plain data.
class TDesignerHost {
public:
    explicit TDesignerHost(int generation) : FExtension(generation == 50 ? ".bpl" : ".dpl") {
        const std::string file = (PackagesDirectory() / ("ZarnDesign" + FExtension)).string();
        TPackageHost::TModule& module = FPackages.Load(file);
        const auto entry = reinterpret_cast<TGetDesigner>(dlsym(module.Handle, kDesignerSymbol));
        const TDesignerEntry* designer = entry ? entry() : nullptr;
        if (!designer || designer->Size != sizeof(TDesignerEntry) ||
            designer->Version != kDesignSessionVersion)
            throw EPackageError(file + ": is not a design module of this program");
        FRuntime = module.Runtime;
        FSession = designer->NewSession();
    }

    // The generation's ZarnButton built beside this program.
    std::string DefaultPackage() const {
        return (PackagesDirectory() / ("ZarnButton" + FExtension)).string();
    }

    // Loads the package and calls its Register; a package that does not load is reported (and
    // kept in Failures) and the designer goes on with the others.
    void AddPackage(const std::string& file) {
        try {
            for (const TPackageHost::TModule* loaded : FPackages.Packages()) {
                std::error_code ec;
                if (fs::equivalent(loaded->File, file, ec)) return;
            }
            TPackageHost::TModule& package = FPackages.Load(file);
            if (package.Runtime != FRuntime) {
                const std::string runtime = package.Runtime ? package.Runtime->Name : "none";
                FPackages.Unload(package);
                throw EPackageError(file + ": runs on " + runtime + ", the designer on " +
                                    FRuntime->Name);
            }
            FPackages.Register(package);
        } catch (const std::exception& e) {
            Warn(e.what());
            FFailures.push_back(e.what());
        }
    }

    TDesignSession& Session() { return *FSession; }
    const std::vector<std::string>& Failures() const { return FFailures; }

private:
    std::string FExtension;
    TPackageHost FPackages;
    const TRuntimeServices* FRuntime = nullptr;
    std::vector<std::string> FFailures;
    // Its form holds objects of the packages' code: it goes before they are unloaded.
    std::unique_ptr<TDesignSession> FSession;
};

void Check(const TDesignResult& result) {
    if (!result) throw std::runtime_error(result.Error);
}

int Design(const TCommandArgs& args) {
    TDesignOptions options;
    if (const std::optional<int> status = ParseOptions(args, options)) return *status;
    // Refused as the other commands refuse it, before the script runs.
    if (options.OutGiven && options.Out.empty())
        throw EFileError(WritingName(options.Out), "an empty file name names no file");
    const std::string script = options.ScriptGiven ? ReadDesignScript(options.Script) : "";

    TDesignerHost host(options.Generation);
    host.AddPackage(host.DefaultPackage());
    for (const std::string& file : options.Packages)
        host.AddPackage(file);
    TDesignSession& session = host.Session();
    session.SetStrictReading(options.Strict);
    Check(options.Form.empty() ? session.New() : session.Open(options.Form));
    if (const std::string note = session.PlaceholderNote(); !note.empty())
        std::fprintf(stderr, "%s: %s\n", EscapeUnprintable(ReadingName(options.Form)).c_str(),
                     note.c_str());
    if (!options.ScriptGiven) {
        WindowModule().RunDesigner(session, {host.Failures(), static_cast<float>(options.Scale)});
        return 0;
    }

    std::vector<TFormFileBytes> saves;
    try {
        saves = RunDesignScript(session, script, options.Script);
    } catch (const EDesignScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (options.OutGiven) {
        TFormFileBytes out{options.Out, {}};
        Check(session.FormBytes(options.Binary ? TDesignFormat::Binary : TDesignFormat::Text,
                                out.Bytes));
        saves.push_back(std::move(out));
    }
    WriteFormFilesBytes(saves);
    return 0;
}

const TCommandRegistration registration(kDesign);

} // namespace
