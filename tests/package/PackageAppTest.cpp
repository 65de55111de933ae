// SPDX-License-Identifier: MIT
// A program built with the package and its runtime, as an application that uses runtime
// packages is: it starts and stops the package itself and never calls Register, and the control
// works all the same. Built once per generation (ZARN_VCL_GENERATION).
#include "control/KvZarnButton.h"
#include "package/ZarnButton.h"
#include "platform/components/Palette.h"
#include "platform/controls/Forms.h"
#include "platform/packages/Modules.h"
#include "platform/regions/RegionApi.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Uses the package from within the program itself: finds it and its runtime in the module list,
// starts and stops its units while reading their counts, and clicks through the regions of a
// button made in code. The generation set at build time settles the file names, the number of
// units and which entry points Start and Stop call. The unit counts belong to the process, so a
// test that calls Start must call Stop before it ends.
constexpr bool kNewer = ZARN_VCL_GENERATION >= 50;
constexpr int kUnits = kNewer ? 28 : 18;
constexpr const char* kFile = kNewer ? "ZarnButton.bpl" : "ZarnButton.dpl";
constexpr const char* kRuntimeFile = kNewer ? "vcl50.bpl" : "vcl30.dpl";

// Hides which pair of entry points the build has, Initialize and Finalize or PackageLoad and
// PackageUnload, so that the tests themselves need no branches.
void Start() {
#if ZARN_VCL_GENERATION >= 50
    Initialize();
#else
    PackageLoad();
#endif
}

void Stop() {
#if ZARN_VCL_GENERATION >= 50
    Finalize();
#else
    PackageUnload();
#endif
}

// Compares just the last part of each module's path, so the folder it was built in does not
// matter; nullptr if no module has that name.
const TLibModule* Listed(const char* fileName) {
    for (const TLibModule* m = LibModuleList(); m; m = m->Next)
        if (std::filesystem::path(m->FileName).filename() == fileName) return m;
    return nullptr;
}

TEST(PackageInAProgram, IsRegisteredAsAModuleFromTheStart) {
    const TLibModule* package = Listed(kFile);
    ASSERT_NE(package, nullptr);
    EXPECT_NE(Listed(kRuntimeFile), nullptr);
    ASSERT_NE(package->ResInstance, nullptr);
    EXPECT_NE(FindResource(*package, TResourceId::Of(RT_RCDATA), TResourceId::Of("PACKAGEINFO")),
              nullptr);
    EXPECT_NE(FindResource(*package, TResourceId::Of(RT_BITMAP), TResourceId::Of("TKVZARNBUTTON")),
              nullptr);
}

TEST(PackageInAProgram, StartsAndStopsItsUnits) {
    const TPackageInfoTable* table = GetPackageInfoTable();
    ASSERT_EQ(table->UnitCount, kUnits);
    // The package's own unit stands at the end of the table, at index 27 or 17.
    EXPECT_STREQ(table->Units[kUnits - 1]->Name, "KvZarnButton");
    Start();
    // The table points at each unit's counter, so the same entries show 1 while started and 0
    // again after Stop.
    for (int i = 0; i < kUnits; ++i)
        EXPECT_EQ(*table->Units[i]->InitCount, 1) << i;
    Stop();
    for (int i = 0; i < kUnits; ++i)
        EXPECT_EQ(*table->Units[i]->InitCount, 0) << i;
}

// One counter for each region, and the sender of the latest click. The test pairs regions with
// counters through member pointers, so a click counted in the wrong place shows.
struct TClicks {
    int Left = 0, Right = 0, Top = 0, Bottom = 0, Center = 0;
    TObject* Sender = nullptr;
    void OnLeft(TObject* s) { ++Left, Sender = s; }
    void OnRight(TObject* s) { ++Right, Sender = s; }
    void OnTop(TObject* s) { ++Top, Sender = s; }
    void OnBottom(TObject* s) { ++Bottom, Sender = s; }
    void OnCenter(TObject* s) { ++Center, Sender = s; }
};

// A point of the region, scanning the control's area.
bool PointIn(HRGN region, int width, int height, int* x, int* y) {
    // Takes the first row from the top that meets the region; x and y stay untouched if none does.
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (PtInRegion(region, px, py)) {
                *x = px, *y = py;
                // Prefer a point well inside: the middle of the region's run on that row.
                int end = px;
                // Ends one past the run, so a run of 20 to 29 gives (20 + 30) / 2 = 25, and a run
                // of one pixel gives that pixel.
                while (end < width && PtInRegion(region, end, py))
                    ++end;
                *x = (px + end) / 2;
                return true;
            }
    return false;
}

TEST(PackageInAProgram, ControlWorksWithoutRegister) {
    Start();
    {
        // The form and the button it owns live in this block so that they are destroyed before
        // Stop ends the units they run on.
        TForm form(nullptr);
        form.SetClientSize(120, 90);
        auto* button = new TKvZarnButton(&form);
        button->SetParent(&form);
        button->SetLeft(10);
        button->SetTop(10);
        EXPECT_EQ(button->Width(), 73);
        EXPECT_EQ(button->Height(), 49);
        EXPECT_EQ(button->Caption(), "CLRTB");
        EXPECT_EQ(button->ButtonShape(), shEllipse);
        EXPECT_EQ(button->ButtonStyle(), stFlat);

        TClicks clicks;
        button->SetOnBtnLeftClick(TNotifyEvent::Of(&clicks, &TClicks::OnLeft));
        button->SetOnBtnRightClick(TNotifyEvent::Of(&clicks, &TClicks::OnRight));
        button->SetOnBtnTopClick(TNotifyEvent::Of(&clicks, &TClicks::OnTop));
        button->SetOnBtnBottomClick(TNotifyEvent::Of(&clicks, &TClicks::OnBottom));
        button->SetOnBtnCenterClick(TNotifyEvent::Of(&clicks, &TClicks::OnCenter));

        // The face is of the form's colour: painting shows as the rim and the letters.
        form.PaintNow(form.ClientRect());
        // The paint above builds the regions; without them the clicks below would have nothing to
        // hit.
        ASSERT_NE(button->FaceRegion(), 0u);
        // The button starts at 10, 10, so this corner pixel shows the form's own colour.
        const std::uint32_t background = form.Surface().At(0, 0);
        // Counts changed pixels within the button alone: 73 by 49 at 10, 10 covers x from 10 to 82
        // and y from 10 to 58.
        auto differing = [&](const TSurface& from) {
            int n = 0;
            for (int y = 10; y < 59; ++y)
                for (int x = 10; x < 83; ++x)
                    n += form.Surface().At(x, y) != from.At(x, y);
            return n;
        };
        const TSurface blank(120, 90, background);
        EXPECT_GT(differing(blank), 300);

        const std::pair<HRGN, int TClicks::*> regions[] = {
            {button->LeftRegion(), &TClicks::Left},     {button->RightRegion(), &TClicks::Right},
            {button->TopRegion(), &TClicks::Top},       {button->BottomRegion(), &TClicks::Bottom},
            {button->CenterRegion(), &TClicks::Center},
        };
        int expected = 0;
        for (const auto& [region, count] : regions) {
            int x = 0, y = 0;
            ASSERT_TRUE(PointIn(region, 73, 49, &x, &y));
            // A copy taken before the pointer moves, so that the difference is the highlight and
            // nothing painted earlier.
            const TSurface before = form.Surface();
            // Regions are in the button's coordinates and the mouse in the form's, hence the 10
            // added to both: 5, 20 in the button is 15, 30 on the form.
            form.MouseMove({}, 10 + x, 10 + y);
            EXPECT_GT(differing(before), 0) << "the region under the pointer is highlighted";
            form.MouseDown(mbLeft, {}, 10 + x, 10 + y);
            form.MouseUp(mbLeft, {}, 10 + x, 10 + y);
            ++expected;
            EXPECT_EQ(clicks.*count, 1) << x << "," << y;
            EXPECT_EQ(clicks.Sender, button);
        }
        // The counter of each region was seen to be 1; the sum shows that no click also reached
        // the handler of another region.
        EXPECT_EQ(clicks.Left + clicks.Right + clicks.Top + clicks.Bottom + clicks.Center,
                  expected);
    }
    // Nothing ever called Register: the palette is empty and the class is not registered.
    EXPECT_TRUE(PalettePages().empty());
    EXPECT_EQ(FindPalettePage("My Compo"), nullptr);
    EXPECT_EQ(GetClass("TKvZarnButton"), nullptr);
    Stop();
}

} // namespace
