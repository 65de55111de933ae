// SPDX-License-Identifier: MIT
// Thousands of paints, pointer moves, presses, resizes and property changes on a form of buttons,
// chosen by a seeded generator. Every platform object a button makes (regions, brushes, device
// contexts, bitmaps, component objects) must be given back: nothing grows with the number of
// actions while the form lives, and every count is back where it started once it is gone.
#include "control/KvZarnButton.h"
#include "platform/components/Object.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/regions/RegionApi.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct TCounts {
    std::size_t Regions = LiveRegionCount();
    std::size_t Bitmaps = TBitmap::LiveCount();
    std::size_t Objects = TObject::LiveCount();
    std::size_t Brushes = LiveBrushCount();
    std::size_t Contexts = LiveDeviceContextCount();
};

void ExpectSameCounts(const TCounts& now, const TCounts& start, const char* when) {
    EXPECT_EQ(now.Regions, start.Regions) << when;
    EXPECT_EQ(now.Bitmaps, start.Bitmaps) << when;
    EXPECT_EQ(now.Objects, start.Objects) << when;
    EXPECT_EQ(now.Brushes, start.Brushes) << when;
    EXPECT_EQ(now.Contexts, start.Contexts) << when;
}

// Glyphs of the kinds a form file brings: a file of each format, one drawn in code, none.
std::vector<std::unique_ptr<TBitmap>> MakeGlyphs() {
    std::vector<std::unique_ptr<TBitmap>> glyphs;
    for (const char* file : {"/graphics/os2-4bit.bmp", "/graphics/rgba.png"}) {
        glyphs.push_back(std::make_unique<TBitmap>());
        glyphs.back()->LoadFromFile(std::string(ZARN_TEST_DATA) + file);
    }
    glyphs.push_back(std::make_unique<TBitmap>());
    glyphs.back()->SetSize(9, 7);
    glyphs.back()->Canvas()->Brush()->SetColor(clRed);
    glyphs.back()->Canvas()->FillRect({2, 2, 7, 5});
    glyphs.push_back(std::make_unique<TBitmap>());
    return glyphs;
}

// Drives one form of buttons. The click handlers do what a program's handlers may do in the
// middle of MouseUp: free the button, let the pointer leave, repaint, change a property.
class TSoak : public TObject {
public:
    explicit TSoak(unsigned seed) : FRandom(seed), FGlyphs(MakeGlyphs()) {
        FForm->SetClientSize(320, 240);
        for (int i = 0; i < 3; ++i)
            AddButton();
    }

    void Run(int actions) {
        const std::size_t objectsAtStart = TObject::LiveCount();
        for (int i = 0; i < actions; ++i) {
            Act();
            FForm->ProcessPaint();
            ASSERT_EQ(LiveRegionCount(), FRegionsAtStart + 6 * PaintedButtons()) << "action " << i;
            // Objects come and go with buttons only: three of them are alive between actions,
            // so the count may not drift with the number of actions.
            ASSERT_LE(TObject::LiveCount(), objectsAtStart + kObjectSlack) << "action " << i;
        }
    }

    std::size_t PaintedButtons() const {
        std::size_t n = 0;
        for (int i = 0; i < FForm->ControlCount(); ++i)
            if (const auto* b = dynamic_cast<const TKvZarnButton*>(FForm->Controls(i)))
                n += b->FaceRegion() != 0;
        return n;
    }

    void Destroy() { FForm.reset(); }

private:
    // Lazily made objects (a glyph's canvas, a font's cache) that a long run may add at most.
    static constexpr std::size_t kObjectSlack = 64;

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }

    TKvZarnButton* Button() {
        return dynamic_cast<TKvZarnButton*>(FForm->Controls(Uniform(0, FForm->ControlCount() - 1)));
    }

    void AddButton() {
        auto* b = new TKvZarnButton(FForm.get());
        b->SetParent(FForm.get());
        b->SetBounds(Uniform(0, 200), Uniform(0, 150), Uniform(0, 160), Uniform(0, 120));
        b->SetOnBtnLeftClick(TNotifyEvent::Of(this, &TSoak::FreeSender));
        b->SetOnBtnTopClick(TNotifyEvent::Of(this, &TSoak::LeaveForm));
        b->SetOnBtnRightClick(TNotifyEvent::Of(this, &TSoak::RefreshSender));
        b->SetOnBtnBottomClick(TNotifyEvent::Of(this, &TSoak::ReshapeSender));
        b->SetOnBtnCenterClick(TNotifyEvent::Of(this, &TSoak::Count));
    }

    void FreeSender(TObject* sender) {
        delete sender;
        AddButton();
    }
    void LeaveForm(TObject*) { FForm->MouseLeaveForm(); }
    void RefreshSender(TObject* sender) { static_cast<TKvZarnButton*>(sender)->Refresh(); }
    void ReshapeSender(TObject* sender) {
        auto* b = static_cast<TKvZarnButton*>(sender);
        b->SetButtonShape(b->ButtonShape() == shEllipse ? shDiamond : shEllipse);
        FForm->ProcessPaint();
    }
    void Count(TObject*) { ++FClicks; }

    // A point on the button, near it, or anywhere on the form.
    TPoint Near(const TKvZarnButton* b) {
        return {b->Left() + Uniform(-3, b->Width() + 3), b->Top() + Uniform(-3, b->Height() + 3)};
    }

    // A point inside one of the five regions of a face of ordinary size.
    TPoint InRegion(const TKvZarnButton* b) {
        const int w = b->Width(), h = b->Height();
        const TPoint points[] = {{w / 2, h / 2},
                                 {w / 2, h / 6},
                                 {w / 2, h - 1 - h / 6},
                                 {w / 6, h / 2},
                                 {w - 1 - w / 6, h / 2}};
        const TPoint p = points[Uniform(0, 4)];
        return {b->Left() + p.X, b->Top() + p.Y};
    }

    void Act() {
        TKvZarnButton* b = Button();
        const TPoint p = Uniform(0, 3) ? InRegion(b) : Near(b);
        const TMouseButton mouse = static_cast<TMouseButton>(Uniform(0, 2));
        switch (Uniform(0, 15)) {
        case 0:
        case 1:
        case 2:
            for (int k = 0; k < 8; ++k) {
                const TPoint q = Near(b);
                FForm->MouseMove({}, q.X, q.Y);
            }
            break;
        case 3: {
            // Press in one place, maybe drag, release in another.
            const TPoint q = Uniform(0, 1) ? p : InRegion(b);
            FForm->MouseMove({}, p.X, p.Y);
            FForm->MouseDown(mouse, {}, p.X, p.Y);
            FForm->MouseMove({}, q.X, q.Y);
            FForm->MouseUp(mouse, {}, q.X, q.Y);
            break;
        }
        case 4:
            if (Uniform(0, 1))
                FForm->MouseDown(mouse, {}, p.X, p.Y);
            else
                FForm->MouseUp(mouse, {}, p.X, p.Y);
            break;
        case 5:
            FForm->DoubleClick(mouse, {}, p.X, p.Y);
            break;
        case 6:
            FForm->MouseLeaveForm();
            break;
        case 7: {
            // Sizes down to nothing and the smallest faces, where regions overlap or are empty.
            const bool tiny = Uniform(0, 3) == 0;
            b->SetBounds(Uniform(0, 200), Uniform(0, 150), tiny ? Uniform(0, 8) : Uniform(9, 160),
                         tiny ? Uniform(0, 8) : Uniform(9, 120));
            break;
        }
        case 8:
            b->SetButtonShape(Uniform(0, 1) ? shEllipse : shDiamond);
            break;
        case 9:
            b->SetStyle(Uniform(0, 1) ? stFlat : stRaised);
            break;
        case 10: {
            const TBitmap* glyph = FGlyphs[Uniform(0, static_cast<int>(FGlyphs.size()) - 1)].get();
            TZarnGlyph* g = b->Glyphs();
            void (TZarnGlyph::*const writers[])(const TBitmap*) = {
                &TZarnGlyph::SetPicL, &TZarnGlyph::SetPicR, &TZarnGlyph::SetPicT,
                &TZarnGlyph::SetPicB, &TZarnGlyph::SetPicC};
            (g->*writers[Uniform(0, 4)])(glyph);
            break;
        }
        case 11: {
            static const char* const captions[] = {"", "C", "CLRTB", "ABCDEFGHIJKLMNOP",
                                                   "\xC3\xA9"};
            b->SetCaption(captions[Uniform(0, 4)]);
            break;
        }
        case 12:
            b->ColorOptions()->SetColorHigh(static_cast<TColor>(Uniform(0, 0xFFFFFF)));
            b->ColorOptions()->SetColorPressed(static_cast<TColor>(Uniform(0, 0xFFFFFF)));
            break;
        case 13:
            b->SetEnabled(!b->Enabled());
            break;
        case 14:
            b->SetVisible(Uniform(0, 4) != 0);
            break;
        default: {
            TFont font;
            font.SetSize(Uniform(6, 20));
            b->SetFont(&font);
            break;
        }
        }
    }

    std::mt19937 FRandom;
    std::vector<std::unique_ptr<TBitmap>> FGlyphs;
    std::size_t FRegionsAtStart = LiveRegionCount();
    std::unique_ptr<TForm> FForm = std::make_unique<TForm>(nullptr);
    int FClicks = 0;
};

TEST(ResourceSoak, EveryActionGivesBackWhatItMade) {
    const TCounts start;
    for (unsigned seed : {1u, 2u, 3u}) {
        auto soak = std::make_unique<TSoak>(seed);
        soak->Run(3000);
        if (HasFatalFailure()) return;
        soak->Destroy();
        EXPECT_EQ(LiveRegionCount(), start.Regions) << "seed " << seed;
    }
    ExpectSameCounts(TCounts{}, start, "after the forms are gone");
}

} // namespace
