// SPDX-License-Identifier: MIT
// What each build exports and needs, read from its dynamic symbol table.
#include "platform/packages/ElfFile.h"
#include "tests/package/PackageFiles.h"

#include <algorithm>
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Reads the built packages and their runtimes as ELF files, without loading them, and checks what
// they export and need. ExportsOf gathers a file's names, both mangled and demangled, with its
// needed libraries, its own name and its count of unique symbols. The fixture does this for the
// package before each test, and the tests that compare with the runtime read that file too. The
// suite runs for both builds, and GetParam tells which answers are expected.
struct TExports {
    std::set<std::string> Mangled, Demangled;
    std::vector<std::string> Needed;
    std::string SoName;
    int Unique = 0;
};

TExports ExportsOf(const std::string& file) {
    const TBytes bytes = ReadFileBytes(file);
    const TElfFile elf(bytes, file);
    TExports e;
    for (const TElfSymbol& s : elf.ExportedSymbols()) {
        e.Mangled.insert(s.Name);
        int status = 0;
        // The demangler allocates its result with malloc, so it is released with free. For a plain
        // C name it reports a status other than 0 and gives no text, and the name is then kept as
        // it is.
        std::unique_ptr<char, void (*)(void*)> d(
            abi::__cxa_demangle(s.Name.c_str(), nullptr, nullptr, &status), std::free);
        e.Demangled.insert(status == 0 ? d.get() : s.Name);
        e.Unique += s.Binding == 10; // STB_GNU_UNIQUE
    }
    e.Needed = elf.NeededLibraries();
    e.SoName = elf.SoName();
    return e;
}

bool Has(const std::set<std::string>& names, const std::string& name) {
    return names.count(name) > 0;
}

class PackageExports : public testing::TestWithParam<TBuild> {
protected:
    void SetUp() override { FExports = ExportsOf(Built(GetParam().Package)); }
    TExports FExports;
};

TEST_P(PackageExports, HaveTheUnitTableAndTheGenerationsEntryPoints) {
    const auto& m = FExports.Mangled;
    EXPECT_TRUE(Has(m, "GetPackageInfoTable"));
    // Compared with the flag instead of just expected: a build must have its own generation's
    // entry points and must lack the other's.
    EXPECT_EQ(Has(m, "Initialize"), GetParam().Newer);
    EXPECT_EQ(Has(m, "Finalize"), GetParam().Newer);
    EXPECT_EQ(Has(m, "PackageLoad"), !GetParam().Newer);
    EXPECT_EQ(Has(m, "PackageUnload"), !GetParam().Newer);
    EXPECT_TRUE(Has(m, "_ZN12KvZarnButton8RegisterEv")); // KvZarnButton::Register()
}

TEST_P(PackageExports, HaveTheUnitsClassesAndTheirMethods) {
    const auto& d = FExports.Demangled;
    // Spelled as the demangler writes them, with parameter types, so a changed signature fails
    // here just like a missing method.
    for (const char* name :
         {"vtable for TKvZarnButton", "vtable for TZarnGlyph", "vtable for TZarnColor",
          "typeinfo for TKvZarnButton", "typeinfo for TZarnGlyph", "typeinfo for TZarnColor",
          "TKvZarnButton::TKvZarnButton(TComponent*)", "TKvZarnButton::~TKvZarnButton()",
          "TKvZarnButton::StaticClassInfo()", "TKvZarnButton::ButtonShapeInfo()",
          "TKvZarnButton::StyleInfo()", "TKvZarnButton::SetStyle(TStyle)",
          "TKvZarnButton::SetButtonShape(TButtonShape)", "TKvZarnButton::Paint()",
          "TKvZarnButton::MouseDown(TMouseButton, TSet<TShiftStateElem>, int, int)",
          "TZarnGlyph::StaticClassInfo()", "TZarnColor::StaticClassInfo()"})
        EXPECT_TRUE(Has(d, name)) << name;
}

TEST_P(PackageExports, OnlyTheNewerBuildExportsTheChangeHandlers) {
    const auto& d = FExports.Demangled;
    for (const char* name : {"TZarnGlyph::DoChanges()", "TZarnColor::DoChanges()",
                             "TKvZarnButton::UpdateChanges(TObject*)"})
        EXPECT_EQ(Has(d, name), GetParam().Newer) << name;
}

TEST_P(PackageExports, NeedTheirRuntimeAndHoldNoneOfThePlatform) {
    EXPECT_EQ(FExports.SoName, GetParam().Package);
    const auto& n = FExports.Needed;
    EXPECT_NE(std::find(n.begin(), n.end(), GetParam().Runtime), n.end());
    // Needing the other generation's runtime as well would bring two platforms into one process.
    EXPECT_EQ(std::find(n.begin(), n.end(), GetParam().Newer ? "vcl30.dpl" : "vcl50.bpl"), n.end());
    for (const char* platform : {"RegisterComponents(std::__cxx11::basic_string<char, "
                                 "std::char_traits<char>, std::allocator<char> > const&, "
                                 "std::initializer_list<TClassInfo const*>)",
                                 "PackageLoad(TPackageInfoTable const*)",
                                 "RegisterModule(TLibModule*)", "ZarnRuntimeServices"})
        EXPECT_FALSE(Has(FExports.Demangled, platform)) << platform;
    // A unique symbol binds process-wide and would pin the package in memory.
    EXPECT_EQ(FExports.Unique, 0);
    // A static local of an inline platform function that both define would be two objects, one
    // in each, since the package finds its own first: state split in two.
    const TExports runtime = ExportsOf(Built(GetParam().Runtime));
    for (const std::string& s : FExports.Mangled) {
        // In mangled names _ZZ begins something local to a function, and _ZGVZ the guard variable
        // of such a local.
        const bool staticLocal = s.rfind("_ZZ", 0) == 0 || s.rfind("_ZGVZ", 0) == 0;
        // In a _ZZ name the mark of the standard library stands at index 3, as in _ZZNSt or
        // _ZZNKSt; those locals are passed over.
        const bool standard = s.find("St") == 3 || s.find("NSt") == 3 || s.find("NKSt") == 3;
        if (staticLocal && !standard) {
            EXPECT_FALSE(Has(runtime.Mangled, s)) << s;
        }
    }
}

TEST_P(PackageExports, RuntimeExportsItsUnitsAndServices) {
    const TExports runtime = ExportsOf(Built(GetParam().Runtime));
    EXPECT_TRUE(Has(runtime.Mangled, "ZarnRuntimeServices"));
    EXPECT_TRUE(Has(runtime.Demangled, "PackageLoad(TPackageInfoTable const*)"));
    int units = 0;
    for (const std::string& s : runtime.Mangled)
        units += s.rfind("RuntimeUnit_", 0) == 0;
    // Units counts the package's own unit too, so 28 means 27 in the runtime, and 18 means 17.
    EXPECT_EQ(units, GetParam().Units - 1);
    EXPECT_EQ(runtime.Unique, 0);
    // The table of a package's units comes from the package alone.
    EXPECT_FALSE(Has(runtime.Mangled, "GetPackageInfoTable"));
}

// Names the runs after the build, Newer or Older, so a failure tells which package it concerns.
INSTANTIATE_TEST_SUITE_P(Builds, PackageExports, testing::Values(kNewer, kOlder),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
