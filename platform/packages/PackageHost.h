// SPDX-License-Identifier: MIT
#pragma once
// Loading packages by hand, as a designer does. Before any code of a package runs, its file is
// read: its digest must hold (ModuleDigest.h), its package information must be intact and say
// it is a package, each package it requires must be there (next to it, with the same extension)
// and intact, and a library it needs that is no package it requires must come from the system:
// none of that name may lie where the module tells the dynamic loader to look first (its
// RUNPATH, such as its own directory), unless the process has it loaded already. Only then are
// the required packages loaded, the package itself, and its load entry point run. Its runtime
// package (the required package that offers TRuntimeServices) is where its module is registered
// and where its Register puts classes on the palette.
//
// What is loaded is the bytes that were checked: the file is read once, and the dynamic loader
// maps a sealed in-memory copy of what was read (SealedImage.h), never the file again. A package
// in a folder that others may write to is loaded with a warning: they could put other packages
// in its place before the next load, or packages it requires beside it.
#include "platform/packages/Loader.h"
#include "platform/packages/PackageInfo.h"
#include "platform/packages/Runtime.h"
#include "platform/packages/SealedImage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPackageHost {
public:
    struct TModule {
        std::string File;
        std::string Name; // file name without directory and extension
        TPackageInfo Info;
        std::string Description;
        void* Handle = nullptr;
        const void* Instance = nullptr;
        const TRuntimeServices* Services = nullptr; // set for a runtime package
        const TRuntimeServices* Runtime = nullptr;  // the runtime the module uses
        std::vector<TModule*> Requires;
        std::unique_ptr<TSealedImage> Image;      // what the dynamic loader mapped
        const TPackageInfoTable* Table = nullptr; // of a package loaded with Load
        TPackageEntryPoint Unload = nullptr;
        int Users = 0;
        bool Explicit = false;
    };

    // Takes one warning, such as of a package whose folder others may write to.
    using TWarning = std::function<void(const std::string& message)>;
    // Warnings go to standard error unless given another place.
    explicit TPackageHost(TWarning warn = nullptr);
    TPackageHost(const TPackageHost&) = delete;
    TPackageHost& operator=(const TPackageHost&) = delete;
    // Unloads every package still loaded, the last loaded first.
    ~TPackageHost();

    // file is taken relative to the current directory, never searched for; the module's File is
    // its absolute path. Raises EModuleError for a damaged file (EModuleDigestError when the
    // digest does not hold) and EPackageError for a package that cannot be loaded; in both cases
    // nothing of the package has run.
    TModule& Load(const std::string& file);
    // Calls Register of each unit of the package that has one, with the package as the module
    // that the registrations belong to. Returns how many units registered.
    int Register(TModule& package);
    // What unloading a package undid, seen from its runtime.
    struct TUnloadReport {
        int UnitsInUse = 0; // units of the package's table still initialised afterwards
        int UnitCount = 0;
        bool Unregistered = false; // the module took itself off the runtime's list
        int PalettePagesLeft = 0;  // at that moment, after its classes went
        bool RuntimeUnloaded = false;
    };
    // Runs the unload entry point, detaches the module (whose unload procedure takes the classes
    // it defined and registered out of the runtime's class store and off the palette) and
    // releases the packages it required once nothing else uses them; a runtime that nothing
    // uses any more goes in the same step as the package. A runtime that stays keeps nothing
    // of the package, which can be loaded and registered again.
    TUnloadReport Unload(TModule& package);

    std::vector<TModule*> Packages() const; // those loaded with Load, in load order
    // By file name without directory ("vcl50.bpl"): the two generations share package names.
    const TModule* FindLoaded(const std::string& fileName) const;

    // "_ZN12KvZarnButton8RegisterEv": how a unit's Register procedure is exported.
    static std::string RegisterSymbol(const std::string& unitName);

    // For tests of what is loaded: called with each module's file once it is checked, before it
    // is loaded, so that the file can be changed in between.
    void SetCheckedHook(std::function<void(const std::string& file)> hook) {
        FChecked = std::move(hook);
    }

private:
    // requiredBy: the package that requires this one, whose generation it must share.
    TModule& LoadModule(const std::string& file, const TPackageInfo* requiredBy, int depth,
                        std::vector<std::string>& chain);
    void Release(TModule* module);
    void WarnOfWritableFolder(const std::string& file);

    std::vector<std::unique_ptr<TModule>> FModules;
    TWarning FWarn;
    std::function<void(const std::string&)> FChecked;
};
