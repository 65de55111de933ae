// SPDX-License-Identifier: MIT
#include "designer/UndoStep.h"

#include "platform/streaming/binding/LoadedForm.h"

#include <algorithm>

TUndoStep::~TUndoStep() {
    // What is out of the form on the side shown is the step's alone: no other step can reach
    // it without going through this one.
    for (const TEntry& e : FEntries)
        if (!(FDone ? e.After : e.Before).Owned) delete e.Component;
}

TUndoStep::TPlace TUndoStep::PlaceOf(const TComponent& component) const {
    TPlace place;
    // The form itself is always in place.
    if (&component == &FForm) return {true, -1, nullptr, -1};
    place.Owned = component.Owner() == &FForm;
    place.OwnerIndex = place.Owned ? FForm.ComponentIndex(&component) : -1;
    if (const auto* control = dynamic_cast<const TControl*>(&component)) {
        place.Parent = control->Parent();
        place.ParentIndex = place.Parent ? place.Parent->ControlIndex(control) : -1;
    }
    return place;
}

const TDesignState& TUndoStep::Undo() {
    Show(false);
    return FBefore;
}

const TDesignState& TUndoStep::Redo() {
    Show(true);
    return FAfter;
}

std::vector<TComponent*> TUndoStep::Components() const {
    std::vector<TComponent*> components;
    components.reserve(FEntries.size());
    for (const TEntry& e : FEntries)
        components.push_back(e.Component);
    return components;
}

void TUndoStep::Show(bool after) {
    std::vector<std::string> names;
    names.reserve(FEntries.size());
    for (const TEntry& e : FEntries)
        names.push_back(e.Component->Name());
    if (FRecordHolder) HandRecord();
    Place(after);
    for (const TEntry& e : FEntries)
        if ((after ? e.After : e.Before).Owned) (after ? e.AfterValues : e.BeforeValues).Apply();
    for (const TKeptChange& k : FKept)
        if (const TEntry& e = FEntries[k.Entry]; (after ? e.After : e.Before).Owned)
            (after ? k.After : k.Before).Apply(*e.Component);
    FDone = after;
    FFreed.clear();
    for (std::size_t i = 0; i < FEntries.size(); ++i)
        if (const TEntry& e = FEntries[i];
            (after ? e.Before : e.After).Owned &&
            (!(after ? e.After : e.Before).Owned || e.Component->Name() != names[i]))
            FFreed.push_back(std::move(names[i]));
}

void TUndoStep::Place(bool after) {
    // Only the touched components moved in the action, the others kept their order: taking
    // out every touched one that is not where it belongs and putting them back by increasing
    // position gives each list its order of then.
    std::vector<const TEntry*> moved;
    for (const TEntry& e : FEntries)
        if (PlaceOf(*e.Component) != (after ? e.After : e.Before)) moved.push_back(&e);
    const auto target = [after](const TEntry* e) -> const TPlace& {
        return after ? e->After : e->Before;
    };
    for (const TEntry* e : moved) {
        if (auto* control = dynamic_cast<TControl*>(e->Component)) control->SetParent(nullptr);
        if (e->Component->Owner() == &FForm) FForm.RemoveComponent(e->Component);
    }
    std::vector<const TEntry*> byOwner = moved;
    std::sort(byOwner.begin(), byOwner.end(), [&](const TEntry* a, const TEntry* b) {
        return target(a).OwnerIndex < target(b).OwnerIndex;
    });
    for (const TEntry* e : byOwner)
        if (target(e).Owned) FForm.InsertComponent(e->Component, target(e).OwnerIndex);
    std::vector<const TEntry*> byParent = moved;
    std::sort(byParent.begin(), byParent.end(), [&](const TEntry* a, const TEntry* b) {
        return target(a).ParentIndex < target(b).ParentIndex;
    });
    for (const TEntry* e : byParent)
        if (TWinControl* parent = target(e).Parent) {
            auto* control = dynamic_cast<TControl*>(e->Component);
            control->SetParent(parent);
            parent->SetControlIndex(control, target(e).ParentIndex);
        }
}

void TUndoStep::HandRecord() {
    TComponent shown(nullptr);
    TLoadedForm::HandRecord(FForm, shown);
    TLoadedForm::HandRecord(*FRecordHolder, FForm);
    TLoadedForm::HandRecord(shown, *FRecordHolder);
}
