// SPDX-License-Identifier: MIT
#include "platform/packages/PackageHost.h"

#include "platform/packages/ElfFile.h"
#include "platform/packages/ModuleDigest.h"
#include "platform/packages/ModuleFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Deeper chains of required packages are a cycle or damage.
constexpr int kMaxRequireDepth = 16;

// Sizes are compared first because std::equal reads as many characters from b as a has. The casts
// matter because tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Folders are cut off because the result is compared with the library names a module asks for. An
// object with an empty name, as the main program usually has, is skipped.
std::set<std::string> LoadedLibraryNames() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::set<std::string>*>(data)->insert(
                    fs::path(info->dlpi_name).filename().string());
            // A value other than 0 would end the walk early.
            return 0;
        },
        &names);
    return names;
}

std::string DlError() {
    // dlerror clears its message when called, so it is read once and kept.
    const char* e = dlerror();
    return e ? e : "unknown error";
}

const void* BaseOf(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

// Where the loaded module is mapped, found the way its own entry point finds it.
const void* InstanceOf(void* handle) {
    // l_ld is the address of the module's dynamic section, which lies inside its mapping, so
    // dladdr can lead from it to the base address.
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
    return BaseOf(map->l_ld);
}

// The address of a symbol that the module itself defines, not one of its dependencies.
void* OwnSymbol(void* handle, const void* instance, const std::string& name) {
    // dlsym with a handle also searches the dependencies. Without the base comparison, a package
    // that lacks an entry point could get that of a package it requires.
    void* sym = dlsym(handle, name.c_str());
    return sym && BaseOf(sym) == instance ? sym : nullptr;
}

// The runtime tells unregistrations through an unload procedure, which has no context of its
// own: the one being watched is kept here while a package is unloaded.
struct TUnregistrationWatch {
    // The module being unloaded; unregistrations of others are ignored.
    const void* Instance = nullptr;
    const TRuntimeServices* Runtime = nullptr;
    bool Seen = false;
    // Size of the palette when the module was unregistered, noted then because the runtime may be
    // gone by the time the report is made.
    int PalettePages = 0;
} gWatch;

// Runs inside UnregisterModule for each module that goes while the watch is set, which can include
// required packages, hence the comparison.
void WatchUnregistration(const void* instance) {
    if (instance != gWatch.Instance || !gWatch.Runtime) return;
    gWatch.Seen = true;
    gWatch.PalettePages = static_cast<int>(gWatch.Runtime->Palette().size());
}

// Unmaps the module; its image stays open while the dynamic loader still holds the module (as
// another module's dependency, or kept mapped by a sanitizer), so that no later image is loaded
// by the same name.
void Close(void* handle, std::unique_ptr<TSealedImage> image) {
    static std::vector<std::unique_ptr<TSealedImage>> stillLoaded;
    if (handle) dlclose(handle);
    if (image) stillLoaded.push_back(std::move(image));
    // Each call also goes through the images kept earlier, since closing this module may have
    // released them as well.
    std::erase_if(stillLoaded, [](const auto& kept) { return !kept->Loaded(); });
}

} // namespace

TPackageHost::TPackageHost(TWarning warn) : FWarn(std::move(warn)) {
    // With a default in place, FWarn can be called without testing it first.
    if (!FWarn)
        FWarn = [](const std::string& message) {
            std::fprintf(stderr, "warning: %s\n", message.c_str());
        };
}

// Looks at the direct parent folder alone. This is a warning and does not stop the load; if stat
// fails, nothing is said.
void TPackageHost::WarnOfWritableFolder(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & S_IWOTH))
        FWarn(file + ": its folder " + folder.string() +
              " may be written by others, who could change what is loaded from it");
}

// Goes from the newest package back, so that later ones go before those they may build on. The
// search starts afresh each time because one Unload can erase several modules and invalidate
// iterators. It ends even when Unload raises, as Explicit is cleared before anything there can
// fail.
TPackageHost::~TPackageHost() {
    while (true) {
        auto it = std::find_if(FModules.rbegin(), FModules.rend(),
                               [](const auto& m) { return m->Explicit; });
        if (it == FModules.rend()) break;
        try {
            Unload(**it);
        } catch (...) {
            // Unloading goes on for the others; a destructor has nobody to tell.
        }
    }
}

// Builds the Itanium C++ ABI symbol of a function Register() without parameters, with the unit's
// dotted parts as namespaces: "Zarn.Button" gives "_ZN4Zarn6Button8RegisterEv". The number before
// each part is its length.
std::string TPackageHost::RegisterSymbol(const std::string& unitName) {
    std::string s = "_ZN";
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = unitName.find('.', start);
        // For the last part dot is npos; the length is then huge and substr stops at the end of
        // the name.
        const std::string part = unitName.substr(start, dot - start);
        s += std::to_string(part.size()) + part;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return s + "8RegisterEv";
}

// Compares file names with extension but without folder, so a match may be another file;
// LoadModule settles that.
const TPackageHost::TModule* TPackageHost::FindLoaded(const std::string& fileName) const {
    for (const auto& m : FModules)
        if (SameName(fs::path(m->File).filename().string(), fileName)) return m.get();
    return nullptr;
}

// In load order. The pointers hold until the module in question is released.
std::vector<TPackageHost::TModule*> TPackageHost::Packages() const {
    std::vector<TModule*> out;
    for (const auto& m : FModules)
        if (m->Explicit) out.push_back(m.get());
    return out;
}

// Reads and checks the file, loads its requirements recursively, maps it and ties it to a runtime.
// The module joins FModules only at the end, so a cycle cannot be seen there; chain holds the
// names of the packages still under way. Users of the returned module is not raised: that is up to
// the caller, which must release it again.
TPackageHost::TModule& TPackageHost::LoadModule(const std::string& file,
                                                const TPackageInfo* requiredBy, int depth,
                                                std::vector<std::string>& chain) {
    const fs::path path(file);
    const std::string name = path.stem().string();
    auto checkGeneration = [&](const TPackageInfo& info) {
        // For a package loaded directly requiredBy is null, and both generations are accepted.
        if (requiredBy && info.IsNewer() != requiredBy->IsNewer())
            throw EPackageError(file + ": is of the other generation than the package that "
                                       "requires it");
    };
    if (TModule* loaded = const_cast<TModule*>(FindLoaded(path.filename().string()))) {
        std::error_code ec;
        // One file name stands for one package. The same name in another folder is refused, and so
        // is a comparison that fails, since equivalent then returns false.
        if (!fs::equivalent(loaded->File, file, ec))
            throw EPackageError(file + ": a package named " + name + " is already loaded from " +
                                loaded->File);
        checkGeneration(loaded->Info);
        return *loaded;
    }
    // If A requires B and B requires A, chain is A, B when A comes up again. Depth starts at 0, so
    // 16 still passes and 17 is refused.
    if (depth > kMaxRequireDepth || std::find(chain.begin(), chain.end(), name) != chain.end())
        throw EPackageError(file + ": packages require each other in a cycle");

    // Everything below reads the file only: nothing of the module has run yet. Its digest comes
    // first, so that nothing else is read from a damaged file.
    const TBytes bytes = ReadFileBytes(file);
    VerifyModuleDigest(bytes, file);
    WarnOfWritableFolder(file);
    const TModuleResources resources = ReadModuleResources(bytes, file);
    auto module = std::make_unique<TModule>();
    module->File = file;
    module->Name = name;
    module->Info = ReadPackageInfo(resources);
    if (!module->Info.IsPackage())
        throw EModuleError(
            file,
            resources.Require(TResourceId::Of(RT_RCDATA), TResourceId::Of("PACKAGEINFO"))
                .DataOffset,
            "not a package module: " + DescribePackageFlags(module->Info.Flags));
    checkGeneration(module->Info);
    // The description is optional, hence Find and not Require.
    if (const TResourceEntry* d =
            resources.Find(TResourceId::Of(RT_RCDATA), TResourceId::Of("DESCRIPTION")))
        module->Description = DecodeDescription(d->Data, file, d->DataOffset);

    // Taken off again once the requirements are loaded. After an exception it stays, which does
    // not matter because Load gives up the whole chain.
    chain.push_back(name);
    std::set<std::string> requiredFiles;
    std::vector<TModule*> required;
    try {
        for (const std::string& req : module->Info.Requires) {
            // Requirements are sought in the package's own folder with its own extension: /p/A.x
            // requiring B leads to /p/B.x.
            const fs::path reqPath = path.parent_path() / (req + path.extension().string());
            // A requirement that is already loaded skips this test; LoadModule then compares the
            // two files.
            if (!FindLoaded(reqPath.filename().string())) {
                std::error_code ec;
                if (!fs::exists(reqPath, ec))
                    throw EPackageError(file + ": requires package " + req + ", but " +
                                        reqPath.string() + " does not exist");
            }
            TModule& r = LoadModule(reqPath.string(), &module->Info, depth + 1, chain);
            // The count is raised and the module noted together, so the handler below releases
            // just what was taken here.
            ++r.Users;
            required.push_back(&r);
            requiredFiles.insert(fs::path(r.File).filename().string());
        }
        chain.pop_back();

        const TElfFile elf(bytes, file);
        // Listed after the requirements are loaded, so libraries that came in with them count as
        // present.
        const std::set<std::string> loaded = LoadedLibraryNames();
        std::vector<fs::path> searched;
        // $ORIGIN is replaced by the package's folder, because that is where its libraries would
        // be sought; the module itself is mapped from a sealed image under another name.
        for (std::string dir : elf.SearchPaths()) {
            for (const char* origin : {"${ORIGIN}", "$ORIGIN"})
                for (std::size_t at; (at = dir.find(origin)) != std::string::npos;)
                    dir.replace(at, std::strlen(origin), path.parent_path().string());
            // An empty entry in a search path means the current folder.
            searched.push_back(dir.empty() ? fs::path(".") : fs::path(dir));
        }
        for (const std::string& needed : elf.NeededLibraries()) {
            if (requiredFiles.count(needed) || loaded.count(needed)) continue;
            if (needed.find('/') != std::string::npos)
                throw EPackageError(file + ": needs library " + needed + " by path");
            // Refuses a library lying in one of the module's search folders before dlopen could
            // map it and run its constructors. One found in none of them is left to the dynamic
            // loader.
            for (const fs::path& dir : searched) {
                std::error_code ec;
                if (fs::exists(dir / needed, ec))
                    throw EPackageError(file + ": needs library " + needed + " from " +
                                        dir.string() + ", which is not a package it requires");
            }
        }

        // Made from the very bytes whose digest was verified, so a later change to the file does
        // not reach the loaded code.
        module->Image = std::make_unique<TSealedImage>(bytes, file);
        if (FChecked) FChecked(file);
        // Clears an older message, so that DlError reports this dlopen.
        dlerror();
        // RTLD_NOW makes unresolved symbols fail here and not in the middle of a later call.
        // RTLD_LOCAL keeps the package's symbols from serving modules that do not depend on it.
        // The module's static constructors run inside this call.
        module->Handle = dlopen(module->Image->Path().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module->Handle) throw EPackageError(file + ": cannot load: " + DlError());
        module->Requires = required;
    } catch (...) {
        // Requirements that were loaded just for this package go again; those with other users
        // stay.
        for (TModule* r : required)
            Release(r);
        throw;
    }

    // Undoes the load by hand, as the module is not in FModules yet and Release could not find it.
    // It does not return, so the code after a call can rely on what was checked.
    auto fail = [&](const std::string& reason) {
        Close(module->Handle, std::move(module->Image));
        for (TModule* r : required)
            Release(r);
        throw EPackageError(file + ": " + reason);
    };
    module->Instance = InstanceOf(module->Handle);
    if (!module->Instance) fail("cannot tell where it was loaded");
    // Here dlsym is meant to reach into the dependencies, unlike OwnSymbol.
    if (void* getter = dlsym(module->Handle, kRuntimeServicesSymbol)) {
        // Bound to which runtime: a package's lookup reaches its runtime's getter.
        const TRuntimeServices* services = reinterpret_cast<TGetRuntimeServices>(getter)();
        // True when a required package provides these services, which makes this an ordinary
        // package. Otherwise it must be a runtime package itself.
        bool own = false;
        for (TModule* r : required)
            own = own || r->Services == services;
        if (!own) {
            // Size is compared before Name is read, since with a different layout Name could lie
            // elsewhere.
            if (services->Size != sizeof(TRuntimeServices) || !SameName(services->Name, name))
                fail("is not a runtime package of this platform");
            module->Services = services;
        }
        module->Runtime = services;
    }
    if (!module->Services) {
        bool bound = false;
        // The runtime may be required directly or through another package: if B requires A and A
        // is bound to runtime R, B passes without naming R.
        for (TModule* r : required)
            bound = bound || (r->Services && r->Services == module->Runtime) ||
                    (r->Runtime && r->Runtime == module->Runtime);
        if (!module->Runtime || !bound) fail("is not bound to the runtime package it requires");
    }
    // Requirements were added by their own calls before this, so they stand ahead of their users.
    // The list holds pointers, so references to modules stay valid as it grows.
    FModules.push_back(std::move(module));
    return *FModules.back();
}

TPackageHost::TModule& TPackageHost::Load(const std::string& given) {
    // A bare file name would send the system's loader searching its library path; the packages
    // it requires are found next to the package, by an absolute path too.
    const std::string file = given.empty() ? given : fs::absolute(given).string();
    std::vector<std::string> chain;
    TModule& m = LoadModule(file, nullptr, 0, chain);
    // A package that came in as a requirement has Explicit false and can still be loaded here in
    // its own right.
    if (m.Explicit) throw EPackageError(file + ": the package is already loaded");
    if (m.Services) {
        // A runtime package on its own: loaded, nothing to initialise.
        m.Explicit = true;
        ++m.Users;
        return m;
    }
    const bool newer = m.Info.IsNewer();
    const auto table = reinterpret_cast<TGetPackageInfoTable>(
        OwnSymbol(m.Handle, m.Instance, "GetPackageInfoTable"));
    const auto load = reinterpret_cast<TPackageEntryPoint>(
        OwnSymbol(m.Handle, m.Instance, newer ? "Initialize" : "PackageLoad"));
    m.Unload = reinterpret_cast<TPackageEntryPoint>(
        OwnSymbol(m.Handle, m.Instance, newer ? "Finalize" : "PackageUnload"));
    // Set before the entry points are checked or run, because the handlers clean up through
    // Unload, which refuses a package that is not Explicit and gives back this use.
    m.Explicit = true;
    ++m.Users;
    try {
        if (!table || !load || !m.Unload)
            throw EPackageError(file + ": does not export its load and unload entry points (" +
                                (newer ? "Initialize, Finalize" : "PackageLoad, PackageUnload") +
                                ")");
        // Fetched before load runs, so that Unload can report the unit counts after a failure too.
        m.Table = table();
        load();
    } catch (const EPackageError&) {
        // Unload must not call the entry point here: after a failed PackageLoad the units are
        // already finalised, and a second pass would lower the counts of units shared with other
        // packages.
        m.Unload = nullptr;
        Unload(m);
        throw;
    } catch (const std::exception& e) {
        m.Unload = nullptr;
        Unload(m);
        throw EPackageError(file + ": initialisation failed: " + e.what());
    }
    return m;
}

// Calls the Register procedure of each contained unit that has one and returns how many ran. While
// one runs, the runtime's registration module is this package, so that registrations can be traced
// to it.
int TPackageHost::Register(TModule& package) {
    if (!package.Runtime) throw EPackageError(package.File + ": has no runtime package");
    int registered = 0;
    for (const TContainedUnit& unit : package.Info.Contains) {
        if (unit.Flags & ufPackageUnit) continue;
        const auto proc = reinterpret_cast<TPackageEntryPoint>(
            OwnSymbol(package.Handle, package.Instance, RegisterSymbol(unit.Name)));
        // A unit without a Register procedure is normal and is passed over.
        if (!proc) continue;
        // Put back after the call and also when it raises a standard exception, so an outer
        // registration keeps its module.
        const void* previous = package.Runtime->RegistrationModule();
        package.Runtime->SetRegistrationModule(package.Instance);
        try {
            proc();
        } catch (const std::exception& e) {
            package.Runtime->SetRegistrationModule(previous);
            throw EPackageError(package.File + ": Register of unit " + unit.Name +
                                " failed: " + e.what());
        }
        package.Runtime->SetRegistrationModule(previous);
        ++registered;
    }
    return registered;
}

// Finalises the units, reads their counts, then releases the module while watching the runtime.
// The steps depend on this order, since the table lies in the module's memory. The package may be
// gone on return.
TPackageHost::TUnloadReport TPackageHost::Unload(TModule& package) {
    if (!package.Explicit) throw EPackageError(package.File + ": was not loaded as a package");
    package.Explicit = false;
    TUnloadReport report;
    std::exception_ptr error;
    if (package.Unload) {
        try {
            package.Unload();
        } catch (...) {
            // Kept until the end: the module is released even when finalising fails, and the
            // caller then gets the exception in place of the report.
            error = std::current_exception();
        }
        package.Unload = nullptr;
    }
    if (package.Table) {
        report.UnitCount = package.Table->UnitCount;
        // Counts the units still in use, for example by other packages: counts of 0, 2 and 1 give
        // 2.
        for (int i = 0; i < package.Table->UnitCount; ++i)
            report.UnitsInUse += *package.Table->Units[i]->InitCount > 0;
    }
    package.Table = nullptr;

    // Null for a runtime package, whose own unloading is not watched.
    const TRuntimeServices* runtime = package.Services ? nullptr : package.Runtime;
    std::string runtimeFile;
    // The file name is copied now, because Release may destroy r.
    for (TModule* r : package.Requires)
        if (runtime && r->Services == runtime) runtimeFile = fs::path(r->File).filename().string();
    if (runtime) {
        gWatch = {package.Instance, runtime, false, 0};
        runtime->AddModuleUnloadProc(&WatchUnregistration);
    }
    // May destroy package, so the lines below use locals and gWatch alone. If the module is
    // unmapped here, its unregistration fills gWatch during the call.
    Release(&package);
    report.Unregistered = gWatch.Seen;
    report.PalettePagesLeft = gWatch.PalettePages;
    report.RuntimeUnloaded = runtime && !FindLoaded(runtimeFile);
    // Called only while the runtime is still loaded, as the services are part of it.
    if (runtime && !report.RuntimeUnloaded) runtime->RemoveModuleUnloadProc(&WatchUnregistration);
    // Ends the watch, so that later unregistrations are ignored.
    gWatch = {};
    if (error) std::rethrow_exception(error);
    return report;
}

// Gives back one use. With two users the first call leaves the module loaded and the second
// removes it, unless it was also loaded explicitly.
void TPackageHost::Release(TModule* module) {
    if (--module->Users > 0 || module->Explicit) return;
    // The requirements' handles first: a runtime that nothing else holds then goes together with
    // this module, its static objects destroyed while this module's code is still mapped.
    const std::vector<TModule*> required = module->Requires;
    void* handle = module->Handle;
    std::unique_ptr<TSealedImage> image = std::move(module->Image);
    FModules.erase(std::find_if(FModules.begin(), FModules.end(),
                                [&](const auto& m) { return m.get() == module; }));
    for (TModule* r : required)
        Release(r);
    // Comes last: until this handle is closed, the dynamic loader keeps the libraries that the
    // module depends on mapped.
    Close(handle, std::move(image));
}
