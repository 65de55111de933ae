// SPDX-License-Identifier: MIT
#include "Recorder.h"
#include "platform/components/Errors.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Logs the control messages it receives, then handles them as the base class does.
class TMessageLog : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // Every message in order of arrival, handled or not.
    std::vector<unsigned> Messages;
    // The messages that the base class passed on to DefaultHandler.
    std::vector<unsigned> Unknown;

protected:
    // Logs before handing on, so a message sent while another is being handled is listed after the
    // one that caused it.
    void WndProc(TMessage& m) override {
        Messages.push_back(m.Msg);
        TGraphicControl::WndProc(m);
    }
    // Ends the handling here without calling the base class. The odd result lets a test see that
    // the value travels back to the sender.
    void DefaultHandler(TMessage& m) override {
        Unknown.push_back(m.Msg);
        m.Result = 42;
    }
};

// The control has neither owner nor parent, so all that is logged comes from its own setters.
TEST(Control, WritersSendTheirMessageOnlyOnARealChange) {
    TMessageLog c(nullptr);
    c.SetCaption("abc");
    c.SetCaption("abc");
    c.SetEnabled(true); // already
    c.SetEnabled(false);
    c.SetEnabled(false);
    c.SetVisible(false);
    // Six calls give three messages: setting a value that is already there sends nothing, which
    // spares the control needless work.
    EXPECT_EQ(c.Messages,
              (std::vector<unsigned>{CM_TEXTCHANGED, CM_ENABLEDCHANGED, CM_VISIBLECHANGED}));
    EXPECT_EQ(c.Caption(), "abc");
    EXPECT_FALSE(c.Enabled());
}

TEST(Control, UnknownMessagesReachTheDefaultHandlerWithTheirResult) {
    TMessageLog c(nullptr);
    // Perform runs the message through WndProc, and as no handler takes this number it ends in
    // DefaultHandler, whose result is returned.
    EXPECT_EQ(c.Perform(0x0400, 1, 2), 42);
    EXPECT_EQ(c.Unknown, (std::vector<unsigned>{0x0400u}));
}

TEST(Control, ABoundsChangeRepaintsTheOldAndTheNewArea) {
    TRecordingForm form(nullptr);
    auto* c = new TGraphicControl(&form);
    c->SetBounds(10, 10, 20, 20);
    c->SetParent(&form);
    // Drops the areas that placing the control on the form has reported.
    form.Invalidations.clear();

    c->SetBounds(10, 10, 20, 20);
    EXPECT_TRUE(form.Invalidations.empty());
    c->SetBounds(50, 40, 30, 20);
    // Two rectangles, old area first, and not one that spans both, so the ground between them is
    // not repainted. The new one ends at 50+30 = 80 and 40+20 = 60.
    EXPECT_EQ(form.Invalidations, (std::vector<TRect>{{10, 10, 30, 30}, {50, 40, 80, 60}}));
    EXPECT_EQ(c->BoundsRect(), (TRect{50, 40, 80, 60}));
}

TEST(Control, ConstraintsLimitTheSize) {
    TGraphicControl c(nullptr);
    c.Constraints()->SetMinWidth(10);
    c.Constraints()->SetMaxWidth(40);
    c.Constraints()->SetMaxHeight(15);
    struct TCase {
        int W, H, WantW, WantH;
    } cases[] = {{5, 5, 10, 5}, {25, 25, 25, 15}, {99, 0, 40, 0}, {-3, -3, 10, 0}};
    // Width is held to 10..40, and height has just an upper limit of 15. So 25 x 25 becomes 25 x
    // 15, and -3 x -3 becomes 10 x 0: the width rises to its minimum, while the height, having
    // none, stops at zero.
    for (const TCase& tc : cases) {
        c.SetBounds(0, 0, tc.W, tc.H);
        EXPECT_EQ(c.Width(), tc.WantW) << tc.W;
        EXPECT_EQ(c.Height(), tc.WantH) << tc.H;
    }
    // Tightening the constraints applies them to the current size at once.
    c.SetBounds(0, 0, 30, 10);
    // No SetBounds follows: the constraint itself brings the width from 30 down to 20.
    c.Constraints()->SetMaxWidth(20);
    EXPECT_EQ(c.Width(), 20);
    // A minimum above the maximum lifts the maximum.
    c.Constraints()->SetMinWidth(30);
    // The maximum was 20 when the minimum became 30. The value set last wins and the other gives
    // way, so the minimum does not exceed the maximum.
    EXPECT_EQ(c.Constraints()->MaxWidth(), 30);
}

TEST(Control, ParentFontFollowsTheFormUntilTheControlGetsAFontOfItsOwn) {
    TForm form(nullptr);
    form.Font()->SetName("Form Face");
    auto* c = new TGraphicControl(&form);
    // Following is the initial state, even before there is a parent to follow.
    EXPECT_TRUE(c->ParentFont());
    c->SetParent(&form);
    EXPECT_EQ(c->Font()->Name(), "Form Face");

    form.Font()->SetHeight(-20);
    EXPECT_EQ(c->Font()->Height(), -20);
    // Taking over the form's change alters the control's own font object too. That must not count
    // as a change made by the user, or the first update from the form would end the following.
    EXPECT_TRUE(c->ParentFont());

    c->Font()->SetName("Own Face"); // any change to its own font
    EXPECT_FALSE(c->ParentFont());
    form.Font()->SetName("Later Face");
    EXPECT_EQ(c->Font()->Name(), "Own Face");

    // Switching back drops the control's own font and takes the one the form has now, not the one
    // it had when the control stopped following.
    c->SetParentFont(true);
    EXPECT_EQ(c->Font()->Name(), "Later Face");
    EXPECT_TRUE(c->ParentFont());
}

TEST(Control, AssigningAFontEndsParentFont) {
    TGraphicControl c(nullptr);
    TFont other;
    other.SetName("Given");
    c.SetFont(&other);
    EXPECT_EQ(c.Font()->Name(), "Given");
    // The assignment counts as a change of the control's own font, even where there is no parent.
    EXPECT_FALSE(c.ParentFont());
}

TEST(Control, ShowHintFollowsTheParentWhileParentShowHint) {
    TForm form(nullptr);
    form.SetShowHint(true);
    auto* c = new TGraphicControl(&form);
    c->SetParent(&form);
    // The value is taken over when the parent is set; the form's own setter ran before the control
    // existed.
    EXPECT_TRUE(c->ShowHint());
    EXPECT_TRUE(c->ParentShowHint());
    form.SetShowHint(false);
    EXPECT_FALSE(c->ShowHint());

    // Setting the value on the control itself ends the following, just as a change of its own font
    // does.
    c->SetShowHint(true);
    EXPECT_FALSE(c->ParentShowHint());
    form.SetShowHint(false);
    EXPECT_TRUE(c->ShowHint());

    c->SetParentShowHint(true);
    // The form's value is false at this point and replaces the control's own true.
    EXPECT_FALSE(c->ShowHint());
}

TEST(Control, PopupMenuReferenceIsClearedWhenTheMenuGoes) {
    TForm form(nullptr);
    auto* c = new TGraphicControl(&form);
    auto* menu = new TPopupMenu(&form);
    c->SetPopupMenu(menu);
    // The control does not own the menu but refers to it, so it has to learn of the deletion or it
    // would keep a dangling pointer.
    delete menu;
    EXPECT_EQ(c->PopupMenu(), nullptr);

    // This menu has no owner. It is declared after the form and so goes first at the end of the
    // scope, by which time the reference has been cleared again.
    TPopupMenu standalone(nullptr);
    c->SetPopupMenu(&standalone);
    c->SetPopupMenu(nullptr);
}

TEST(Control, BaseHandlersFireThePublishedEvents) {
    // Stands in for a form's handlers. It is declared before the form and so outlives it, since
    // the events keep pointing at it.
    struct TSink {
        std::vector<std::string> Calls;
        void Down(TObject* s, TMouseButton b, TShiftState, int x, int y) {
            // A missing sender would show up in the text, so the comparison below also proves that
            // one is passed.
            Calls.push_back("down " + std::string(ButtonText(b)) + " " + std::to_string(x) + "," +
                            std::to_string(y) + (s ? "" : " nosender"));
        }
        void Move(TObject*, TShiftState, int x, int y) {
            Calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        }
        void Click(TObject*) { Calls.push_back("click"); }
    } sink;
    TForm form(nullptr);
    auto* c = new TGraphicControl(&form);
    c->SetBounds(10, 10, 20, 20);
    c->SetParent(&form);
    c->OnMouseDown = TMouseEvent::Of(&sink, &TSink::Down);
    c->OnMouseMove = TMouseMoveEvent::Of(&sink, &TSink::Move);
    c->OnClick = TNotifyEvent::Of(&sink, &TSink::Click);
    form.MouseMove({}, 12, 13);
    form.MouseDown(mbRight, {}, 12, 13);
    form.MouseUp(mbRight, {}, 12, 13);
    // Positions are the control's own: 12-10 = 2 and 13-10 = 3. The right button gives no click
    // although a click handler is set, and the release leaves no line because no handler is
    // assigned to it.
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"move 2,3", "down right 2,3"}));
}

TEST(ControlProperties, BasePublishedPropertiesOfEveryControl) {
    std::vector<std::string> names;
    for (const TPropInfo* p : TGraphicControl::StaticClassInfo().Properties())
        names.push_back(p->Name);
    // Properties come in order of inheritance, those of the base classes first. The comparison is
    // exact, so publishing another property in a base class changes this list.
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width", "Height",
                                               "Cursor", "Hint"}));
    const TPropInfo* cursor = TControl::StaticClassInfo().FindProperty("Cursor");
    EXPECT_EQ(cursor->Kind, TTypeKind::Cursor);
    EXPECT_EQ(cursor->Default, crDefault);
    // Must hold before the next lines, which use the pointer.
    ASSERT_NE(cursor->Idents(), nullptr);
    EXPECT_EQ(*cursor->Idents()->NameOf(crDrag), "crDrag");
    // Looking up a value by identifier ignores case.
    EXPECT_EQ(cursor->Idents()->ValueOf("CRHANDPOINT"), crHandPoint);
}

TEST(ControlProperties, InheritedPropertiesCarryTheLibraryStorageRules) {
    // A row holds the storage rule for each of the two generations, which can differ: Caption asks
    // a predicate in Vcl50 but is always stored in Vcl30. An empty Default means that the property
    // declares none.
    struct TCase {
        const char* Name;
        TTypeKind Kind;
        const char* TypeName;
        TStoredKind Stored50;
        TStoredKind Stored30;
        std::optional<std::int64_t> Default;
    } cases[] = {
        {"Caption", TTypeKind::String, "TCaption", TStoredKind::Predicate, TStoredKind::Always,
         std::nullopt},
        {"DragCursor", TTypeKind::Cursor, "TCursor", TStoredKind::Always, TStoredKind::Always,
         crDrag},
        {"DragMode", TTypeKind::Enumeration, "TDragMode", TStoredKind::Always, TStoredKind::Always,
         dmManual},
        {"Enabled", TTypeKind::Boolean, "Boolean", TStoredKind::Predicate, TStoredKind::Always, 1},
        {"Font", TTypeKind::Class, "TFont", TStoredKind::Predicate, TStoredKind::Predicate,
         std::nullopt},
        {"ParentFont", TTypeKind::Boolean, "Boolean", TStoredKind::Always, TStoredKind::Always, 1},
        {"ParentShowHint", TTypeKind::Boolean, "Boolean", TStoredKind::Always, TStoredKind::Always,
         1},
        {"PopupMenu", TTypeKind::Component, "TPopupMenu", TStoredKind::Always, TStoredKind::Always,
         std::nullopt},
        {"ShowHint", TTypeKind::Boolean, "Boolean", TStoredKind::Predicate, TStoredKind::Predicate,
         std::nullopt},
        {"Visible", TTypeKind::Boolean, "Boolean", TStoredKind::Predicate, TStoredKind::Always, 1},
        {"OnMouseDown", TTypeKind::Method, "TMouseEvent", TStoredKind::Always, TStoredKind::Always,
         std::nullopt},
        {"OnDragOver", TTypeKind::Method, "TDragOverEvent", TStoredKind::Always,
         TStoredKind::Always, std::nullopt},
    };
    for (const TCase& tc : cases) {
        for (TVclGeneration g : {TVclGeneration::Vcl50, TVclGeneration::Vcl30}) {
            const TPropInfo p = TControl::InheritedProperty(tc.Name, g);
            EXPECT_EQ(p.Kind, tc.Kind) << tc.Name;
            EXPECT_EQ(p.TypeName, tc.TypeName) << tc.Name;
            // Kind, type and default are the same in both generations; the storage rule is the one
            // column that is picked by generation.
            EXPECT_EQ(p.Stored, g == TVclGeneration::Vcl50 ? tc.Stored50 : tc.Stored30) << tc.Name;
            EXPECT_EQ(p.Default, tc.Default) << tc.Name;
        }
    }
}

TEST(ControlProperties, FontAndShowHintAreStoredOnlyWhenNotTakenFromTheParent) {
    TForm form(nullptr);
    auto* c = new TGraphicControl(&form);
    c->SetParent(&form);
    const TPropInfo font = TControl::InheritedProperty("Font");
    const TPropInfo showHint = TControl::InheritedProperty("ShowHint");
    // The control still follows the form here, so writing these values would turn borrowed
    // settings into its own when read back.
    EXPECT_FALSE(font.IsStored(c));
    EXPECT_FALSE(showHint.IsStored(c));
    // Each setter ends the following of its property, and the same descriptors then give the other
    // answer: the rule is asked of the object at the time of the call.
    c->Font()->SetHeight(-30);
    c->SetShowHint(true);
    EXPECT_TRUE(font.IsStored(c));
    EXPECT_TRUE(showHint.IsStored(c));
}

TEST(ControlProperties, NewerGenerationOnlyProperties) {
    // Without a generation argument the newer set of properties is searched, as the refusals for
    // Vcl30 below show.
    const TPropInfo anchors = TControl::InheritedProperty("Anchors");
    EXPECT_EQ(anchors.Kind, TTypeKind::Set);
    EXPECT_EQ(anchors.Default, 3);
    EXPECT_EQ(*anchors.Enum->NameOf(akTop), "akTop");
    const TPropInfo constraints = TControl::InheritedProperty("Constraints");
    EXPECT_EQ(constraints.Kind, TTypeKind::Class);
    EXPECT_EQ(constraints.PropClass, &TSizeConstraints::StaticClassInfo());
    EXPECT_EQ(constraints.Stored, TStoredKind::Always);
    EXPECT_THROW(TControl::InheritedProperty("Anchors", TVclGeneration::Vcl30), EPropertyError);
    EXPECT_THROW(TControl::InheritedProperty("Constraints", TVclGeneration::Vcl30), EPropertyError);
    // An unknown name raises the same error as a property that the chosen generation lacks.
    EXPECT_THROW(TControl::InheritedProperty("Colour"), EPropertyError);
}

TEST(ControlProperties, SubObjectsAreCopiedIntoTheOwnedOnes) {
    TGraphicControl c(nullptr);
    TSizeConstraints given;
    given.SetMaxWidth(50);
    TSizeConstraints* own = c.Constraints();
    // Writing an object property copies the contents into the object the control already has. The
    // pointer stays the same, so others may hold on to it, and the source remains the caller's.
    TControl::InheritedProperty("Constraints").SetObj(&c, &given);
    EXPECT_EQ(c.Constraints(), own);
    EXPECT_EQ(own->MaxWidth(), 50);

    TFont font;
    font.SetName("Copied");
    TFont* ownFont = c.Font();
    // The same rule for the font: same object, new contents.
    TControl::InheritedProperty("Font").SetObj(&c, &font);
    EXPECT_EQ(c.Font(), ownFont);
    EXPECT_EQ(ownFont->Name(), "Copied");
}

} // namespace
