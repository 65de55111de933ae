// SPDX-License-Identifier: MIT
#include "hosts/HeadlessHost.h"

#include "HostsTestUtil.h"
#include "control/KvZarnButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// What reaches a control through the form: every mouse call with its arguments.
struct TMouseRecorder {
    // Lines are kept in arrival order, so one comparison checks both the order of the calls and
    // their arguments.
    std::vector<std::string> Calls;

    // Any button other than left and middle reads as "right".
    static std::string ButtonName(TMouseButton b) {
        return b == mbLeft ? "left" : b == mbMiddle ? "middle" : "right";
    }
    // The leading space lets the word follow a finished line: a double press reads "down left 40
    // 40 double", while an ordinary one gets nothing added.
    static std::string Double(TShiftState shift) {
        return shift.Contains(ssDouble) ? " double" : "";
    }
    void Down(TObject*, TMouseButton b, TShiftState shift, int x, int y) {
        Calls.push_back("down " + ButtonName(b) + " " + std::to_string(x) + " " +
                        std::to_string(y) + Double(shift));
    }
    void Up(TObject*, TMouseButton b, TShiftState, int x, int y) {
        Calls.push_back("up " + ButtonName(b) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void Move(TObject*, TShiftState, int x, int y) {
        Calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    }
};

class HeadlessHost : public ::testing::Test {
protected:
    void SetUp() override { Host.LoadFromFile(HostsData("two-buttons.dfm")); }

    // The cast gives null when the component found is of another class, so check the result before
    // using it.
    TKvZarnButton* Button(const char* name) {
        return dynamic_cast<TKvZarnButton*>(Host.Form().FindComponent(name));
    }
    void Run(const std::string& script) { Host.Replay(ParseEventScript(script, "test.events")); }

    // Must stay declared above Host: members are built in order and destroyed in reverse, and the
    // sink given to Host keeps a pointer to this collector.
    TLineCollector Out;
    THeadlessHost Host{Out.Sink()};
};

TEST_F(HeadlessHost, LoadsAndPaintsTheWholeForm) {
    EXPECT_EQ(Host.Surface().Width(), 300);
    EXPECT_EQ(Host.Surface().Height(), 150);
    EXPECT_FALSE(Host.Form().NeedsPaint());
    // The form's own colour (clNavy) where no control lies.
    EXPECT_EQ(Host.Surface().At(5, 145), 0xFF000080u);
}

// Zarn2's origin is at (160, 10) in the form, so the form's (200, 50) arrives as (40, 40). A
// button step at a new position first delivers a move there, which is why "down middle 201 51"
// yields two calls. A step at the position already reached, such as "up right 203 53", yields one.
TEST_F(HeadlessHost, EventsReachTheControlUnderThePointerInItsCoordinates) {
    TMouseRecorder rec;
    TKvZarnButton* zarn2 = Button("Zarn2");
    ASSERT_NE(zarn2, nullptr);
    zarn2->OnMouseDown = TMouseEvent::Of(&rec, &TMouseRecorder::Down);
    zarn2->OnMouseUp = TMouseEvent::Of(&rec, &TMouseRecorder::Up);
    zarn2->OnMouseMove = TMouseMoveEvent::Of(&rec, &TMouseRecorder::Move);
    Run("move 200 50\n"
        "down middle 201 51\n"
        "up middle 202 52\n"
        "down right 203 53\n"
        "up right 203 53\n"
        "down left 210 60\n"
        "move 400 70     # captured: the release comes wherever the pointer is\n"
        "up left 400 70\n");
    // The last two entries lie outside the form, which is 300 wide: x = 400 becomes 400 - 160 =
    // 240, still counted from Zarn2's origin.
    EXPECT_THAT(rec.Calls,
                ElementsAre("move 40 40", "move 41 41", "down middle 41 41", "move 42 42",
                            "up middle 42 42", "move 43 43", "down right 43 43", "up right 43 43",
                            "move 50 50", "down left 50 50", "move 240 60", "up left 240 60"));
}

// Two quick clicks at one spot must stay two single clicks. The dblclick step alone delivers four
// calls, down, up, down with ssDouble, up, so the script gives 4 + 4 = 8 lines.
TEST_F(HeadlessHost, OnlyDblclickMakesADoubleClickHoweverFastTheReplay) {
    TMouseRecorder rec;
    TKvZarnButton* zarn2 = Button("Zarn2");
    zarn2->OnMouseDown = TMouseEvent::Of(&rec, &TMouseRecorder::Down);
    zarn2->OnMouseUp = TMouseEvent::Of(&rec, &TMouseRecorder::Up);
    Run("down left 200 50\nup left 200 50\ndown left 200 50\nup left 200 50\n"
        "dblclick 200 50\n");
    EXPECT_THAT(rec.Calls, ElementsAre("down left 40 40", "up left 40 40", "down left 40 40",
                                       "up left 40 40", "down left 40 40", "up left 40 40",
                                       "down left 40 40 double", "up left 40 40"));
}

// Interior points of the fixture's regions (the buttons carry no letters or glyphs).
constexpr int kTopX = 80, kTopY = 18;         // Zarn1 top
constexpr int kCentreX = 80, kCentreY = 60;   // Zarn1 centre
constexpr int kBottomX = 225, kBottomY = 122; // Zarn2 bottom (no handler)
// Surface pixels are 0xAARRGGBB: opaque yellow for a plain region, green under the pointer and
// light grey while pressed.
constexpr std::uint32_t kFace = 0xFFFFFF00u, kPointed = 0xFF00FF00u, kPressed = 0xFFC0C0C0u;

// The region where the button went down decides the click: pressed at x = 22 and released at x =
// 138 still prints the left click. The three centre lines are one from the middle button and two
// from dblclick; the right button and the region without a handler print nothing.
TEST_F(HeadlessHost, ReplayPrintsTheClickLinesInOrder) {
    Run("# a click on each region, in turn\n"
        "move 80 18\ndown left 80 18\nup left 80 18\n"               // top
        "move 22 60\ndown left 22 60\nmove 138 60\nup left 138 60\n" // pressed left, released right
        "move 80 60\ndown middle 80 60\nup middle 80 60\n"           // centre, middle button
        "down right 80 60\nup right 80 60\n"                         // right button: nothing
        "dblclick 80 60\n"                                           // each release fires
        "move 225 122\ndown left 225 122\nup left 225 122\n"         // Zarn2 bottom: no handler
        "move 270 75\ndown left 270 75\nup left 270 75\n"            // Zarn2 right
        "leave\n");
    EXPECT_THAT(Out.Lines, ElementsAre("ZarnTopClick Zarn1", "ZarnLeftClick Zarn1",
                                       "ZarnCenterClick Zarn1", "ZarnCenterClick Zarn1",
                                       "ZarnCenterClick Zarn1", "ZarnRightClick Zarn2"));
}

// The plain picture is copied before any event, because later steps change the host's surface.
// Releasing the button goes back to the pointed look and not to the plain one, since the pointer
// is still over the region.
TEST_F(HeadlessHost, LooksFollowTheReplayAndPaintWipesThem) {
    const TSurface plain = Host.Surface();
    ASSERT_EQ(plain.At(kTopX, kTopY), kFace);
    Run("move 80 18");
    EXPECT_EQ(Host.Surface().At(kTopX, kTopY), kPointed);
    EXPECT_EQ(Host.Surface().At(kCentreX, kCentreY), kFace);
    Run("down left 80 18");
    EXPECT_EQ(Host.Surface().At(kTopX, kTopY), kPressed);
    Run("up left 80 18");
    EXPECT_EQ(Host.Surface().At(kTopX, kTopY), kPointed);
    // An exposure repaints everything plain, as the window system would.
    Run("paint");
    // The pointer has not moved off Zarn1's top, yet the whole surface must equal the first
    // picture, pointed look included in what is wiped.
    EXPECT_EQ(Host.Surface(), plain);
    Run("move 225 122");
    EXPECT_EQ(Host.Surface().At(kBottomX, kBottomY), kPointed);
    // Leaving the form repaints the button plain.
    Run("leave");
    EXPECT_EQ(Host.Surface(), plain);
    // Only the press and release on Zarn1's top print a line; moves, the paint step and leaving
    // add none.
    EXPECT_THAT(Out.Lines, ElementsAre("ZarnTopClick Zarn1"));
}

TEST(HeadlessHostForms, LoadsEveryStreamingFixture) {
    // Fixtures with popup menus, fonts, glyphs and both formats load into a host form.
    for (const char* name : {"every-property.txt", "every-property.dfm", "glyphs.txt",
                             "two-buttons.txt", "foreign.txt", "foreign-resource.dfm"}) {
        // Each fixture gets its own host, so nothing from one load can affect the next, and a
        // failure names its file while the loop goes on.
        TLineCollector out;
        THeadlessHost host{out.Sink()};
        EXPECT_NO_THROW(host.LoadFromFile(std::string(ZARN_TEST_DATA) + "/forms/" + name))
            << name;
    }
}

// The six source pixels all differ (low bytes 0, 1, 2, 16, 17, 18), so a swapped axis or shifted
// block shows up. At zoom 4, target (11, 7) must equal source (11 / 4, 7 / 4) = (2, 1).
TEST(ZoomSurface, EachPixelBecomesABlock) {
    TSurface s(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            s.Set(x, y, 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x));
    EXPECT_EQ(ZoomSurface(s, 1), s);
    const TSurface z = ZoomSurface(s, 4);
    // The sizes are asserted first because the loops below read z at fixed coordinates.
    ASSERT_EQ(z.Width(), 12);
    ASSERT_EQ(z.Height(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(z.At(x, y), s.At(x / 4, y / 4)) << x << "," << y;
}

TEST(ZoomSurface, RefusesZoomsBelowOneAndImagesTooLarge) {
    const TSurface s(100, 100);
    EXPECT_THROW(ZoomSurface(s, 0), std::invalid_argument);
    EXPECT_THROW(ZoomSurface(s, -2), std::invalid_argument);
    EXPECT_THROW(ZoomSurface(s, 50), std::invalid_argument); // 25 million pixels
    const TSurface tall(1, 4096);
    // A height of 4096 * 7 = 28672 is still accepted; one zoom step more reaches 32768 and is
    // refused.
    EXPECT_EQ(ZoomSurface(tall, 7).Height(), 28672);
    EXPECT_THROW(ZoomSurface(tall, 8), std::invalid_argument);       // 32768 high
    // 4096 * 2^20 is 2^32, which a 32-bit product would wrap to 0 and so let past a size check.
    EXPECT_THROW(ZoomSurface(tall, 1 << 20), std::invalid_argument); // no overflow on the way
    // An empty surface is no error: it stays empty at any accepted zoom.
    EXPECT_EQ(ZoomSurface(TSurface(), 7).Width(), 0);
}

} // namespace
