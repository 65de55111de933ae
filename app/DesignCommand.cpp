// zarnbutton design [FORM] [--package FILE]... [--generation 50|30] [--strict]: the form designer
// in a window; zarnbutton design FORM|--new --script FILE [-o OUT] [--binary] [--strict]: the same
// designer driven by a design script. The designer loads, as a designer does, the design module of
// the generation and the component packages (the generation's ZarnButton built beside this
// program, and those given) with their runtime package, calls their Register, and runs the
// session in the runtime's platform, where their classes are. Components and properties of a form
// that the platform lacks are kept as placeholders, which standard error names once; --strict
// refuses such a form instead. A bad line stops the script with FILE:LINE: REASON and exit status
// 1; files are only written once the whole script has run.
#include "app/Command.h"
#include "designer/DesignScript.h"
#include "designer/DesignSession.h"
#include "hosts/designer/DesignerWindow.h"
#include "platform/files/FileErrors.h"
#include "platform/packages/PackageHost.h"
#include "platform/streaming/FormErrors.h"
#include "platform/streaming/FormFile.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "design";
// Without --script the window opens, on FORM or on a new form.
constexpr const char* kUsage = "design [FORM | FORM|--new --script FILE [-o OUT] [--binary]] "
                               "[--package FILE]... [--generation 50|30] [--strict] [--scale N]";

struct TDesignOptions {
    std::string Form;
    bool New = false;
    std::string Script;
    std::string Out;
    std::vector<std::string> Packages;
    int Generation = 50;
    bool Binary = false;
    bool Strict = false;
    float Scale = 0; // the window's; 0: the desktop's
};

// Parses the arguments; returns a reason when they are not usable.
std::string ParseOptions(const TCommandArgs& args, TDesignOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--new") {
            o.New = true;
        } else if (a == "--binary") {
            o.Binary = true;
        } else if (a == "--strict") {
            o.Strict = true;
        } else if (a == "--script" || a == "-o" || a == "--package" || a == "--generation" ||
                   a == "--scale") {
            if (!hasValue) return a + " needs a value";
            const std::string& value = args[++i];
            if (a == "--script") o.Script = value;
            if (a == "-o") o.Out = value;
            if (a == "--package") o.Packages.push_back(value);
            if (a == "--generation") {
                const std::optional<int> g = ParseWholeNumber(value);
                if (!g || (*g != 50 && *g != 30)) return "--generation is 50 or 30, not " + value;
                o.Generation = *g;
            }
            if (a == "--scale") {
                const std::optional<int> scale = ParseWholeNumber(value);
                if (!scale || *scale < 1 || *scale > 4) return "--scale is 1 to 4, not " + value;
                o.Scale = static_cast<float>(*scale);
            }
        } else if (a.starts_with("-")) {
            return "unknown option " + a;
        } else if (o.Form.empty()) {
            o.Form = a;
        } else {
            return "more than one form given";
        }
    }
    if (o.Script.empty()) {
        if (o.New || !o.Out.empty() || o.Binary) return "--new, -o and --binary go with --script";
        return {};
    }
    if (o.New == !o.Form.empty()) return "give a FORM or --new";
    return {};
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Warn(const std::string& message) {
    std::fprintf(stderr, "zarnbutton %s: %s\n", kName, message.c_str());
}

// The design module and the component packages of one generation, and the session they serve.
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
    if (const std::string reason = ParseOptions(args, options); !reason.empty())
        return CommandUsageError(kName, kUsage, reason);
    const std::string script = options.Script.empty() ? "" : ReadText(options.Script);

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
    if (options.Script.empty()) {
        RunDesignerWindow(session, {host.Failures(), options.Scale});
        return 0;
    }

    std::vector<TScriptSave> saves;
    try {
        saves = RunDesignScript(session, script, options.Script);
    } catch (const EDesignScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (!options.Out.empty()) {
        TScriptSave out{options.Out, {}};
        Check(session.FormBytes(options.Binary ? TDesignFormat::Binary : TDesignFormat::Text,
                                out.Bytes));
        saves.push_back(std::move(out));
    }
    for (const TScriptSave& save : saves)
        WriteFormFileBytes(save.Path, save.Bytes);
    return 0;
}

const TCommandRegistration registration({kName, kUsage, &Design});

} // namespace
