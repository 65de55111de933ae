// SPDX-License-Identifier: MIT
// The session's tools over the whole form and the selection: select all, the component tree,
// non-visual components, align, size, space and order; what a drag shows besides the form.
#include "designer/Arrange.h"
#include "designer/Clipboard.h"
#include "designer/ComponentTree.h"
#include "designer/Designer.h"
#include "designer/FormAccess.h"
#include "designer/NonVisual.h"
#include "platform/streaming/binding/ForeignComponent.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

// Arranges the selected controls, restacks them, and reports what a drag shows. Alignment, sizing
// and spacing work on rectangles in form coordinates: PlaceControls collects them, lets a function
// rearrange them and writes them back relative to each parent as one undo step. Restack takes its
// own step, and both skip the step when nothing would change. Non-visual components are kept in a
// list cached by structure number. While icons are dragged, their shift is added to views and
// status text on the fly.
void SetFormBounds(TControl& c, const TRect& r) {
    const TPoint origin = c.Parent() ? FormOriginOf(*c.Parent()) : TPoint{0, 0};
    // Form coordinates less the parent's origin: with the origin at 40, a form Left of 50 becomes
    // 10. The origin is widened to 64 bits before the minus, as the negative of the smallest int
    // does not fit an int.
    c.SetBounds(Shifted(r.Left, -std::int64_t{origin.X}), Shifted(r.Top, -std::int64_t{origin.Y}),
                r.Width(), r.Height());
}

std::vector<TRect> FormBoundsOf(const std::vector<TControl*>& controls) {
    std::vector<TRect> rects;
    for (const TControl* c : controls)
        rects.push_back(FormBoundsOf(*c));
    return rects;
}

// A rectangle from (8, 16) to (83, 41) reads "8, 16  75 x 25".
std::string PositionText(const TRect& r) {
    return std::to_string(r.Left) + ", " + std::to_string(r.Top) + "  " +
           std::to_string(r.Width()) + " x " + std::to_string(r.Height());
}

} // namespace

TDesignResult TDesigner::SelectAll() {
    std::vector<TComponent*> all;
    for (TControl* c : ControlsOf(*FForm))
        all.push_back(c);
    for (TComponent* c : NonVisual())
        all.push_back(c);
    FSelection = std::move(all);
    return {};
}

std::vector<TComponentTreeNode> TDesigner::ComponentTree() {
    return ComponentTreeOf(*FForm, FRootClass, FSelection);
}

std::vector<TNonVisualView> TDesigner::NonVisualComponents() {
    std::vector<TNonVisualView> views;
    const std::vector<TComponent*>& icons = NonVisual();
    if (icons.empty()) return views;
    // A set, so that the selection is not searched from end to end for each icon.
    const std::unordered_set<const TComponent*> selected(FSelection.begin(), FSelection.end());
    for (TComponent* c : icons) {
        const TForeignObject* foreign = AsForeign(c);
        TRect at = NonVisualIconRect(*c);
        // Added to the copy in the view only; the component's own position is not written here.
        const TPoint shift = DraggedIconShift(*c);
        OffsetRect(at, shift.X, shift.Y);
        views.push_back({c->Name(),
                         foreign ? foreign->ForeignClassName() : c->ClassName(),
                         {at.Left, at.Top, at.Right, at.Bottom},
                         foreign != nullptr,
                         selected.contains(c)});
    }
    return views;
}

// The list is collected again only when the structure number has moved on. The returned reference
// is to the cache itself, so a later call after a structural change alters what it shows; do not
// keep it across edits.
const std::vector<TComponent*>& TDesigner::NonVisual() {
    if (FNonVisualStructure != FStructure) {
        FNonVisual = NonVisualComponentsOf(*FForm);
        FNonVisualStructure = FStructure;
    }
    return FNonVisual;
}

std::vector<TComponent*> TDesigner::SelectedNonVisual() const {
    std::vector<TComponent*> icons;
    for (TComponent* c : FSelection)
        if (IsNonVisual(*FForm, *c)) icons.push_back(c);
    return icons;
}

void TDesigner::MoveNonVisual(TFormChange& change, const std::vector<TComponent*>& icons, int dx,
                              int dy) {
    // Returns before anything is touched, so a move by nothing adds no icons to the step.
    if (dx == 0 && dy == 0) return;
    for (TComponent* c : icons) {
        // Told to the change before the position is set, so that the old position can be recorded.
        change.TouchKept(*c);
        const TPoint at = NonVisualPosition(*c);
        SetNonVisualPosition(*c, {Shifted(at.X, dx), Shifted(at.Y, dy)});
    }
}

// The arranging function gets a copy of the bounds in form coordinates and must return as many
// rectangles in the same order, since they are matched to the controls by index. It runs before
// Act, so an exception from it becomes a refusal with the form untouched.
TDesignResult TDesigner::PlaceControls(
    const std::vector<TControl*>& controls,
    const std::function<std::vector<TRect>(std::vector<TRect> bounds)>& arrange) {
    const std::vector<TRect> bounds = FormBoundsOf(controls);
    std::vector<TRect> rects;
    try {
        rects = arrange(bounds);
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    // Already arranged: success without an undo step.
    if (rects == bounds) return {};
    return Act([&](TFormChange& change) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            change.Touch(*controls[i]);
            SetFormBounds(*controls[i], rects[i]);
        }
    });
}

TDesignResult TDesigner::AlignSelection(TDesignAlign how) {
    const std::vector<TControl*> controls = MovedControls();
    // Centring in the parent works for a single control; the other alignments need a second one to
    // align with.
    if (how != TDesignAlign::ParentHCenter && how != TDesignAlign::ParentVCenter) {
        if (controls.size() < 2) return Refuse("aligning needs two or more controls selected");
        return PlaceControls(controls,
                             [how](std::vector<TRect> rects) { return AlignedRects(rects, how); });
    }
    if (controls.empty()) return Refuse("no control is selected");
    return PlaceControls(controls, [&](std::vector<TRect> rects) {
        // The controls of each parent move as one group.
        std::vector<const TWinControl*> parents;
        for (const TControl* c : controls)
            if (std::find(parents.begin(), parents.end(), c->Parent()) == parents.end())
                parents.push_back(c->Parent());
        for (const TWinControl* parent : parents) {
            std::vector<std::size_t> at;
            std::vector<TRect> group;
            for (std::size_t i = 0; i < controls.size(); ++i)
                if (controls[i]->Parent() == parent) {
                    at.push_back(i);
                    group.push_back(rects[i]);
                }
            const TPoint origin = FormOriginOf(*parent);
            // The client area is in the parent's own coordinates and the rectangles are in the
            // form's. With an origin of 30, an area from 0 to 200 becomes 30 to 230.
            TRect area = parent->ClientRect();
            OffsetRect(area, origin.X, origin.Y);
            group = CentredRects(group, area, how == TDesignAlign::ParentHCenter);
            // Puts the group back at the places it came from. For controls with the parents P, Q,
            // P, the list for P is {0, 2}, so its second rectangle returns to index 2.
            for (std::size_t i = 0; i < at.size(); ++i)
                rects[at[i]] = group[i];
        }
        return rects;
    });
}

TDesignResult TDesigner::SizeSelection(TDesignDimension dimension, TDesignSizeTo to) {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.size() < 2) return Refuse("sizing needs two or more controls selected");
    return PlaceControls(
        controls, [&](std::vector<TRect> rects) { return SizedRects(rects, dimension, to); });
}

TDesignResult TDesigner::SpaceSelection(TDesignSpacing spacing) {
    const std::vector<TControl*> controls = MovedControls();
    if (controls.size() < 3) return Refuse("spacing needs three or more controls selected");
    return PlaceControls(controls,
                         [&](std::vector<TRect> rects) { return SpacedRects(rects, spacing); });
}

TDesignResult TDesigner::Restack(bool front) {
    const std::vector<TControl*> controls = MovedControls();
    if (controls.empty()) return Refuse("no control is selected");
    // In their stacking order, so that the moved keep theirs among themselves.
    std::vector<TControl*> ordered = controls;
    const auto index = [](const TControl* c) { return c->Parent()->ControlIndex(c); };
    // Indexes of different parents get compared too, which is harmless: only the order among
    // siblings matters.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const TControl* a, const TControl* b) { return index(a) < index(b); });
    // Each control sent to the back goes below the one before, so the order is turned round first.
    // With A, B, C, D from the bottom, sending A and C back handles C, then A, and gives A, C, B,
    // D.
    if (!front) std::reverse(ordered.begin(), ordered.end());
    // Already the topmost (or lowest) of their parents: nothing to change, no step.
    std::unordered_map<const TWinControl*, int> taken;
    bool inPlace = true;
    // Walks from the control that would be moved last, and so end outermost, counting k separately
    // for each parent. Among five siblings, two brought to the front are in place at indexes 4 and
    // 3; two sent to the back, at 0 and 1.
    for (auto c = ordered.rbegin(); c != ordered.rend() && inPlace; ++c) {
        const int k = taken[(*c)->Parent()]++;
        const int count = (*c)->Parent()->ControlCount();
        inPlace = index(*c) == (front ? count - k - 1 : k);
    }
    if (inPlace) return {};
    return Act([&](TFormChange& change) {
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

TDesignResult TDesigner::BringToFront() {
    return Restack(true);
}

TDesignResult TDesigner::SendToBack() {
    return Restack(false);
}

// ---- Dragging icons, guides and the status text --------------------------------------------

void TDesigner::PressIcon(TComponent& icon, unsigned shift) {
    const auto selected = std::find(FSelection.begin(), FSelection.end(), &icon);
    // With Shift the press only toggles the icon in the selection and starts no drag.
    if (shift & dsShift) {
        if (selected != FSelection.end())
            FSelection.erase(selected);
        else
            FSelection.push_back(&icon);
        return;
    }
    // Pressing an icon that is already selected keeps the whole selection, so that a group can be
    // dragged by one of its icons.
    if (selected == FSelection.end()) FSelection = {&icon};
    // The selected icons move by the pointer's own distance: there is no control to lead them.
    FDrag.Kind = TDrag::Move;
    FDrag.Pressed = icon.Name();
    // Kept by name, so later steps look the component up again and can cope with one that is gone.
    for (const TComponent* c : SelectedNonVisual())
        FDrag.Icons.push_back(c->Name());
}

// Needs a drag with at least one control, as front() of an empty list is undefined. The form
// stands in when the control is not found or has no parent.
const TWinControl& TDesigner::LeadParent() const {
    const auto* lead =
        dynamic_cast<const TControl*>(FindDesignComponent(*FForm, FDrag.Controls.front()));
    return lead && lead->Parent() ? *lead->Parent() : *FForm;
}

TPoint TDesigner::DraggedIconShift(const TComponent& component) const {
    if (!FDrag.Started ||
        std::find(FDrag.Icons.begin(), FDrag.Icons.end(), component.Name()) == FDrag.Icons.end())
        return {};
    return FDrag.IconShift;
}

std::vector<TDesignGuide> TDesigner::Guides() {
    if (!FDrag.Started || (FDrag.Kind != TDrag::Move && FDrag.Kind != TDrag::Resize)) return {};
    return FDrag.Guides;
}

std::string TDesigner::DragStatus() {
    if (!FDrag.Started) return {};
    switch (FDrag.Kind) {
    case TDrag::Move:
    case TDrag::Resize:
        // Without controls it is a drag of icons, and the pressed one is reported at its shifted
        // place.
        if (FDrag.Controls.empty()) {
            const TComponent* icon = FindDesignComponent(*FForm, FDrag.Pressed);
            if (!icon) return {};
            TRect at = NonVisualIconRect(*icon);
            OffsetRect(at, FDrag.IconShift.X, FDrag.IconShift.Y);
            return PositionText(at);
        }
        if (const auto* c =
                dynamic_cast<const TControl*>(FindDesignComponent(*FForm, FDrag.Controls.front())))
            return PositionText(c->BoundsRect());
        return {};
    case TDrag::Place: {
        // The area is held in form coordinates; subtracting the parent's origin gives figures
        // relative to the parent, like those shown for a moved control.
        const TPoint o = FormOriginOf(ParentNamed(FDrag.Parent));
        TRect area = FDrag.Area;
        OffsetRect(area, -o.X, -o.Y);
        return PositionText(area);
    }
    default:
        return {};
    }
}
