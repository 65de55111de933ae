// The older generation's build: its button publishes no Anchors or Constraints.
#include "control/KvZarnButton.h"
#include "platform/components/ClassRegistry.h"
#include "platform/streaming/FormStreaming.h"
#include "tests/platform/streaming/RecordingForm.h"

#include <gtest/gtest.h>

namespace {

const std::string kForms = std::string(ZARN_TEST_DATA) + "/forms/";

class Generation30Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterZarnClasses();
        RegisterClass(TPopupMenu::StaticClassInfo());
    }
    TRecordingForm FForm{FixtureMethods()};
};

TEST_F(Generation30Test, ItsOwnFilesRoundTripByteForByte) {
    for (const char* name : {"generation30.txt", "default-button.txt", "two-buttons.txt"}) {
        SCOPED_TRACE(name);
        TRecordingForm form(FixtureMethods());
        const auto bytes = ReadFormFileBytes(kForms + name);
        const std::string rootClass = LoadFormFromBytes(form, bytes, name);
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
        LoadFormFromFile(FForm, kForms + "every-property.txt");
        ADD_FAILURE() << "loaded";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Where(), EFormFileError::wLine);
        EXPECT_EQ(e.Position(), 26u);
        EXPECT_EQ(e.Reason(), "TKvZarnButton has no property Anchors");
    }
    EXPECT_EQ(FForm.ComponentCount(), 0);
}

} // namespace
