// SPDX-License-Identifier: MIT
#pragma once
// Undo and redo for one session: every change of the form goes through here as one step of the
// history (UndoHistory.h), whether an action (Act) or a drag that records what it did
// (Record); undoing and redoing a step bring back its side's form, selection and root class,
// and the document's indexes follow. The state ids tell whether the form differs from the one
// last saved.
#include "designer/DesignDocument.h"
#include "designer/DesignSelection.h"
#include "designer/FormChange.h"
#include "designer/UndoHistory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The history of one session's form and how steps are taken and applied.
class TDesignUndo {
public:
    // Over the document's form and its selection, an empty history.
    TDesignUndo(TDesignDocument& document, TDesignSelection& selection)
        : FDocument(document), FSelection(selection) {}

    // What has to stop before the form changes otherwise (a drag under way), called before
    // every action, undo and redo.
    void SetInterruption(std::function<void()> interrupt) { FInterrupt = std::move(interrupt); }

    // Runs one undoable action, one undo step: change does it and tells the TFormChange what
    // it touches, makes and removes (FormChange.h), so that the step holds just that. Any
    // failure puts the form back as it was. A new action is one call:
    //     return undo.Act([&](TFormChange& change) {
    //         for (TControl& c : controls) // all of them first, then the changes
    //             change.Touch(c);
    //         for (TControl& c : controls)
    //             c.SetLeft(0);
    //     });
    // Touching covers a component's properties and its place: an action that reorders
    // (BringToFront, SetControlIndex) or reparents touches what it moves; one that makes a
    // component calls change.Created, one that takes components away change.Remove.
    TDesignResult Act(const std::function<void(TFormChange& change)>& change);
    // Records a change done outside Act (a drag) as one undo step.
    void Record(std::unique_ptr<TFormChange> change);
    // The form went to one side of the step (done, undone, redone or reverted): the design
    // state of that side, and the indexes follow what the step changed.
    void Follow(const TUndoStep& step);
    // The design state now, as a step keeps it.
    TDesignState State() const;

    // Undoes the last step.
    TDesignResult Undo();
    // Redoes the last step undone.
    TDesignResult Redo();
    // Whether a step is there to undo.
    bool CanUndo() const { return FHistory.CanUndo(); }
    // Whether an undone step is there to redo.
    bool CanRedo() const { return FHistory.CanRedo(); }

    // A form read anew: no steps, a new state that counts as saved.
    void Reset();
    // The form as it is now was saved.
    void Saved() { FSavedId = FStateId; }
    // Whether the form differs from the one last saved (or read).
    bool Modified() const { return FStateId != FSavedId; }
    // Tells the states of the form apart: it changes with every step taken, undone or redone.
    std::uint64_t StateId() const { return FStateId; }

    // The memory the steps may hold.
    void SetBudget(std::size_t bytes) { FHistory.SetBudget(bytes); }
    // Once after steps were dropped for the budget, a line that says so; else empty.
    std::string TakeNote() { return FHistory.TakeNote(); }
    // What the undo and redo steps hold.
    std::size_t Bytes() const { return FHistory.Bytes(); }

private:
    // Undoes, or redoes, the next step.
    TDesignResult Apply(bool redo);

    TDesignDocument& FDocument;
    TDesignSelection& FSelection;
    std::function<void()> FInterrupt;
    TUndoHistory FHistory;
    std::uint64_t FStateId = 0;
    std::uint64_t FSavedId = 0;
    std::uint64_t FNextId = 1;
};
