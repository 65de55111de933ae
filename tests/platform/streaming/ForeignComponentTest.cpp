// SPDX-License-Identifier: MIT
// Forms as other tools write them: classes and properties the platform lacks are kept, shown as
// placeholders and written back unchanged.
#include "platform/streaming/binding/ForeignComponent.h"

#include "control/KvZarnButton.h"
#include "platform/components/Object.h"
#include "platform/streaming/format/BinaryForm.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "platform/streaming/format/TextForm.h"
#include "tests/platform/streaming/RecordingForm.h"
#include "tests/platform/streaming/StreamingTestUtil.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sstream>

namespace {

// Loads forms with components the platform has no class for and saves them again, comparing the
// result with the source. The fixtures and short texts cover known cases, and TRandomForm grows
// trees from a seed for the rest. A typical test loads bytes or a tree into a recording form, may
// change something through the components' own setters, and then checks the saved text, bytes or
// tree, where nothing but the change may differ. Classes are registered once before the first
// test, as loading depends on it, and each test starts with a new FForm.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    return FormFixture("from-other-tools/" + name);
}

// The methods the fixtures' known components name.
std::vector<std::string> Methods() {
    return {"KvZarnButton1BtnCenterClick", "KvZarnButton1BtnLeftClick"};
}

// Random form trees: components of classes the platform lacks (controls among them, some
// holding buttons), inherited and inline objects, properties of every value kind.
class TRandomForm {
public:
    // The same seed gives the same tree within one build. Another compiler or standard library may
    // give another tree, as the distributions and the order in which operands are evaluated are
    // left to them.
    explicit TRandomForm(unsigned seed) : FRandom(seed) {}

    TFormObject Tree() {
        TFormObject root;
        root.ClassName = "TForm" + std::to_string(Below(3));
        root.Name = "Form1";
        root.Inherited = Below(4) == 0;
        root.Properties.push_back({"Caption", Text()});
        Kept(root.Properties);
        const int children = static_cast<int>(Below(6));
        for (int i = 0; i < children; ++i)
            root.Children.push_back(Object(1, true));
        return root;
    }

private:
    // From 0 to n - 1. n must be at least 1, because for 0 the subtraction wraps round to the
    // largest size_t.
    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(FRandom);
    }
    // Both ends are included, and low must not exceed high.
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(FRandom);
    }

    std::string Ident() {
        static const char* const kWords[] = {"Margins", "Items",  "Align", "Tab",
                                             "x",       "Data_2", "Style"};
        // The 7 is the number of words above and must change with them. The number at the end
        // means that no result is a bare Left or Width, as Bounds adds. Names may repeat within
        // one object, and the repeats must survive as well.
        return std::string(kWords[Below(7)]) + std::to_string(Below(100));
    }

    // Strings whose kind text keeps: ANSI bytes, or wide with a character beyond them.
    TFormValue Text() {
        switch (Below(3)) {
        case 0:
            // A quote, a line break and a byte beyond ASCII, which text cannot simply put between
            // quotes.
            return TFormValue::OfAnsi("It's " + std::to_string(Below(1000)) + "\r\n\xE9");
        case 1:
            // From 0 to 299 characters: the empty string, and lengths past the 255 that a short
            // string holds.
            return TFormValue::OfAnsi(std::string(Below(300), 'w'));
        default:
            // The second character is a surrogate pair, two units that must stay together and in
            // order.
            return TFormValue::OfWide(u"\x4E2D\xD83D\xDE00" + std::u16string(Below(70), u'a'));
        }
    }

    TFormValue Value(int depth) {
        // Below depth 2 the last two cases, lists and collections, are left out. Values start at
        // depth 0, so containers nest at most three deep and the recursion ends.
        switch (Below(depth > 2 ? 11 : 13)) {
        case 0:
            return TFormValue::OfInteger(Between(INT64_MIN / 2, INT64_MAX / 2));
        case 1:
            // A narrow range around zero, so that values on both sides of the one-byte limits -128
            // and 127 turn up often.
            return TFormValue::OfInteger(Between(-300, 300));
        case 2:
            return Text();
        case 3:
            return TFormValue::OfIdent(Ident());
        case 4:
            return TFormValue::OfBoolean(Below(2) == 0);
        case 5: {
            std::vector<std::string> names;
            // Below is called once, to set the count, so there are 0 to 3 names and the empty set
            // occurs too.
            for (std::size_t i = Below(4); i > 0; --i)
                names.push_back(Ident());
            return TFormValue::OfSet(names);
        }
        case 6: {
            std::vector<std::uint8_t> bytes(Below(80));
            for (std::uint8_t& b : bytes)
                b = static_cast<std::uint8_t>(Below(256));
            return TFormValue::OfBinary(bytes);
        }
        case 7:
            return TFormValue::OfNil();
        case 8:
            // Dividing by 64, a power of two, is exact in binary and gives a short decimal, 1/64
            // being 0.015625, so a trip through text need not round. The 8 of the next case serves
            // the same end.
            return TFormValue::OfExtended(static_cast<long double>(Between(-1000000, 1000000)) /
                                          64);
        case 9:
            return SingleOf(static_cast<float>(Between(-1000, 1000)) / 8);
        case 10:
            return CurrencyOf(Between(-1000000000, 1000000000));
        case 11: {
            std::vector<TFormValue> items;
            for (std::size_t i = Below(4); i > 0; --i)
                items.push_back(Value(depth + 1));
            return ListOf(items);
        }
        // Takes the one number left, 12. An item may have no properties, and a collection no
        // items.
        default: {
            TFormValue collection;
            collection.Kind = TFormValueKind::Collection;
            for (std::size_t i = Below(3); i > 0; --i) {
                TFormCollectionItem item;
                item.HasOrder = Below(3) == 0;
                item.Order = Between(0, 20);
                for (std::size_t k = Below(3); k > 0; --k)
                    item.Properties.push_back({Ident(), Value(depth + 1)});
                collection.CollectionItems.push_back(item);
            }
            return collection;
        }
        }
    }

    // Appends 0 to 4 properties, about half of them with a dotted name such as Margins3.Tab7. It
    // adds to the end of the list, so the caller decides what they stand before and after.
    void Kept(std::vector<TFormProperty>& properties) {
        for (std::size_t i = Below(5); i > 0; --i)
            properties.push_back({Ident() + (Below(2) ? "." + Ident() : ""), Value(0)});
    }

    // Adds the four bounds together or, when not called, none. Within this class the name hides
    // the free function Bounds that the tests below use to make a rectangle.
    void Bounds(std::vector<TFormProperty>& properties) {
        for (const char* name : {"Left", "Top", "Width", "Height"})
            properties.push_back({name, TFormValue::OfInteger(Between(-20, 200))});
    }

    TFormObject Object(int depth, bool mayHoldButtons) {
        static const char* const kForeign[] = {"TLabel",    "TPanel",  "TMenuItem",
                                               "TGroupBox", "TFrame1", "TListView"};
        TFormObject obj;
        // The count runs through the whole tree, so no two objects share a name; finding a
        // component, or an object in ShiftObject, by name relies on that.
        obj.Name = "C" + std::to_string(++FNames);
        const bool button = mayHoldButtons && Below(4) == 0;
        // The 6 is the number of class names in kForeign.
        obj.ClassName = button ? "TKvZarnButton" : kForeign[Below(6)];
        obj.Inherited = Below(6) == 0;
        // An object is inherited or inline, not both, and a child position is flagged just for
        // those two kinds.
        obj.Inline = !obj.Inherited && Below(8) == 0;
        obj.HasChildPos = (obj.Inherited || obj.Inline) && Below(2) == 0;
        obj.ChildPos = Between(0, 5);
        // A button has bounds every time, a foreign component about half the time.
        const bool bounded = button || Below(2) == 0;
        // Kept properties go both before and after the bounds, since the order in the file has to
        // come back as it was.
        if (Below(2)) Kept(obj.Properties);
        if (bounded) Bounds(obj.Properties);
        Kept(obj.Properties);
        if (button) {
            obj.Properties.push_back(
                {"ButtonShape", TFormValue::OfIdent(Below(2) ? "shDiamond" : "shEllipse")});
            return obj;
        }
        // The root's children have depth 1, so the deepest objects are at depth 4. Buttons
        // returned above and hold nothing.
        if (depth < 4)
            for (std::size_t i = Below(4); i > 0; --i)
                obj.Children.push_back(Object(depth + 1, true));
        return obj;
    }

    std::mt19937 FRandom;
    // The number in the last name given out.
    int FNames = 0;
};

class ForeignComponentTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. A load can only create components of
    // registered classes; the others turn into placeholders.
    static void SetUpTestSuite() {
        RegisterZarnClasses();
        RegisterClass(TPopupMenu::StaticClassInfo());
    }

    TRecordingForm FForm{Methods()};

    // Returns the class name of the root as the file gives it, which saving needs to be told
    // again.
    std::string LoadFixture(const std::string& name) {
        return LoadFormFromBytes(FForm, Fixture(name), name);
    }
    std::string Saved(const std::string& rootClass) {
        return StringOf(SaveFormToBytes(FForm, TFormFormat::Text, rootClass));
    }
    // Null if the component is not a T, so a test that checks the pointer also checks that a name
    // did not end up as a placeholder, or that it did.
    template <typename T = TComponent> T* Find(const std::string& name) {
        return dynamic_cast<T*>(FForm.FindComponent(name));
    }
};

TEST_F(ForeignComponentTest, FormsFromOtherToolsComeBackByteForByteAndRender) {
    struct Case {
        const char* file;
        bool canonical; // written as this system writes text
        // What PlaceholderNote says after loading, empty when there is nothing to tell.
        const char* note;
        int shown; // placeholders on the form
    };
    // The note counts placeholders of both sorts, shown just those that are controls: menus.txt
    // has 8 in its note and none shown, hex-data.txt has 2 and 1.
    const Case cases[] = {
        {"menus.txt", true,
         "8 components of classes this platform lacks were kept as placeholders: TMainMenu, "
         "TMenuItem (7)",
         0},
        {"collections.txt", true,
         "3 components of classes this platform lacks were kept as placeholders: TListView, "
         "TMemo, TStatusBar",
         3},
        {"frame.txt", true,
         "3 components of classes this platform lacks were kept as placeholders: TAddressFrame, "
         "TLabel, TEdit; 1 inherited or inline component whose ancestor is not at hand was kept "
         "as a placeholder: TKvZarnButton",
         2},
        {"inherited-form.txt", true,
         "2 components of classes this platform lacks were kept as placeholders: TPanel, "
         "TButton",
         0},
        {"newer-designer.txt", false, "", 0},
        {"panel-button.txt", true,
         "3 components of classes this platform lacks were kept as placeholders: TPanel, TLabel, "
         "TGroupBox",
         3},
        {"hex-data.txt", false,
         "2 components of classes this platform lacks were kept as placeholders: TImage, "
         "TImageList",
         1},
        {"non-ascii.txt", false,
         "1 component of a class this platform lacks was kept as a placeholder: TLabel", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> file = Fixture(c.file);
        // Read without creating a component, this tree is the measure for what the loaded form
        // gives back.
        const TFormObject tree = ReadFormData(file, c.file);
        TRecordingForm form(Methods());
        const std::string rootClass = LoadFormFromBytes(form, file, c.file);
        EXPECT_EQ(PlaceholderNote(form), c.note);
        EXPECT_EQ(WriteComponentTree(form, rootClass), tree);
        const std::vector<std::uint8_t> text = SaveFormToBytes(form, TFormFormat::Text, rootClass);
        // This holds for files in another layout too, as both sides come from this system's
        // writer. The file itself is compared below only where it is canonical.
        EXPECT_EQ(text, WriteFormData(tree, TFormFormat::Text));
        if (c.canonical) {
            EXPECT_EQ(text, file);
        }
        // Binary in, binary out, where the input is what this system writes.
        const std::vector<std::uint8_t> binary = WriteBinaryForm(tree);
        TRecordingForm fromBinary(Methods());
        LoadFormFromBytes(fromBinary, binary, "binary");
        EXPECT_EQ(SaveFormToBytes(fromBinary, TFormFormat::Binary, rootClass), binary);

        // Every placeholder on the form shows its frame where nothing lies on top of it.
        form.PaintNow(form.ClientRect());
        int shown = 0;
        // A frame owns what it holds.
        const std::function<void(const TComponent&)> check = [&](const TComponent& owner) {
            for (int i = 0; i < owner.ComponentCount(); ++i) {
                // Goes down before looking at the type, so placeholders owned by a component that
                // is not itself one are still found.
                check(*owner.Components(i));
                const auto* foreign = dynamic_cast<const TForeignControl*>(owner.Components(i));
                if (!foreign) continue;
                ++shown;
                const TPoint at = foreign->ClientOrigin();
                const int x = at.X, y = at.Y;
                // The corner pixel is read only if the point belongs to this placeholder. Where
                // another control covers the corner, the pixel has that control's colour and says
                // nothing about the frame.
                if (form.ControlAtPos(x, y, true, true) == foreign) {
                    EXPECT_EQ(ColorRefFromPixel(form.Surface().Row(y)[x]),
                              ColorToRGB(TForeignControl::FrameColor))
                        << foreign->ForeignClassName();
                }
            }
        };
        check(form);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ForeignComponentTest, AForeignPanelHoldsTheButtonsInItAndTakesThemAlong) {
    const std::string rootClass = LoadFixture("panel-button.txt");
    const std::string before = Saved(rootClass);
    auto* panel = Find<TForeignControl>("Panel1");
    auto* group = Find<TForeignControl>("GroupBox1");
    auto* inner = Find<TKvZarnButton>("KvZarnButton1");
    auto* nested = Find<TKvZarnButton>("KvZarnButton2");
    // Stops here if one is missing, since the pointers are followed from now on. The casts in Find
    // have checked the types as well.
    ASSERT_TRUE(panel && group && inner && nested);
    EXPECT_EQ(panel->ForeignClassName(), "TPanel");
    EXPECT_EQ(panel->Parent(), &FForm);
    EXPECT_EQ(inner->Parent(), panel);
    EXPECT_EQ(group->Parent(), panel);
    EXPECT_EQ(nested->Parent(), group);
    // The component under which the button is written in the file, which need not be its parent on
    // screen.
    EXPECT_EQ(StreamParent(*nested), group);
    // At the file's positions inside their parents.
    EXPECT_EQ(inner->BoundsRect(), Bounds(16, 24, 73, 49));
    // Each pair of offsets adds up from the form inwards: the panel at 8, 8, the group box at 96,
    // 72 in it and the button at 8, 16 in that, which makes 112, 96.
    EXPECT_EQ(nested->ClientOrigin(), (TPoint{8 + 96 + 8, 8 + 72 + 16}));
    // Stacked in file order: what the panel holds lies over it and takes the pointer.
    const TPoint at = inner->ClientOrigin();
    // A spot near the panel's lower left corner, away from the button and the group box, so the
    // panel itself is hit.
    EXPECT_EQ(FForm.ControlAtPos(12, 140, false, true), panel);
    EXPECT_EQ(FForm.ControlAtPos(at.X + 36, at.Y + 24, false, true), inner);
    FForm.PaintNow(FForm.ClientRect());
    // Painted over the placeholder, and clipped to it: the group box ends where the panel does.
    EXPECT_NE(ColorRefFromPixel(FForm.Surface().Row(at.Y + 24)[at.X + 36]),
              ColorToRGB(TForeignControl::FillColor));
    // The group box reaches 200 across and 152 down, inside the panel's 208 and 158, so none of it
    // is cut off yet.
    EXPECT_EQ(group->VisibleRect(), Bounds(8 + 96, 8 + 72, 96, 72));
    // At this width it would end at 304, but the panel ends at 208 and cuts it there.
    group->SetWidth(200);
    EXPECT_EQ(group->VisibleRect().Right, 8 + 200);
    // Put back, or the width would show up among the changed lines below.
    group->SetWidth(96);
    // The coordinates are the form's, so the click has to find its way through the panel to the
    // button.
    FForm.MouseDown(mbLeft, {}, at.X + 8, at.Y + 24);
    FForm.MouseUp(mbLeft, {}, at.X + 8, at.Y + 24);
    EXPECT_EQ(FForm.Calls, std::vector<std::string>{"KvZarnButton1BtnLeftClick KvZarnButton1"});

    // Moved, the panel takes what it holds along; the file changes by the panel's lines only.
    panel->SetBounds(40, 20, 200, 150);
    // The button's own Left and Top are still 16 and 24, which is why no line of its own changes
    // below.
    EXPECT_EQ(inner->ClientOrigin(), (TPoint{40 + 16, 20 + 24}));
    // The indentation tells whose lines they are: four spaces for the panel, six for a button
    // directly in it.
    EXPECT_EQ(ChangedLines(before, Saved(rootClass)),
              (std::vector<std::string>{"    Left = 40", "    Top = 20"}));
    inner->SetLeft(21);
    // Still compared with the text as first loaded, so the panel's two lines appear again beside
    // the new one.
    EXPECT_EQ(ChangedLines(before, Saved(rootClass)),
              (std::vector<std::string>{"    Left = 40", "    Top = 20", "      Left = 21"}));
    // Moved out of the panel, a button is written where it is now.
    nested->SetParent(&FForm);
    EXPECT_EQ(StreamParent(*nested), &FForm);
    const std::vector<std::string> lines = Lines(Saved(rootClass));
    // Without eight lines, end() - 8 would point before the start.
    ASSERT_GE(lines.size(), 8u);
    // Seven lines of the button, now a direct child of the form, and the end of the form. Left and
    // Top keep their numbers but count from the form from now on.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()),
              (std::vector<std::string>{"  object KvZarnButton2: TKvZarnButton", "    Left = 8",
                                        "    Top = 16", "    Width = 64", "    Height = 48",
                                        "    ButtonShape = shDiamond", "  end", "end"}));
    // Six spaces is the indentation the button had inside the group box, so it must not be written
    // there a second time.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "      object KvZarnButton2: TKvZarnButton"),
              0);
}

TEST_F(ForeignComponentTest, APageWithoutBoundsLeavesItsButtonsToThePageControl) {
    // The tab sheet has no bounds, so it cannot serve as a parent on screen, yet in the file the
    // button lies in it. The two relations come apart here.
    const std::string text = "object Form1: TForm1\r\n"
                             "  object PageControl1: TPageControl\r\n"
                             "    Left = 8\r\n"
                             "    Top = 8\r\n"
                             "    Width = 200\r\n"
                             "    Height = 150\r\n"
                             "    ActivePage = TabSheet1\r\n"
                             "    object TabSheet1: TTabSheet\r\n"
                             "      Caption = 'First'\r\n"
                             "      object KvZarnButton1: TKvZarnButton\r\n"
                             "        Left = 16\r\n"
                             "        Top = 16\r\n"
                             "        Width = 73\r\n"
                             "        Height = 49\r\n"
                             "      end\r\n"
                             "    end\r\n"
                             "  end\r\n"
                             "end\r\n";
    LoadFormFromBytes(FForm, BytesOf(text), "pages.dfm");
    auto* button = Find<TKvZarnButton>("KvZarnButton1");
    ASSERT_NE(button, nullptr);
    // The nearest control above the button becomes its parent, while StreamParent remembers the
    // tab sheet, so saving puts the button back inside it.
    EXPECT_EQ(button->Parent(), Find("PageControl1"));
    EXPECT_EQ(StreamParent(*button), Find("TabSheet1"));
    // The button's 16 counts from the page control at 8; the tab sheet adds nothing.
    EXPECT_EQ(button->ClientOrigin(), (TPoint{8 + 16, 8 + 16}));
    EXPECT_EQ(Saved("TForm1"), text);
}

TEST_F(ForeignComponentTest, MovingAForeignControlChangesOnlyItsBoundsLines) {
    struct Case {
        const char* what;
        TRect bounds;
        std::vector<std::string> changed;
    };
    // The list view is at 8, 8 in the file and measures 200 by 150, so each case lists just the
    // numbers that differ from those. The last one sets the bounds it already has and must change
    // no line.
    const Case cases[] = {
        {"moved", Bounds(10, 12, 200, 150), {"    Left = 10", "    Top = 12"}},
        {"resized", Bounds(8, 8, 180, 100), {"    Width = 180", "    Height = 100"}},
        {"both",
         Bounds(0, 0, 1, 1),
         {"    Left = 0", "    Top = 0", "    Width = 1", "    Height = 1"}},
        {"back where it was", Bounds(8, 8, 200, 150), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, so that changes do not add up.
        TRecordingForm form(Methods());
        const std::string rootClass =
            LoadFormFromBytes(form, Fixture("collections.txt"), "collections.txt");
        const std::string before = StringOf(SaveFormToBytes(form, TFormFormat::Text, rootClass));
        auto* list = dynamic_cast<TForeignControl*>(form.FindComponent("ListView1"));
        ASSERT_NE(list, nullptr);
        // SetBounds takes a width and a height, while the rectangle holds its right and bottom
        // edges.
        list->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Right - c.bounds.Left,
                        c.bounds.Bottom - c.bounds.Top);
        EXPECT_EQ(
            ChangedLines(before, StringOf(SaveFormToBytes(form, TFormFormat::Text, rootClass))),
            c.changed);
    }
}

TEST_F(ForeignComponentTest, KeptPropertiesAreListedAsTheWriterWritesThem) {
    LoadFixture("newer-designer.txt");
    // Joins name and value with an equals sign, as a line of the text form has it.
    const auto listed = [](const TComponent& c) {
        std::vector<std::string> lines;
        for (const TKeptProperty& p : KeptProperties(c))
            lines.push_back(p.Name + " = " + p.Value);
        return lines;
    };
    // A value of several lines keeps its line breaks, indented from the property itself and not
    // from its depth in the form.
    EXPECT_EQ(listed(FForm), (std::vector<std::string>{"Position = poScreenCenter",
                                                       "DesignSize = (\r\n  240\r\n  160)"}));
    // In the order of the file, and without the properties the platform knows, such as Left and
    // ButtonShape, which are set on the button itself.
    EXPECT_EQ(listed(*Find("KvZarnButton1")),
              (std::vector<std::string>{"AlignWithMargins = True", "Margins.Left = 8",
                                        "Margins.Top = 8", "Font.Quality = fqClearType",
                                        "StyleElements = [seFont, seBorder]", "ExplicitLeft = 8",
                                        "ExplicitTop = 8", "ExplicitWidth = 97"}));
    EXPECT_EQ(listed(*Find("KvZarnButton2")), std::vector<std::string>{});
    // A foreign component's are all but its bounds.
    LoadFixture("collections.txt");
    const std::vector<std::string> list = listed(*Find("ListView1"));
    // Stops the test if the count is wrong, as the three entries are indexed below.
    ASSERT_EQ(list.size(), 3u);
    // The first 31 characters are enough to show that the collection starts on its own lines with
    // its items indented; they end within the word Caption.
    EXPECT_EQ(list[0].substr(0, 31), "Columns = <\r\n  item\r\n    Captio");
    EXPECT_EQ(list[1], "TabOrder = 0");
    EXPECT_EQ(list[2], "ViewStyle = vsReport");
    auto* button = Find<TKvZarnButton>("KvZarnButton1");
    ASSERT_NE(button, nullptr);
    // Properties the platform knows stay typed.
    EXPECT_EQ(button->ButtonStyle(), stRaised);
    // Only a binary file holds a value text has no form for; it is shown as such.
    TFormObject timer;
    timer.ClassName = "TTimer";
    timer.Name = "Timer1";
    // Infinity can be stored in the extended format but has no spelling in text.
    timer.Properties.push_back(
        {"Ratio", TFormValue::OfExtended(std::numeric_limits<long double>::infinity())});
    TFormObject root;
    root.ClassName = "TForm1";
    root.Children.push_back(timer);
    LoadFormFromBytes(FForm, WriteBinaryForm(root), "inf.dfm");
    EXPECT_EQ(listed(*Find("Timer1")),
              std::vector<std::string>{
                  "Ratio = <value of Ratio is not a finite number and has no text form>"});
    // The message is for display alone: the infinity itself was kept and is written back.
    EXPECT_EQ(WriteComponentTree(FForm, "TForm1"), root);
}

TEST_F(ForeignComponentTest, ChangesAreWrittenWhereTheDeclarationOrderPutsThem) {
    const std::string rootClass = LoadFixture("newer-designer.txt");
    auto* first = Find<TKvZarnButton>("KvZarnButton1");
    auto* second = Find<TKvZarnButton>("KvZarnButton2");
    ASSERT_TRUE(first && second);
    first->SetCaption("X");
    // The second button had no kept properties, so its lines below show just what the platform
    // itself writes.
    second->ColorOptions()->SetFaceColor(clRed);
    second->SetStyle(stRaised);
    const std::vector<std::string> lines = Lines(Saved(rootClass));
    // Skips the form's own lines; the comparison starts at the first button and runs to the end.
    const auto from =
        std::find(lines.begin(), lines.end(), "  object KvZarnButton1: TKvZarnButton");
    ASSERT_NE(from, lines.end());
    // The new caption is not added at the end: it goes after ButtonShape and before Font.Quality,
    // a kept property. Kept properties thus hold their places among the known ones, with Margins
    // still between Height and Anchors.
    EXPECT_EQ(std::vector<std::string>(from, lines.end()),
              (std::vector<std::string>{"  object KvZarnButton1: TKvZarnButton",
                                        "    AlignWithMargins = True",
                                        "    Left = 16",
                                        "    Top = 16",
                                        "    Width = 97",
                                        "    Height = 65",
                                        "    Margins.Left = 8",
                                        "    Margins.Top = 8",
                                        "    Anchors = [akLeft, akTop, akRight]",
                                        "    ButtonShape = shDiamond",
                                        "    Caption = 'X'",
                                        "    Font.Quality = fqClearType",
                                        "    StyleElements = [seFont, seBorder]",
                                        "    ExplicitLeft = 8",
                                        "    ExplicitTop = 8",
                                        "    ExplicitWidth = 97",
                                        "  end",
                                        "  object KvZarnButton2: TKvZarnButton",
                                        "    Left = 128",
                                        "    Top = 16",
                                        "    Width = 97",
                                        "    Height = 65",
                                        "    Caption = ''",
                                        "    ColorOptions.ButtonFace = clRed",
                                        "    ButtonStyle = stRaised",
                                        "  end",
                                        "end"}));
}

TEST_F(ForeignComponentTest, WhatIsGoneTakesWhatWasKeptOfItAlong) {
    const std::string rootClass = LoadFixture("newer-designer.txt");
    // Deletes the component directly, not by another load, so its kept properties have to go when
    // it is destroyed.
    delete Find("KvZarnButton1");
    // A new component, perhaps where the old one lived, has nothing of the old one's.
    auto* fresh = new TKvZarnButton(&FForm);
    // Given the old name on purpose, so that records looked up by name would show up as well as
    // those looked up by address.
    fresh->SetName("KvZarnButton1");
    fresh->SetParent(&FForm);
    EXPECT_TRUE(KeptProperties(*fresh).empty());
    const std::string saved = Saved(rootClass);
    EXPECT_EQ(saved.find("Margins"), std::string::npos);
    // What was kept of the form itself is not affected by the loss of the button.
    EXPECT_NE(saved.find("  Position = poScreenCenter\r\n"), std::string::npos);
    // The new button comes after those the file had.
    EXPECT_LT(saved.find("object KvZarnButton2"), saved.find("object KvZarnButton1"));
}

TEST_F(ForeignComponentTest, ReferencesThePlatformCannotFollowStayNamed) {
    // PopupMenu1 is inherited and its ancestor is not at hand, so it becomes a placeholder
    // although TPopupMenu is registered, and B1 has no real menu to refer to. B2 names a component
    // of another module.
    const std::string text = "object Form1: TForm1\r\n"
                             "  inherited PopupMenu1: TPopupMenu\r\n"
                             "  end\r\n"
                             "  object B1: TKvZarnButton\r\n"
                             "    PopupMenu = PopupMenu1\r\n"
                             "  end\r\n"
                             "  object B2: TKvZarnButton\r\n"
                             "    PopupMenu = DataModule1.PopupMenu1\r\n"
                             "  end\r\n"
                             "end\r\n";
    LoadFormFromBytes(FForm, BytesOf(text), "refs.dfm");
    for (const char* name : {"B1", "B2"}) {
        auto* b = Find<TKvZarnButton>(name);
        ASSERT_NE(b, nullptr);
        // The reference stays null, and the name in the file is held as a kept property instead,
        // which is what saving writes out.
        EXPECT_EQ(b->PopupMenu(), nullptr);
        ASSERT_EQ(KeptProperties(*b).size(), 1u);
        EXPECT_EQ(KeptProperties(*b)[0].Name, "PopupMenu");
    }
    EXPECT_EQ(Saved("TForm1"), text);
    // The same text is refused when loaded strictly, where a reference may not be left unresolved.
    EXPECT_THROW(LoadFormFromBytes(FForm, BytesOf(text), "refs.dfm", {.Strict = true}),
                 EFormFileError);
}

TEST_F(ForeignComponentTest, RecordsOfWhatWasReadGoWithTheirForms) {
    // Counted with FForm already alive, so it stands on both sides of the comparison at the end.
    const std::size_t objects = TObject::LiveCount();
    {
        // The block ends the form's life before the objects are counted again.
        TRecordingForm form(Methods());
        // Loads one after another into the same form, where each has to clear away what the one
        // before it left. The last is menus.txt, whose PopupMenu1 is looked for below.
        for (const char* file : {"menus.txt", "panel-button.txt", "frame.txt", "menus.txt"})
            LoadFormFromBytes(form, Fixture(file), file);
        // Left is given a string where a number is needed, so the load fails after the file has
        // been recognised as a form.
        EXPECT_THROW(
            LoadFormFromBytes(form, BytesOf("object F: TForm1\n Left = 'x'\nend\n"), "bad"),
            EFormFileError);
        // A failed load leaves the last one, and what was kept of it.
        EXPECT_FALSE(KeptProperties(*form.FindComponent("PopupMenu1")).empty());
    }
    EXPECT_EQ(TObject::LiveCount(), objects);
}

// Adds to the Left and Top of the object of that name.
bool ShiftObject(TFormObject& obj, const std::string& name, int dx, int dy) {
    // Searches depth first and stops at the first object of that name. It returns true even if
    // that object has no Left or Top to change.
    if (obj.Name == name) {
        for (TFormProperty& p : obj.Properties) {
            // The names must match exactly, so a kept property such as Margins.Left is not
            // shifted.
            if (p.Name == "Left") p.Value.Integer += dx;
            if (p.Name == "Top") p.Value.Integer += dy;
        }
        return true;
    }
    for (TFormObject& child : obj.Children)
        if (ShiftObject(child, name, dx, dy)) return true;
    return false;
}

TEST_F(ForeignComponentTest, RandomFormTreesOfForeignComponentsRoundTrip) {
    // Taken before the loop, so a form that leaves something behind in one of its rounds shows in
    // the count at the end.
    const std::size_t objects = TObject::LiveCount();
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        const TFormObject tree = TRandomForm(seed).Tree();
        const std::vector<std::uint8_t> binary = WriteBinaryForm(tree);
        const std::vector<std::uint8_t> text = WriteFormData(tree, TFormFormat::Text);
        TRecordingForm form(Methods());
        LoadFormFromTree(form, tree, "random");
        EXPECT_EQ(WriteComponentTree(form, tree.ClassName), tree);
        // Each format is loaded into a form of its own and saved in the same format, so bytes are
        // compared with bytes of their kind.
        for (const TFormFormat format : {TFormFormat::Binary, TFormFormat::Text}) {
            const std::vector<std::uint8_t>& bytes = format == TFormFormat::Binary ? binary : text;
            TRecordingForm again(Methods());
            LoadFormFromBytes(again, bytes, "random");
            EXPECT_EQ(SaveFormToBytes(again, format, tree.ClassName), bytes);
        }
        // A placeholder moved changes its own position only, and takes what it holds along.
        std::vector<TForeignControl*> movable;
        for (int i = 0; i < form.ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TForeignControl*>(form.Components(i))) movable.push_back(c);
        // Some trees hold no foreign control, and then there is nothing to move.
        if (movable.empty()) continue;
        // Chosen by the seed, so a failing seed picks the same control again.
        TForeignControl* moved = movable[seed % movable.size()];
        // Different amounts with opposite signs, so that Left and Top mixed up, or a shift the
        // wrong way, would show.
        moved->SetBounds(moved->Left() + 7, moved->Top() - 3, moved->Width(), moved->Height());
        TFormObject expected = tree;
        ShiftObject(expected, moved->Name(), 7, -3);
        // What the control holds is not in the expected change: its positions count from the
        // parent and stay as they were.
        EXPECT_EQ(WriteComponentTree(form, tree.ClassName), expected);
        // The first seed that fails is enough, and its number is in the trace.
        if (HasFailure()) break;
    }
    EXPECT_EQ(TObject::LiveCount(), objects);
}

} // namespace
