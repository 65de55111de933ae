// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/FormStreaming.h"

#include "control/KvZarnButton.h"
#include "platform/components/ClassRegistry.h"
#include "platform/streaming/binding/FormFileRecord.h"
#include "platform/streaming/format/BinaryForm.h"
#include "platform/streaming/format/TextForm.h"
#include "tests/platform/graphics/BmpBuilder.h"
#include "tests/platform/streaming/RecordingForm.h"
#include "tests/platform/streaming/StreamingTestUtil.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Loads form files, in text and in binary, into a form object, and checks the result by saving it
// again, by reading the properties back, or by looking at the error that was raised. Each test
// starts with its own empty FForm. Load, SavedText and Button take text in, give text out and find
// a button by name. A form that is read and saved should return the same bytes. A form that is
// refused should raise EFormFileError with file name, position and reason, and leave the target
// form as it was before the load.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    return FormFixture(name);
}

// A component that reports what it sees while it is read.
class TLoadProbe : public TComponent {
public:
    explicit TLoadProbe(TComponent* owner) : TComponent(owner) {}
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // The lambda initialises a static local, so it runs on the first call only. The class is
    // defined and its Value property published once, and every later call returns the same
    // TClassInfo.
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo& info = []() -> const TClassInfo& {
            TClassInfo& c = TClassInfo::Define("TLoadProbe", &TComponent::StaticClassInfo(),
                                               ComponentFactory<TLoadProbe>());
            c.Publish(
                published::Integer<TLoadProbe>("Value", &TLoadProbe::Value, &TLoadProbe::SetValue));
            return c;
        }();
        return info;
    }

    int Value() const { return FValue; }
    // Records the loading state at the moment the value is set, both of the component itself and
    // of its owner. For the first probe of a form being read the entry is "set P1 loading
    // root-loading". The owner may be null, but Log may not: it is used without a check.
    void SetValue(int value) {
        FValue = value;
        const auto* owner = Owner();
        Log->push_back(
            "set " + Name() + (ComponentState().Contains(csLoading) ? " loading" : "") +
            (owner && owner->ComponentState().Contains(csLoading) ? " root-loading" : ""));
    }
    // The entry is made before the inherited method runs, so it shows whether csLoading was still
    // set on entry to Loaded.
    void Loaded() override {
        Log->push_back("loaded " + Name() +
                       (ComponentState().Contains(csLoading) ? " loading" : ""));
        TComponent::Loaded();
    }

    // Shared by all probes and not owned by them. A test points it at its own vector before the
    // first probe is read and sets it back to null before that vector goes out of scope.
    static inline std::vector<std::string>* Log = nullptr;

private:
    int FValue = 0;
};

class FormStreamingTest : public ::testing::Test {
protected:
    // Runs once per test suite, before its first test. FormFileOnDisk inherits it and is a suite
    // of its own, so in a full run the same registrations happen twice and repeating them has to
    // be harmless.
    static void SetUpTestSuite() {
        RegisterZarnClasses();
        RegisterClass(TPopupMenu::StaticClassInfo());
        RegisterClass(TLoadProbe::StaticClassInfo());
    }

    // The test framework builds a new fixture object for each test, so nothing read in one test is
    // still in the form in the next. The methods passed in are those that event properties in the
    // form files can name.
    TRecordingForm FForm{FixtureMethods()};

    // Gives null both when no component has the name and when the one found is not a
    // TKvZarnButton, so tests check the result before they use it.
    TKvZarnButton* Button(const std::string& name) {
        return dynamic_cast<TKvZarnButton*>(FForm.FindComponent(name));
    }
    // Returns the class name the root has in the file, for example "TMainForm". The text goes in
    // under a .dfm name, so the extension does not decide that the content is binary. Errors carry
    // this name, and tests compare against it.
    std::string Load(const std::string& text) {
        return LoadFormFromBytes(FForm, BytesOf(text), "test.dfm");
    }
    std::string SavedText() { return StringOf(SaveFormToBytes(FForm, TFormFormat::Text)); }
};

TEST_F(FormStreamingTest, ADefaultControlWritesExactlyWhatTheStoredRulesCallFor) {
    FForm.SetName("Form1");
    auto* b = new TKvZarnButton(&FForm);
    b->SetName("KvZarnButton1");
    b->SetParent(&FForm);
    // Only the children of the written tree are taken over into a bare root object. The expected
    // text then holds the button's properties alone, and a change in what the form writes about
    // itself does not touch this test.
    const TFormObject tree = WriteComponentTree(FForm);
    ASSERT_EQ(tree.Children.size(), 1u);
    TFormObject form;
    form.ClassName = "TForm1";
    form.Children = tree.Children;
    // Position and size are always written; everything with a default that it still has, empty
    // strings and sub-objects with nothing to say are not; the button's own properties have no
    // default and are always written.
    const std::vector<std::string> expected = {
        "object TForm1",
        "  object KvZarnButton1: TKvZarnButton",
        "    Left = 0",
        "    Top = 0",
        "    Width = 73",
        "    Height = 49",
        "    ButtonShape = shEllipse",
        "    Caption = 'CLRTB'",
        "    ColorOptions.ColorHigh = clBtnHighlight",
        "    ColorOptions.ColorLow = clBtnShadow",
        "    ColorOptions.ButtonPressed = clBtnHighlight",
        "    ColorOptions.ButtonPointed = clSilver",
        "    ColorOptions.ButtonFace = clBtnFace",
        "    ButtonStyle = stFlat",
        "  end",
        "end",
    };
    EXPECT_EQ(Lines(WriteTextForm(form)), expected);
}

TEST_F(FormStreamingTest, TheFormWritesWhatRealRootsCarry) {
    FForm.SetName("Form1");
    FForm.SetCaption("Main");
    // Apart from name and caption nothing was set on the form, so the other lines are values it
    // writes even when untouched. Later tests rely on the same starting client size of 320 by 240.
    const std::vector<std::string> expected = {
        "object Form1: TForm1",
        "  Left = 0",
        "  Top = 0",
        "  Caption = 'Main'",
        "  ClientHeight = 240",
        "  ClientWidth = 320",
        "  Color = clBtnFace",
        "  Font.Charset = DEFAULT_CHARSET",
        "  Font.Color = clWindowText",
        "  Font.Height = -11",
        "  Font.Name = 'MS Sans Serif'",
        "  Font.Style = []",
        "  OldCreateOrder = False",
        "  PixelsPerInch = 96",
        "  TextHeight = 13",
        "end",
    };
    EXPECT_EQ(Lines(WriteTextForm(WriteComponentTree(FForm, "TForm1"))), expected);
}

TEST_F(FormStreamingTest, FixturesRoundTripByteForByte) {
    const char* fixtures[] = {"default-button.txt", "every-property.txt", "two-buttons.txt",
                              "glyphs.txt",         "generation30.txt",   "every-property.dfm"};
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        const auto bytes = Fixture(name);
        // A new form for each fixture, so that nothing kept from the previous file can find its
        // way into the next save.
        TRecordingForm form(FixtureMethods());
        const std::string rootClass = LoadFormFromBytes(form, bytes, name);
        EXPECT_EQ(rootClass, "TForm1");
        // The file is saved in the format it was read in, because only then can the bytes be
        // compared. The root class goes back in as well, since it comes from the file and not from
        // the C++ class of the form.
        const TFormFormat format = DetectFormFormat(bytes, name);
        EXPECT_EQ(SaveFormToBytes(form, format, rootClass), bytes);
    }
    // The binary fixture is the text fixture in the other format.
    LoadFormFromBytes(FForm, Fixture("every-property.dfm"), "every-property.dfm");
    // Crossing the formats finds what the loop cannot: a binary reader and writer that share the
    // same mistake would still return the same bytes to each other, but not the text of the other
    // fixture.
    EXPECT_EQ(SaveFormToBytes(FForm, TFormFormat::Text, "TForm1"), Fixture("every-property.txt"));
}

TEST_F(FormStreamingTest, EveryPropertyComesBackAsWritten) {
    LoadFormFromBytes(FForm, Fixture("every-property.txt"), "every-property.txt");
    EXPECT_EQ(FForm.Name(), "Form1");
    EXPECT_EQ(FForm.Caption(), "Form1");
    EXPECT_EQ(FForm.ClientWidth(), 312);
    EXPECT_EQ(FForm.ClientHeight(), 213);
    TKvZarnButton* b = Button("KvZarnButton1");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Parent(), &FForm);
    EXPECT_EQ(b->Tag(), 7);
    EXPECT_EQ(b->Left(), -10);
    EXPECT_EQ(b->Top(), 20);
    EXPECT_EQ(b->Width(), 120);
    EXPECT_EQ(b->Height(), 90);
    EXPECT_EQ(b->Cursor(), crHandPoint);
    EXPECT_EQ(b->Hint(), "Five-way button");
    EXPECT_EQ(b->Anchors(), (TAnchors{akLeft, akBottom}));
    EXPECT_EQ(b->Constraints()->MaxHeight(), 200);
    EXPECT_EQ(b->Constraints()->MaxWidth(), 300);
    EXPECT_EQ(b->Constraints()->MinHeight(), 30);
    EXPECT_EQ(b->Constraints()->MinWidth(), 40);
    EXPECT_EQ(b->ButtonShape(), shDiamond);
    EXPECT_EQ(b->Caption(), "Go\r\nnow");
    EXPECT_EQ(b->DragCursor(), crNoDrop);
    EXPECT_EQ(b->DragMode(), dmAutomatic);
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(b->Font()->Charset(), ANSI_CHARSET);
    EXPECT_EQ(b->Font()->Color(), clRed);
    EXPECT_EQ(b->Font()->Height(), -16);
    EXPECT_EQ(b->Font()->Name(), "Arial");
    EXPECT_EQ(b->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_FALSE(b->ParentFont());
    EXPECT_TRUE(b->Glyphs()->PicLeft()->Empty());
    EXPECT_EQ(b->Glyphs()->PicCenter()->Width(), 6);
    EXPECT_EQ(b->Glyphs()->PicCenter()->PixelFormat(), pf32bit);
    EXPECT_EQ(b->ColorOptions()->ColorHigh(), clWhite);
    EXPECT_EQ(b->ColorOptions()->ColorLow(), 1234567);
    EXPECT_EQ(b->ColorOptions()->ButtonPressed(), clYellow);
    EXPECT_EQ(b->ColorOptions()->ButtonPointed(), static_cast<TColor>(0x80000019u));
    EXPECT_EQ(b->ColorOptions()->ButtonFace(), clInfoBk);
    EXPECT_FALSE(b->ParentShowHint());
    EXPECT_TRUE(b->ShowHint());
    // Both sides would be null if the menu had not been read, and the comparison would still hold.
    // The check on the next line rules that out.
    EXPECT_EQ(b->PopupMenu(), FForm.FindComponent("PopupMenu1"));
    EXPECT_NE(b->PopupMenu(), nullptr);
    EXPECT_EQ(b->ButtonStyle(), stRaised);
    EXPECT_FALSE(b->Visible());
    // Once the load has returned, neither the root nor the button may still be marked as loading.
    for (TComponent* c : {static_cast<TComponent*>(&FForm), static_cast<TComponent*>(b)})
        EXPECT_FALSE(c->ComponentState().Contains(csLoading));
    // Each event is fired by hand to show that the method name in the file was bound to the right
    // method of the form. The form records each call as the method name followed by the name of
    // the sender.
    b->OnBtnLeftClick()(b);
    b->OnBtnRightClick()(b);
    b->OnBtnTopClick()(b);
    b->OnBtnBottomClick()(b);
    b->OnBtnCenterClick()(b);
    b->OnMouseDown(b, mbLeft, {}, 1, 2);
    b->OnMouseMove(b, {}, 1, 2);
    b->OnMouseUp(b, mbLeft, {}, 1, 2);
    b->OnDragDrop(b, b, 0, 0);
    b->OnEndDrag(b, b, 0, 0);
    bool accept = false;
    b->OnDragOver(b, b, 0, 0, dsDragMove, accept);
    const std::vector<std::string> calls = {
        "BtnLeftClick KvZarnButton1",    "BtnRightClick KvZarnButton1",
        "BtnTopClick KvZarnButton1",     "BtnBottomClick KvZarnButton1",
        "BtnCenterClick KvZarnButton1",  "ButtonMouseDown KvZarnButton1",
        "ButtonMouseMove KvZarnButton1", "ButtonMouseUp KvZarnButton1",
        "ButtonDragDrop KvZarnButton1",  "ButtonEndDrag KvZarnButton1",
        "ButtonDragOver KvZarnButton1"};
    // Compares the whole list, so an event bound to another method, one that fires twice and one
    // that does nothing all show up.
    EXPECT_EQ(FForm.Calls, calls);
    // The glyph set still reports to its own button, not to a method of the form.
    EXPECT_EQ(b->Glyphs()->OnGlyphChange().Data(), b);
}

TEST_F(FormStreamingTest, GlyphsFillAllFiveSlots) {
    LoadFormFromBytes(FForm, Fixture("glyphs.txt"), "glyphs.txt");
    TKvZarnButton* b = Button("GlyphButton");
    ASSERT_NE(b, nullptr);
    struct Slot {
        const TBitmap* bitmap;
        int width, height;
        TPixelFormat format;
    };
    // Each slot expects a different pixel format, from 1 to 32 bits, so a picture that ended up in
    // the wrong slot is noticed even where two of them have the same size.
    const Slot slots[] = {
        {b->Glyphs()->PicLeft(), 8, 8, pf1bit},    {b->Glyphs()->PicRight(), 8, 8, pf4bit},
        {b->Glyphs()->PicTop(), 9, 7, pf8bit},     {b->Glyphs()->PicBottom(), 7, 6, pf24bit},
        {b->Glyphs()->PicCenter(), 6, 6, pf32bit},
    };
    for (const Slot& s : slots) {
        EXPECT_EQ(s.bitmap->Width(), s.width);
        EXPECT_EQ(s.bitmap->Height(), s.height);
        EXPECT_EQ(s.bitmap->PixelFormat(), s.format);
    }
    // A glyph emptied in code is not written at all.
    b->Glyphs()->SetPicT(nullptr);
    const std::string text = SavedText();
    // Looks for the name anywhere in the text, so not even an empty entry may remain. The next
    // line makes sure that the other glyphs are still written.
    EXPECT_EQ(text.find("PicTop"), std::string::npos);
    EXPECT_NE(text.find("Glyphs.PicBottom.Data = {"), std::string::npos);
}

TEST_F(FormStreamingTest, FormTextAsOtherToolsWriteItLoads) {
    const auto foreign = Fixture("foreign.txt");
    EXPECT_EQ(LoadFormFromBytes(FForm, foreign, "foreign.txt"), "TForm1");
    EXPECT_EQ(FForm.Left(), -4);
    EXPECT_EQ(FForm.Caption(), "Five-way\r\ndemo");
    EXPECT_EQ(FForm.ClientWidth(), 312);
    EXPECT_EQ(FForm.ClientHeight(), 213);
    TKvZarnButton* b = Button("KVZARNBUTTON1");
    // Found although the file spells the name kvZarnButton1: lookup ignores case, while the
    // component keeps the spelling of the file, as the check of Name shows.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "kvZarnButton1");
    EXPECT_EQ(b->Top(), -8);
    EXPECT_EQ(b->Anchors(), (TAnchors{akLeft, akTop, akRight}));
    EXPECT_EQ(b->ButtonShape(), shDiamond);
    EXPECT_EQ(b->Caption(), "Line one\r\nline two");
    EXPECT_EQ(b->Glyphs()->PicLeft()->Width(), 8); // the 12-byte header
    EXPECT_EQ(b->Glyphs()->PicLeft()->Height(), 4);
    EXPECT_EQ(b->Glyphs()->PicTop()->Width(), 9); // lower-case hex over many lines
    EXPECT_EQ(b->ColorOptions()->ColorLow(), clGray);
    EXPECT_EQ(b->ColorOptions()->ButtonPressed(), clBtnFace);
    EXPECT_EQ(b->ColorOptions()->ButtonPointed(), 16744448);
    EXPECT_EQ(b->ButtonStyle(), stRaised);
    b->OnBtnLeftClick()(b);
    EXPECT_EQ(FForm.Calls, std::vector<std::string>{"BtnLeftClick kvZarnButton1"});
    // Saved unchanged, it is the file byte for byte: its spelling, its order, its layout, the
    // properties of the root that a TForm has no use for.
    const std::string saved = StringOf(SaveFormToBytes(FForm, TFormFormat::Text, "TForm1"));
    // The comparison comes before any property is changed, because each change made further down
    // replaces the file's own spelling of that line.
    EXPECT_EQ(saved, StringOf(foreign));
    // The resource-wrapped binary a designer saves holds the same form, which it writes as text
    // the way this system writes.
    TRecordingForm fromBinary(FixtureMethods());
    LoadFormFromBytes(fromBinary, Fixture("foreign-resource.dfm"), "foreign-resource.dfm");
    // The two sides take different routes. The left one is read into components and saved from
    // them, the right one is only parsed and written again in the canonical layout, without any
    // component being made.
    EXPECT_EQ(
        StringOf(SaveFormToBytes(fromBinary, TFormFormat::Text, "TForm1")),
        WriteTextForm(ReadTextForm(StringOf(foreign), "foreign.txt"), TFormLayout::Canonical));
    // What changes is written the way this system writes: names as the registry spells them,
    // colours by name; the rest stays as the file had it.
    FForm.SetColor(clWhite);
    b->SetButtonShape(shEllipse);
    b->SetAnchors(TAnchors{akLeft, akTop});
    // Starts from the lines saved before the changes, so every line that is not replaced or
    // removed below has to come out exactly as it was.
    std::vector<std::string> expected = Lines(saved);
    // Matches whole lines, indentation included. The assertion leaves only the lambda when a line
    // is missing, so the failure names that line and the test carries on.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = std::find(expected.begin(), expected.end(), from);
        ASSERT_NE(at, expected.end()) << from;
        *at = to;
    };
    replace("  Color = CLBTNFACE", "  Color = clWhite");
    replace("    ButtonShape = SHDIAMOND", "    ButtonShape = shEllipse");
    // Back at its default, Anchors is not written.
    expected.erase(
        std::find(expected.begin(), expected.end(), "    anchors = [akleft, AKTOP, akRight]"));
    EXPECT_EQ(Lines(StringOf(SaveFormToBytes(FForm, TFormFormat::Text, "TForm1"))), expected);
    // The way this system writes a form it has read in full is the same as it writes one made
    // from nothing.
    TRecordingForm normal(FixtureMethods());
    LoadFormFromBytes(normal, Fixture("foreign-saved.txt"), "foreign-saved.txt");
    EXPECT_EQ(SaveFormToBytes(normal, TFormFormat::Text, "TForm1"), Fixture("foreign-saved.txt"));
}

TEST_F(FormStreamingTest, AnEmptyCaptionStaysEmpty) {
    auto* b = new TKvZarnButton(&FForm);
    b->SetName("B1");
    b->SetParent(&FForm);
    b->SetCaption("");
    // A new button has the caption CLRTB, as the first test shows. If the empty caption were left
    // out like other empty strings, reading the file would bring CLRTB back, so it has to be
    // written as ''.
    const std::string text = SavedText();
    EXPECT_NE(text.find("    Caption = ''\r\n"), std::string::npos);
    TRecordingForm again(FixtureMethods());
    LoadFormFromBytes(again, BytesOf(text), "t");
    auto* loaded = dynamic_cast<TKvZarnButton*>(again.FindComponent("B1"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Caption(), "");
    // A form's caption starts empty: nothing to mend there.
    EXPECT_EQ(text.find("\r\n  Caption"), std::string::npos);
}

TEST_F(FormStreamingTest, CaptionsKeepTheirCharacters) {
    auto* b = new TKvZarnButton(&FForm);
    b->SetName("B1");
    b->SetParent(&FForm);
    struct Case {
        const char* caption;
        const char* line;
    };
    // Captions are UTF-8 in memory and become character codes in the text format. In the first
    // case C3 BC is code point 252 and is written as #252, while the euro sign is written by its
    // ANSI code, #128. The second has characters outside that code page, so the whole string uses
    // their Unicode numbers, 20013 and 25991. In the third a quote inside the string is doubled.
    const Case cases[] = {
        {"Z\xC3\xBCrich \xE2\x82\xAC", "Caption = 'Z'#252'rich '#128"}, // ANSI code page
        {"\xE4\xB8\xAD\xE6\x96\x87", "Caption = #20013#25991"},         // only a wide string
        {"It's", "Caption = 'It''s'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        b->SetCaption(c.caption);
        for (TFormFormat format : {TFormFormat::Text, TFormFormat::Binary}) {
            const auto bytes = SaveFormToBytes(FForm, format);
            // Only the text format can be searched for the expected line. For the binary format
            // the proof is the reload below, which has to return the same caption.
            if (format == TFormFormat::Text) {
                EXPECT_NE(StringOf(bytes).find(c.line), std::string::npos) << StringOf(bytes);
            }
            TRecordingForm again(FixtureMethods());
            LoadFormFromBytes(again, bytes, "t");
            auto* loaded = dynamic_cast<TKvZarnButton*>(again.FindComponent("B1"));
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->Caption(), c.caption);
        }
    }
}

TEST_F(FormStreamingTest, DamagedBinaryFilesLoadOrFailCleanly) {
    const auto good = Fixture("every-property.dfm");
    // Overwrites one byte at a time, at every position of the file, with each of the two values.
    // Both outcomes are accepted, a form that loads and an EFormFileError. Any other exception
    // passes the handler and fails the test.
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (std::uint8_t damage : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
            auto bytes = good;
            // A byte that already has this value would leave the file undamaged, and the round
            // would test nothing.
            if (bytes[i] == damage) continue;
            bytes[i] = damage;
            // Each damaged copy gets its own form, so a load that succeeds with odd content has no
            // effect on the rounds after it.
            TRecordingForm form(FixtureMethods());
            try {
                LoadFormFromBytes(form, bytes, "damaged.dfm");
            } catch (const EFormFileError& e) {
                EXPECT_EQ(e.FileName(), "damaged.dfm");
            }
        }
    }
}

TEST_F(FormStreamingTest, EventsAreWrittenOnlyWhenTheyNameAMethodOfTheRoot) {
    auto* b = new TKvZarnButton(&FForm);
    b->SetName("B1");
    b->SetParent(&FForm);
    // This handler belongs to the button and not to the form. The file can only store the name of
    // a method of the root, so there is nothing to write and the property is left out.
    b->SetOnBtnLeftClick(TNotifyEvent::Of(b, &TKvZarnButton::UpdateChanges));
    // The address comes from the form's own method table, which lets the writer turn it back into
    // the name BtnTopClick.
    b->SetOnBtnTopClick(TNotifyEvent::FromMethod(FForm.MethodAddress("BtnTopClick")));
    const std::string text = SavedText();
    EXPECT_EQ(text.find("OnBtnLeftClick"), std::string::npos);
    EXPECT_NE(text.find("    OnBtnTopClick = BtnTopClick\r\n"), std::string::npos);
}

TEST_F(FormStreamingTest, EveryComponentIsLoadingUntilAllAreReadThenLoaded) {
    std::vector<std::string> log;
    TLoadProbe::Log = &log;
    Load("object Form1: TForm1\n"
         "  object P1: TLoadProbe\n    Value = 1\n  end\n"
         "  object P2: TLoadProbe\n    Value = 2\n  end\n"
         "end\n");
    // The probes live on in FForm, which is destroyed after the test body and its vector. Clearing
    // the pointer keeps it from outliving what it points to.
    TLoadProbe::Log = nullptr;
    // The order is the point here: both values are set before either component gets its Loaded
    // call. A component may therefore rely in Loaded on its siblings having been read. Both
    // entries for Loaded still show the loading state, which is gone only after the load.
    const std::vector<std::string> expected = {"set P1 loading root-loading",
                                               "set P2 loading root-loading", "loaded P1 loading",
                                               "loaded P2 loading"};
    EXPECT_EQ(log, expected);
    for (int i = 0; i < FForm.ComponentCount(); ++i)
        EXPECT_FALSE(FForm.Components(i)->ComponentState().Contains(csLoading));
    EXPECT_FALSE(FForm.ComponentState().Contains(csLoading));
}

// More components than the record keeps in one block, half of them gone and as many made since:
// each one read still finds what the file said of it, where it was, and each new one its own.
TEST_F(FormStreamingTest, TheRecordKeepsEveryEntryWhileComponentsComeAndGo) {
    constexpr int kButtons = 150;
    std::string text = "object Form1: TForm1\n";
    for (int i = 1; i <= kButtons; ++i)
        text += "  object B" + std::to_string(i) +
                ": TKvZarnButton\n    Left = " + std::to_string(i) + "\n  end\n";
    Load(text + "end\n");
    // Kept to be compared after the deletions and insertions below: the entry of B1 has to stay at
    // the same address, since code may hold a pointer to it.
    const TReadObject* first = TFormFileRecord::KeptOf(*Button("B1"));
    // Removes B2, B4 and so on up to B150, which leaves 75 gaps spread evenly over the entries of
    // the record.
    for (int i = 2; i <= kButtons; i += 2)
        delete Button("B" + std::to_string(i));
    std::vector<std::pair<TKvZarnButton*, TReadObject*>> made;
    for (int i = 0; i < kButtons; ++i) {
        auto* b = new TKvZarnButton(&FForm);
        // A new button can be given the memory of one just deleted. Finding no entry for it shows
        // that deleting a component also removes its entry, so old file data does not attach
        // itself to a new component.
        EXPECT_EQ(TFormFileRecord::KeptOf(*b), nullptr);
        TReadObject& kept = TFormFileRecord::MakeKept(*b);
        EXPECT_TRUE(kept.Node.Properties.empty());
        // The address of the entry is remembered along with the button, so that the last loop can
        // tell whether making further entries moved the earlier ones.
        made.emplace_back(b, &kept);
    }
    EXPECT_EQ(TFormFileRecord::KeptOf(*Button("B1")), first);
    // Visits the buttons that were not deleted. Each had a single property in the file, with its
    // own number as the value, so B7 must still have Left = 7. An entry mixed up with that of
    // another button would show a different name or number.
    for (int i = 1; i <= kButtons; i += 2) {
        const TReadObject* read = TFormFileRecord::KeptOf(*Button("B" + std::to_string(i)));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Node.Name, "B" + std::to_string(i));
        ASSERT_EQ(read->Node.Properties.size(), 1u);
        EXPECT_EQ(read->Node.Properties[0].Value.Integer, i);
    }
    for (const auto& [button, kept] : made)
        EXPECT_EQ(TFormFileRecord::KeptOf(*button), kept);
}

TEST_F(FormStreamingTest, AFailedLoadLeavesTheFormAsItWas) {
    LoadFormFromBytes(FForm, Fixture("two-buttons.txt"), "two-buttons.txt");
    const std::string before = SavedText();
    TKvZarnButton* left = Button("LeftPad");
    // Counted after the first load and compared after the failed one. The objects made for the
    // refused form must all have been destroyed by then, or the count would be higher.
    const std::size_t objects = TObject::LiveCount();
    // The fault is in the last object on purpose. By then the root's name and caption and the
    // whole of button A have come by without an error, so there is something to undo.
    const std::string bad = "object Form2: TForm2\n"
                            "  Caption = 'Other'\n"
                            "  object A: TKvZarnButton\n"
                            "    Left = 1\n"
                            "  end\n"
                            "  object B: TKvZarnButton\n"
                            "    Width = 'wide'\n"
                            "  end\n"
                            "end\n";
    EXPECT_THROW(Load(bad), EFormFileError);
    EXPECT_EQ(SavedText(), before);
    // Compares addresses and not content: the button has to be the same object as before, because
    // other code may hold pointers to it. A button rebuilt from a saved copy would fail here.
    EXPECT_EQ(Button("LeftPad"), left);
    EXPECT_EQ(FForm.Name(), "Form1");
    EXPECT_EQ(TObject::LiveCount(), objects);
    // A good load replaces everything, the controls included.
    Load("object Form2: TForm2\n  Caption = 'Other'\n  object A: TKvZarnButton\n  end\nend\n");
    EXPECT_EQ(FForm.Name(), "Form2");
    EXPECT_EQ(FForm.Caption(), "Other");
    EXPECT_EQ(FForm.ComponentCount(), 1);
    EXPECT_EQ(FForm.ControlCount(), 1);
    EXPECT_EQ(Button("LeftPad"), nullptr);
    ASSERT_NE(Button("A"), nullptr);
    EXPECT_EQ(Button("A")->Parent(), &FForm);
    EXPECT_EQ(Button("A")->Owner(), &FForm);
}

TEST_F(FormStreamingTest, BadFormsRaiseOneErrorWithItsLine) {
    struct Case {
        const char* what;
        std::string body; // inside "object B1: TKvZarnButton" on line 3
        std::size_t line;
        const char* reason;
        // Marks faults that only a strict load refuses. In the default mode such content is
        // accepted, and it is written back when the form is saved.
        bool keptUnlessStrict = false;
    };
    const Case cases[] = {
        {"unknown property", "    Wobble = 1\n", 4, "TKvZarnButton has no property Wobble", true},
        {"unknown sub-property", "    Font.Wobble = 1\n", 4, "TFont has no property Font.Wobble",
         true},
        {"sub-property of a plain value", "    Left.X = 1\n", 4, "Left has no sub-properties"},
        {"wrong type", "    Left = 'abc'\n", 4,
         "wrong value for Left: expected an integer, found a string"},
        {"object given a value", "    Font = 1\n", 4,
         "wrong value for Font: expected its sub-properties, found an integer"},
        {"integer out of range", "    Left = 3000000000\n", 4, "out of range"},
        {"unknown enumeration value", "    ButtonShape = shCircle\n", 4,
         "shCircle is not a value of TButtonShape"},
        {"enumeration as a number", "    ButtonShape = 1\n", 4, "expected one of its identifiers"},
        {"unknown set element", "    Anchors = [akLeft, akFront]\n", 4,
         "akFront is not an element of TAnchors"},
        {"unknown colour", "    ColorOptions.ButtonFace = clPlaid\n", 4,
         "clPlaid is not a value of TColor"},
        {"boolean as a number", "    Enabled = 0\n", 4, "expected True or False"},
        {"unknown method", "    Top = 1\n    OnBtnLeftClick = NoSuchMethod\n", 5,
         "method 'NoSuchMethod' of OnBtnLeftClick not found"},
        {"unknown component", "    PopupMenu = Nowhere\n", 4,
         "component 'Nowhere' of PopupMenu not found"},
        {"component of the wrong class", "    PopupMenu = B1\n", 4, "cannot set PopupMenu to B1"},
        {"bitmap data not a bitmap", "    Glyphs.PicLeft.Data = {0400000001020304}\n", 4,
         "Glyphs.PicLeft.Data: "},
        {"bitmap size not matching", "    Glyphs.PicLeft.Data = {0500000001}\n", 4,
         "gives a size of 5 for 1 bytes"},
        {"bitmap data as a string", "    Glyphs.PicLeft.Data = 'BM'\n", 4,
         "expected binary data, found a string"},
        {"root-only property on a control", "    Scaled = True\n", 4,
         "TKvZarnButton has no property Scaled", true},
        {"unknown class", "    object X: TNoSuchClass\n    end\n", 4,
         "class TNoSuchClass not found", true},
        {"name taken", "  end\n  object B1: TKvZarnButton\n", 5, "B1 already exists"},
        {"dotted object name", "  end\n  object a.b: TKvZarnButton\n", 5,
         "expected a property name or 'end', found '.'"},
        {"inherited child", "  end\n  inherited B2: TKvZarnButton\n", 5, "needs an ancestor form",
         true},
    };
    for (const Case& c : cases) {
        const std::string text = "object Form1: TForm1\n"
                                 "  Caption = 'Before'\n"
                                 "  object B1: TKvZarnButton\n" +
                                 c.body + "  end\nend\n";
        // Each case runs in both modes, because most faults have to be refused in either of them
        // and with the same message.
        for (const bool strict : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (strict ? ", strict" : ""));
            TRecordingForm form(FixtureMethods());
            form.SetCaption("Unchanged");
            if (!strict && c.keptUnlessStrict) {
                LoadFormFromBytes(form, BytesOf(text), "test.dfm");
                EXPECT_EQ(form.Caption(), "Before");
                // The expected text comes from parsing and writing alone, without components.
                // Equal output means that the content the form could not use was kept in its
                // place.
                EXPECT_EQ(StringOf(SaveFormToBytes(form, TFormFormat::Text)),
                          WriteTextForm(ReadTextForm(text, "test.dfm")));
                continue;
            }
            try {
                LoadFormFromBytes(form, BytesOf(text), "test.dfm", {.Strict = strict});
                ADD_FAILURE() << "loaded";
            } catch (const EFormFileError& e) {
                EXPECT_EQ(e.FileName(), "test.dfm");
                EXPECT_EQ(e.Where(), EFormFileError::wLine);
                EXPECT_EQ(e.Position(), c.line) << e.what();
                EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
            }
            EXPECT_EQ(form.Caption(), "Unchanged");
            EXPECT_EQ(form.ComponentCount(), 0);
        }
    }
}

// Components are read while the file still is: a fault of the file's syntax further on must
// still be the error, as it would be had the whole file been read first.
TEST_F(FormStreamingTest, ASyntaxErrorAfterAComponentErrorIsTheError) {
    // The syntax is sound and only the value of Left is of the wrong type. It can therefore be
    // parsed and turned into binary, and it fails only when it is read into a button.
    const std::string wrongLeft = "object Form1: TForm1\n"
                                  "  object B1: TKvZarnButton\n"
                                  "    Left = 'abc'\n"
                                  "  end\n"
                                  "  object B2: TKvZarnButton\n"
                                  "    Left = 1\n"
                                  "  end\n"
                                  "end\n";
    std::vector<std::uint8_t> truncatedBinary = WriteBinaryForm(ReadTextForm(wrongLeft, "t"));
    // Cutting off the last three bytes puts the syntax fault at the very end, well after the wrong
    // value in B1.
    truncatedBinary.resize(truncatedBinary.size() - 3);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each text has two faults, first one that is noticed when components are read and further on
    // one of syntax. Only the second may be reported.
    const Case cases[] = {
        {"wrong value, then a bad property", BytesOf("object Form1: TForm1\n"
                                                     "  object B1: TKvZarnButton\n"
                                                     "    Left = 'abc'\n"
                                                     "  end\n"
                                                     "  object B2: TKvZarnButton\n"
                                                     "    Left = = 1\n"
                                                     "  end\n"
                                                     "end\n")},
        {"root that is no form, then a bad property", BytesOf("object B0: TKvZarnButton\n"
                                                              "  object B1: TKvZarnButton\n"
                                                              "    Left 1\n"
                                                              "  end\n"
                                                              "end\n")},
        {"missing reference, then text after the end", BytesOf("object Form1: TForm1\n"
                                                               "  object B1: TKvZarnButton\n"
                                                               "    PopupMenu = Nowhere\n"
                                                               "  end\n"
                                                               "end\n"
                                                               "object\n")},
        {"wrong value, then a binary file cut short", truncatedBinary},
    };
    for (const Case& c : cases) {
        // The expected message is taken from ReadFormData, which reads the file without a form to
        // fill and so reports only the syntax fault.
        std::string syntaxError;
        try {
            ReadFormData(c.bytes, "test.dfm");
        } catch (const EFormFileError& e) {
            syntaxError = e.what();
        }
        // Guards the table itself: a case without a syntax error would have nothing to compare the
        // load with.
        ASSERT_FALSE(syntaxError.empty()) << c.what;
        for (const bool strict : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (strict ? ", strict" : ""));
            try {
                LoadFormFromBytes(FForm, c.bytes, "test.dfm", {.Strict = strict});
                ADD_FAILURE() << "loaded";
            } catch (const EFormFileError& e) {
                EXPECT_EQ(e.what(), syntaxError);
            }
            // The same form serves all cases and both modes, so each refused load has to leave it
            // empty for the next one.
            EXPECT_EQ(FForm.ComponentCount(), 0);
        }
    }
}

// Sizes beyond a surface's and edges past the int range are refused where they are read,
// before anything is allocated for them.
TEST_F(FormStreamingTest, FormsTooLargeAndControlsPastTheCoordinateRangeAreRefusedWithTheirLine) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t line;
        const char* reason;
    };
    const std::string button = "  object B1: TKvZarnButton\n";
    const Case cases[] = {
        {"client width", "object Form1: TForm1\n  ClientWidth = 100000\nend\n", 2,
         "cannot set ClientWidth: form client size 100000 x 240 exceeds the limit of 32767 pixels "
         "a side and 16777216 pixels in all"},
        {"largest client height", "object Form1: TForm1\n  ClientHeight = 2147483647\nend\n", 2,
         "320 x 2147483647 exceeds the limit"},
        {"too many pixels", "object Form1: TForm1\n  Width = 8000\n  Height = 8000\nend\n", 3,
         "8000 x 8000 exceeds the limit"},
        {"left at the largest coordinate",
         "object Form1: TForm1\n" + button + "    Left = 2147483647\n  end\nend\n", 3,
         "cannot set Left: bounds 2147483647, 0, 73 x 49 reach past the largest coordinate"},
        {"width past the largest coordinate",
         "object Form1: TForm1\n" + button +
             "    Top = 2147483590\n    Width = 10\n    Height = 58\n  end\nend\n",
         5, "cannot set Height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Load(c.text);
            ADD_FAILURE() << "loaded";
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Where(), EFormFileError::wLine);
            EXPECT_EQ(e.Position(), c.line) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
        }
        // The size the form had before the load, checked both on the form and on its drawing
        // surface.
        EXPECT_EQ(FForm.ClientWidth(), 320);
        EXPECT_EQ(FForm.Surface().Height(), 240);
    }
}

// A BMP of the largest surface in a few bytes: 4096 x 4096, RLE8, ending at once.
std::vector<std::uint8_t> LargestRle8Bmp() {
    // 4096 x 4096 is 16777216 pixels, exactly the limit for one surface in the test above. A
    // single bitmap of this size is therefore accepted, and only the sum of several can be too
    // much.
    return MakeBmp({40, 4096, 4096, 8, 1, 2, {}, {0x000000, 0xFFFFFF}, {0x00, 0x01}}).Data;
}

TEST_F(FormStreamingTest, TheDecodedBitmapsOfAFormHaveATotalLimit) {
    const std::vector<std::uint8_t> bmp = LargestRle8Bmp();
    // Bitmap data in a form file begins with its length as a 32-bit number, so the size of the BMP
    // is put in front of its bytes.
    std::vector<std::uint8_t> bytes = TBytes().U32(static_cast<std::uint32_t>(bmp.size())).Data;
    bytes.insert(bytes.end(), bmp.begin(), bmp.end());
    std::string data = "{";
    // Writes two hex digits for each byte, the high half first, so 0x1F becomes 1F. The second
    // digit is made a string because adding two plain characters would give a number.
    for (const std::uint8_t b : bytes)
        data += "0123456789ABCDEF"[b >> 4] + std::string(1, "0123456789ABCDEF"[b & 0xF]);
    data += "}";
    std::string text = "object Form1: TForm1\n  object B1: TKvZarnButton\n";
    for (const char* slot : {"PicTop", "PicLeft", "PicRight"})
        text += std::string("    Glyphs.") + slot + ".Data = " + data + "\n";
    text += "  end\nend\n";
    try {
        Load(text);
        ADD_FAILURE() << "loaded";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Position(), 5u);
        EXPECT_EQ(e.Reason(), "cannot set Glyphs.PicRight.Data: the form's bitmaps take 50331648 "
                              "pixels, more than the limit of 33554432 pixels for one form");
    }
    EXPECT_EQ(FForm.ComponentCount(), 0);
    // Two fit.
    text.erase(text.find("    Glyphs.PicRight"),
               text.find("  end") - text.find("    Glyphs.PicRight"));
    Load(text);
    EXPECT_EQ(Button("B1")->Glyphs()->PicLeft()->Width(), 4096);
}

TEST_F(FormStreamingTest, RootsAreFormsOfAnyClassWithTheirDesignerProperties) {
    // The class name comes back as the file has it, although the object being filled is still
    // FForm. A root that starts with "inherited" is accepted here, whereas an inherited child is
    // refused by a strict load.
    EXPECT_EQ(Load("inherited MainForm: TMainForm\n"
                   "  Scaled = False\n  Position = poDesigned\n  OnCreate = FormCreate\n"
                   "  HorzScrollBar.Range = 10\n  OldCreateOrder = True\n"
                   "  PixelsPerInch = 120\n  TextHeight = 16\n"
                   "end\n"),
              "TMainForm");
    EXPECT_TRUE(FForm.OldCreateOrder());
    EXPECT_EQ(FForm.PixelsPerInch(), 120);
    EXPECT_EQ(FForm.TextHeight(), 16);
    const struct {
        const char* text;
        const char* reason;
        // Set only for the unknown property, which a default load would keep instead of refusing.
        // The other two roots are refused even without it.
        bool strict;
    } bad[] = {
        {"object Form1: TForm1\n  Wibble = 1\nend\n", "TForm has no property Wibble", true},
        {"object B1: TKvZarnButton\nend\n", "the root TKvZarnButton is not a form", false},
        {"inline Frame1: TFrame1\nend\n", "an inline root is a frame", false},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        try {
            LoadFormFromBytes(FForm, BytesOf(c.text), "test.dfm", {.Strict = c.strict});
            ADD_FAILURE() << "loaded";
        } catch (const EFormFileError& e) {
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
        }
    }
}

TEST_F(FormStreamingTest, BinaryFormsNameTheOffsetOfTheFault) {
    TFormObject root = ReadTextForm("object Form1: TForm1\n  object B1: TKvZarnButton\n"
                                    "    Wobble = 1\n  end\nend\n",
                                    "t");
    // The parser knows nothing about the properties of a class, so Wobble gets through to the
    // binary form and is first refused when the button is read.
    const auto bytes = WriteBinaryForm(root);
    try {
        LoadFormFromBytes(FForm, bytes, "bad.dfm", {.Strict = true});
        ADD_FAILURE() << "loaded";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Where(), EFormFileError::wOffset);
        // Seven bytes are compared, the length byte and the six letters of Wobble. The check makes
        // sure they lie within the file before they are cut out.
        ASSERT_LT(e.Position() + 7, bytes.size());
        // A binary file has no lines, so the position is a byte offset. It points to the length
        // byte in front of the name, not to its first letter.
        EXPECT_EQ(StringOf(bytes).substr(e.Position(), 7), "\x06Wobble");
    }
}

TEST_F(FormStreamingTest, BytesThatAreNotPrintableAreShownEscaped) {
    struct Case {
        const char* what;
        std::string className;
        std::string name;
        TFormProperty property;
        const char* reason;
    };
    using namespace std::string_literals;
    // The s suffix keeps the characters after a NUL, where a plain literal would end at it. Some
    // literals are split before the letter e, since it would otherwise be read as another digit of
    // the hex escape. F6 DF is not valid UTF-8 and is shown as \xF6\xDF, while C3 B6 C3 9F is
    // valid and stays as it is.
    const Case cases[] = {
        {"a NUL in a class name",
         "TNo\0Such"s,
         "B1",
         {"Left", TFormValue::OfInteger(1)},
         "class TNo\\x00Such not found"},
        {"a line end in a name",
         "TKvZarnButton",
         "A\nB",
         {"Left", TFormValue::OfInteger(1)},
         "\"A\\x0AB\" is not a valid component name"},
        {"a NUL in a name",
         "TKvZarnButton",
         "A\0B"s,
         {"Left", TFormValue::OfInteger(1)},
         "\"A\\x00B\" is not a valid component name"},
        {"control bytes in an identifier",
         "TKvZarnButton",
         "B1",
         {"ButtonShape", TFormValue::OfIdent("sh\x01\x7F")},
         "sh\\x01\\x7F is not a value of TButtonShape"},
        {"an ANSI byte in a property name",
         "TKvZarnButton",
         "B1",
         {"Gr\xF6\xDF"
          "e",
          TFormValue::OfInteger(1)},
         "TKvZarnButton has no property Gr\\xF6\\xDFe"},
        {"UTF-8 stays readable",
         "TKvZarnButton",
         "B1",
         {"Gr\xC3\xB6\xC3\x9F"
          "e",
          TFormValue::OfInteger(1)},
         "TKvZarnButton has no property Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"an empty reference",
         "TKvZarnButton",
         "B1",
         {"PopupMenu", TFormValue::OfIdent("")},
         "component '' of PopupMenu not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tree is put together by hand and written as binary, so the odd bytes reach the
        // loader without passing through the text parser.
        TFormObject child;
        child.ClassName = c.className;
        child.Name = c.name;
        child.Properties.push_back(c.property);
        TFormObject root;
        root.ClassName = "TForm1";
        root.Children.push_back(child);
        try {
            LoadFormFromBytes(FForm, WriteBinaryForm(root), "bad.dfm", {.Strict = true});
            ADD_FAILURE() << "loaded";
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Reason(), c.reason);
            // Nothing in the message cuts it short or breaks its line.
            const std::string message = e.what();
            EXPECT_EQ(std::strlen(e.what()), message.size());
            EXPECT_EQ(message.find('\n'), std::string::npos);
            // A raw NUL would end the message early, and the rest of the reason would then be
            // missing from it.
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

class FormFileOnDisk : public FormStreamingTest {
protected:
    TTempFolder FFolder{"zarn-formstreaming"};
    // Has to stay below FFolder: members are initialised in the order of their declaration, and
    // the path is taken from the folder.
    const std::filesystem::path FDir = FFolder.Path();
};

TEST_F(FormFileOnDisk, SavingReplacesTheFileOnlyWhenTheWholeFormIsWritten) {
    const std::string path = (FDir / "form.dfm").string();
    LoadFormFromBytes(FForm, Fixture("two-buttons.txt"), "two-buttons.txt");
    SaveFormToFile(FForm, path, TFormFormat::Binary, "TForm1");
    const auto good = ReadFormFileBytes(path);
    TRecordingForm reloaded(FixtureMethods());
    EXPECT_EQ(LoadFormFromFile(reloaded, path), "TForm1");
    // Saving the reloaded form must give the bytes that are on disk, which covers the way through
    // a file in both directions.
    EXPECT_EQ(SaveFormToBytes(reloaded, TFormFormat::Binary, "TForm1"), good);
    // A value the file format has no name for fails the save and keeps the old file.
    Button("LeftPad")->SetButtonShape(static_cast<TButtonShape>(7));
    EXPECT_THROW(SaveFormToFile(FForm, path, TFormFormat::Text), EFormFileError);
    // The failed save asked for text while the file on disk is binary, so even a partly written
    // result would differ from these bytes.
    EXPECT_EQ(ReadFormFileBytes(path), good);
    // Counts the entries in the folder. Only the form file may be there, so neither the successful
    // save nor the failed one has left a temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
