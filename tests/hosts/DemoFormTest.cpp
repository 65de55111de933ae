// SPDX-License-Identifier: MIT
#include "hosts/DemoForm.h"

#include "HostsTestUtil.h"
#include "control/KvZarnButton.h"
#include "hosts/HeadlessHost.h"
#include "platform/graphics/Bitmap.h"
#include "platform/streaming/format/FormFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Checks the demo form embedded in the program against the example files on disk, and checks that
// it loads and paints without a window. The first test compares raw bytes; the later ones load
// those bytes into a fresh form or host, so no test depends on another having run. Two helpers
// feed them: one copies the embedded data into a vector, the other collects the buttons from a
// loaded form.
std::vector<std::uint8_t> Embedded() {
    const auto data = DemoFormData();
    return {data.begin(), data.end()};
}

// Keeps the order of the form's control list, so an index such as buttons[1] depends on the order
// of controls in the form. Other kinds of control are skipped. The pointers do not own the
// buttons.
std::vector<TKvZarnButton*> Buttons(THostForm& form) {
    std::vector<TKvZarnButton*> buttons;
    for (int i = 0; i < form.ControlCount(); ++i)
        if (auto* b = dynamic_cast<TKvZarnButton*>(form.Controls(i))) buttons.push_back(b);
    return buttons;
}

TEST(DemoForm, TheBinaryCarriesTheExampleFile) {
    EXPECT_EQ(Embedded(), ReadFormFileBytes(std::string(ZARN_EXAMPLES) + "/demo.dfm"));
}

TEST(DemoForm, ShowsEveryShapeAndStyleWithGlyphsAndLetters) {
    TLineCollector out;
    THostForm form(out.Sink());
    form.LoadFromBytes(Embedded(), kDemoFormName);
    const std::vector<TKvZarnButton*> buttons = Buttons(form);
    ASSERT_EQ(buttons.size(), 6u);
    // Four distinct pairs are expected from six buttons, so at least one shape and style pair
    // occurs more than once.
    std::set<std::pair<int, int>> looks;
    std::set<std::pair<int, int>> sizes;
    int withGlyphs = 0, lettersOnly = 0;
    for (TKvZarnButton* b : buttons) {
        SCOPED_TRACE(b->Name());
        looks.insert({b->ButtonShape(), b->ButtonStyle()});
        sizes.insert({b->Width(), b->Height()});
        // The intersection equals the button's own bounds only if no part of it is clipped by the
        // client area.
        EXPECT_TRUE(IntersectRect(b->BoundsRect(), form.ClientRect()) == b->BoundsRect())
            << "outside the client area";
        const TZarnGlyph* g = b->Glyphs();
        // One picture in any of the five positions is enough to count as a button with glyphs, and
        // each button raises exactly one of the two counters.
        const bool anyGlyph = !g->PicLeft()->Empty() || !g->PicRight()->Empty() ||
                              !g->PicTop()->Empty() || !g->PicBottom()->Empty() ||
                              !g->PicCenter()->Empty();
        (anyGlyph ? withGlyphs : lettersOnly) += 1;
        EXPECT_TRUE(b->OnBtnLeftClick().Assigned() && b->OnBtnRightClick().Assigned() &&
                    b->OnBtnTopClick().Assigned() && b->OnBtnBottomClick().Assigned() &&
                    b->OnBtnCenterClick().Assigned());
    }
    EXPECT_EQ(looks.size(), 4u);
    EXPECT_GE(sizes.size(), 4u);
    EXPECT_GE(withGlyphs, 2);
    EXPECT_GE(lettersOnly, 2);
    // Every click names the handler and the button.
    buttons[1]->OnBtnTopClick()(buttons[1]);
    // Only one handler has been called, so one line is expected. The assertion also protects the
    // read of Lines[0].
    ASSERT_EQ(out.Lines.size(), 1u);
    EXPECT_EQ(out.Lines[0], "TopClick " + buttons[1]->Name());
}

// The glyphs in the form are the images under examples/glyphs, pixel for pixel, and each image
// is used: the form and its images cannot drift apart unnoticed.
TEST(DemoForm, GlyphsAreTheExampleImages) {
    std::map<std::string, TSurface> images;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZARN_EXAMPLES) + "/glyphs")) {
        TBitmap image;
        image.LoadFromFile(entry.path().string());
        images[entry.path().filename().string()] = image.Surface();
    }
    // With an empty image map the last loop would pass without checking anything.
    ASSERT_GE(images.size(), 5u);
    EXPECT_TRUE(images.count("arrow-up.bmp") && images.count("star.png"));

    TLineCollector out;
    THostForm form(out.Sink());
    form.LoadFromBytes(Embedded(), kDemoFormName);
    std::set<std::string> used;
    for (TKvZarnButton* b : Buttons(form)) {
        const TZarnGlyph* g = b->Glyphs();
        for (const TBitmap* pic :
             {g->PicLeft(), g->PicRight(), g->PicTop(), g->PicBottom(), g->PicCenter()}) {
            if (pic->Empty()) continue;
            std::string match;
            // The search runs on after a match, so the last equal image wins. Each example image
            // therefore needs its own pixels, or its twin is reported as unused.
            for (const auto& [name, surface] : images)
                if (surface == pic->Surface()) match = name;
            EXPECT_FALSE(match.empty()) << b->Name() << ": a glyph that is no example image";
            used.insert(match);
        }
    }
    // The loop above goes from form to images; this one goes back, and catches an image that no
    // button shows.
    for (const auto& [name, surface] : images)
        EXPECT_TRUE(used.count(name)) << name << " is not in the demo form";
}

TEST(DemoForm, RendersWithoutAWindow) {
    TLineCollector out;
    THeadlessHost host(out.Sink());
    host.LoadFromBytes(Embedded(), kDemoFormName);
    EXPECT_EQ(host.Surface().Width(), 460);
    EXPECT_EQ(host.Surface().Height(), 262);
    // Something besides the form's colour was painted.
    const std::uint32_t background = host.Surface().At(0, 0);
    int painted = 0;
    for (const std::uint32_t p : host.Surface().Pixels())
        painted += p != background;
    // 460 * 262 is 120520 pixels and a fifth of that is 24104, so at least 24105 must differ from
    // the corner.
    EXPECT_GT(painted, 460 * 262 / 5);
}

} // namespace
