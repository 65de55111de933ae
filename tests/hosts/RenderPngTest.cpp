// SPDX-License-Identifier: MIT
#include "hosts/RenderPng.h"

#include "HostsTestUtil.h"
#include "hosts/HeadlessHost.h"
#include "platform/files/ReadFile.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngFile.h"
#include "platform/streaming/format/FormErrors.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The one-call function is held against the longer path of loading a host and saving its surface.
// At the default zoom the two files must match byte for byte; at zoom 3 only the size is compared,
// 3 * 300 by 3 * 150.
TEST(RenderPng, AFormFileGivesTheHeadlessHostsPictureAtAnyZoom) {
    const TTempFolder folder;
    THeadlessHost host([](const std::string&) {});
    host.LoadFromFile(HostsData("two-buttons.dfm"));
    SavePng(host.Surface(), folder / "host.png");

    const TFormLoadReport report =
        RenderFormFileToPng(HostsData("two-buttons.dfm"), folder / "one-call.png");
    EXPECT_FALSE(report.KeptPlaceholders());
    EXPECT_EQ(ReadWholeFile(folder / "one-call.png", 1 << 20),
              ReadWholeFile(folder / "host.png", 1 << 20));

    RenderFormFileToPng(HostsData("two-buttons.dfm"), folder / "zoom3.png", 3);
    TBitmap zoomed;
    zoomed.LoadFromFile(folder / "zoom3.png");
    EXPECT_EQ(zoomed.Width(), 3 * host.Surface().Width());
    EXPECT_EQ(zoomed.Height(), 3 * host.Surface().Height());
}

// Nothing here paints the form before the call, so the red can only come from painting done by
// RenderFormToPng itself.
TEST(RenderPng, AFormInCodeIsPaintedWholeFirst) {
    const TTempFolder folder;
    TForm form(nullptr);
    form.SetClientSize(40, 30);
    form.SetColor(clRed);
    RenderFormToPng(form, folder / "red.png", 2);
    TBitmap picture;
    picture.LoadFromFile(folder / "red.png");
    ASSERT_EQ(picture.Width(), 80);
    ASSERT_EQ(picture.Height(), 60);
    // The last pixel of the 80 x 60 picture comes from the form's last pixel, (39, 29), so the
    // colour has to reach the far corner.
    EXPECT_EQ(picture.Canvas()->Pixel(79, 59), clRed);
}

// A refused call must throw and also leave no file behind, for a bad zoom as for a strict load.
TEST(RenderPng, RefusalsLeaveNoPicture) {
    const TTempFolder folder;
    EXPECT_THROW(RenderFormFileToPng(HostsData("two-buttons.dfm"), folder / "z0.png", 0),
                 std::invalid_argument);
    const std::string panel =
        std::string(ZARN_TEST_DATA) + "/forms/from-other-tools/panel-button.txt";
    EXPECT_THROW(RenderFormFileToPng(panel, folder / "strict.png", 1, {.Strict = true}),
                 EFormFileError);
    EXPECT_FALSE(std::filesystem::exists(folder / "z0.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "strict.png"));

    // The same file loads without Strict: three placeholders are reported and the picture is
    // written, so the refusal above came from strictness and not from an unreadable file.
    const TFormLoadReport report = RenderFormFileToPng(panel, folder / "panel.png");
    EXPECT_EQ(report.PlaceholderCount(), 3);
    EXPECT_TRUE(std::filesystem::exists(folder / "panel.png"));
}

} // namespace
