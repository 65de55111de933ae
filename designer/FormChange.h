// SPDX-License-Identifier: MIT
#pragma once
// What one design action changes, as the action goes: an action tells the change each
// component before it changes its properties or its place (Touch) or what the file record keeps
// of it (TouchKept), each component it makes (Created) and each it takes away (Remove), and the
// change becomes the action's undo step. The step holds the touched components' differing
// properties only, so it costs what the action changed. An action that replaces the whole form
// removes every component, keeps the file record (KeepRecord) and names every component it read
// as created.
#include "designer/UndoStep.h"

#include <memory>
#include <unordered_map>

// The change one action makes of the form, recorded as the action goes.
class TFormChange {
public:
    // Of an action on the form, whose design state is before as it starts.
    TFormChange(TForm& form, TDesignState before);
    ~TFormChange();
    TFormChange(const TFormChange&) = delete;
    TFormChange& operator=(const TFormChange&) = delete;

    // Before the action changes the component's properties, or its place in the form's
    // components or on a parent; touching it again changes nothing. Places are taken when
    // touched: an action that moves several components touches them all before it moves one.
    void Touch(TComponent& component);
    // Before the action changes what the form file record keeps of the component as the file had
    // it (a non-visual component's Left and Top); touches it too.
    void TouchKept(TComponent& component);
    // A component the action made, owned by the form.
    void Created(TComponent& component);
    // Takes the components out of the form (off their parents, out of the form's
    // components), kept alive for undo.
    void Remove(const std::vector<TComponent*>& components);
    // Before the action reads a new form in: the form's file record goes with the step.
    void KeepRecord();

    // The action's undo step, the form as it is now being its after side.
    std::unique_ptr<TUndoStep> Finish(TDesignState after);
    // Puts the form back as it was before the action; the step, undone, says what that did.
    std::unique_ptr<TUndoStep> Revert();

private:
    TUndoStep::TEntry& Entry(TComponent& component, bool existed);

    std::unique_ptr<TUndoStep> FStep;
    std::unordered_map<const TComponent*, std::size_t> FIndex;
};
