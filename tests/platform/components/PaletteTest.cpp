#include "platform/components/Palette.h"

#include "platform/components/Component.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

template <int N> class TPaletteItem : public TComponent {
public:
    using TComponent::TComponent;
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo& info =
            TClassInfo::Define("TPaletteItem" + std::to_string(N), &TComponent::StaticClassInfo(),
                               ComponentFactory<TPaletteItem>());
        return info;
    }
};

const TClassInfo* A = &TPaletteItem<1>::StaticClassInfo();
const TClassInfo* B = &TPaletteItem<2>::StaticClassInfo();
const TClassInfo* C = &TPaletteItem<3>::StaticClassInfo();
const TClassInfo* D = &TPaletteItem<4>::StaticClassInfo();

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

class Palette : public ::testing::Test {
protected:
    void TearDown() override {
        for (const TClassInfo* c : {A, B, C, D})
            UnregisterComponent(*c);
        SetRegistrationModule(nullptr);
    }
};

TEST_F(Palette, PagesKeepRegistrationOrderAndClassesJoinTheRegistry) {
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
    int packageA = 0, packageB = 0;
    RegisterComponents("Program", {A});
    SetRegistrationModule(&packageA);
    RegisterComponents("My Compo", {B});
    RegisterClass(*C); // a class it only registers for streaming
    SetRegistrationModule(&packageB);
    RegisterComponents("My Compo", {D});
    SetRegistrationModule(nullptr);

    UnregisterModuleClasses(&packageA);
    EXPECT_EQ(Layout(),
              (std::vector<std::string>{"Program: TPaletteItem1", "My Compo: TPaletteItem4"}));
    EXPECT_EQ(GetClass("TPaletteItem2"), nullptr);
    EXPECT_EQ(GetClass("TPaletteItem3"), nullptr);
    EXPECT_EQ(GetClass("TPaletteItem4"), D);
    EXPECT_EQ(GetClass("TPaletteItem1"), A);
}

} // namespace
