// SPDX-License-Identifier: MIT
#pragma once
// What is selected on the form being designed: components in the order they were chosen, none
// meaning the form itself; what the window shows of them (bounds, grab handles, the regions of
// one selected control) and what edits take of them (the controls, those that move, the
// non-visual ones).
#include "designer/DesignDocument.h"
#include "designer/DesignSession.h"
#include "platform/gdi/Rect.h"

#include <string>
#include <vector>

// The selection of one session's form.
class TDesignSelection {
public:
    // Of the document's form; empty, the form selected.
    explicit TDesignSelection(TDesignDocument& document) : FDocument(document) {}

    // The selected components in the order chosen; empty: the form.
    const std::vector<TComponent*>& Items() const { return FItems; }
    // Selects these, in this order.
    void Set(const std::vector<TComponent*>& components) { FItems = components; }
    // The same, taking the list.
    void Set(std::vector<TComponent*>&& components) { FItems = std::move(components); }
    // Selects the form.
    void Clear() { FItems.clear(); }
    // Whether the component is selected.
    bool Contains(const TComponent* component) const;
    // Adds the component after the others unless it is selected already.
    void Add(TComponent* component);
    // Takes the component out if it is selected, else adds it after the others.
    void Toggle(TComponent* component);
    // Components were created anew: design state, the selection by names, a full repaint.
    void Reloaded(const std::vector<std::string>& names);

    // The selection, or the form when nothing else is selected.
    std::vector<TComponent*> Targets() const;
    // The selected controls.
    std::vector<TControl*> Controls() const;
    // The selected controls but those inside another selected one, which move with it.
    std::vector<TControl*> MovedControls() const;
    // The selected non-visual components.
    std::vector<TComponent*> NonVisual() const;
    // The selected components' names as the designer speaks them.
    std::vector<std::string> Names() const;

    // Selects the components of those names; refuses a name the form lacks.
    TDesignResult Select(const std::vector<std::string>& names);
    // Selects every control placed on the form itself and every non-visual component.
    TDesignResult SelectAll();
    // What the window shows of the selection.
    TSelectionView View() const;
    // The regions of the one selected control, in form coordinates; none for another
    // selection.
    std::vector<TOverlayRegion> RegionOverlay() const;

    // The eight grab handles of a control, clockwise from the top-left corner, in form
    // coordinates.
    static std::vector<TRect> HandlesOf(const TControl& control);

private:
    TDesignDocument& FDocument;
    std::vector<TComponent*> FItems;
};
