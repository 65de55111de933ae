// SPDX-License-Identifier: MIT
#include "platform/packages/Modules.h"

#include "tests/platform/packages/ElfFixture.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Sets the locale variables for one test and puts the old values back.
class TLocaleEnvironment {
public:
    // A null argument unsets the variable, while "" sets it to an empty value. All three old
    // values are saved before the first one is changed.
    TLocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // The text is copied, because a later setenv may invalidate the pointer that getenv
            // returned. An empty optional records that the variable was not set, which is not the
            // same as empty.
            FSaved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // Variables that were not set before are removed again rather than left empty.
    ~TLocaleEnvironment() {
        for (std::size_t i = 0; i < 3; ++i)
            Set(kNames[i], FSaved[i] ? FSaved[i]->c_str() : nullptr);
    }

private:
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // The order matters: FSaved holds the old values under the same indices.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> FSaved;
};

TEST(ModuleList, RegistersEachModuleOnceAndUnregistersIt) {
    // The list links these objects through their own Next fields. Both live on the stack, so they
    // must be unregistered before the test ends.
    TLibModule a, b;
    a.Instance = &a;
    b.Instance = &b;
    RegisterModule(&a);
    RegisterModule(&b);
    // Registering a again neither adds it twice nor moves it to the front: b, the newest, stays
    // first.
    RegisterModule(&a);
    EXPECT_EQ(LibModuleList(), &b);
    EXPECT_EQ(b.Next, &a);
    EXPECT_EQ(a.Next, nullptr);
    EXPECT_EQ(FindModule(&a), &a);
    UnregisterModule(&a);
    EXPECT_EQ(LibModuleList(), &b);
    EXPECT_EQ(b.Next, nullptr);
    EXPECT_EQ(FindModule(&a), nullptr);
    UnregisterModule(&b);
    EXPECT_EQ(LibModuleList(), nullptr);
}

// The unload procedure is a plain function and can carry no state, so it records its calls in a
// global.
std::vector<const void*> gUnloaded;
void RecordUnload(const void* instance) {
    gUnloaded.push_back(instance);
}

TEST(ModuleList, TellsUnloadProceduresWhichModuleGoes) {
    gUnloaded.clear();
    AddModuleUnloadProc(&RecordUnload);
    AddModuleUnloadProc(&RecordUnload); // once is enough
    TLibModule m;
    // Only the address is used. It differs from that of m, which shows that the procedure is given
    // the Instance and not the module record.
    int base = 0;
    m.Instance = &base;
    RegisterModule(&m);
    UnregisterModule(&m);
    EXPECT_EQ(gUnloaded, std::vector<const void*>{&base});
    RemoveModuleUnloadProc(&RecordUnload);
    // The second round adds no call, so one removal was enough although the procedure had been
    // added twice.
    RegisterModule(&m);
    UnregisterModule(&m);
    EXPECT_EQ(gUnloaded.size(), 1u);
}

TEST(ResourceLocale, ComesFromTheFirstVariableSetWithoutCodeSet) {
    struct TCase {
        const char *All, *Messages, *Lang, *Expected;
    };
    // Values stand in the order LC_ALL, LC_MESSAGES, LANG. An empty value counts as not set. What
    // follows "." or "@" is dropped, so "fr_FR.ISO-8859-1@x" gives "fr_FR". "C" and "POSIX" give
    // no locale, and "POSIX" in LC_ALL still hides the "id_ID" in LANG.
    const TCase cases[] = {
        {nullptr, nullptr, "id_ID.UTF-8", "id_ID"},
        {"", "", "id_ID.UTF-8", "id_ID"},
        {"de_DE@euro", "fr_FR", "id_ID", "de_DE"},
        {nullptr, "fr_FR.ISO-8859-1@x", "id_ID", "fr_FR"},
        {nullptr, nullptr, "C", ""},
        {"POSIX", nullptr, "id_ID", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const TCase& c : cases) {
        // Lives for one turn of the loop, so the old environment is back before the next case.
        TLocaleEnvironment env(c.All, c.Messages, c.Lang);
        EXPECT_EQ(ResourceLocale(), c.Expected) << (c.Lang ? c.Lang : "(none)");
    }
}

TEST(ResourceModuleCandidates, ReplaceTheExtensionByLocaleThenLanguage) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ResourceModuleCandidates("/d/ZarnButton.bpl", "id_ID"),
              (V{"/d/ZarnButton.id_ID", "/d/ZarnButton.id"}));
    // A locale without a territory is already the language, so the name is listed once.
    EXPECT_EQ(ResourceModuleCandidates("/d/ZarnButton.bpl", "id"), V{"/d/ZarnButton.id"});
    // Without an extension to replace, the locale is appended.
    EXPECT_EQ(ResourceModuleCandidates("ZarnButton", "id"), V{"ZarnButton.id"});
    EXPECT_EQ(ResourceModuleCandidates("/d/ZarnButton.id", "id"), V{}); // never the module itself
    EXPECT_EQ(ResourceModuleCandidates("/d/ZarnButton.bpl", ""), V{});
    // The locale becomes part of a file name. One that contains slashes or starts with a dot
    // yields no candidates.
    EXPECT_EQ(ResourceModuleCandidates("/d/ZarnButton.bpl", "../../etc/x"), V{});
    EXPECT_EQ(ResourceModuleCandidates("/d/ZarnButton.bpl", ".hidden"), V{});
}

TBytes ResourcesWithDescription(const std::string& text) {
    TResourceEntry e;
    e.Type = TResourceId::Of(RT_RCDATA);
    e.Name = TResourceId::Of("DESCRIPTION");
    e.Data.assign(text.begin(), text.end());
    return WriteResourceFile({e});
}

// Returns a copy of the text, so the result stays valid after the resources are freed. The
// argument must not be null.
std::string Description(const TModuleResources* r) {
    const TResourceEntry* e = r->Find(TResourceId::Of(RT_RCDATA), TResourceId::Of("DESCRIPTION"));
    return e ? std::string(e->Data.begin(), e->Data.end()) : "(none)";
}

class LanguageModules : public testing::Test {
protected:
    // Wraps the resources in an ELF file, with the section name under which the loader looks for
    // them.
    void Module(const std::string& name, const TBytes& resources) {
        WriteFile((FDir / name).string(),
                  MakeElf({{kResourceSectionName, SHT_PROGBITS_, resources}}).Bytes);
    }

    // Must be declared before the two members below, which are initialised from it.
    TTempFolder FFolder{"zarn-modules"};
    const fs::path FDir = FFolder.Path();
    // No test creates this file. Only its name is used, to form the names of the language modules
    // beside it.
    const std::string FModule = FFolder / "Pkg.bpl";
};

TEST_F(LanguageModules, TheNarrowestReadableOneIsTaken) {
    Module("Pkg.id", ResourcesWithDescription("language"));
    Module("Pkg.id_ID", ResourcesWithDescription("territory"));
    const TModuleResources* r = LoadResourceModule(FModule, "id_ID");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Description(r), "territory");
    EXPECT_EQ(r->File, (FDir / "Pkg.id_ID").string());
    FreeResourceModule(r);
    // There is no Pkg.id_MY, so the search goes on to the language alone and finds Pkg.id.
    r = LoadResourceModule(FModule, "id_MY");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Description(r), "language");
    FreeResourceModule(r);
}

TEST_F(LanguageModules, DamagedOrMissingOnesArePassedOver) {
    TBytes damaged = ResourcesWithDescription("territory");
    // A resource file opens with a 32-byte empty entry. The first real entry starts at 32 with its
    // data size, and its header size follows at 36.
    damaged[36] = 3; // header size
    Module("Pkg.id_ID", damaged);
    // The damaged file is the only candidate present, so the result is null and not an exception.
    // Once Pkg.id exists, the same call goes past the damage and finds it.
    EXPECT_EQ(LoadResourceModule(FModule, "id_ID"), nullptr);
    Module("Pkg.id", ResourcesWithDescription("language"));
    const TModuleResources* r = LoadResourceModule(FModule, "id_ID");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Description(r), "language");
    FreeResourceModule(r);
    // Not a module at all, and a directory under the name.
    WriteFile((FDir / "Pkg.de").string(), ResourcesWithDescription("raw"));
    fs::create_directory(FDir / "Pkg.fr");
    // A file that is not ELF, a directory and a missing file all end the same way, with null.
    EXPECT_EQ(LoadResourceModule(FModule, "de"), nullptr);
    EXPECT_EQ(LoadResourceModule(FModule, "fr"), nullptr);
    EXPECT_EQ(LoadResourceModule(FModule, "en"), nullptr);
}

TEST_F(LanguageModules, TheLocaleComesFromTheEnvironment) {
    Module("Pkg.id", ResourcesWithDescription("language"));
    // Must stay in scope during the call below, which is given no locale and takes it from these
    // variables.
    TLocaleEnvironment env(nullptr, nullptr, "id_ID.UTF-8");
    const TModuleResources* r = LoadResourceModule(FModule);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Description(r), "language");
    FreeResourceModule(r);
}

TEST(OwnResources, AreReadFromTheModulesBytesOrNotAtAll) {
    const TBytes good = ResourcesWithDescription("own");
    // This function takes the resource data itself, without an ELF file around it.
    const TModuleResources* r = LoadOwnResources(good, "m.bpl");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Description(r), "own");
    TLibModule m;
    m.ResInstance = r;
    // The name is given in lower case but was stored in upper case, so case does not matter in the
    // search. The type has to match as well, as the next check shows.
    ASSERT_NE(FindResource(m, TResourceId::Of(RT_RCDATA), TResourceId::Of("description")), nullptr);
    EXPECT_EQ(FindResource(m, TResourceId::Of(RT_BITMAP), TResourceId::Of("DESCRIPTION")), nullptr);
    // m still points at these resources, so it must not be searched after this.
    FreeResourceModule(r);
    // Without its last 8 bytes the only entry is incomplete, and the whole load gives null.
    const TBytes cut(good.begin(), good.end() - 8);
    EXPECT_EQ(LoadOwnResources(cut, "m.bpl"), nullptr);
    // A module record without resources can be searched and simply finds nothing.
    EXPECT_EQ(FindResource(TLibModule{}, TResourceId::Of(RT_RCDATA), TResourceId::Of("X")),
              nullptr);
}

} // namespace
