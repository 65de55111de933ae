// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/StrictCheck.h"

#include "control/KvZarnButton.h"
#include "platform/components/ClassRegistry.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "tests/platform/streaming/RecordingForm.h"
#include "tests/platform/streaming/StreamingTestUtil.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Compares CheckFormStrictly with a strict load of the same bytes: both must take the form, or
// refuse it with the same message. LoadSays and CheckSays each run one of them on a fresh form and
// turn the outcome into text, so a test comes down to comparing two strings. CheckSays also shows
// that the check leaves its form and the number of live objects unchanged. Button, Menu and Form
// build small texts whose line numbers the expected errors rely on. Classes are registered once,
// before the first test.
class StrictCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterZarnClasses();
        RegisterClass(TPopupMenu::StaticClassInfo());
    }

    // The whole text of the strict load's error, empty when it takes the bytes.
    static std::string LoadSays(const std::vector<std::uint8_t>& bytes) {
        TRecordingForm form(FixtureMethods());
        try {
            // The check is given the same file name, so a message that quotes it reads alike in
            // both. Only EFormFileError counts as a refusal; any other exception fails the test.
            LoadFormFromBytes(form, bytes, "test.dfm", {.Strict = true});
            return "";
        } catch (const EFormFileError& e) {
            return e.what();
        }
    }

    // The same of the check, which leaves its form as it was and nothing behind.
    static std::string CheckSays(const std::vector<std::uint8_t>& bytes) {
        // Counted before the form exists and again after the inner block has destroyed it, so the
        // form itself does not enter the comparison.
        const std::size_t objects = TObject::LiveCount();
        std::string says;
        {
            TRecordingForm form(FixtureMethods());
            // Differs from the 'Before' that Form writes, so a check that applied the caption it
            // read would be noticed.
            form.SetCaption("Unchanged");
            try {
                CheckFormStrictly(form, bytes, "test.dfm");
            } catch (const EFormFileError& e) {
                says = e.what();
            }
            EXPECT_EQ(form.Caption(), "Unchanged");
            EXPECT_EQ(form.ComponentCount(), 0);
        }
        EXPECT_EQ(TObject::LiveCount(), objects);
        return says;
    }
};

// The properties go in as they are, so each needs its own indent and line end. They may also hold
// a whole nested object, as in Button("B1", Button("  B2")). Without properties a button takes two
// lines.
std::string Button(const std::string& name, const std::string& properties = "") {
    return "  object " + name + ": TKvZarnButton\n" + properties + "  end\n";
}

std::string Menu(const std::string& name) {
    return "  object " + name + ": TPopupMenu\n  end\n";
}

std::string Form(const std::string& children) {
    return "object Form1: TForm1\n  Caption = 'Before'\n" + children + "end\n";
}

// The check drops each object once read unless a later one may name it: what it refuses, and
// where, must stay the load's, for objects read before and after others were dropped.
TEST_F(StrictCheck, RefusesWhatTheStrictLoadRefusesWithTheSameError) {
    // The refusal is only a part of the message, as the load may put more around it.
    struct Case {
        const char* what;
        std::string text;
        const char* refusal;   // empty: the form is taken
        bool textOnly = false; // the text is no form, so it has no binary twin
    };
    const std::string three = Button("B1") + Button("B2") + Button("B3");
    const Case cases[] = {
        {"buttons only", Form(three), ""},
        {"no children", Form(""), ""},
        {"designer properties of the root", "object Form1: TForm1\n  Scaled = False\nend\n", ""},
        {"unknown class", Form(Button("B1") + "  object X: TNoSuchClass\n  end\n"),
         "line 5: class TNoSuchClass not found"},
        {"unknown property", Form(three + Button("B4", "    Wobble = 1\n")),
         "line 10: TKvZarnButton has no property Wobble"},
        {"unknown sub-property", Form(three + Button("B4", "    Font.Wobble = 1\n")),
         "line 10: TFont has no property Font.Wobble"},
        {"unknown sub-property of the button's own",
         Form(Button("B1", "    ColorOptions.Wobble = clRed\n")),
         "line 4: TZarnColor has no property ColorOptions.Wobble"},
        {"unknown property of a nested object",
         Form(Button("B1", Button("  B2", "    Wobble = 1\n"))),
         "line 5: TKvZarnButton has no property Wobble"},
        {"unknown property of the root", "object Form1: TForm1\n  Wobble = 1\nend\n",
         "line 2: TForm has no property Wobble"},
        {"unknown method", Form(Button("B1", "    OnBtnLeftClick = NoSuchMethod\n")),
         "line 4: method 'NoSuchMethod' of OnBtnLeftClick not found"},
        {"known method", Form(Button("B1", "    OnBtnLeftClick = BtnLeftClick\n")), ""},
        {"inherited child", Form(three + "  inherited B4: TKvZarnButton\n  end\n"),
         "line 9: inherited object B4 needs an ancestor form"},
        {"root of a class that is no form", "object B: TKvZarnButton\nend\n",
         "line 1: the root TKvZarnButton is not a form"},
        {"inline root", "inline Form1: TForm1\nend\n", "line 1: an inline root is a frame"},
        {"name of a dropped object taken again", Form(three + Button("b2")),
         "line 9: A component named b2 already exists"},
        {"name given by a Name property taken", Form(three + Button("B4", "    Name = 'B1'\n")),
         "line 10: cannot set Name: A component named B1 already exists"},
        {"name freed by a Name property", Form(Button("B1", "    Name = 'Z'\n") + Button("B1")),
         ""},
        {"reference back", Form(Menu("PopupMenu1") + Button("B1", "    PopupMenu = PopupMenu1\n")),
         ""},
        {"reference ahead", Form(Button("B1", "    PopupMenu = PopupMenu1\n") + Menu("PopupMenu1")),
         ""},
        {"reference back to a nested object",
         Form(Button("B1", Menu("  PopupMenu1")) + Button("B2", "    PopupMenu = PopupMenu1\n")),
         ""},
        {"reference back to a name given by a Name property",
         Form("  object X: TPopupMenu\n    Name = 'Menu'\n  end\n" +
              Button("B1", "    PopupMenu = Menu\n")),
         ""},
        {"reference to the root", Form(Button("B1", "    PopupMenu = Form1\n")),
         "line 4: cannot set PopupMenu to Form1"},
        {"reference back of the wrong class", Form(three + Button("B4", "    PopupMenu = B1\n")),
         "line 10: cannot set PopupMenu to B1"},
        {"reference of the wrong class, then an unknown property",
         Form(Button("B1") + Button("B2", "    PopupMenu = B1\n") +
              Button("B3", "    Wobble = 1\n")),
         "line 9: TKvZarnButton has no property Wobble"},
        {"missing component, then a reference of the wrong class",
         Form(Button("B0", "    PopupMenu = Nowhere\n") + Button("B1") +
              Button("B2", "    PopupMenu = B1\n")),
         "line 4: component 'Nowhere' of PopupMenu not found"},
        {"reference of the wrong class, then a missing component",
         Form(Button("B1") + Button("B2", "    PopupMenu = B1\n") +
              Button("B3", "    PopupMenu = Nowhere\n")),
         "line 6: cannot set PopupMenu to B1"},
        {"two references of the wrong class",
         Form(Button("B1") + Button("B2", "    PopupMenu = B1\n") +
              Button("B3", "    PopupMenu = B2\n")),
         "line 6: cannot set PopupMenu to B1"},
        {"unknown property, then bad syntax",
         Form(Button("B1", "    Wobble = 1\n") + "  object a.b: TKvZarnButton\n  end\n"),
         "line 6: expected a property name or 'end', found '.'", true},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> text = BytesOf(c.text);
        std::vector<std::vector<std::uint8_t>> forms{text};
        // The binary twin is made by parsing the text, which would throw here for a text with bad
        // syntax.
        if (!c.textOnly)
            forms.push_back(WriteFormData(ReadFormData(text, "test.dfm"), TFormFormat::Binary));
        // Taken by reference because the address tells the text run from the binary one below; a
        // copy would never match forms.front().
        for (const std::vector<std::uint8_t>& bytes : forms) {
            SCOPED_TRACE(std::string(c.what) + (&bytes == &forms.front() ? "" : ", binary"));
            const std::string load = LoadSays(bytes);
            // The line in the expected refusal belongs to the text form, so for the binary twin it
            // is enough that the load refuses it.
            if (*c.refusal == '\0')
                EXPECT_EQ(load, "");
            else if (&bytes == &forms.front())
                EXPECT_NE(load.find(c.refusal), std::string::npos) << load;
            else
                EXPECT_NE(load, "");
            // Here the whole messages are compared, for both formats, so the check may not differ
            // from the load even in wording or position.
            EXPECT_EQ(CheckSays(bytes), load);
        }
    }
}

TEST_F(StrictCheck, AgreesWithTheStrictLoadOnEveryFormFixture) {
    // Counted because agreement alone proves little: with no matching file, or with fixtures that
    // all load, the loop would pass without a single refusal compared.
    int taken = 0, refused = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(ZARN_TEST_DATA) + "/forms")) {
        const std::string extension = entry.path().extension().string();
        // Directories come up in the walk as well, and this passes over those and other files
        // whose names lack a form's extension.
        if (extension != ".txt" && extension != ".dfm" && extension != ".lfm") continue;
        SCOPED_TRACE(entry.path().string());
        const std::vector<std::uint8_t> bytes = ReadFormFileBytes(entry.path().string());
        // Whether a fixture should load is not stated here; the strict load decides, and the check
        // has to follow it.
        const std::string load = LoadSays(bytes);
        (load.empty() ? taken : refused) += 1;
        EXPECT_EQ(CheckSays(bytes), load);
    }
    // Both answers were compared.
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
