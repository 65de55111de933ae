// SPDX-License-Identifier: MIT
// A parent finds its children near an area (paint, hit test) through an index of where they
// lie: whatever is done to the children, it must find what walking every child finds, in the
// same order, and a paint that changes the children must touch nothing that is gone.
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using TPaintLog = std::vector<std::string>;

template <typename TBase> class TLoggingOf : public TBase {
public:
    TLoggingOf(TComponent* owner, TPaintLog* log, const std::string& name)
        : TBase(owner), FLog(log) {
        this->SetName(name);
    }
    std::function<void()> DuringPaint;

protected:
    void Paint() override {
        FLog->push_back(this->Name());
        if (DuringPaint) std::exchange(DuringPaint, nullptr)();
    }

private:
    TPaintLog* FLog;
};
using TLeaf = TLoggingOf<TGraphicControl>;
using TPanel = TLoggingOf<TCustomControl>;

// What walking every child, top first, finds under the point.
TControl* WalkedControlAt(const TWinControl& parent, int x, int y, bool allowDisabled,
                          bool allLevels) {
    for (int i = parent.ControlCount() - 1; i >= 0; --i) {
        TControl* c = parent.Controls(i);
        if (!c->Visible() || !(allowDisabled || c->Enabled()) || !PtInRect(c->BoundsRect(), {x, y}))
            continue;
        const auto* inner = dynamic_cast<const TWinControl*>(c);
        if (!allLevels || !inner) return c;
        TControl* deeper =
            WalkedControlAt(*inner, x - c->Left(), y - c->Top(), allowDisabled, true);
        return deeper ? deeper : c;
    }
    return nullptr;
}

// What painting every child, bottom first, paints of the area (root coordinates).
void WalkedPaint(const TWinControl& parent, const TRect& area, TPaintLog& log) {
    const TPoint origin = parent.ClientOrigin();
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        TRect bounds = c->BoundsRect();
        OffsetRect(bounds, origin.X, origin.Y);
        const TRect part = IntersectRect(bounds, area);
        if (!c->Visible() || part.IsEmpty()) continue;
        log.push_back(c->Name());
        if (const auto* inner = dynamic_cast<const TWinControl*>(c))
            WalkedPaint(*inner, IntersectRect(part, inner->VisibleClientRect()), log);
    }
}

// Three panels and a few hundred buttons-to-be over a 1000 x 700 form and past its edges,
// some empty, some far larger than the form, then a long random series of what a designer does
// to them: move, resize, restack, reparent, hide, disable, destroy and create.
TEST(ChildLookup, FindsWhatWalkingEveryChildFindsWhateverIsDoneToThem) {
    TPaintLog log;
    TForm form(nullptr);
    form.SetClientSize(1000, 700);
    std::mt19937 random(20270103);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
    const auto randomBounds = [&](TControl& c) {
        const int large = pick(0, 30) == 0 ? 3000 : 0;
        c.SetBounds(pick(-300, 1100), pick(-300, 800), pick(0, 150) + large, pick(0, 150) + large);
    };
    std::vector<TWinControl*> parents{&form};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new TPanel(&form, &log, "P" + std::to_string(i));
        panel->SetParent(&form);
        panel->SetBounds(pick(0, 500), pick(0, 300), pick(200, 500), pick(200, 400));
        parents.push_back(panel);
    }
    std::vector<TControl*> leaves;
    int made = 0;
    const auto makeLeaf = [&] {
        auto* leaf = new TLeaf(&form, &log, "L" + std::to_string(made++));
        leaf->SetParent(parents[static_cast<std::size_t>(pick(0, 3))]);
        randomBounds(*leaf);
        leaves.push_back(leaf);
    };
    for (int i = 0; i < 400; ++i)
        makeLeaf();

    for (int round = 0; round < 60; ++round) {
        for (int step = 0; step < 20; ++step) {
            TControl* c = leaves[static_cast<std::size_t>(pick(0, int(leaves.size()) - 1))];
            if (pick(0, 9) == 0) c = parents[static_cast<std::size_t>(pick(1, 3))];
            TWinControl* parent = c->Parent();
            switch (pick(0, 8)) {
            case 0:
            case 1:
                randomBounds(*c);
                break;
            case 2:
                c->SetBounds(c->Left() + pick(-70, 70), c->Top(), c->Width(), c->Height());
                break;
            case 3:
                parent->BringToFront(c);
                break;
            case 4:
                parent->SendToBack(c);
                break;
            case 5:
                parent->SetControlIndex(c, pick(0, parent->ControlCount()));
                break;
            case 6:
                if (dynamic_cast<TLeaf*>(c))
                    c->SetParent(parents[static_cast<std::size_t>(pick(0, 3))]);
                break;
            case 7:
                if (pick(0, 1))
                    c->SetVisible(!c->Visible());
                else
                    c->SetEnabled(!c->Enabled());
                break;
            case 8:
                if (auto* leaf = dynamic_cast<TLeaf*>(c)) {
                    std::erase(leaves, leaf);
                    delete leaf;
                    makeLeaf();
                }
                break;
            }
        }
        for (int probe = 0; probe < 60; ++probe) {
            const int x = pick(-350, 1150), y = pick(-350, 850);
            const bool allowDisabled = pick(0, 1), allLevels = pick(0, 1);
            ASSERT_EQ(form.ControlAtPos(x, y, allowDisabled, allLevels),
                      WalkedControlAt(form, x, y, allowDisabled, allLevels))
                << "round " << round << " at " << x << ", " << y;
        }
        for (int paint = 0; paint < 3; ++paint) {
            const int left = pick(0, 990), top = pick(0, 690);
            const TRect area = paint == 0
                                   ? form.ClientRect()
                                   : TRect{left, top, left + pick(1, 400), top + pick(1, 300)};
            TPaintLog walked;
            WalkedPaint(form, IntersectRect(area, form.ClientRect()), walked);
            log.clear();
            form.PaintNow(area);
            ASSERT_EQ(log, walked) << "round " << round;
        }
    }
}

// A panel P holding A, B, C and D, all over one area, and E on the form above P: what A's
// paint does to the others decides what is painted after it.
TEST(ChildLookup, APaintThatChangesTheChildrenPaintsOnlyWhatIsStillThere) {
    struct TCase {
        const char* What;
        std::function<void(TPanel* p, TLeaf* c, TLeaf* d)> DuringA;
        TPaintLog Painted;
    };
    const TCase cases[] = {
        {"nothing", nullptr, {"P", "A", "B", "C", "D", "E"}},
        {"destroys a later sibling",
         [](TPanel*, TLeaf* c, TLeaf*) { delete c; },
         {"P", "A", "B", "D", "E"}},
        {"moves a later sibling away",
         [](TPanel*, TLeaf*, TLeaf* d) { d->SetLeft(150); },
         {"P", "A", "B", "C", "E"}},
        {"destroys its parent", [](TPanel* p, TLeaf*, TLeaf*) { delete p; }, {"P", "A", "E"}},
    };
    for (const TCase& test : cases) {
        TPaintLog log;
        TForm form(nullptr);
        form.SetClientSize(200, 100);
        auto* p = new TPanel(&form, &log, "P");
        p->SetBounds(0, 0, 100, 100);
        p->SetParent(&form);
        std::vector<TLeaf*> leaves;
        for (const char* name : {"A", "B", "C", "D"}) {
            leaves.push_back(new TLeaf(&form, &log, name));
            leaves.back()->SetBounds(10, 10, 50, 50);
            leaves.back()->SetParent(p);
        }
        auto* e = new TLeaf(&form, &log, "E");
        e->SetBounds(20, 20, 50, 50);
        e->SetParent(&form);
        if (test.DuringA) leaves[0]->DuringPaint = [&] { test.DuringA(p, leaves[2], leaves[3]); };
        form.PaintNow({0, 0, 100, 100});
        EXPECT_EQ(log, test.Painted) << test.What;
    }
}

} // namespace
