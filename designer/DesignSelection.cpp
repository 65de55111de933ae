// SPDX-License-Identifier: MIT
#include "designer/DesignSelection.h"

#include "designer/FormAccess.h"
#include "designer/NonVisual.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_set>

namespace {

// Odd on purpose of the arithmetic below: kHandleSize / 2 is 2, so a handle has two pixels on each
// side of its middle one.
constexpr int kHandleSize = 5;

TDesignRect ToDesignRect(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

} // namespace

// Compares addresses only, so the component pointed to is not read.
bool TDesignSelection::Contains(const TComponent* component) const {
    return std::find(FItems.begin(), FItems.end(), component) != FItems.end();
}

void TDesignSelection::Add(TComponent* component) {
    if (!Contains(component)) FItems.push_back(component);
}

// A component taken out and toggled again goes to the end, so it loses its place in the order;
// that matters where the first selected one is the reference, as when aligning.
void TDesignSelection::Toggle(TComponent* component) {
    const auto selected = std::find(FItems.begin(), FItems.end(), component);
    if (selected != FItems.end())
        FItems.erase(selected);
    else
        FItems.push_back(component);
}

// The old pointers are dropped without being read, since their components may be gone. Unlike
// Select, a name that no longer resolves is skipped rather than refused.
void TDesignSelection::Reloaded(const std::vector<std::string>& names) {
    TDesignForm& form = FDocument.Form();
    form.SetDesigning(!FDocument.Testing(), true);
    FItems.clear();
    for (const std::string& name : names)
        if (TComponent* c = FindDesignComponent(form, name)) FItems.push_back(c);
    form.Invalidate();
}

// Never returns an empty list, so a caller can take the first element without a test.
std::vector<TComponent*> TDesignSelection::Targets() const {
    if (FItems.empty()) return {&FDocument.Form()};
    return FItems;
}

std::vector<TControl*> TDesignSelection::Controls() const {
    std::vector<TControl*> controls;
    for (TComponent* c : FItems)
        if (auto* control = dynamic_cast<TControl*>(c)) controls.push_back(control);
    return controls;
}

// Walks up the parents of each selected control until it meets a selected one or runs out. With a
// panel and a button on it both selected, the button's walk stops at the panel and only the panel
// is returned; moving both would shift the button twice.
std::vector<TControl*> TDesignSelection::MovedControls() const {
    const std::vector<TControl*> selected = Controls();
    const std::unordered_set<const TControl*> chosen(selected.begin(), selected.end());
    std::vector<TControl*> moved;
    for (TControl* c : selected) {
        const TControl* p = c->Parent();
        while (p && !chosen.contains(p))
            p = p->Parent();
        // Null here means that the walk passed the topmost parent without meeting a selected
        // control.
        if (!p) moved.push_back(c);
    }
    return moved;
}

std::vector<TComponent*> TDesignSelection::NonVisual() const {
    std::vector<TComponent*> icons;
    for (TComponent* c : FItems)
        if (IsNonVisual(FDocument.Form(), *c)) icons.push_back(c);
    return icons;
}

std::vector<std::string> TDesignSelection::Names() const {
    std::vector<std::string> names;
    for (const TComponent* c : FItems)
        names.push_back(DesignName(*c, FDocument.Form()));
    return names;
}

// Resolves into a local list first, so a refused name leaves the current selection as it was.
TDesignResult TDesignSelection::Select(const std::vector<std::string>& names) {
    const TDesignForm& form = FDocument.Form();
    std::vector<TComponent*> selection;
    for (const std::string& name : names) {
        // The form's name alone ends the loop with an empty list, which stands for the form.
        // Beside other names it is looked up like any of them.
        if (SameText(name, form.Name()) && names.size() == 1) break;
        TComponent* c = FindDesignComponent(form, name);
        if (!c) return TDesignResult::Refused("there is no component named " + name);
        // A name given twice counts once, at its first place.
        if (std::find(selection.begin(), selection.end(), c) == selection.end())
            selection.push_back(c);
    }
    FItems = std::move(selection);
    return {};
}

TDesignResult TDesignSelection::SelectAll() {
    std::vector<TComponent*> all;
    for (TControl* c : ControlsOf(FDocument.Form()))
        all.push_back(c);
    for (TComponent* c : FDocument.NonVisual())
        all.push_back(c);
    FItems = std::move(all);
    return {};
}

// Names and ClassNames have an entry per selected component, Bounds and Handles cover the controls
// only. A menu and two buttons give 3 names, 2 bounds and 16 handles, so an index into Names does
// not fit Bounds.
TSelectionView TDesignSelection::View() const {
    TSelectionView view;
    view.Form = FItems.empty();
    view.Names = Names();
    for (const TComponent* c : FItems) {
        view.ClassNames.push_back(TLoadedForm::FileClassName(*c));
    }
    for (const TControl* c : Controls()) {
        view.Bounds.push_back(ToDesignRect(FormBoundsOf(*c)));
        for (const TRect& handle : HandlesOf(*c))
            view.Handles.push_back(ToDesignRect(handle));
    }
    return view;
}

std::vector<TOverlayRegion> TDesignSelection::RegionOverlay() const {
    const std::vector<TControl*> controls = Controls();
    // Both counts are needed: a control selected together with a menu makes one control but two
    // items, and shows no regions.
    if (FItems.size() != 1 || controls.size() != 1) return {};
    const TControl& c = *controls.front();
    const TRect at = FormBoundsOf(c);
    std::vector<TOverlayRegion> overlay;
    // The regions come from the control's own code, which may throw; what was gathered until then
    // is dropped with it.
    try {
        for (const TControlRegion& region : c.PointerRegions()) {
            // The reference holds while the rows are read, because the overlay grows again only at
            // the next region.
            TOverlayRegion& placed = overlay.emplace_back(TOverlayRegion{region.Name, {}});
            region.Pixels.ForEachRow([&](int y, std::span<const int> xs) {
                // Each row lists its runs as pairs of start and exclusive end, relative to the
                // control. With at.Left 10, {2, 5, 8, 9} becomes [12, 15) and [18, 19). An
                // unpaired last value is left out.
                for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                    placed.Spans.push_back({y + at.Top, xs[i] + at.Left, xs[i + 1] + at.Left});
            });
        }
    } catch (const std::exception&) {
        return {};
    }
    return overlay;
}

std::vector<TRect> TDesignSelection::HandlesOf(const TControl& control) {
    const TRect r = FormBoundsOf(control);
    // Worked out wide: a control may lie at the ends of the int range, its handles just inside.
    const auto corner = [](std::int64_t middle) {
        // The upper limit leaves room for kHandleSize, so that the handle's right or bottom edge
        // still fits an int.
        return static_cast<int>(
            std::clamp<std::int64_t>(middle - kHandleSize / 2, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max() - kHandleSize));
    };
    // Right is exclusive, so the last handle is centred on Right - 1. Left 10 and Right 31 give 8,
    // 18 and 28. The sum is made in 64 bits, as two large edges would overflow an int.
    const int xs[] = {corner(r.Left), corner((std::int64_t{r.Left} + r.Right) / 2),
                      corner(std::int64_t{r.Right} - 1)};
    const int ys[] = {corner(r.Top), corner((std::int64_t{r.Top} + r.Bottom) / 2),
                      corner(std::int64_t{r.Bottom} - 1)};
    // Clockwise from the top-left corner, as TDesignHandle counts them.
    const int at[][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    std::vector<TRect> handles;
    for (const auto& [i, j] : at)
        handles.push_back(Bounds(xs[i], ys[j], kHandleSize, kHandleSize));
    return handles;
}
