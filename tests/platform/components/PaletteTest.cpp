// SPDX-License-Identifier: MIT
#include "platform/components/Palette.h"

#include "platform/components/Component.h"
#include "tests/platform/components/ClassModule.h"
#include "tests/platform/components/ItemClass.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Stands outside the anonymous namespace so that the loaded module can find it by name. The static
// defines the class once, whoever asks first.
const TClassInfo& ProgramBaseClassInfo() {
    static const TClassInfo& info =
        TClassInfo::Define("TProgramBase", &TComponent::StaticClassInfo());
    return info;
}

namespace {

// Defined by the program's own code as it starts, which makes the program their module.
// ClassRegistryTest uses the numbers 5 and 6, so the two files do not share classes.
const TClassInfo* A = &TPaletteItem<1>::StaticClassInfo();
const TClassInfo* B = &TPaletteItem<2>::StaticClassInfo();
const TClassInfo* C = &TPaletteItem<3>::StaticClassInfo();
const TClassInfo* D = &TPaletteItem<4>::StaticClassInfo();

// Gives one line for each page, in page order, such as "Standard: TPaletteItem2 TPaletteItem3".
std::vector<std::string> Layout() {
    std::vector<std::string> out;
    for (const TPalettePage& page : PalettePages()) {
        std::string line = page.Name + ":";
        for (const TClassInfo* c : page.Classes)
            line += " " + c->Name();
        out.push_back(line);
    }
    return out;
}

// The palette receives the registrations, as in a runtime without a designer.
class Palette : public ::testing::Test {
protected:
    void SetUp() override { FPrevious = SetRegisterComponentsHook(&ComponentPalette()); }
    void TearDown() override {
        // Covers all four whatever the test registered, so unregistering has to accept a class
        // that is not registered.
        for (const TClassInfo* c : {A, B, C, D})
            UnregisterComponent(*c);
        // A test that ends early may have left its module set.
        SetRegistrationModule(nullptr);
        SetRegisterComponentsHook(FPrevious);
    }

private:
    TRegisterComponentsHook* FPrevious = nullptr;
};

TEST_F(Palette, PagesKeepRegistrationOrderAndClassesJoinTheRegistry) {
    // The palette answers with the number of classes it newly put on a page.
    EXPECT_EQ(RegisterComponents("My Compo", {A}), 1);
    EXPECT_EQ(RegisterComponents("Standard", {B, C}), 2);
    EXPECT_EQ(RegisterComponents("my compo", {D}), 1); // same page, any case
    EXPECT_EQ(Layout(), (std::vector<std::string>{"My Compo: TPaletteItem1 TPaletteItem4",
                                                  "Standard: TPaletteItem2 TPaletteItem3"}));
    EXPECT_EQ(GetClass("TPaletteItem3"), C);
    ASSERT_NE(FindPalettePage("STANDARD"), nullptr);
    EXPECT_EQ(FindPalettePage("Missing"), nullptr);
}

TEST_F(Palette, AClassIsOnThePaletteOnce) {
    RegisterComponents("My Compo", {A});
    EXPECT_EQ(RegisterComponents("My Compo", {A}), 0);
    // A stays on the page it came to first, so only B counts.
    EXPECT_EQ(RegisterComponents("Other", {A, B}), 1);
    EXPECT_EQ(Layout(),
              (std::vector<std::string>{"My Compo: TPaletteItem1", "Other: TPaletteItem2"}));
}

TEST_F(Palette, UnregisteringTheLastClassOfAPageRemovesThePage) {
    RegisterComponents("My Compo", {A});
    RegisterComponents("Other", {B});
    UnregisterComponent(*A);
    EXPECT_EQ(Layout(), (std::vector<std::string>{"Other: TPaletteItem2"}));
    EXPECT_EQ(GetClass("TPaletteItem1"), nullptr);
    // It can come back after being taken off.
    EXPECT_EQ(RegisterComponents("My Compo", {A}), 1);
}

TEST_F(Palette, UnloadingAModuleTakesOffExactlyItsClasses) {
    // Only the addresses matter, as the identities of two modules; the values are never read.
    int packageA = 0, packageB = 0;
    RegisterComponents("Program", {A});
    SetRegistrationModule(&packageA);
    RegisterComponents("My Compo", {B});
    RegisterClass(*C); // a class it only registers for streaming
    SetRegistrationModule(&packageB);
    // D joins the page that packageA started, so the page has to survive the unloading of
    // packageA.
    RegisterComponents("My Compo", {D});
    SetRegistrationModule(nullptr);

    UnregisterModuleClasses(&packageA);
    EXPECT_EQ(Layout(),
              (std::vector<std::string>{"Program: TPaletteItem1", "My Compo: TPaletteItem4"}));
    EXPECT_EQ(GetClass("TPaletteItem2"), nullptr);
    // C was never on a page, but it was registered while packageA was set, so it goes as well.
    EXPECT_EQ(GetClass("TPaletteItem3"), nullptr);
    EXPECT_EQ(GetClass("TPaletteItem4"), D);
    EXPECT_EQ(GetClass("TPaletteItem1"), A);
}

TEST_F(Palette, ClassesBelongToTheModuleWhoseCodeDefinesThem) {
    // A is a variable of the program, so its address leads to where the program is mapped.
    const void* program = ModuleOf(&A);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(A->Module(), program);
    void* h = dlopen(ZARN_CLASS_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    const void* module = ModuleOf(dlsym(h, kModuleItemSymbol));
    ASSERT_NE(module, nullptr);
    EXPECT_NE(module, program);
    // This call is what defines the class; looking up the symbol above did not.
    const TClassInfo* item = Entry<TModuleClassEntry>(h, kModuleItemSymbol)();
    EXPECT_EQ(item->Module(), module);
    // Asked for first by the module's code, yet defined by the program's.
    EXPECT_EQ(item->Parent(), &ProgramBaseClassInfo());
    EXPECT_EQ(item->Parent()->Module(), program);
    // The program's own classes live as long as the store, whatever its unload procedure says.
    UnregisterModuleClasses(program);
    EXPECT_EQ(FindClassInfo("TPaletteItem1"), A);
    EXPECT_EQ(FindClassInfo("TModuleItem"), item);
    dlclose(h);
}

// The module's unload procedure takes away every class it defined, whoever registered it, and
// nothing else; loaded again, it defines them afresh.
TEST_F(Palette, UnloadingAModuleDestroysTheClassesItDefined) {
    RegisterComponents("Program", {A});
    // The second round would fail at its first lookup if the first had left TModuleItem in the
    // store.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        void* h = dlopen(ZARN_CLASS_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(h, nullptr) << dlerror();
        // Loading alone defines nothing; the class comes with the first call of an entry that
        // needs it.
        EXPECT_EQ(FindClassInfo("TModuleItem"), nullptr);
        // A registration counts for the module set here and not for the code that makes the call,
        // so it is set around the module's own registration and reset before the program's.
        SetRegistrationModule(ModuleOf(dlsym(h, kModuleRegisterSymbol)));
        Entry<TModuleRegisterEntry>(h, kModuleRegisterSymbol)();
        SetRegistrationModule(nullptr);
        // The program puts one of the module's classes on a page of its own.
        RegisterComponents("Program", {Entry<TModuleClassEntry>(h, kModuleOtherSymbol)()});
        EXPECT_EQ(Layout(), (std::vector<std::string>{"Program: TPaletteItem1 TModuleOther",
                                                      "Module: TModuleItem"}));

        {
            // The class works through the code it holds: its factory and its property's reader.
            const TClassInfo& item = FindClass("TModuleItem");
            // made has to be destroyed before dlclose, because its destructor is code of the
            // module; the inner scope ensures that. The reference item must not be used after it
            // either.
            const std::unique_ptr<TComponent> made(CreateComponent(item, nullptr));
            EXPECT_STREQ(made->ClassName(), "TModuleItem");
            EXPECT_EQ(item.FindProperty("Label")->GetStr(made.get()), "from the module");
            EXPECT_NE(item.FindProperty("Name"), nullptr); // inherited through the program's
        }

        // Runs the module's Detach, which takes away TModuleOther too, although the program
        // registered that one.
        dlclose(h);
        EXPECT_EQ(Layout(), (std::vector<std::string>{"Program: TPaletteItem1"}));
        for (const char* name : {"TModuleItem", "TModuleOther"}) {
            EXPECT_EQ(GetClass(name), nullptr) << name;
            EXPECT_EQ(FindClassInfo(name), nullptr) << name;
        }
        EXPECT_EQ(GetClass("TPaletteItem1"), A);
        // The parent stays: the module asked for it first, but the program's code defines it.
        EXPECT_EQ(FindClassInfo("TProgramBase"), &ProgramBaseClassInfo());
    }
}

} // namespace
