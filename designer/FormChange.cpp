// SPDX-License-Identifier: MIT
#include "designer/FormChange.h"

#include "platform/streaming/binding/LoadedForm.h"

// Records a design action into an undo step while the action runs. Touch, TouchKept, Created and
// Remove go through Entry, which adds one entry per component and finds it again by its position
// in FIndex, so the first call for a component settles its before side. Finish then reads the
// after side from the live form, and Revert finishes the step and undoes it. Both move FStep out,
// so nothing may be recorded afterwards.
TFormChange::TFormChange(TForm& form, TDesignState before) : FStep(new TUndoStep(form)) {
    FStep->FBefore = std::move(before);
}

TFormChange::~TFormChange() = default;

// The reference points into FEntries and may be invalid once another entry is added, which is why
// FIndex holds positions and not pointers.
TUndoStep::TEntry& TFormChange::Entry(TComponent& component, bool existed) {
    const auto [at, added] = FIndex.emplace(&component, FStep->FEntries.size());
    if (!added) return FStep->FEntries[at->second];
    TUndoStep::TEntry entry{&component, component.Name(), {}, {}, {}, {}};
    if (existed) {
        entry.Before = FStep->PlaceOf(component);
        entry.BeforeValues = TPropertyState::Of(component);
    }
    FStep->FEntries.push_back(std::move(entry));
    return FStep->FEntries.back();
}

void TFormChange::Touch(TComponent& component) {
    Entry(component, true);
}

void TFormChange::TouchKept(TComponent& component) {
    Entry(component, true);
    const std::size_t entry = FIndex.at(&component);
    // One kept state per component: the first one taken is the state before the action and must
    // stand.
    for (const TUndoStep::TKeptChange& k : FStep->FKept)
        if (k.Entry == entry) return;
    FStep->FKept.push_back({entry, TKeptState::Of(component), {}});
}

void TFormChange::Created(TComponent& component) {
    Entry(component, false);
}

void TFormChange::Remove(const std::vector<TComponent*>& components) {
    // Recording all places first matters, since taking one component out could shift the places of
    // those still to be recorded.
    for (TComponent* c : components)
        Touch(*c);
    for (TComponent* c : components) {
        if (auto* control = dynamic_cast<TControl*>(c)) control->SetParent(nullptr);
        if (c->Owner() == &FStep->FForm) FStep->FForm.RemoveComponent(c);
    }
}

void TFormChange::KeepRecord() {
    // A second call must not replace the holder that already has the record from before the
    // action.
    if (FStep->FRecordHolder) return;
    FStep->FRecordHolder = std::make_unique<TComponent>(nullptr);
    TLoadedForm::HandRecord(FStep->FForm, *FStep->FRecordHolder);
}

std::unique_ptr<TUndoStep> TFormChange::Finish(TDesignState after) {
    TUndoStep& step = *FStep;
    step.FAfter = std::move(after);
    step.FBytes = sizeof(TUndoStep) + step.FEntries.capacity() * sizeof(TUndoStep::TEntry);
    for (TUndoStep::TEntry& e : step.FEntries) {
        e.After = step.PlaceOf(*e.Component);
        // A component out of the form on one side is held by the step: about the size of
        // its values.
        std::size_t held = 0;
        if (e.Before.Owned) {
            TPropertyState now = TPropertyState::Of(*e.Component);
            // Measured before KeepDifferences, because a component that left the form is held
            // whole and not just by its differences.
            if (!e.After.Owned) held = now.Bytes();
            TPropertyState::KeepDifferences(e.BeforeValues, now);
            if (e.After.Owned) e.AfterValues = std::move(now);
        } else {
            held = TPropertyState::BytesOf(*e.Component);
        }
        step.FBytes += held + e.BeforeValues.Bytes() + e.AfterValues.Bytes() + e.Name.capacity();
        if (e.Before != e.After || e.Component->Name() != e.Name) step.FRestructures = true;
        // Collects names given up by the action: renaming Edit1 to Edit2 adds Edit1, as does
        // removing Edit1.
        if (e.Before.Owned && (!e.After.Owned || e.Component->Name() != e.Name))
            step.FFreed.push_back(e.Name);
    }
    for (TUndoStep::TKeptChange& k : step.FKept)
        k.After = TKeptState::Of(*step.FEntries[k.Entry].Component);
    // Needs the after states filled in above, and runs before the bytes are added so that dropped
    // entries cost nothing.
    std::erase_if(step.FKept,
                  [](const TUndoStep::TKeptChange& k) { return k.Before.SameAs(k.After); });
    for (const TUndoStep::TKeptChange& k : step.FKept)
        step.FBytes += sizeof k + k.Before.Bytes() + k.After.Bytes();
    step.FBytes += (step.FBefore.Selection.capacity() + step.FAfter.Selection.capacity()) *
                   sizeof(TComponent*);
    FIndex.clear();
    return std::move(FStep);
}

std::unique_ptr<TUndoStep> TFormChange::Revert() {
    // The state is copied because Finish gives the step away, and it serves as both sides since
    // the form ends where it began.
    TDesignState after = FStep->FBefore;
    std::unique_ptr<TUndoStep> step = Finish(std::move(after));
    // Undo comes after Finish, which has to see the form as the action left it.
    step->Undo();
    return step;
}
