// SPDX-License-Identifier: MIT
// zarnbutton palette [PACKAGE...]: loads the packages as a designer does (by default the two
// next to this program, ZarnButton.bpl and .dpl in PackagesDirectory()), calls their Register,
// lists each runtime's palette, and unloads them again, telling what the unloading undid.
// Runtime packages given on the command line stay loaded to the end. The palettes are the
// runtimes' own (their copies of the platform), read through TRuntimeServices.
#include "app/Command.h"
#include "app/CommandLine.h"
#include "platform/packages/PackageHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Takes the packages through three passes: load and register each one, print the palettes, then
// unload those that are not runtime packages. Runtimes are collected without duplicates along the
// way, so each palette is printed once and shows what all the packages put there. The listing has
// to stand between the other two passes, because unloading undoes registrations. With no
// arguments, the packages beside the program are used, and finding neither is an error, while one
// alone is enough.
std::vector<std::string> BuiltPackages() {
    std::error_code ec;
    const fs::path dir = PackagesDirectory();
    std::vector<std::string> out;
    for (const char* name : {"ZarnButton.bpl", "ZarnButton.dpl"})
        if (fs::exists(dir / name, ec)) out.push_back((dir / name).string());
    if (out.empty()) throw EPackageError("no packages given, and none built in " + dir.string());
    return out;
}

int CountInUse(const TPackageInfoTable* table) {
    int n = 0;
    // The comparison adds 0 or 1, so a unit counts once however often it was initialised: counts
    // of 0, 1 and 3 give 2.
    for (int i = 0; i < table->UnitCount; ++i)
        n += *table->Units[i]->InitCount > 0;
    return n;
}

constexpr const char* kSummary = "Loads packages, calls their Register and lists the palette.";

int Palette(const TCommandArgs& args);
const TCommandInfo kPalette{"palette", "palette [PACKAGE...]", kSummary, &Palette};

int Palette(const TCommandArgs& args) {
    std::vector<std::string> given;
    TCommandLine line(kPalette);
    line.Arguments("PACKAGE", given,
                   "The packages to load, in order; by default ZarnButton.bpl and ZarnButton.dpl "
                   "as built or installed beside this program. Runtime packages given here stay "
                   "loaded to the end.");
    if (const std::optional<int> status = line.Parse(args)) return *status;
    const std::vector<std::string> files = given.empty() ? BuiltPackages() : given;
    TPackageHost host;
    std::vector<TPackageHost::TModule*> packages;
    std::vector<const TRuntimeServices*> runtimes; // in the order they were first used
    for (const std::string& file : files) {
        TPackageHost::TModule& p = host.Load(file);
        packages.push_back(&p);
        if (p.Services) {
            std::printf("%s: a runtime package, nothing to register\n", file.c_str());
            if (std::find(runtimes.begin(), runtimes.end(), p.Services) == runtimes.end())
                runtimes.push_back(p.Services);
            continue;
        }
        if (std::find(runtimes.begin(), runtimes.end(), p.Runtime) == runtimes.end())
            runtimes.push_back(p.Runtime);
        std::printf("%s: \"%s\", requires %s, %d of %d units initialised\n", file.c_str(),
                    p.Description.c_str(), p.Runtime->Name, CountInUse(p.Table),
                    p.Table->UnitCount);
        std::printf("%s: Register called in %d unit(s)\n", file.c_str(), host.Register(p));
    }
    for (const TRuntimeServices* runtime : runtimes) {
        std::printf("palette of %s:\n", runtime->Name);
        const std::vector<TPaletteListing> pages = runtime->Palette();
        if (pages.empty()) std::printf("  (empty)\n");
        for (const TPaletteListing& page : pages) {
            std::printf("  %s:", page.Page.c_str());
            for (const std::string& c : page.Classes)
                std::printf(" %s", c.c_str());
            std::printf("\n");
        }
    }
    for (TPackageHost::TModule* p : packages) {
        if (p->Services) continue;
        const std::string file = p->File;
        const TPackageHost::TUnloadReport r = host.Unload(*p);
        std::printf("%s: unloaded; %d of %d units still in use, module %s, %d palette page(s) "
                    "left%s\n",
                    file.c_str(), r.UnitsInUse, r.UnitCount,
                    r.Unregistered ? "unregistered" : "still registered", r.PalettePagesLeft,
                    r.RuntimeUnloaded ? ", runtime unloaded with it" : "");
    }
    return 0;
}

const TCommandRegistration registration(kPalette);

} // namespace
