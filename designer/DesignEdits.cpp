// SPDX-License-Identifier: MIT
#include "designer/DesignEdits.h"

#include "designer/Arrange.h"
#include "designer/FormAccess.h"
#include "designer/NonVisual.h"
#include "designer/PaletteView.h"
#include "platform/components/ClassRegistry.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace {

// Component references anywhere in the object (sub-objects included) to one of the doomed;
// the component is touched before the first goes.
void ClearReferences(TObject& object, TComponent& component,
                     const std::unordered_set<const TObject*>& doomed, TFormChange& change,
                     int depth) {
    // Depth 0 is the component itself, and sub-objects are visited down to depth 8. The cap ends
    // the recursion should Class properties lead back to an object already on the way. An object
    // without class info has no properties to walk.
    const TClassInfo* info = object.ClassInfo();
    if (!info || depth > 8) return;
    for (const TPropInfo* p : info->Properties()) {
        // A reference that cannot be set is skipped. Component references are compared but not
        // followed, so the walk stays within the object and its sub-objects.
        if (p->Kind == TTypeKind::Component && p->GetObj && p->SetObj) {
            if (!doomed.contains(p->GetObj(&object))) continue;
            change.Touch(component);
            // Touch comes first because the change has to know the component before its property
            // is emptied. A component with no reference to the doomed is never touched.
            p->SetObj(&object, nullptr);
        } else if (p->Kind == TTypeKind::Class && p->GetObj) {
            if (TObject* sub = p->GetObj(&object))
                ClearReferences(*sub, component, doomed, change, depth + 1);
        }
    }
}

// Bounds given in form coordinates.
void SetFormBounds(TControl& c, int left, int top, int width, int height) {
    // A control's bounds count from its parent: left 50 in a parent whose origin is at 30 becomes
    // 20. Without a parent the values are used as given. The origin is widened to 64 bits before
    // it is negated, since the lowest int has no positive counterpart.
    const TPoint origin = c.Parent() ? FormOriginOf(*c.Parent()) : TPoint{0, 0};
    c.SetBounds(Shifted(left, -std::int64_t{origin.X}), Shifted(top, -std::int64_t{origin.Y}),
                width, height);
}

// Rectangle i belongs to control i; PlaceControls relies on this order to put the results back.
std::vector<TRect> FormBoundsOf(const std::vector<TControl*>& controls) {
    std::vector<TRect> rects;
    for (const TControl* c : controls)
        rects.push_back(FormBoundsOf(*c));
    return rects;
}

} // namespace

// Finds the parent from the point and leaves the rest to DropIn. The point stays in form
// coordinates, and DropIn converts it.
TDesignResult TDesignEdits::Drop(const std::string& className, int x, int y, int width,
                                 int height) {
    return DropIn(className, ContainerOf(FDocument.ControlAt(x, y), FDocument.Form()), x, y, width,
                  height);
}

TDesignResult TDesignEdits::DropIn(const std::string& className, TWinControl& parent, int x, int y,
                                   int width, int height) {
    // The class and the size are checked before Act is called, so a refused drop creates nothing
    // and starts no action.
    const TClassInfo* info = FindPaletteClass(className);
    if (!info) return TDesignResult::Refused("class " + className + " is not on the palette");
    if (width < 0 || height < 0) return TDesignResult::Refused("a size cannot be negative");
    return FUndo.Act([&](TFormChange& change) {
        TDesignForm& form = FDocument.Form();
        TComponent* component = CreateComponent(*info, &form);
        change.Created(*component);
        component->SetName(FDocument.Names().Next(form, info->Name()));
        // A component that is no control gets neither parent nor bounds, so the point and the size
        // have no effect on it here.
        if (auto* control = dynamic_cast<TControl*>(component)) {
            PlaceIn(*control, parent);
            const TPoint origin = FormOriginOf(parent);
            // Dropped at x 120 in a parent whose origin is at 100, the control gets Left 20. A
            // width or height of 0 keeps what the new control already has, each on its own.
            control->SetBounds(x - origin.X, y - origin.Y, width ? width : control->Width(),
                               height ? height : control->Height());
        }
        component->SetDesigning(true);
        FSelection.Set({component});
    });
}

TDesignResult TDesignEdits::MoveSelection(int dx, int dy) {
    const std::vector<TControl*> controls = FSelection.MovedControls();
    const std::vector<TComponent*> icons = FSelection.NonVisual();
    // Either list is enough to go on: a selection of non-visual components alone can be moved too.
    // Both lists are moved in one action, so one undo takes back the whole move.
    if (controls.empty() && icons.empty()) return TDesignResult::Refused("no control is selected");
    return FUndo.Act([&](TFormChange& change) {
        for (TControl* c : controls) {
            change.Touch(*c);
            // An offset is the same in parent and in form coordinates, so no conversion is needed
            // here, unlike in SetSelectionBounds.
            c->SetBounds(Shifted(c->Left(), dx), Shifted(c->Top(), dy), c->Width(), c->Height());
        }
        MoveNonVisual(change, icons, dx, dy);
    });
}

TDesignResult TDesignEdits::SetSelectionBounds(int left, int top, int width, int height) {
    const std::vector<TControl*> controls = FSelection.Controls();
    if (controls.empty()) return TDesignResult::Refused("no control is selected");
    if (width < 0 || height < 0) return TDesignResult::Refused("a size cannot be negative");
    return FUndo.Act([&](TFormChange& change) {
        for (TControl* c : controls) {
            change.Touch(*c);
            // The one rectangle is converted for each control's own parent, so controls in
            // different parents come to cover the same place on the form.
            SetFormBounds(*c, left, top, width, height);
        }
    });
}

TDesignResult TDesignEdits::ResizeSelection(int dx, int dy) {
    const std::vector<TControl*> controls = FSelection.Controls();
    if (controls.empty()) return TDesignResult::Refused("no control is selected");
    // Adds in 64 bits and then clamps, so the sum cannot overflow: 20 with -30 gives -10 and
    // becomes 1, and the largest int with 1 added stays the largest int. A size of 0 becomes 1
    // even when the change is 0.
    const auto resized = [](int size, int by) {
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{size} + by, 1, std::numeric_limits<int>::max()));
    };
    return FUndo.Act([&](TFormChange& change) {
        for (TControl* c : controls) {
            change.Touch(*c);
            c->SetBounds(c->Left(), c->Top(), resized(c->Width(), dx), resized(c->Height(), dy));
        }
    });
}

// Works in three steps whose order matters: collect what goes, clear the references that the
// remaining components hold to it, then remove it. It does not check for inherited components;
// DeleteSelection asks InheritedAmong before it starts the action.
void TDesignEdits::DeleteComponents(TFormChange& change, const std::vector<TComponent*>& selected) {
    // What the selected hold, at any depth, goes with them: among their controls and the
    // components the file nests in them, those whose place in the form's structure is inside
    // a selected one.
    TDesignForm& form = FDocument.Form();
    const std::unordered_set<const TComponent*> chosen(selected.begin(), selected.end());
    std::vector<TComponent*> doomed;
    std::unordered_set<const TComponent*> seen;
    // A stack of components still to look at, starting with the selected ones. What each holds is
    // pushed whether or not it is doomed itself, so deeper ones are judged on their own.
    std::vector<TComponent*> next = selected;
    while (!next.empty()) {
        TComponent* c = next.back();
        next.pop_back();
        // A component can come up more than once: as a control of its parent, as a file child, or
        // selected along with its parent. It must enter the doomed list only once.
        if (!seen.insert(c).second) continue;
        // Climbs from the component itself to the form, so a selected one matches at the first
        // step. A button whose stream parent is a selected panel matches at the second. A control
        // that a selected one merely holds, but whose chain reaches the form without meeting a
        // selected one, stays. The form itself never matches.
        for (const TComponent* at = c; at && at != &form; at = TLoadedForm::StreamParent(*at))
            if (chosen.contains(at)) {
                doomed.push_back(c);
                break;
            }
        if (const auto* parent = dynamic_cast<const TWinControl*>(c))
            for (TControl* child : ControlsOf(*parent))
                next.push_back(child);
        for (TComponent* child : FDocument.File().FileChildrenOf(*c))
            next.push_back(child);
    }
    const std::unordered_set<const TObject*> gone(doomed.begin(), doomed.end());
    // Referrers are gathered in a set first, so one that points to several of the doomed is walked
    // once and loses all those references together. Referrers that are doomed themselves are left
    // as they are.
    std::unordered_set<TComponent*> referrers;
    for (const TComponent* c : doomed)
        for (TComponent* referrer : FDocument.References().ReferrersOf(*c))
            if (!gone.contains(referrer)) referrers.insert(referrer);
    for (TComponent* c : referrers)
        ClearReferences(*c, *c, gone, change, 0);
    // Comes after the references are cleared, while the pointers compared above still name
    // components of the form.
    change.Remove(doomed);
    // The selection may still name removed components, so it is emptied; an empty selection stands
    // for the form.
    FSelection.Clear();
}

TDesignResult TDesignEdits::DeleteSelection() {
    if (FSelection.Items().empty())
        return TDesignResult::Refused("nothing to delete: the form is selected");
    if (const std::string reason = InheritedAmong(FSelection.Items()); !reason.empty())
        return TDesignResult::Refused(reason);
    // A list of its own, because DeleteComponents takes its argument by reference and empties the
    // selection.
    const std::vector<TComponent*> doomed = FSelection.Items();
    return FUndo.Act([&](TFormChange& change) { DeleteComponents(change, doomed); });
}

// Gives the reason for the first inherited component in the list; an empty string means that none
// was found.
std::string TDesignEdits::InheritedAmong(const std::vector<TComponent*>& components) {
    // An inherited component is its ancestor's: the form cannot drop it.
    for (const TComponent* c : components)
        if (TLoadedForm::IsInherited(*c))
            return c->Name() + " is inherited from its ancestor: it cannot be deleted";
    return {};
}

void TDesignEdits::MoveNonVisual(TFormChange& change, const std::vector<TComponent*>& icons, int dx,
                                 int dy) {
    // A zero move returns before anything is touched, so the change records nothing for the icons.
    if (dx == 0 && dy == 0) return;
    for (TComponent* c : icons) {
        change.TouchKept(*c);
        const TPoint at = NonVisualPosition(*c);
        SetNonVisualPosition(*c, {Shifted(at.X, dx), Shifted(at.Y, dy)});
    }
}

// ---- Arranging ------------------------------------------------------------------------------

TDesignResult TDesignEdits::PlaceControls(
    const std::vector<TControl*>& controls,
    const std::function<std::vector<TRect>(std::vector<TRect> bounds)>& arrange) {
    // The new rectangles are worked out before any action starts. An exception from arrange
    // therefore becomes a refusal with the form unchanged, and a result equal to the old bounds
    // returns without an undo step.
    const std::vector<TRect> bounds = FormBoundsOf(controls);
    std::vector<TRect> rects;
    try {
        rects = arrange(bounds);
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    if (rects == bounds) return {};
    return FUndo.Act([&](TFormChange& change) {
        // Needs one rectangle for each control, in the same order. If a single one differs, all
        // the controls are touched and placed again.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            change.Touch(*controls[i]);
            const TRect& r = rects[i];
            SetFormBounds(*controls[i], r.Left, r.Top, r.Width(), r.Height());
        }
    });
}

TDesignResult TDesignEdits::AlignSelection(TDesignAlign how) {
    const std::vector<TControl*> controls = FSelection.MovedControls();
    // Centring in the parent makes sense for a single control; the other alignments need a second
    // one to align with.
    if (how != TDesignAlign::ParentHCenter && how != TDesignAlign::ParentVCenter) {
        if (controls.size() < 2)
            return TDesignResult::Refused("aligning needs two or more controls selected");
        return PlaceControls(controls,
                             [how](std::vector<TRect> rects) { return AlignedRects(rects, how); });
    }
    if (controls.empty()) return TDesignResult::Refused("no control is selected");
    return PlaceControls(controls, [&](std::vector<TRect> rects) {
        // The controls of each parent move as one group.
        std::vector<const TWinControl*> parents;
        // Lists each parent once, in the order the selection first meets it.
        for (const TControl* c : controls)
            if (std::find(parents.begin(), parents.end(), c->Parent()) == parents.end())
                parents.push_back(c->Parent());
        for (const TWinControl* parent : parents) {
            // Keeps each group member's index in the full list, so that its new rectangle goes
            // back to the right control.
            std::vector<std::size_t> at;
            std::vector<TRect> group;
            for (std::size_t i = 0; i < controls.size(); ++i)
                if (controls[i]->Parent() == parent) {
                    at.push_back(i);
                    group.push_back(rects[i]);
                }
            const TPoint origin = FormOriginOf(*parent);
            TRect area = parent->ClientRect();
            // The client area counts from the parent's own corner and the rectangles from the
            // form's. An area from 0 to 200 in a parent whose origin is at 50 becomes 50 to 250.
            OffsetRect(area, origin.X, origin.Y);
            group = CentredRects(group, area, how == TDesignAlign::ParentHCenter);
            for (std::size_t i = 0; i < at.size(); ++i)
                rects[at[i]] = group[i];
        }
        return rects;
    });
}

TDesignResult TDesignEdits::SizeSelection(TDesignDimension dimension, TDesignSizeTo to) {
    const std::vector<TControl*> controls = FSelection.Controls();
    if (controls.size() < 2)
        return TDesignResult::Refused("sizing needs two or more controls selected");
    return PlaceControls(
        controls, [&](std::vector<TRect> rects) { return SizedRects(rects, dimension, to); });
}

TDesignResult TDesignEdits::SpaceSelection(TDesignSpacing spacing) {
    const std::vector<TControl*> controls = FSelection.MovedControls();
    // The outermost two stay where they are, so it takes a third control between them for there to
    // be gaps to even out.
    if (controls.size() < 3)
        return TDesignResult::Refused("spacing needs three or more controls selected");
    return PlaceControls(controls,
                         [&](std::vector<TRect> rects) { return SpacedRects(rects, spacing); });
}

TDesignResult TDesignEdits::Restack(bool front) {
    const std::vector<TControl*> controls = FSelection.MovedControls();
    if (controls.empty()) return TDesignResult::Refused("no control is selected");
    // In their stacking order, so that the moved keep theirs among themselves.
    std::vector<TControl*> ordered = controls;
    const auto index = [](const TControl* c) { return c->Parent()->ControlIndex(c); };
    // Only the order within one parent matters. Comparing indexes across parents mixes the groups
    // but keeps each in its own order. Each control here must have a parent.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const TControl* a, const TControl* b) { return index(a) < index(b); });
    // The last control moved ends up outermost, so sending to the back starts from the topmost.
    // With A, B, C from the bottom and B and C selected, C goes first (C, A, B), then B (B, C, A),
    // and B is still below C.
    if (!front) std::reverse(ordered.begin(), ordered.end());
    // Already the topmost (or lowest) of their parents: nothing to change, no step.
    std::unordered_map<const TWinControl*, int> taken;
    bool inPlace = true;
    for (auto c = ordered.rbegin(); c != ordered.rend() && inPlace; ++c) {
        // Walking the list backwards meets the outermost first in both directions, and k counts
        // those already met in this parent. With 4 controls and 2 selected, front expects indexes
        // 3 and 2, and back expects 0 and 1.
        const int k = taken[(*c)->Parent()]++;
        const int count = (*c)->Parent()->ControlCount();
        inPlace = index(*c) == (front ? count - k - 1 : k);
    }
    if (inPlace) return {};
    return FUndo.Act([&](TFormChange& change) {
        // Every place is taken before the first one changes.
        for (TControl* c : ordered)
            change.Touch(*c);
        for (TControl* c : ordered) {
            if (front)
                c->Parent()->BringToFront(c);
            else
                c->Parent()->SendToBack(c);
        }
    });
}
