// SPDX-License-Identifier: MIT
// The design module as a host loads it: a session in the runtime package's platform, beside the
// test's own, with the palette the component package registered there.
#include "DesignerFixture.h"
#include "platform/packages/PackageHost.h"

#include <dlfcn.h>

namespace {

// Loads the design module and the button package through a package host and works with the session
// the module hands out. Each TGeneration pairs a file extension with the name of the runtime that
// modules of that kind must report, and the tests run once for each pair. SetUp loads the
// designer, checks its entry point and version, registers the package and then makes the session,
// which is what the tests use from there on.
struct TGeneration {
    const char* Extension;
    const char* Runtime;
};

class DesignModule : public ::testing::TestWithParam<TGeneration> {
protected:
    void SetUp() override {
        const std::string dir = ZARN_PACKAGES_DIR;
        TPackageHost::TModule& designer = Packages.Load(dir + "/ZarnDesign" + GetParam().Extension);
        EXPECT_EQ(std::string(designer.Runtime->Name), GetParam().Runtime);
        EXPECT_TRUE(designer.Info.Flags & pfDesignOnly);
        const auto entry = reinterpret_cast<TGetDesigner>(dlsym(designer.Handle, kDesignerSymbol));
        // dlsym gives null for a missing symbol, so this must come before entry is called. A fatal
        // failure in SetUp also keeps the test body from running with no session.
        ASSERT_NE(entry, nullptr);
        // Compared before NewSession, so that no call goes through a session interface of another
        // version.
        ASSERT_EQ(entry()->Version, kDesignSessionVersion);
        TPackageHost::TModule& package = Packages.Load(dir + "/ZarnButton" + GetParam().Extension);
        // Compares addresses, not names: the package has to share the designer's runtime, because
        // its classes are registered there.
        EXPECT_EQ(package.Runtime, designer.Runtime);
        Packages.Register(package);
        Session = entry()->NewSession();
    }
    // The session's code lives in the loaded module, so it is released while Packages still
    // exists. The order of the two members below gives the same order on destruction.
    void TearDown() override { Session.reset(); }

    TPackageHost Packages;
    std::unique_ptr<TDesignSession> Session;
};

TEST_P(DesignModule, ThePaletteShowsTheRegisteredClassWithItsBitmap) {
    const std::vector<TPalettePageEntries> pages = Session->Palette();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Name, "My Compo");
    ASSERT_EQ(pages[0].Classes.size(), 1u);
    const TPaletteEntry& entry = pages[0].Classes[0];
    EXPECT_EQ(entry.ClassName, "TKvZarnButton");
    EXPECT_EQ(entry.Hint, "TKvZarnButton");
    ASSERT_EQ(entry.Bitmap.Width, 24);
    ASSERT_EQ(entry.Bitmap.Height, 24);
    // Pixels carry alpha in the top byte, so this is opaque yellow at the top left corner.
    EXPECT_EQ(entry.Bitmap.Pixels.front(), 0xFFFFFF00u) << "the yellow background";
    EXPECT_TRUE(std::count(entry.Bitmap.Pixels.begin(), entry.Bitmap.Pixels.end(), 0xFF000000u))
        << "the black outline";
}

TEST_P(DesignModule, TheSessionDesignsWithThePackagesClasses) {
    ASSERT_TRUE(Session->Drop("TKvZarnButton", 8, 8, 0, 0).Ok);
    ASSERT_TRUE(Session->SetProperty("ButtonShape", "shDiamond").Ok);
    const std::string text = Session->FormText();
    EXPECT_NE(text.find("object KvZarnButton1: TKvZarnButton"), std::string::npos);
    EXPECT_NE(text.find("ButtonShape = shDiamond"), std::string::npos);
    EXPECT_FALSE(Session->UpdateFormPixels().IsEmpty());
    // The drop and the property change are separate steps, so one undo takes back the shape and
    // leaves the button on the form.
    ASSERT_TRUE(Session->Undo().Ok);
    EXPECT_EQ(Session->ComponentNames(), std::vector<std::string>{"KvZarnButton1"});
}

TEST_P(DesignModule, TheGlyphEditorPreviewsWithThePackagesControl) {
    ASSERT_TRUE(Session->Drop("TKvZarnButton", 8, 8, 0, 0).Ok);
    TGlyphSlotChange letter;
    letter.Slot = TGlyphSlot::Center;
    letter.SetLetter = true;
    letter.Letter = "X";
    TDesignImage unchanged, changed;
    // With no changes the preview shows the control as it stands, the baseline for the preview
    // with the letter.
    ASSERT_TRUE(Session->GlyphPreview({}, unchanged).Ok);
    ASSERT_TRUE(Session->GlyphPreview({letter}, changed).Ok);
    EXPECT_EQ(unchanged.Width, 73);
    EXPECT_EQ(unchanged.Height, 49);
    EXPECT_NE(changed.Pixels, unchanged.Pixels);
    ASSERT_TRUE(Session->ChangeGlyphs({letter}).Ok);
    // The letters of the slots share one caption. Center has the first place, so X goes there and
    // LRTB stays.
    EXPECT_NE(Session->FormText().find("Caption = 'XLRTB'"), std::string::npos);
}

// The last argument names each instance after its runtime, which works because the names are
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Generations, DesignModule,
                         ::testing::Values(TGeneration{".bpl", "vcl50"},
                                           TGeneration{".dpl", "vcl30"}),
                         [](const auto& info) { return std::string(info.param.Runtime); });

} // namespace
