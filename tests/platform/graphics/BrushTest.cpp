// SPDX-License-Identifier: MIT
#include "platform/graphics/Brush.h"

#include "platform/components/Errors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

namespace {

// Puts a brush through changes of colour and style and watches three results: the values it
// reports, the OnChange calls it makes and the system handle it hands out. The counter is bound to
// OnChange and keeps the last sender, so a test can tell a real change from a repeated value.
// Handle tests look the handle up in the table of live brushes and compare counts before and
// after.
struct TChangeCounter {
    int Calls = 0;
    TObject* Sender = nullptr;
    void Changed(TObject* sender) {
        ++Calls;
        Sender = sender;
    }
};

TEST(Brush, SettingTheColourMakesAClearBrushSolidEvenWithTheSameColour) {
    TBrush brush;
    TChangeCounter counter;
    brush.OnChange = TNotifyEvent::Of(&counter, &TChangeCounter::Changed);
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);

    brush.SetColor(clBtnFace);
    EXPECT_EQ(counter.Calls, 1);
    EXPECT_EQ(counter.Sender, &brush);
    brush.SetColor(clBtnFace); // nothing changes
    EXPECT_EQ(counter.Calls, 1);

    brush.SetStyle(bsClear);
    EXPECT_EQ(counter.Calls, 2);
    // The colour is the same as before, so this third event comes from the style going back to
    // solid.
    brush.SetColor(clBtnFace);
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brush.Color(), clBtnFace);
    EXPECT_EQ(counter.Calls, 3);
}

TEST(Brush, HandleFollowsColourAndStyleAndIsReleased) {
    const std::size_t before = LiveBrushCount();
    {
        TBrush brush;
        brush.SetColor(clBtnShadow);
        const HBRUSH solid = brush.Handle();
        EXPECT_EQ(brush.Handle(), solid); // made once while nothing changes
        ASSERT_NE(FindBrush(solid), nullptr);
        EXPECT_EQ(FindBrush(solid)->Kind, TBrushKind::Solid);
        EXPECT_EQ(FindBrush(solid)->Color, 0x808080u); // the system colour resolved

        brush.SetStyle(bsClear);
        // The old handle goes when the style changes, before a new one is asked for.
        EXPECT_EQ(FindBrush(solid), nullptr);
        const HBRUSH none = brush.Handle();
        ASSERT_NE(FindBrush(none), nullptr);
        EXPECT_EQ(FindBrush(none)->Kind, TBrushKind::Null);

        brush.SetColor(clRed);
        EXPECT_EQ(FindBrush(none), nullptr);
        EXPECT_EQ(FindBrush(brush.Handle())->Kind, TBrushKind::Solid);
        EXPECT_EQ(FindBrush(brush.Handle())->Color, 0x0000FFu);
        // Three handles were made in turn, yet just the latest is still alive.
        EXPECT_EQ(LiveBrushCount(), before + 1);
    }
    EXPECT_EQ(LiveBrushCount(), before);
}

TEST(Brush, AssignCopiesColourAndStyleAndRefusesOtherClasses) {
    TBrush source, dest;
    source.SetColor(clNavy);
    source.SetStyle(bsClear);
    TChangeCounter counter;
    dest.OnChange = TNotifyEvent::Of(&counter, &TChangeCounter::Changed);
    dest.Assign(&source);
    EXPECT_EQ(dest.Color(), clNavy);
    EXPECT_EQ(dest.Style(), bsClear);
    // Colour and style both changed, but one Assign raises one event.
    EXPECT_EQ(counter.Calls, 1);
    dest.Assign(&source);
    EXPECT_EQ(counter.Calls, 1);

    TFont font;
    try {
        dest.Assign(&font);
        FAIL() << "a font was assigned to a brush";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TFont to a TBrush");
    }
}

} // namespace
