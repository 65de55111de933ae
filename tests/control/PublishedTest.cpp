// SPDX-License-Identifier: MIT
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the run-time description of the button's published properties and events, and that
// reading and writing through it acts on a live button. ExpectedProperties builds a table for the
// generation being compiled, and the first test compares it with the class information row by row,
// so the order of the rows matters. The other tests look entries up by name and use them to query
// storage, bind event handlers and write values. This flag selects the generation-dependent rows,
// their storage rules and the expected total.
constexpr bool kNewer = ZARN_VCL_GENERATION == 50;

// One row of the expected table. An empty Default means that the property declares no default,
// which is different from declaring 0.
struct TExpected {
    const char* Name;
    TTypeKind Kind;
    const char* TypeName;
    TStoredKind Stored;
    std::optional<std::int64_t> Default;
};

// What the button publishes, in declaration order, for this build's generation.
std::vector<TExpected> ExpectedProperties() {
    using K = TTypeKind;
    using S = TStoredKind;
    // In generation 50 a predicate decides whether these three are stored; in other builds they
    // are stored always.
    const S byRule = kNewer ? S::Predicate : S::Always; // Caption, Enabled, Visible
    std::vector<TExpected> e = {
        {"Name", K::String, "TComponentName", S::Always, std::nullopt},
        {"Tag", K::Integer, "Longint", S::Always, 0},
        {"Left", K::Integer, "Integer", S::Always, std::nullopt},
        {"Top", K::Integer, "Integer", S::Always, std::nullopt},
        {"Width", K::Integer, "Integer", S::Always, std::nullopt},
        {"Height", K::Integer, "Integer", S::Always, std::nullopt},
        {"Cursor", K::Cursor, "TCursor", S::Always, 0},
        {"Hint", K::String, "string", S::Always, std::nullopt},
    };
    if (kNewer) {
        // These two rows stand between the inherited ones and the button's own, since the
        // comparison goes by position. The default 3 is the set of left and top as bits: 1 + 2.
        e.push_back({"Anchors", K::Set, "TAnchors", S::Predicate, 3});
        e.push_back({"Constraints", K::Class, "TSizeConstraints", S::Always, std::nullopt});
    }
    const std::vector<TExpected> own = {
        {"ButtonShape", K::Enumeration, "TButtonShape", S::Always, std::nullopt},
        {"Caption", K::String, "TCaption", byRule, std::nullopt},
        {"DragCursor", K::Cursor, "TCursor", S::Always, -12},
        {"DragMode", K::Enumeration, "TDragMode", S::Always, 0},
        {"Enabled", K::Boolean, "Boolean", byRule, 1},
        {"Font", K::Class, "TFont", S::Predicate, std::nullopt},
        {"Glyphs", K::Class, "TZarnGlyph", S::Always, std::nullopt},
        {"ColorOptions", K::Class, "TZarnColor", S::Always, std::nullopt},
        {"ParentFont", K::Boolean, "Boolean", S::Always, 1},
        {"ParentShowHint", K::Boolean, "Boolean", S::Always, 1},
        {"PopupMenu", K::Component, "TPopupMenu", S::Always, std::nullopt},
        {"ButtonStyle", K::Enumeration, "TStyle", S::Always, std::nullopt},
        {"ShowHint", K::Boolean, "Boolean", S::Predicate, std::nullopt},
        {"Visible", K::Boolean, "Boolean", byRule, 1},
        {"OnBtnLeftClick", K::Method, "TNotifyEvent", S::Always, std::nullopt},
        {"OnBtnRightClick", K::Method, "TNotifyEvent", S::Always, std::nullopt},
        {"OnBtnTopClick", K::Method, "TNotifyEvent", S::Always, std::nullopt},
        {"OnBtnBottomClick", K::Method, "TNotifyEvent", S::Always, std::nullopt},
        {"OnBtnCenterClick", K::Method, "TNotifyEvent", S::Always, std::nullopt},
        {"OnDragDrop", K::Method, "TDragDropEvent", S::Always, std::nullopt},
        {"OnDragOver", K::Method, "TDragOverEvent", S::Always, std::nullopt},
        {"OnEndDrag", K::Method, "TEndDragEvent", S::Always, std::nullopt},
        {"OnMouseDown", K::Method, "TMouseEvent", S::Always, std::nullopt},
        {"OnMouseUp", K::Method, "TMouseEvent", S::Always, std::nullopt},
        {"OnMouseMove", K::Method, "TMouseMoveEvent", S::Always, std::nullopt},
    };
// GCC 12 at -O3 reports a write past the vector's freshly grown storage: a known false positive
// of its bounds check on the standard library's inlined copies.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
    // The button's own rows go last, after the generation-dependent ones.
    e.insert(e.end(), own.begin(), own.end());
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    return e;
}

TEST(Published, EveryPropertyAndEventInDeclarationOrderWithItsRules) {
    const std::vector<TExpected> expected = ExpectedProperties();
    const std::vector<const TPropInfo*> props = TKvZarnButton::StaticClassInfo().Properties();
    // This checks the table itself: 8 common rows and 25 of the button's own make 33, and the two
    // extra rows of generation 50 make 35.
    EXPECT_EQ(expected.size(), kNewer ? 35u : 33u);
    // The sizes must agree before the loop starts, because it runs over props and uses the same
    // index in expected.
    ASSERT_EQ(props.size(), expected.size());
    for (std::size_t i = 0; i < props.size(); ++i) {
        const TPropInfo& p = *props[i];
        const TExpected& x = expected[i];
        EXPECT_EQ(p.Name, x.Name) << i;
        EXPECT_EQ(p.Kind, x.Kind) << x.Name;
        EXPECT_EQ(p.TypeName, x.TypeName) << x.Name;
        EXPECT_EQ(p.Stored, x.Stored) << x.Name;
        EXPECT_EQ(p.Default, x.Default) << x.Name;
    }
}

// Whole lists are compared, so the order of the names counts as well as their spelling.
TEST(Published, EnumerationsNameTheirValues) {
    const TClassInfo& info = TKvZarnButton::StaticClassInfo();
    const TEnumInfo* shape = info.FindProperty("ButtonShape")->Enum;
    const TEnumInfo* style = info.FindProperty("ButtonStyle")->Enum;
    EXPECT_EQ(shape->Names, (std::vector<std::string>{"shDiamond", "shEllipse"}));
    EXPECT_EQ(style->Names, (std::vector<std::string>{"stFlat", "stRaised"}));
}

TEST(Published, WhatAFreshButtonStores) {
    TForm form(nullptr);
    auto* b = new TKvZarnButton(&form);
    b->SetParent(&form);
    for (const TPropInfo* p : b->ClassInfo()->Properties()) {
        // A fresh button takes its font and hint setting from its parent, so these two are not
        // stored. The rest are, even where the value equals the declared default, as with Enabled,
        // which is 1.
        const bool fromParent = p->Name == "Font" || p->Name == "ShowHint";
        EXPECT_EQ(p->IsStored(b), !fromParent) << p->Name;
    }
    // Giving the button a font name and a hint setting of its own ends the borrowing from the
    // parent, so both predicates turn true.
    b->Font()->SetName("Own");
    b->SetShowHint(true);
    EXPECT_TRUE(b->ClassInfo()->FindProperty("Font")->IsStored(b));
    EXPECT_TRUE(b->ClassInfo()->FindProperty("ShowHint")->IsStored(b));
}

// A form whose handlers can be found by name. It publishes two of different signatures, so that
// one fits the top click event and the other does not.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner) : TForm(owner) {
        PublishMethod("ZarnButton1BtnTopClick", &TForm1::TopClick);
        PublishMethod("ZarnButton1MouseDown", &TForm1::Down);
    }
    void TopClick(TObject* sender) { Senders.push_back(sender); }
    // Does nothing when called; its signature is what the test needs.
    void Down(TObject*, TMouseButton, TShiftState, int, int) {}
    std::vector<TObject*> Senders;
};

TEST(Published, EventsAreBoundByMethodNameAndNamedBack) {
    TForm1 form(nullptr);
    auto* b = new TKvZarnButton(&form);
    const TClassInfo& info = *b->ClassInfo();
    const TPropInfo* top = info.FindProperty("OnBtnTopClick");
    // Binding takes the path from a method name to an address to the event.
    top->SetMethod(b, form.MethodAddress("ZarnButton1BtnTopClick"));
    ASSERT_TRUE(b->OnBtnTopClick().Assigned());
    // Calling the event shows that the handler bound by name really runs, with the button as
    // sender.
    b->OnBtnTopClick()(b);
    EXPECT_EQ(form.Senders, (std::vector<TObject*>{b}));
    EXPECT_EQ(form.MethodName(top->GetMethod(b)), "ZarnButton1BtnTopClick");
    // An event without a handler gives an empty name rather than an error.
    EXPECT_EQ(form.MethodName(info.FindProperty("OnBtnLeftClick")->GetMethod(b)), "");

    info.FindProperty("OnMouseDown")->SetMethod(b, form.MethodAddress("ZarnButton1MouseDown"));
    EXPECT_TRUE(b->OnMouseDown.Assigned());
    // A handler of another signature does not fit.
    EXPECT_THROW(top->SetMethod(b, form.MethodAddress("ZarnButton1MouseDown")), EConvertError);
}

TEST(Published, RegistryWritesUseTheWritersAndSubObjectsStayOwned) {
    TForm form(nullptr);
    auto* b = new TKvZarnButton(&form);
    b->SetParent(&form);
    // The pending paint is dealt with first, so that NeedsPaint below can only be true because of
    // the shape write.
    form.ProcessPaint();
    const TClassInfo& info = *b->ClassInfo();

    // The value's name is turned into its ordinal first, as SetOrd takes a number.
    info.FindProperty("ButtonShape")
        ->SetOrd(b, *TKvZarnButton::ButtonShapeInfo().ValueOf("shDiamond"));
    EXPECT_EQ(b->ButtonShape(), shDiamond);
    EXPECT_TRUE(form.NeedsPaint());
    info.FindProperty("ButtonStyle")->SetOrd(b, stRaised);
    EXPECT_EQ(b->ButtonStyle(), stRaised);
    info.FindProperty("Caption")->SetStr(b, "ABCDE");
    EXPECT_EQ(b->Caption(), "ABCDE");
    info.FindProperty("Enabled")->SetOrd(b, 0);
    EXPECT_FALSE(b->Enabled());

    TZarnGlyph* glyphs = b->Glyphs();
    EXPECT_EQ(info.FindProperty("Glyphs")->GetObj(b), glyphs);
    EXPECT_EQ(info.FindProperty("ColorOptions")->GetObj(b), b->ColorOptions());
    TKvZarnButton donor(nullptr);
    donor.ColorOptions()->SetColorLow(clMaroon);
    // Writing an object property copies the donor's values through the button's writer. The button
    // keeps its own object, so the donor may be destroyed afterwards.
    info.FindProperty("ColorOptions")->SetObj(b, donor.ColorOptions());
    EXPECT_EQ(b->ColorOptions()->ColorLow(), clMaroon);
    EXPECT_NE(b->ColorOptions(), donor.ColorOptions());
    // A colour set is still refused for a glyph property: the object's class is checked against
    // the property's type.
    EXPECT_THROW(info.FindProperty("Glyphs")->SetObj(b, donor.ColorOptions()), EPropertyError);
}

} // namespace
