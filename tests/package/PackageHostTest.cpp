// SPDX-License-Identifier: MIT
// Loading the built packages as a designer does, and refusing damaged or incomplete ones
// before any of their code runs.
#include "platform/packages/PackageHost.h"

#include "platform/components/ClassRegistry.h"
#include "platform/components/Component.h"
#include "platform/packages/ElfFile.h"
#include "platform/packages/ModuleDigest.h"
#include "tests/package/PackageFiles.h"
#include "tests/platform/packages/ElfFixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Whether the file is mapped as a module: from the sealed copy that the host loads, or itself.
bool IsLoaded(const std::string& file) {
    // RTLD_NOLOAD loads nothing and gives a handle only if the file is already in the process.
    // That handle counts as a reference, so it is closed at once; kept, it would hold the module
    // in memory after the host lets go.
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    if (h) return true;
    // The kernel lists a mapped memory file as /memfd:NAME (deleted). The host's copy carries the
    // absolute path as its name, so a relative path is made absolute before the comparison.
    const std::string copy = "/memfd:" + fs::absolute(file).string() + " (deleted)";
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with(copy)) return true;
    return false;
}

const TLibModule* ListedModule(const TRuntimeServices& runtime, const void* instance) {
    // Walks the list held by the given runtime, which is not the list of the platform linked into
    // this program. The instance is only compared, so one that is already unloaded may be passed.
    for (const TLibModule* m = runtime.Modules(); m; m = m->Next)
        if (m->Instance == instance) return m;
    return nullptr;
}

std::string Description(const TLibModule& m) {
    // Goes through the module's entry, so the text is that of the language module when one is in
    // use. "(none)" keeps a missing resource apart from an empty text.
    const TResourceEntry* e =
        FindResource(m, TResourceId::Of(RT_RCDATA), TResourceId::Of("DESCRIPTION"));
    return e ? DecodeDescription(e->Data, "r", 0) : "(none)";
}

// The runtime's own class store, reached through the runtime's exports: the platform linked into
// this program keeps a store of its own.
struct TRuntimeClasses {
    // The functions are found by their mangled names through the runtime's handle, so calls reach
    // the runtime's code and its store. A name that is not found gives null, which the test rules
    // out before it calls through them. The pointers hold as long as the runtime stays loaded.
    explicit TRuntimeClasses(void* runtime)
        : Find(reinterpret_cast<decltype(Find)>(
              dlsym(runtime, "_Z13FindClassInfoSt17basic_string_viewIcSt11char_traitsIcEE"))),
          Get(reinterpret_cast<decltype(Get)>(
              dlsym(runtime, "_Z8GetClassSt17basic_string_viewIcSt11char_traitsIcEE"))),
          Create(reinterpret_cast<decltype(Create)>(
              dlsym(runtime, "_Z15CreateComponentRK10TClassInfoP10TComponent"))) {}
    const TClassInfo* (*Find)(std::string_view);
    const TClassInfo* (*Get)(std::string_view);
    TComponent* (*Create)(const TClassInfo&, TComponent*);
};

// A designer's hook, as it would be set in the runtime: it writes down what it is given.
class TDesignerHook final : public TRegisterComponentsHook {
public:
    // Takes the address of the test's pointer and not its value: the hook is set before the
    // package is loaded, when its instance is not known yet. Who reads the pointer afresh at each
    // call.
    explicit TDesignerHook(const void** package) : FPackage(package) {}
    std::vector<std::string> Calls;

    int RegisterComponents(const std::string& page, const std::vector<const TClassInfo*>& classes,
                           const void* module) override {
        Calls.push_back(page + " by " + Who(module) + ":" + Names(classes));
        return static_cast<int>(classes.size());
    }
    void ModuleUnloading(const void* module, const std::vector<const TClassInfo*>& dying) override {
        Calls.push_back(Who(module) + " goes:" + Names(dying));
    }

private:
    std::string Who(const void* module) const {
        return module == *FPackage ? "the package" : "another module";
    }
    // Sorts the names so that the text does not depend on the order in which the classes are
    // handed over. Each name has a space before it, so an empty list adds nothing after the colon.
    static std::string Names(const std::vector<const TClassInfo*>& classes) {
        std::vector<std::string> names;
        for (const TClassInfo* c : classes)
            names.push_back(c->Name());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names)
            out += " " + n;
        return out;
    }

    const void** FPackage;
};

class PackageHost : public testing::TestWithParam<TBuild> {};

TEST_P(PackageHost, LoadsRunsRegistersAndUnloadsTheBuild) {
    const TBuild& b = GetParam();
    TPackageHost host;
    TPackageHost::TModule& p = host.Load(Built(b.Package));
    ASSERT_NE(p.Runtime, nullptr);
    EXPECT_STREQ(p.Runtime->Name, b.Newer ? "vcl50" : "vcl30");
    EXPECT_EQ(p.Description, b.Description);

    // The unit table: the runtime's units first, in the runtime's own order, the unit last.
    ASSERT_NE(p.Table, nullptr);
    ASSERT_EQ(p.Table->UnitCount, b.Units);
    const TPackageInfoTable* runtimeUnits = p.Runtime->Units;
    ASSERT_EQ(runtimeUnits->UnitCount, b.Units - 1);
    // Compares the pointers: the package's table must refer to the runtime's own unit entries, not
    // to equal ones, so that both tables see the same counts.
    for (int i = 0; i < b.Units - 1; ++i)
        EXPECT_EQ(p.Table->Units[i], runtimeUnits->Units[i]);
    EXPECT_STREQ(p.Table->Units[b.Units - 1]->Name, "KvZarnButton");
    // Each unit was started once, although all but the last stand in the runtime's table as well
    // as in the package's.
    for (int i = 0; i < b.Units; ++i)
        EXPECT_EQ(*p.Table->Units[i]->InitCount, 1) << p.Table->Units[i]->Name;

    // Registered in the runtime's module list with its own resources.
    const TLibModule* m = ListedModule(*p.Runtime, p.Instance);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(fs::path(m->FileName).filename(), b.Package);
    EXPECT_FALSE(m->LanguageResources);
    EXPECT_EQ(Description(*m), b.Description);

    // Nothing on the palette until Register, then exactly one class on one page.
    EXPECT_TRUE(p.Runtime->Palette().empty());
    EXPECT_EQ(host.Register(p), 1);
    const auto pages = p.Runtime->Palette();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Page, "My Compo");
    EXPECT_EQ(pages[0].Classes, std::vector<std::string>{"TKvZarnButton"});

    // Copied beforehand, since p refers to a record that the host holds and that is not to be read
    // after Unload.
    const std::string file = p.File;
    const TPackageHost::TUnloadReport r = host.Unload(p);
    EXPECT_EQ(r.UnitCount, b.Units);
    EXPECT_EQ(r.UnitsInUse, 0);
    EXPECT_TRUE(r.Unregistered);
    EXPECT_EQ(r.PalettePagesLeft, 0);
    // Nobody asked for the runtime by name; it came in as the package's requirement and so leaves
    // with it.
    EXPECT_TRUE(r.RuntimeUnloaded);
    EXPECT_FALSE(IsLoaded(file));
    EXPECT_FALSE(IsLoaded(Built(b.Runtime)));
    EXPECT_TRUE(host.Packages().empty());
}

TEST_P(PackageHost, LoadsAgainAfterUnloading) {
    TPackageHost host;
    // A class, page or unit left over from the first round would upset the second, which must
    // again register one class on a single page.
    for (int round = 0; round < 2; ++round) {
        TPackageHost::TModule& p = host.Load(Built(GetParam().Package));
        EXPECT_EQ(host.Register(p), 1) << round;
        EXPECT_EQ(p.Runtime->Palette().size(), 1u) << round;
        host.Unload(p);
    }
}

TEST_P(PackageHost, KeepsARuntimeLoadedOnItsOwnAfterThePackage) {
    TPackageHost host;
    // Loaded by name, the runtime has an entry of its own in the host. The package loaded next
    // must share it, which the equal Services pointers show, and its unloading must not take it
    // along.
    TPackageHost::TModule& runtime = host.Load(Built(GetParam().Runtime));
    ASSERT_NE(runtime.Services, nullptr);
    TPackageHost::TModule& p = host.Load(Built(GetParam().Package));
    EXPECT_EQ(p.Runtime, runtime.Services);
    const void* instance = p.Instance;
    ASSERT_NE(ListedModule(*runtime.Services, instance), nullptr);
    const TPackageHost::TUnloadReport r = host.Unload(p);
    EXPECT_TRUE(r.Unregistered);
    EXPECT_FALSE(r.RuntimeUnloaded);
    EXPECT_EQ(ListedModule(*runtime.Services, instance), nullptr);
    // Loading the package started the runtime's units, and unloading it must stop them again even
    // though the runtime's code stays in memory.
    for (int i = 0; i < runtime.Services->Units->UnitCount; ++i)
        EXPECT_EQ(*runtime.Services->Units->Units[i]->InitCount, 0);
    EXPECT_TRUE(IsLoaded(Built(GetParam().Runtime)));
}

// Unloaded while its runtime stays, a registered package leaves nothing of its own in the
// runtime's class store, and can be loaded and registered again; the runtime then closes cleanly.
TEST_P(PackageHost, UnloadsARegisteredPackageWhileItsRuntimeStays) {
    const std::string packageFile = Built(GetParam().Package);
    const std::string runtimeFile = Built(GetParam().Runtime);
    // In the second order the runtime is already in the process as the package's requirement.
    // Asking for it by name must then be enough to keep it when the package goes.
    for (const bool runtimeFirst : {true, false}) {
        SCOPED_TRACE(runtimeFirst ? "runtime loaded first" : "runtime loaded after the package");
        TPackageHost host;
        TPackageHost::TModule* runtime = runtimeFirst ? &host.Load(runtimeFile) : nullptr;
        TPackageHost::TModule* p = &host.Load(packageFile);
        if (!runtime) runtime = &host.Load(runtimeFile);
        const TRuntimeClasses classes(runtime->Handle);
        ASSERT_TRUE(classes.Find && classes.Get && classes.Create);
        // The runtime's classes are defined when first asked for: here by the package's code.
        ASSERT_EQ(classes.Find("TGraphicControl"), nullptr);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // The first round's Unload ended the record that p pointed to, so the pointer is taken
            // anew along with the package.
            if (round > 0) p = &host.Load(packageFile);
            ASSERT_EQ(host.Register(*p), 1);
            const TClassInfo* button = classes.Get("TKvZarnButton");
            ASSERT_NE(button, nullptr);
            // The module recorded with a class decides whether it goes with the package. The
            // button and glyph classes belong to the package; TGraphicControl belongs to the
            // runtime, although it was the package's code that first asked for it.
            EXPECT_EQ(button->Module(), p->Instance);
            EXPECT_EQ(classes.Find("TZarnGlyph")->Module(), p->Instance);
            EXPECT_EQ(classes.Find("TGraphicControl")->Module(), runtime->Instance);
            // Made by its factory and destroyed: the class holds the package's code as loaded now.
            TComponent* made = classes.Create(*button, nullptr);
            EXPECT_STREQ(made->ClassName(), "TKvZarnButton");
            // Destroyed before the unload below, because its destructor is code of the package.
            delete made;

            const void* instance = p->Instance;
            const TPackageHost::TUnloadReport r = host.Unload(*p);
            EXPECT_TRUE(r.Unregistered);
            EXPECT_EQ(r.PalettePagesLeft, 0);
            EXPECT_EQ(r.UnitsInUse, 0);
            EXPECT_FALSE(r.RuntimeUnloaded);
            EXPECT_FALSE(IsLoaded(packageFile));
            EXPECT_EQ(ListedModule(*runtime->Services, instance), nullptr);
            EXPECT_TRUE(runtime->Services->Palette().empty());
            for (const char* name : {"TKvZarnButton", "TZarnGlyph", "TZarnColor"})
                EXPECT_EQ(classes.Find(name), nullptr) << name;
            EXPECT_EQ(classes.Get("TKvZarnButton"), nullptr);
            // The runtime's own class stays defined, which is why its absence is checked once
            // before the rounds and not within them.
            EXPECT_NE(classes.Find("TGraphicControl"), nullptr);
            EXPECT_TRUE(host.Packages().size() == 1 && host.Packages()[0] == runtime);
        }
        // The runtime's turn comes last; with no package left that requires it, one Unload must
        // remove it from the process.
        host.Unload(*runtime);
        EXPECT_FALSE(IsLoaded(runtimeFile));
        EXPECT_TRUE(host.Packages().empty());
    }
}

// A designer running in the runtime takes the registrations over from the runtime's palette, and
// hears that the package goes before its classes do.
TEST_P(PackageHost, AHookSetInTheRuntimeTakesTheRegistrationsOver) {
    TPackageHost host;
    TPackageHost::TModule& runtime = host.Load(Built(GetParam().Runtime));
    // The function installs a hook and returns the one before it, which the test keeps so that it
    // can put it back. dlsym gives an untyped pointer, so the cast has to match the exported
    // signature.
    const auto setHook = reinterpret_cast<TRegisterComponentsHook* (*)(TRegisterComponentsHook*)>(
        dlsym(runtime.Handle, "_Z25SetRegisterComponentsHookP23TRegisterComponentsHook"));
    ASSERT_NE(setHook, nullptr);
    const void* package = nullptr;
    TDesignerHook hook(&package);
    TRegisterComponentsHook* palette = setHook(&hook);
    ASSERT_NE(palette, nullptr) << "the runtime's own palette was the hook";

    TPackageHost::TModule& p = host.Load(Built(GetParam().Package));
    package = p.Instance;
    EXPECT_EQ(host.Register(p), 1);
    // The registration went to the hook instead of the palette, yet Register above still reported
    // one class.
    EXPECT_TRUE(runtime.Services->Palette().empty());
    host.Unload(p);
    // Exactly two calls, in this order. The second names all three classes that the package
    // defined, not just the one that was put on a page.
    EXPECT_EQ(hook.Calls,
              (std::vector<std::string>{"My Compo by the package: TKvZarnButton",
                                        "the package goes: TKvZarnButton TZarnColor TZarnGlyph"}));

    // Puts the runtime's palette back before the runtime goes, as the hook is a local of this
    // test. Getting the hook's own address back shows that nothing else had replaced it.
    EXPECT_EQ(setHook(palette), &hook);
    host.Unload(runtime);
    EXPECT_FALSE(IsLoaded(Built(GetParam().Runtime)));
}

INSTANTIATE_TEST_SUITE_P(Builds, PackageHost, testing::Values(kNewer, kOlder),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each package brings its own runtime into the same process, with its own palette: after the newer
// one registers, the older one's palette is still empty, and afterwards each holds one page.
TEST(PackageHostBoth, KeepsTheTwoGenerationsApart) {
    TPackageHost host;
    TPackageHost::TModule& newer = host.Load(Built(kNewer.Package));
    TPackageHost::TModule& older = host.Load(Built(kOlder.Package));
    EXPECT_NE(newer.Runtime, older.Runtime);
    EXPECT_EQ(host.Register(newer), 1);
    EXPECT_EQ(older.Runtime->Palette().size(), 0u);
    EXPECT_EQ(host.Register(older), 1);
    EXPECT_EQ(newer.Runtime->Palette().size(), 1u);
    EXPECT_EQ(older.Runtime->Palette().size(), 1u);
    // A package that is already loaded is refused, not handed out a second time.
    EXPECT_THROW(host.Load(Built(kNewer.Package)), EPackageError);
}

TEST(PackageHostRegister, FindsEachUnitsRegisterByItsMangledName) {
    // Each part of the name is written after its length: KvZarnButton has 12 letters and Register
    // 8. A dot separates nested namespaces, so Zarn.Buttons becomes 4Zarn7Buttons.
    EXPECT_EQ(TPackageHost::RegisterSymbol("KvZarnButton"), "_ZN12KvZarnButton8RegisterEv");
    EXPECT_EQ(TPackageHost::RegisterSymbol("Zarn.Buttons"), "_ZN4Zarn7Buttons8RegisterEv");
}

// Copies of the built files in a directory of their own, to be damaged.
class PackageRefusal : public testing::Test {
protected:
    // Copies a built file into the test's folder and returns the full path. A different target
    // name lets a test put the wrong module where the host looks for another.
    std::string Copy(const std::string& from, const std::string& to = "") {
        const std::string target = FDir / (to.empty() ? from : to);
        fs::copy_file(Built(from), target, fs::copy_options::overwrite_existing);
        return target;
    }
    // Changes the file as if it had been built so: sealed again, its digest holds, and the
    // checks after the digest's must find what is wrong.
    static void Patch(const std::string& file, std::uint64_t offset, const TBytes& bytes) {
        TBytes b = ReadFileBytes(file);
        // The bytes replace others in place and must lie wholly within the file; its size and all
        // offsets in it stay as they were.
        ASSERT_LE(offset + bytes.size(), b.size());
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(offset));
        SealModule(b, file);
        WriteFile(file, b);
    }
    // The position of the package information within the file, to which the tests add the offset
    // of the field they want to change.
    static std::uint64_t PackageInfoOffset(const std::string& file) {
        const TModuleResources r = ReadModuleResources(file);
        return r.Require(TResourceId::Of(RT_RCDATA), TResourceId::Of("PACKAGEINFO")).DataOffset;
    }
    // Loading must fail with the error naming the reason, and leave the copies unloaded.
    template <typename E> void ExpectRefused(const std::string& file, const std::string& reason) {
        // This host is still alive when the copies are checked below, so a failed Load must itself
        // let go of whatever it had opened; the destructor cannot do it in time.
        TPackageHost host;
        try {
            host.Load(file);
            ADD_FAILURE() << file << " was loaded";
        } catch (const E& e) {
            // An exception of another type is not caught here and fails the test, so the kind of
            // error is checked along with its text.
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
        // Looks at everything in the folder, as a runtime loaded for a package that is then
        // refused must not stay behind either.
        for (const auto& entry : fs::directory_iterator(FDir.Path()))
            EXPECT_FALSE(IsLoaded(entry.path().string())) << entry.path();
    }
    TTempFolder FDir{"zarn-package"};
};

TEST_F(PackageRefusal, APackageWithoutItsRuntime) {
    const std::string p = Copy(kNewer.Package);
    ExpectRefused<EPackageError>(p, "requires package vcl50, but " + (FDir / "vcl50.bpl") +
                                        " does not exist");
}

TEST_F(PackageRefusal, APackageWhoseRuntimeIsOfTheOtherGeneration) {
    const std::string p = Copy(kNewer.Package);
    // The older runtime under the newer one's file name: it is found where expected, so the
    // refusal has to come from its contents.
    Copy(kOlder.Runtime, kNewer.Runtime);
    ExpectRefused<EPackageError>(p, "is of the other generation");
}

TEST_F(PackageRefusal, APackageWithDamagedPackageInformation) {
    const std::string p = Copy(kNewer.Package);
    Copy(kNewer.Runtime);
    const std::uint64_t info = PackageInfoOffset(p);
    // The message gives the offset from the start of the file, which is why the resource's own
    // offset is added in the expected text.
    Patch(p, info + 8, {0x00}); // the hash of "vcl50"
    ExpectRefused<EModuleError>(p, "offset " + std::to_string(info + 8) +
                                       ": required package name 'vcl50' has hash 0x00");
}

TEST_F(PackageRefusal, AModuleThatIsNotAPackage) {
    const std::string p = Copy(kNewer.Package);
    Copy(kNewer.Runtime);
    // The flags are stored with the lowest byte first, so the byte at offset 3 is their highest.
    Patch(p, PackageInfoOffset(p) + 3, {0x0C}); // flags 0x0C000001: an executable
    ExpectRefused<EModuleError>(p, "not a package module: executable module");
}

TEST_F(PackageRefusal, APackageWhoseRuntimeIsDamaged) {
    const std::string p = Copy(kOlder.Package);
    const std::string r = Copy(kOlder.Runtime);
    // The package itself is whole here: loading it must examine the information of its runtime
    // too.
    Patch(r, PackageInfoOffset(r) + 14, {'X'}); // "vcl30", its first contained unit
    ExpectRefused<EModuleError>(p, "has hash");
}

TEST_F(PackageRefusal, APackageNeedingALibraryItDoesNotRequire) {
    const std::string p = Copy(kNewer.Package);
    Copy(kNewer.Runtime);
    Copy(kNewer.Runtime, "vcl51.bpl"); // present, but nothing says the package may use it
    const TBytes bytes = ReadFileBytes(p);
    const TElfFile elf(bytes, p);
    const TElfSection* dynstr = elf.FindSection(".dynstr");
    ASSERT_NE(dynstr, nullptr);
    const auto data = elf.Data(*dynstr);
    const char* needle = "vcl50.bpl";
    // The length includes the closing zero, so a longer name that merely begins with the same
    // letters does not match.
    const auto at = std::search(data.begin(), data.end(), needle, needle + std::strlen(needle) + 1);
    ASSERT_NE(at, data.end());
    // Index 4 of "vcl50.bpl" is the 0, which turns the name into vcl51.bpl. The length stays the
    // same, so no other string in the table moves.
    Patch(p, dynstr->Offset + static_cast<std::uint64_t>(at - data.begin()) + 4, {'1'});
    ExpectRefused<EPackageError>(p, "needs library vcl51.bpl");
}

TEST_F(PackageRefusal, TruncatedAndForeignFiles) {
    const std::string p = Copy(kNewer.Package);
    Copy(kNewer.Runtime);
    TBytes bytes = ReadFileBytes(p);
    // The first half keeps the ELF header, but what it refers to now lies past the end. The file
    // is not sealed again, and the error expected is still the one about its structure.
    bytes.resize(bytes.size() / 2);
    WriteFile(p, bytes);
    ExpectRefused<EModuleError>(p, "beyond the end of the file");
    WriteFile(p, TBytes{'h', 'e', 'l', 'l', 'o'});
    ExpectRefused<EModuleError>(p, "not an ELF file");
    ExpectRefused<EModuleError>(FDir / "Missing.bpl", "cannot open");
}

TEST_F(PackageRefusal, LanguageResourceModuleIsUsedWhenThereAndReadOnly) {
    const std::string p = Copy(kNewer.Package);
    Copy(kNewer.Runtime);
    TResourceEntry description;
    description.Type = TResourceId::Of(RT_RCDATA);
    description.Name = TResourceId::Of("DESCRIPTION");
    description.Data = EncodeDescription("Tombol Zarn");
    // The language module has the package's name with the language as its extension, and holds a
    // resource section without any code.
    WriteFile(
        FDir / "ZarnButton.id",
        MakeElf({{kResourceSectionName, SHT_PROGBITS_, WriteResourceFile({description})}}).Bytes);
    const char* saved = std::getenv("LC_ALL");
    // Copied because the setenv calls below may overwrite or move the text that getenv points to.
    const std::string savedValue = saved ? saved : "";
    // Each call uses a new host, so the language is chosen again at loading. The result is held by
    // value, as the module is gone once the host is.
    auto listed = [&](const char* locale) {
        setenv("LC_ALL", locale, 1);
        TPackageHost host;
        TPackageHost::TModule& m = host.Load(p);
        const TLibModule* l = ListedModule(*m.Runtime, m.Instance);
        return l ? std::pair{l->LanguageResources, Description(*l)}
                 : std::pair{false, std::string("(not listed)")};
    };
    EXPECT_EQ(listed("id_ID.UTF-8"), (std::pair{true, std::string("Tombol Zarn")}));
    EXPECT_EQ(listed("fr_FR.UTF-8"), (std::pair{false, std::string(kNewer.Description)}));
    if (saved)
        setenv("LC_ALL", savedValue.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// The file is replaced the moment its check is done: the code that runs must be what was
// checked, not what the path names by then.
TEST_F(PackageRefusal, WhatLoadsIsTheFileAsItWasChecked) {
    // Counts the process's open descriptors. The one that lists the folder is counted as well, but
    // in both calls, so it cancels out.
    const auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto opened = openFiles();
    for (const TBuild& b : {kNewer, kOlder}) {
        SCOPED_TRACE(b.Name);
        const std::string package = Copy(b.Package);
        const std::string runtime = Copy(b.Runtime);
        TPackageHost host;
        std::vector<std::string> checked;
        host.SetCheckedHook([&](const std::string& file) {
            checked.push_back(fs::path(file).filename().string());
            WriteFile(FDir / "swap", TBytes{'n', 'o', ' ', 'c', 'o', 'd', 'e'});
            // Renaming puts a new file at the path and leaves the old one's contents alone. A host
            // that opened the path again after the check would find these seven bytes instead of a
            // module.
            fs::rename(FDir / "swap", file);
        });
        TPackageHost::TModule& p = host.Load(package);
        // The hook hears of the runtime before the package that requires it.
        EXPECT_EQ(checked, (std::vector<std::string>{b.Runtime, b.Package}));
        const TLibModule* m = ListedModule(*p.Runtime, p.Instance);
        ASSERT_NE(m, nullptr);
        // The module list names the path that was asked for, although the code comes from the
        // copy.
        EXPECT_EQ(m->FileName, package);
        EXPECT_EQ(Description(*m), b.Description);
        EXPECT_EQ(host.Register(p), 1);
        EXPECT_TRUE(IsLoaded(package));
        host.Unload(p);
        EXPECT_FALSE(IsLoaded(package));
        EXPECT_FALSE(IsLoaded(runtime));
    }
    EXPECT_EQ(openFiles(), opened) << "the copies are closed once unloaded";
}

TEST_F(PackageRefusal, AFolderThatOthersMayWriteToIsWarnedOf) {
    const std::string package = Copy(kNewer.Package);
    Copy(kNewer.Runtime);
    std::vector<std::string> warnings;
    {
        // The block ends this host, and the package with it, before the second host loads the same
        // files.
        TPackageHost host([&](const std::string& w) { warnings.push_back(w); });
        host.Load(package);
    }
    EXPECT_TRUE(warnings.empty());
    // Only the folder's permissions change, not those of the files: whoever may write to a folder
    // can put another file in place of one in it.
    fs::permissions(FDir.Path(), fs::perms::others_write, fs::perm_options::add);
    {
        TPackageHost host([&](const std::string& w) { warnings.push_back(w); });
        host.Load(package);
    }
    const std::string warning =
        ": its folder " + FDir.Path().string() +
        " may be written by others, who could change what is loaded from it";
    // One warning for each file, the package's before its runtime's.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{package + warning, FDir / kNewer.Runtime + warning}));
}

// Flips one byte of a file in place; flipping it again restores the file.
void FlipByte(const std::string& file, std::uint64_t offset) {
    const int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    std::uint8_t b = 0;
    ASSERT_EQ(::pread(fd, &b, 1, static_cast<off_t>(offset)), 1);
    // Flips a single bit, so the byte is certain to differ, and doing it again brings it back:
    // 0x41 becomes 0x51 and then 0x41.
    b ^= 0x10;
    ASSERT_EQ(::pwrite(fd, &b, 1, static_cast<off_t>(offset)), 1);
    ::close(fd);
}

// A damaged relocation entry would make the system's loader write anywhere: the digest catches
// it before the file gets there, in the package and in its runtime.
TEST_F(PackageRefusal, AFlippedRelocationByteIsRefusedBeforeLoading) {
    for (const TBuild& b : {kNewer, kOlder}) {
        const std::string package = Copy(b.Package);
        const std::string runtime = Copy(b.Runtime);
        for (const std::string& damaged : {package, runtime}) {
            // Read while the file is still whole, so the section offsets hold for all the flips
            // that follow.
            const TBytes bytes = ReadFileBytes(damaged);
            const TElfFile elf(bytes, damaged);
            for (const char* name : {".rela.dyn", ".rela.plt"}) {
                const TElfSection* section = elf.FindSection(name);
                ASSERT_NE(section, nullptr) << damaged << " " << name;
                // The first, middle and last byte: a section of 240 bytes at 1000 gives 1000, 1120
                // and 1239.
                for (const std::uint64_t at : {section->Offset, section->Offset + section->Size / 2,
                                               section->Offset + section->Size - 1}) {
                    SCOPED_TRACE(damaged + " " + name + " byte " + std::to_string(at));
                    FlipByte(damaged, at);
                    // The package is what gets loaded in both cases, but the message must name the
                    // file that was damaged. Unlike with Patch, the digest is not renewed.
                    ExpectRefused<EModuleDigestError>(package,
                                                      damaged + " is damaged: digest mismatch");
                    // Restored at once, so that each attempt meets exactly one damaged byte.
                    FlipByte(damaged, at);
                }
            }
        }
        TPackageHost host;
        EXPECT_EQ(host.Register(host.Load(package)), 1) << "the restored copies load";
    }
}

// Any byte of the module, changed: refused every time, and nothing of it reaches the system's
// loader. The bytes tried: the ELF header, each section's first, middle and last byte, each
// section header, and a byte every few kilobytes between.
TEST_F(PackageRefusal, NoDamagedByteOfAModuleReachesTheSystemLoader) {
    const std::string package = Copy(kNewer.Package);
    Copy(kNewer.Runtime);
    const TBytes bytes = ReadFileBytes(package);
    const TElfFile elf(bytes, package);
    // A set, because the groups overlap: a byte chosen twice must be tried once, or the count of
    // refusals at the end would not match.
    std::set<std::uint64_t> positions;
    for (std::uint64_t at = 0; at < 64; ++at)
        positions.insert(at);
    for (const TElfSection& s : elf.Sections()) {
        positions.insert(s.HeaderOffset);
        // Such a section takes no room in the file, or is empty and has no last byte: with a size
        // of 0, the last position would fall before its start.
        if (s.Type == SHT_NOBITS_ || s.Size == 0) continue;
        for (const std::uint64_t at : {s.Offset, s.Offset + s.Size / 2, s.Offset + s.Size - 1})
            positions.insert(at);
    }
    // Steps through the file in about 200 strides, 3000 bytes each for a file of 600000. The file
    // must have at least 200 bytes, or the step would be 0.
    for (std::uint64_t at = 0; at < bytes.size(); at += bytes.size() / 200)
        positions.insert(at);
    positions.insert(bytes.size() - 1);
    int refused = 0;
    for (const std::uint64_t at : positions) {
        FlipByte(package, at);
        TPackageHost host;
        try {
            host.Load(package);
            ADD_FAILURE() << "byte " << at << " changed and loaded";
        } catch (const EModuleError&) {
            // This is the error for a module file found wrong on examination. An EPackageError
            // counts as a failure even though the load was refused, since it means that the
            // examination let the byte pass.
            ++refused;
        } catch (const EPackageError& e) {
            ADD_FAILURE() << "byte " << at << ": refused too late: " << e.what();
        }
        EXPECT_FALSE(IsLoaded(package)) << at;
        FlipByte(package, at);
    }
    EXPECT_EQ(refused, static_cast<int>(positions.size()));
}

// "ZarnButton.bpl" in the current folder is that file, not a library the system's loader would
// search its path for; the runtime it requires is found beside it.
TEST(PackageHostFiles, ABareNameIsTheFileInTheCurrentFolder) {
    const TTempFolder dir("zarn-package");
    for (const TBuild& b : {kNewer, kOlder})
        for (const char* file : {b.Package, b.Runtime})
            fs::copy_file(Built(file), dir / file);
    // The current folder belongs to the whole process, so it is put back for the tests that run
    // after this one.
    const fs::path saved = fs::current_path();
    fs::current_path(dir.Path());
    for (const TBuild& b : {kNewer, kOlder}) {
        TPackageHost host;
        TPackageHost::TModule& p = host.Load(b.Package);
        // The bare name is resolved to a full path, and so is that of the runtime, which must be
        // the copy in this folder and not the built original.
        EXPECT_EQ(p.File, dir / b.Package);
        ASSERT_EQ(p.Requires.size(), 1u);
        EXPECT_EQ(p.Requires[0]->File, dir / b.Runtime);
        EXPECT_EQ(host.Register(p), 1);
        EXPECT_TRUE(IsLoaded(dir / b.Package));
    }
    fs::current_path(saved);
}

} // namespace
