// SPDX-License-Identifier: MIT
// Design state and test mode: while designing the designer takes the pointer; tested, the form
// answers it as at run time, and comes back exactly as it was.
#include "DesignerFixture.h"
#include "platform/components/Palette.h"
#include "platform/controls/Controls.h"

namespace {

// A control that remembers whether it was designed when it last painted.
class TStateProbe : public TGraphicControl {
public:
    // The size is set here because the test drops the probe with a size of 0 x 0, which keeps the
    // control's own 20 x 20.
    explicit TStateProbe(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 20, 20); }
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        // A local static, so the class is defined once, on first use, and later calls return the
        // same object.
        static const TClassInfo& info = TClassInfo::Define(
            "TStateProbe", &TGraphicControl::StaticClassInfo(), ComponentFactory<TStateProbe>());
        return info;
    }
    // The session creates the probe and the test holds no pointer to it, so the counts are shared
    // by the class and have to be reset before they are read.
    static inline int Paints = 0;
    static inline int Moves = 0;
    static inline bool Designing = false;

protected:
    void Paint() override {
        ++Paints;
        // Sampled while painting, so the flag tells the state at the last paint and changes only
        // when a repaint follows a change of mode.
        Designing = ComponentState().Contains(csDesigning);
    }
    void MouseMove(TShiftState, int, int) override {
        ++Moves;
        // Marks the probe for repainting, so a move that reaches it also shows up as a paint at
        // the next update.
        Invalidate();
    }
};

class Testing : public DesignerTest {
protected:
    // KvZarnButton1 at (8, 8), 140 x 100, no letters, its top region bound to GoUp; painted.
    void SetUp() override {
        // The drop selects the button, which is what the property calls after it act on.
        Ok(Session->Drop("TKvZarnButton", 8, 8, 140, 100));
        Ok(Session->SetProperty("Caption", "''"));
        Ok(Session->SetProperty("OnBtnTopClick", "GoUp"));
        // The pointed look fills with the pressed colour.
        Ok(Session->SetProperty("ColorOptions.ButtonPressed", "clLime"));
        // Painting now leaves nothing pending, so a later update reports just what the test itself
        // caused.
        Session->UpdateFormPixels();
    }
    // Hides the fixture's helper of the same name. The move comes first, so the control under the
    // point can take its pointed look before the press.
    void Click(int x, int y) {
        Session->PointerMove(x, y, 0);
        Session->PointerDown(x, y, TDesignButton::Left, 0);
        Session->PointerUp(x, y, TDesignButton::Left, 0);
    }
    // The button spans x from 8 to 148 and y from 8 to 108, so this is its middle column, 12 rows
    // below the top edge.
    static constexpr int kTopX = 78, kTopY = 20; // in the top region
};

TEST_F(Testing, EveryComponentIsInDesignStateUntilTheFormIsTested) {
    // Dropping looks the class up on the palette, so the probe must be registered first.
    RegisterComponents("Probes", {&TStateProbe::StaticClassInfo()});
    Ok(Session->Drop("TStateProbe", 200, 8, 0, 0));
    TStateProbe::Paints = TStateProbe::Moves = 0;
    Session->UpdateFormPixels();
    EXPECT_EQ(TStateProbe::Paints, 1);
    EXPECT_TRUE(TStateProbe::Designing);
    Session->PointerMove(205, 10, 0);
    EXPECT_EQ(TStateProbe::Moves, 0) << "the designer takes the pointer";

    Ok(Session->EnterTestMode());
    Session->PointerMove(205, 10, 0);
    EXPECT_EQ(TStateProbe::Moves, 1);
    Session->UpdateFormPixels();
    // Exactly one more: entering test mode and the move together lead to a single paint.
    EXPECT_EQ(TStateProbe::Paints, 2);
    EXPECT_FALSE(TStateProbe::Designing);

    Session->LeaveTestMode();
    Session->UpdateFormPixels();
    EXPECT_TRUE(TStateProbe::Designing);
}

TEST_F(Testing, WhileDesigningControlsNeitherHighlightNorFireEvents) {
    const std::vector<std::uint32_t> before = Pixels();
    Click(kTopX, kTopY);
    Session->PointerMove(kTopX + 1, kTopY, 0);
    // An empty rectangle means nothing was redrawn, so the press and the moves did not even ask
    // for a repaint.
    EXPECT_TRUE(Session->UpdateFormPixels().IsEmpty());
    EXPECT_EQ(Pixels(), before);
    EXPECT_TRUE(Session->TakeEventLog().empty());
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"});
}

TEST_F(Testing, TestedTheFormAnswersThePointerAndComesBackExactly) {
    const std::string text = Session->FormText();
    const std::vector<std::uint32_t> before = Pixels();
    Ok(Session->EnterTestMode());
    EXPECT_TRUE(Session->Testing());
    Session->PointerMove(kTopX, kTopY, 0);
    // The update returns the area it redrew, here the button's whole bounds: 8 + 140 = 148 and 8 +
    // 100 = 108.
    const TDesignRect drawn = Session->UpdateFormPixels();
    EXPECT_EQ(drawn, (TDesignRect{8, 8, 148, 108})) << "the pointed look is drawn at once";
    // The mask drops the top byte and leaves the colour; clLime is pure green.
    EXPECT_EQ(PixelAt(kTopX, kTopY) & 0xFFFFFF, 0x00FF00u);
    Click(kTopX, kTopY);
    Click(kTopX, kTopY + 80); // the bottom region has no handler
    EXPECT_EQ(Session->TakeEventLog(), std::vector<std::string>{"GoUp KvZarnButton1"});
    // Taking the log empties it, so a second call finds nothing.
    EXPECT_TRUE(Session->TakeEventLog().empty());

    EXPECT_EQ(Session->SetProperty("Tag", "1").Error, "the form is being tested");
    EXPECT_EQ(Session->Undo().Error, "the form is being tested");
    Session->PointerDown(kTopX, kTopY, TDesignButton::Left, 0); // held while leaving
    // Escape here ends the test and does not select the form as it does while designing: the
    // button is still selected below.
    Ok(Session->Key(TDesignKey::Escape, 0));
    EXPECT_FALSE(Session->Testing());
    EXPECT_TRUE(Session->TakeEventLog().empty()) << "leaving lets go without a click";
    EXPECT_EQ(Session->FormText(), text);
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"});
    Ok(Session->Undo()); // the last design action, not the test
    // The last step of the setup set this colour, so undoing it brings back the value from before.
    EXPECT_EQ(Value("ColorOptions.ButtonPressed"), "clBtnHighlight");
}

} // namespace
