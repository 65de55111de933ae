// SPDX-License-Identifier: MIT
// The load report, first in a program that has not registered the button's classes: a form of
// buttons then loads as placeholders, which the report names and a strict read refuses.
#include "platform/streaming/binding/LoadReport.h"

#include "control/KvZarnButton.h"
#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/format/FormErrors.h"
#include "tests/platform/streaming/RecordingForm.h"
#include "tests/platform/streaming/StreamingTestUtil.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Loads forms through the calls that return a report and checks which classes were kept as
// placeholders, how many, and what the note says. Describe flattens a report into text such as
// "TLabel=1 ", so one comparison covers classes, counts and their order. The first test needs the
// button's classes to be unregistered when it starts and registers them halfway; registration
// outlasts a test, so one that registers must not run before it.
std::vector<std::string> Methods() {
    return {"BtnTopClick", "BtnCenterClick", "KvZarnButton1BtnCenterClick",
            "KvZarnButton1BtnLeftClick"};
}

std::string Describe(const TFormLoadReport& report) {
    std::string s;
    // A class whose ancestor is missing too is marked with ^, and each entry ends in a space, the
    // last one included.
    for (const TPlaceholderClass& c : report.Placeholders)
        s += c.ClassName + "=" + std::to_string(c.Count) + (c.AncestorMissing ? "^ " : " ");
    return s;
}

TEST(LoadReport, NamesTheClassesKeptAsPlaceholdersAndStrictRefusesThem) {
    const std::vector<std::uint8_t> twoButtons = FormFixture("two-buttons.txt");
    {
        TRecordingForm form(Methods());
        const TFormLoadReport report =
            LoadFormFromBytesWithReport(form, twoButtons, "two-buttons.txt");
        EXPECT_EQ(report.RootClassName, "TForm1");
        ASSERT_TRUE(report.KeptPlaceholders());
        EXPECT_EQ(Describe(report), "TKvZarnButton=2 ");
        EXPECT_EQ(report.PlaceholderCount(), 2);
        EXPECT_EQ(report.Note, "2 components of classes this platform lacks were kept as "
                               "placeholders: TKvZarnButton (2)");
        // The report worked out from the loaded form must agree with the one the load returned.
        EXPECT_EQ(Describe(PlaceholderReport(form)), Describe(report));
    }
    {
        TRecordingForm form(Methods());
        // A caption to recognise afterwards, since the fixture must not have set its own when the
        // load is refused.
        form.SetCaption("before");
        EXPECT_THROW(
            LoadFormFromBytesWithReport(form, twoButtons, "two-buttons.txt", {.Strict = true}),
            EFormFileError);
        EXPECT_EQ(form.Caption(), "before"); // a refused form changes nothing
        EXPECT_EQ(form.ComponentCount(), 0);
    }

    // From here on the button is a known class, so the file that gave two placeholders above gives
    // none below.
    RegisterZarnClasses();
    struct Case {
        const char* file;
        const char* rootClass;
        const char* placeholders;
        int count;
    };
    // Each count is the sum of the entries beside it, as in 1 + 7 + 1 = 9 for the menus. In
    // frame.txt the button is a placeholder although its class is registered, and the ^ gives the
    // cause: its ancestor is missing.
    const Case cases[] = {
        {"two-buttons.txt", "TForm1", "", 0},
        {"from-other-tools/frame.txt", "TForm1",
         "TAddressFrame=1 TLabel=1 TKvZarnButton=1^ TEdit=1 ", 4},
        {"from-other-tools/menus.txt", "TMainForm", "TMainMenu=1 TMenuItem=7 TPopupMenu=1 ", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingForm form(Methods());
        const TFormLoadReport report =
            LoadFormFromBytesWithReport(form, FormFixture(c.file), c.file);
        EXPECT_EQ(Describe(report), c.placeholders);
        EXPECT_EQ(report.PlaceholderCount(), c.count);
        EXPECT_EQ(report.KeptPlaceholders(), c.count > 0);
        // The note is empty exactly when nothing was kept, so a caller can show it without looking
        // at the count.
        EXPECT_EQ(report.Note.empty(), c.count == 0);
        EXPECT_EQ(report.RootClassName, c.rootClass);
        EXPECT_EQ(report.Note, PlaceholderNote(form));
    }
}

TEST(LoadReport, FromAFileAsFromItsBytes) {
    // Repeated here so that the test also gives its result when run alone.
    RegisterZarnClasses();
    const std::string path = std::string(ZARN_TEST_DATA) + "/forms/from-other-tools/menus.txt";
    TRecordingForm fromFile(Methods());
    TRecordingForm fromBytes(Methods());
    const TFormLoadReport file = LoadFormFromFileWithReport(fromFile, path);
    // The bytes are loaded under the same path, so only the way they were read differs between the
    // two reports.
    const TFormLoadReport bytes =
        LoadFormFromBytesWithReport(fromBytes, FormFixture("from-other-tools/menus.txt"), path);
    EXPECT_EQ(Describe(file), Describe(bytes));
    EXPECT_EQ(file.Note, bytes.Note);
    // A file that cannot be read must throw, not return an empty report. The exact type is left
    // open.
    EXPECT_THROW(LoadFormFromFileWithReport(fromFile, path + ".missing"), std::exception);
}

} // namespace
