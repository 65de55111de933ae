// SPDX-License-Identifier: MIT
// RegisterComponents and a module's unload procedure as whoever keeps the palette sees them
// through the hook.
#include "platform/components/ClassRegistry.h"

#include "platform/components/Component.h"
#include "tests/platform/components/ClassModule.h"
#include "tests/platform/components/ItemClass.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const TClassInfo* A = &TPaletteItem<5>::StaticClassInfo();
const TClassInfo* B = &TPaletteItem<6>::StaticClassInfo();

int gPackage = 0; // a module's identity, as a loader would set it

std::string Who(const void* module) {
    if (!module) return "null";
    if (module == &gPackage) return "package";
    return module == ModuleOf(&gPackage) ? "program" : "module";
}

// Writes down every call, and whether the dying classes can still be read when it is told.
class TRecordingHook final : public TRegisterComponentsHook {
public:
    std::vector<std::string> Calls;

    int RegisterComponents(const std::string& page, const std::vector<const TClassInfo*>& classes,
                           const void* module) override {
        std::string line = page + " by " + Who(module) + ":";
        for (const TClassInfo* c : classes)
            line += " " + c->Name() + (GetClass(c->Name()) == c ? "" : " (unregistered)");
        Calls.push_back(line);
        return static_cast<int>(classes.size()) + 10;
    }
    void ModuleUnloading(const void* module, const std::vector<const TClassInfo*>& dying) override {
        std::string line = "unloading " + Who(module) + ":";
        for (const TClassInfo* c : dying)
            line += " " + c->Name() + (FindClassInfo(c->Name()) == c ? "" : " (gone)");
        Calls.push_back(line);
    }
};

class ClassRegistryHook : public testing::Test {
protected:
    void SetUp() override { FPrevious = SetRegisterComponentsHook(&FHook); }
    void TearDown() override {
        for (const TClassInfo* c : {A, B})
            UnregisterClass(*c);
        SetRegistrationModule(nullptr);
        SetRegisterComponentsHook(FPrevious);
    }

    TRecordingHook FHook;

private:
    TRegisterComponentsHook* FPrevious = nullptr;
};

TEST_F(ClassRegistryHook, ReceivesTheRegisteredClassesWithTheRegisteringModule) {
    EXPECT_EQ(RegisterComponentsHook(), &FHook);
    SetRegistrationModule(&gPackage);
    EXPECT_EQ(RegisterComponents("My Compo", {A, nullptr, B}), 12); // what the hook answers
    SetRegistrationModule(nullptr);
    EXPECT_EQ(RegisterComponents("Other", std::vector<const TClassInfo*>{A}), 11);
    EXPECT_EQ(FHook.Calls,
              (std::vector<std::string>{"My Compo by package: TPaletteItem5 TPaletteItem6",
                                        "Other by null: TPaletteItem5"}));
    // The first registration stays: the package's.
    UnregisterModuleClasses(&gPackage);
    EXPECT_EQ(GetClass("TPaletteItem5"), nullptr);
    EXPECT_EQ(GetClass("TPaletteItem6"), nullptr);
}

TEST_F(ClassRegistryHook, WithoutAHookTheClassesAreRegisteredAndNoneIsAdded) {
    EXPECT_EQ(SetRegisterComponentsHook(nullptr), &FHook);
    EXPECT_EQ(RegisterComponents("My Compo", {A}), 0);
    EXPECT_EQ(GetClass("TPaletteItem5"), A);
    UnregisterModuleClasses(&gPackage); // nothing to tell, nothing registered by it
    EXPECT_EQ(GetClass("TPaletteItem5"), A);
    EXPECT_TRUE(FHook.Calls.empty());
}

// The hook hears of an unload before the module's classes go, while it can still read them.
TEST_F(ClassRegistryHook, IsToldOfAnUnloadBeforeTheModulesClassesGo) {
    void* h = dlopen(ZARN_CLASS_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    const TClassInfo* other = Entry<TModuleClassEntry>(h, kModuleOtherSymbol)();
    SetRegistrationModule(other->Module());
    Entry<TModuleRegisterEntry>(h, kModuleRegisterSymbol)();
    SetRegistrationModule(nullptr);
    dlclose(h);
    EXPECT_EQ(FHook.Calls,
              (std::vector<std::string>{"Module by module: TModuleItem",
                                        "unloading module: TModuleOther TModuleItem"}));
    EXPECT_EQ(FindClassInfo("TModuleItem"), nullptr);
    EXPECT_EQ(GetClass("TModuleItem"), nullptr);

    // The program's own classes stay; only what it registered is to be dropped.
    FHook.Calls.clear();
    UnregisterModuleClasses(A->Module());
    EXPECT_EQ(FHook.Calls, (std::vector<std::string>{"unloading program:"}));
    EXPECT_EQ(FindClassInfo("TPaletteItem5"), A);
}

} // namespace
