// SPDX-License-Identifier: MIT
// Sizes and positions at the ends of the int range: what cannot be represented is refused, and
// what can is routed and painted without overflowing (the sanitizer build checks the latter).
#include "Recorder.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Pushes bounds, client sizes and pointer positions to their extremes and compares the state
// before and after. The first two tests run tables of sizes and check that a refusal leaves
// bounds, surface and dirty area as they were. The LimitsPointer tests then place controls at both
// ends of the x range around a small form and send pointer events and paints through them. What a
// control should see there is the form position minus the control's origin, held to the int range
// where the difference does not fit.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Limits, BoundsWhoseEdgesPassTheIntRangeAreRefusedAndChangeNothing) {
    // The right and bottom edges must fit an int as well. Left kMax with width 1 would end at kMax
    // + 1 and is refused, as is 1 + kMax, while kMin + kMax is -1 and fits.
    struct TCase {
        int Left, Top, Width, Height;
        bool Refused;
    } cases[] = {
        {kMax, 0, 0, 0, false},
        {kMax, 0, 1, 0, true},
        {kMax - 73, kMax - 49, 73, 49, false},
        {0, kMax - 48, 73, 49, true},
        {kMin, kMin, kMax, kMax, false},
        {-5, 0, kMax, 1, false},
        {1, 0, kMax, 1, true},
    };
    TRecordingForm form(nullptr);
    auto* c = new TGraphicControl(&form);
    c->SetParent(&form);
    for (const TCase& tc : cases) {
        c->SetBounds(10, 10, 20, 20);
        // Drops the repaint requests of the reset above, so that an empty list proves the refused
        // call made none.
        form.Invalidations.clear();
        if (tc.Refused) {
            EXPECT_THROW(c->SetBounds(tc.Left, tc.Top, tc.Width, tc.Height), EInvalidOperation)
                << tc.Left << "," << tc.Top;
            EXPECT_EQ(c->BoundsRect(), (TRect{10, 10, 30, 30}));
            EXPECT_TRUE(form.Invalidations.empty());
        } else {
            c->SetBounds(tc.Left, tc.Top, tc.Width, tc.Height);
            EXPECT_EQ(c->BoundsRect(), Bounds(tc.Left, tc.Top, tc.Width, tc.Height));
            // Width is taken from the edges, which must not overflow either: for the kMin case it
            // is -1 - kMin, exactly kMax.
            EXPECT_EQ(c->BoundsRect().Width(), tc.Width);
        }
    }
    c->SetBounds(kMax - 10, 0, 10, 10);
    // The single setters obey the same rule: kMax - 10 + 11 is one too many.
    EXPECT_THROW(c->SetWidth(11), EInvalidOperation);
    EXPECT_EQ(c->Width(), 10);
}

TEST(Limits, AFormLargerThanASurfaceIsRefusedBeforeAnythingChanges) {
    TRecordingForm form(nullptr);
    form.SetClientSize(100, 60);
    auto* c = new TGraphicControl(&form);
    c->SetBounds(10, 10, 20, 20);
    c->SetAnchors({akLeft, akTop, akRight, akBottom});
    c->SetParent(&form);
    // Clears the dirty area, so that NeedsPaint staying false below shows that a refused size
    // marked nothing.
    form.ProcessPaint();
    struct TCase {
        int Width, Height;
    } cases[] = {{MaxSurfaceSide + 1, 1},
                 {1, MaxSurfaceSide + 1},
                 {4097, 4096},
                 {100000, 240},
                 {kMax, kMax},
                 {kMax, 0}};
    // The cases break the limits separately: 32768 x 1 is small in area but too long, 4097 x 4096
    // has allowed sides but 16781312 pixels, and kMax x 0 has no pixels at all yet is refused for
    // its side.
    for (const TCase& tc : cases) {
        try {
            form.SetClientSize(tc.Width, tc.Height);
            // Reached only when nothing was raised. The try block stands in for EXPECT_THROW
            // because the message is compared too.
            ADD_FAILURE() << tc.Width << " x " << tc.Height;
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(std::string(e.what()),
                      "form client size " + std::to_string(tc.Width) + " x " +
                          std::to_string(tc.Height) +
                          " exceeds the limit of 32767 pixels a side and 16777216 pixels in all");
        }
        EXPECT_EQ(form.ClientWidth(), 100);
        EXPECT_EQ(form.Surface().Width(), 100);
        EXPECT_EQ(form.Surface().Height(), 60);
        // Anchored on all four sides, c would have changed with any size that had been applied.
        EXPECT_EQ(c->BoundsRect(), (TRect{10, 10, 30, 30}));
        EXPECT_FALSE(form.NeedsPaint());
    }
    EXPECT_THROW(form.SetWidth(40000), EInvalidOperation);
    EXPECT_THROW(form.SetClientHeight(kMax), EInvalidOperation);
    form.SetClientSize(MaxSurfaceSide, 2); // as large as a side may be
    EXPECT_EQ(form.Surface().Width(), MaxSurfaceSide);
    // The right edge keeps its distance of 70 from the form's. The height falls by 58, more than
    // c's 20, so it stops at 0 and the bottom edge meets the top at 10.
    EXPECT_EQ(c->BoundsRect(), (TRect{10, 10, MaxSurfaceSide - 70, 10}));
}

// A at (10, 10) inside P at (10, 10), so at form (20, 20); L reaches from the lowest x to -2,
// R ends at the largest.
class LimitsPointer : public TPointerTest {
protected:
    LimitsPointer() {
        form.SetClientSize(100, 100);
        form.SetClock([this] { return now; });
        panel = new TPanelRecorder(&form, &log, "P");
        panel->SetBounds(10, 10, 60, 60);
        panel->SetParent(&form);
        a = new TRecorder(&form, &log, "A");
        a->SetBounds(10, 10, 30, 30);
        a->SetParent(panel);
        low = new TRecorder(&form, &log, "L");
        // The right edge is kMin + kMax = -1 and exclusive, so -2 is the last x that belongs to L.
        low->SetBounds(kMin, 80, kMax, 10);
        low->SetParent(&form);
        high = new TRecorder(&form, &log, "R");
        high->SetBounds(kMax - 10, 80, 10, 10);
        high->SetParent(&form);
    }

    // Destroyed before the base class's log and now, which the recorders and the clock function
    // still refer to.
    TForm form{nullptr};
    TPanelRecorder* panel;
    TRecorder* a;
    TRecorder* low;
    TRecorder* high;
};

TEST_F(LimitsPointer, ControlsAtTheEndsOfTheRangeGetThePointerInTheirCoordinates) {
    form.MouseMove({}, kMin, 85);
    form.MouseMove({}, -2, 85);
    form.MouseMove({}, kMax - 1, 85);
    form.MouseMove({}, kMax, 85);
    // Inside L, -2 - kMin is kMax - 1, the largest offset it can see. R covers kMax - 10 to kMax -
    // 1, so x kMax is already outside and brings the leave. A move is logged before the leave and
    // enter it causes.
    EXPECT_EQ(Take(),
              (TLog{"L move - 0,5", "L enter", "L move - " + std::to_string(kMax - 1) + ",5",
                    "R move - 9,5", "L leave", "R enter", "R leave"}));

    // Two presses on L as far apart as can be are no double click.
    form.MouseDown(mbLeft, {}, kMin, 85);
    form.MouseUp(mbLeft, {}, kMin, 85);
    // The clock has not moved since the first press, so it is the distance of 2147483646 that has
    // to rule out a double click.
    form.MouseDown(mbLeft, {}, -2, 85);
    for (const std::string& line : Take())
        EXPECT_EQ(line.find("Double"), std::string::npos) << line;
}

TEST_F(LimitsPointer, ACapturedControlGetsFarPointsClampedToTheIntRange) {
    form.MouseMove({}, 25, 25);
    form.MouseDown(mbLeft, {}, 25, 25);
    Take();
    // A's origin on the form is (20,20), so kMax arrives as kMax - 20. Taking 20 from kMin does
    // not fit and stays at kMin, as does kMin + 19, which would be one too low.
    const std::string max = std::to_string(kMax - 20);
    const std::string min = std::to_string(kMin);
    struct TCase {
        int X, Y;
        std::string Seen;
    } cases[] = {{kMin, kMin, min + "," + min},
                 {kMax, kMax, max + "," + max},
                 {kMin, kMax, min + "," + max},
                 {kMin + 19, -1, std::to_string(kMin) + ",-21"}};
    for (const TCase& tc : cases) {
        form.MouseMove({}, tc.X, tc.Y);
        const TLog got = Take();
        ASSERT_FALSE(got.empty());
        // The test passes an empty shift state; Left is there because the form knows the button is
        // still down.
        EXPECT_EQ(got.front(), "A move Left " + tc.Seen);
    }
    form.MouseUp(mbLeft, {}, kMax, kMin);
    const TLog got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "A up left - " + max + "," + min); // and no click
    EXPECT_EQ(std::count(got.begin(), got.end(), "A click"), 0);
}

TEST_F(LimitsPointer, NestedPositionsPastTheIntRangeShowNothing) {
    panel->SetBounds(kMax - 100, 0, 100, 100);
    a->SetBounds(kMax - 10, 0, 10, 10);
    // The true sum, kMax - 100 + kMax - 10, does not fit an int, so the origin stops at kMax;
    // below, kMin + kMin stops at kMin.
    EXPECT_EQ(a->ClientOrigin(), (TPoint{kMax, 0}));
    EXPECT_TRUE(a->VisibleRect().IsEmpty());
    panel->SetBounds(kMin, 0, 100, 100);
    a->SetBounds(kMin, 0, 10, 10);
    EXPECT_EQ(a->ClientOrigin(), (TPoint{kMin, 0}));
    const int paints = a->Paints;
    form.Invalidate();
    form.ProcessPaint();
    a->Canvas()->SetPixel(0, 0, clRed);
    a->Refresh();
    // Neither the full repaint nor Refresh may paint a control with nothing visible, and the
    // canvas write between them has to be harmless.
    EXPECT_EQ(a->Paints, paints);
    // The pointer finds P, not A outside it, and reaches it in its own coordinates.
    form.MouseMove({}, kMin, 5);
    EXPECT_EQ(Take(), (TLog{"P move - 0,5", "P enter"}));
}

} // namespace
