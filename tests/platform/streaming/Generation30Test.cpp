// SPDX-License-Identifier: MIT
// The older generation's build: its button publishes no Anchors or Constraints.
#include "control/KvZarnButton.h"
#include "platform/components/ClassRegistry.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "tests/platform/streaming/RecordingForm.h"

#include <gtest/gtest.h>

namespace {

// Loads form fixtures into a TRecordingForm and saves them again, to show that files of this
// button's own generation come back byte for byte, while properties it lacks are refused by a
// strict load and kept by a plain one. Classes are registered once for the suite, because a load
// finds them by name. Each test gets a fresh FForm, whose fixed method names are what event
// properties bind to.
const std::string kForms = std::string(ZARN_TEST_DATA) + "/forms/";

class Generation30Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterZarnClasses();
        // Registered by itself because RegisterZarnClasses does not bring in TPopupMenu.
        RegisterClass(TPopupMenu::StaticClassInfo());
    }
    TRecordingForm FForm{FixtureMethods()};
};

TEST_F(Generation30Test, ItsOwnFilesRoundTripByteForByte) {
    for (const char* name : {"generation30.txt", "default-button.txt", "two-buttons.txt"}) {
        SCOPED_TRACE(name);
        // A form for each file, so that the components of one cannot clash by name with those of
        // the next.
        TRecordingForm form(FixtureMethods());
        const auto bytes = ReadFormFileBytes(kForms + name);
        const std::string rootClass = LoadFormFromBytes(form, bytes, name);
        // The root class goes back in because the object is a TRecordingForm, not the class named
        // in the file.
        EXPECT_EQ(SaveFormToBytes(form, TFormFormat::Text, rootClass), bytes);
    }
    LoadFormFromFile(FForm, kForms + "generation30.txt");
    auto* b = dynamic_cast<TKvZarnButton*>(FForm.FindComponent("KvZarnButton1"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ButtonShape(), shDiamond);
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(b->Caption(), "Go\r\nnow");
}

TEST_F(Generation30Test, ANewerFileNamesThePropertyThisGenerationLacks) {
    try {
        LoadFormFromFile(FForm, kForms + "every-property.txt", {.Strict = true});
        ADD_FAILURE() << "loaded";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Where(), EFormFileError::wLine);
        EXPECT_EQ(e.Position(), 26u);
        EXPECT_EQ(e.Reason(), "TKvZarnButton has no property Anchors");
    }
    // The refused load left nothing behind, which lets the same FForm be loaded again below.
    EXPECT_EQ(FForm.ComponentCount(), 0);
    // Read as it comes, the newer properties are kept and written back where they were.
    const auto bytes = ReadFormFileBytes(kForms + "every-property.txt");
    const std::string rootClass = LoadFormFromBytes(FForm, bytes, "every-property.txt");
    auto* b = FForm.FindComponent("KvZarnButton1");
    ASSERT_NE(b, nullptr);
    std::vector<std::string> kept;
    for (const TKeptProperty& p : KeptProperties(*b))
        kept.push_back(p.Name + " = " + p.Value);
    // The comparison covers the order as well as the names and values.
    EXPECT_EQ(kept, (std::vector<std::string>{
                        "Anchors = [akLeft, akBottom]", "Constraints.MaxHeight = 200",
                        "Constraints.MaxWidth = 300", "Constraints.MinHeight = 30",
                        "Constraints.MinWidth = 40"}));
    // The expected bytes come from reading and rewriting the file as a tree, so this compares
    // content and order, not the layout of the file itself.
    EXPECT_EQ(SaveFormToBytes(FForm, TFormFormat::Text, rootClass),
              WriteFormData(ReadFormData(bytes, "every-property.txt"), TFormFormat::Text));
}

} // namespace
