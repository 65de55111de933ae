// SPDX-License-Identifier: MIT
#include "FaceFixture.h"
#include "platform/gdi/DeviceContext.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Points of the default ellipse: one in each region, one in the moat, one outside the shape.
constexpr TPoint kTop{36, 5}, kBottom{36, 44}, kLeft{5, 24}, kRight{67, 24}, kCentre{36, 24};
constexpr TPoint kMoat{36, 13}, kOutside{0, 0};

// Records click events, and what else happened, in order.
struct TClickLog : TObject {
    std::vector<std::string> Lines;
    void Left(TObject*) { Lines.push_back("left"); }
    void Right(TObject*) { Lines.push_back("right"); }
    void Top(TObject*) { Lines.push_back("top"); }
    void Bottom(TObject*) { Lines.push_back("bottom"); }
    void Centre(TObject*) { Lines.push_back("centre"); }
    void Clicked(TObject*) { Lines.push_back("click"); }
    void Down(TObject*, TMouseButton, TShiftState, int, int) { Lines.push_back("down"); }
    void Up(TObject*, TMouseButton, TShiftState, int, int) { Lines.push_back("up"); }
};

struct TPointerFixture : testing::Test {
    TPaintedButton P{73, 49};
    TKvZarnButton& B = *P.Button;
    TClickLog Log;

    void SetUp() override {
        // A face colour of its own, so the plain, pointed and pressed fills all differ.
        B.ColorOptions()->SetFaceColor(clYellow);
        P.Paint();
        B.SetOnBtnLeftClick(TNotifyEvent::Of(&Log, &TClickLog::Left));
        B.SetOnBtnRightClick(TNotifyEvent::Of(&Log, &TClickLog::Right));
        B.SetOnBtnTopClick(TNotifyEvent::Of(&Log, &TClickLog::Top));
        B.SetOnBtnBottomClick(TNotifyEvent::Of(&Log, &TClickLog::Bottom));
        B.SetOnBtnCenterClick(TNotifyEvent::Of(&Log, &TClickLog::Centre));
    }

    void Move(TPoint p) { P.Move(p.X, p.Y); }
    void Down(TPoint p, TMouseButton b = mbLeft) { P.Down(p.X, p.Y, b); }
    void Up(TPoint p, TMouseButton b = mbLeft) { P.Up(p.X, p.Y, b); }
    void ClickAt(TPoint p, TMouseButton b = mbLeft) {
        Down(p, b);
        Up(p, b);
    }
    std::size_t PixelsWritten() const {
        return FindDeviceContext(B.Canvas()->Handle())->PixelsWritten;
    }
    COLORREF At(TPoint p) const { return P.At(p.X, p.Y); }
};

const COLORREF kPointedFill = 0xFFFFFF; // ButtonPressed starts as the button highlight
const COLORREF kPressedFill = 0xC0C0C0;
const COLORREF kPlainFill = 0x00FFFF;

TEST_F(TPointerFixture, HoverHighlightsTheRegionAndMovingInsideDrawsNothing) {
    Move(kTop);
    EXPECT_EQ(B.Position(), PosU);
    EXPECT_EQ(At({20, 4}), kPointedFill);
    EXPECT_EQ(B.PreviousRegion(), B.TopRegion());
    const std::size_t before = PixelsWritten();
    Move({kTop.X + 1, kTop.Y});
    EXPECT_EQ(PixelsWritten(), before);
    // Into the moat and outside the shape the highlight stays.
    Move(kMoat);
    Move(kOutside);
    EXPECT_EQ(PixelsWritten(), before);
    EXPECT_EQ(B.Position(), PosU);
    // Into another region: the face is raised again and the new region pointed.
    Move(kLeft);
    EXPECT_EQ(B.Position(), PosL);
    EXPECT_EQ(At({20, 4}), kPlainFill);
    EXPECT_EQ(At({4, 20}), kPointedFill);
    EXPECT_EQ(B.PreviousRegion(), B.LeftRegion());
}

TEST_F(TPointerFixture, MoveCostsAtMostFivePointTestsOutsideAndTenInside) {
    Move(kCentre);
    std::size_t before = RegionPointTestCount();
    Move(kMoat);
    EXPECT_LE(RegionPointTestCount() - before, 5u);
    for (TPoint p : {kTop, kBottom, kLeft, kRight, kCentre}) {
        before = RegionPointTestCount();
        Move(p);
        EXPECT_LE(RegionPointTestCount() - before, 10u);
    }
}

TEST_F(TPointerFixture, OneClickInOrder) {
    B.OnMouseDown = TMouseEvent::Of(&Log, &TClickLog::Down);
    B.OnMouseUp = TMouseEvent::Of(&Log, &TClickLog::Up);
    B.OnClick = TNotifyEvent::Of(&Log, &TClickLog::Clicked);
    Move(kTop);
    Down(kTop);
    EXPECT_TRUE(B.Pressed());
    EXPECT_EQ(At({20, 4}), kPressedFill);
    Up(kTop);
    EXPECT_FALSE(B.Pressed());
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"down", "click", "up", "top"}));
    EXPECT_EQ(At({20, 4}), kPointedFill);
}

TEST_F(TPointerFixture, ReleaseInAnotherRegionFiresThePressedOne) {
    Move(kTop);
    Down(kTop);
    Up(kBottom);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"top"}));
    EXPECT_EQ(B.Position(), PosU);
    Move(kBottom);
    EXPECT_EQ(B.Position(), PosD);
}

TEST_F(TPointerFixture, ReleaseOutsideKeepsThePressUntilLeaving) {
    Move(kRight);
    Down(kRight);
    Up(kOutside);
    EXPECT_TRUE(Log.Lines.empty());
    EXPECT_TRUE(B.Pressed());
    Move(kTop); // moves change nothing while pressed
    EXPECT_EQ(B.Position(), PosR);
    Down(kTop);
    Up(kTop);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"right"}));

    Down(kLeft);
    Up(kOutside);
    ASSERT_TRUE(B.Pressed());
    P.Form->MouseLeaveForm();
    EXPECT_FALSE(B.Pressed());
    EXPECT_EQ(B.Position(), PosX);
    EXPECT_EQ(B.CurrentRegion(), 0u);
    EXPECT_EQ(B.PreviousRegion(), 0u);
}

TEST_F(TPointerFixture, RightButtonChangesNothingAndMiddleActsLikeLeft) {
    Move(kCentre);
    ClickAt(kCentre, mbRight);
    EXPECT_FALSE(B.Pressed());
    EXPECT_TRUE(Log.Lines.empty());
    Down(kCentre, mbMiddle);
    EXPECT_TRUE(B.Pressed());
    Up(kCentre, mbMiddle);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"centre"}));
}

TEST_F(TPointerFixture, DoubleClickFiresTwice) {
    Move(kLeft);
    P.Form->DoubleClick(mbLeft, {}, kLeft.X + TPaintedButton::Margin,
                        kLeft.Y + TPaintedButton::Margin);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"left", "left"}));
}

TEST_F(TPointerFixture, PaintBetweenHitTestAndUseClearsBothAliases) {
    Move(kTop);
    P.Paint();
    EXPECT_EQ(B.CurrentRegion(), 0u);
    EXPECT_EQ(B.PreviousRegion(), 0u);
    // The press fills nothing through the freed set, and the release still fires top.
    Down(kTop);
    EXPECT_EQ(At({20, 4}), kPlainFill);
    Up(kTop);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"top"}));
    // The next move inside the same region draws the pointed look afresh.
    Move({kTop.X + 1, kTop.Y});
    EXPECT_EQ(At({20, 4}), kPointedFill);
}

TEST(PointerBeforePaint, NothingHappens) {
    TForm form(nullptr);
    form.SetClientSize(80, 60);
    auto* b = new TKvZarnButton(&form);
    b->SetParent(&form);
    // No paint yet: the hosts have not processed the first paint.
    const std::size_t written = FindDeviceContext(b->Canvas()->Handle())->PixelsWritten;
    form.MouseMove({}, 30, 20);
    form.MouseDown(mbLeft, {}, 30, 20);
    form.MouseUp(mbLeft, {}, 30, 20);
    EXPECT_FALSE(b->Pressed());
    EXPECT_EQ(b->Position(), PosL);
    EXPECT_EQ(FindDeviceContext(b->Canvas()->Handle())->PixelsWritten, written);
}

// A click handler that runs a nested loop: a paint and the pointer leaving happen inside it.
struct TNestedLoop : TObject {
    TPaintedButton* P = nullptr;
    void Run(TObject*) {
        P->Paint();
        P->Form->MouseLeaveForm();
    }
};

TEST_F(TPointerFixture, NestedLoopInsideTheClickIsSafe) {
    TNestedLoop loop;
    loop.P = &P;
    B.SetOnBtnTopClick(TNotifyEvent::Of(&loop, &TNestedLoop::Run));
    Move(kTop);
    Down(kTop);
    Up(kTop);
    EXPECT_FALSE(B.Pressed());
    EXPECT_EQ(B.Position(), PosX);
    EXPECT_EQ(At({20, 4}), kPlainFill);
}

struct TDestroyer : TObject {
    TKvZarnButton* Victim = nullptr;
    void Run(TObject*) { delete Victim; }
};

TEST_F(TPointerFixture, HandlerMayDestroyTheControl) {
    TDestroyer destroyer;
    destroyer.Victim = &B;
    B.SetOnBtnCenterClick(TNotifyEvent::Of(&destroyer, &TDestroyer::Run));
    const std::size_t regions = LiveRegionCount();
    Move(kCentre);
    Down(kCentre);
    Up(kCentre); // under the sanitizer build a use after free shows here
    EXPECT_EQ(P.Form->ControlCount(), 0);
    EXPECT_EQ(LiveRegionCount(), regions - 6);
}

} // namespace
