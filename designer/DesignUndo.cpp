// SPDX-License-Identifier: MIT
#include "designer/DesignUndo.h"

#include "designer/DesignErrors.h"

// Carries a change of the form from start to history and back. Act runs the change against a
// recording, which Record turns into a step or, on an exception, Revert takes back; Undo and Redo
// share Apply. Record, Apply and the failure path of Act go through Follow, so selection, root
// class, state id and the document's indexes move together with the form.
TDesignResult TDesignUndo::Act(const std::function<void(TFormChange&)>& change) {
    if (FDocument.Testing()) return TDesignResult::Refused("the form is being tested");
    if (FInterrupt) FInterrupt();
    // Built after the interruption, so that State() holds the selection as it is once a drag has
    // stopped.
    auto recording = std::make_unique<TFormChange>(FDocument.Form(), State());
    try {
        change(*recording);
    } catch (const std::exception& e) {
        try {
            Follow(*recording->Revert());
        } catch (const std::exception&) {
            // What was changed goes back through the writers that took it; should one refuse
            // now, the form stays as the failure left it, which the refusal reports.
        }
        if (const auto* form = dynamic_cast<const EFormFileError*>(&e))
            return TDesignResult::Refused(form->Reason(), FormErrorLine(*form));
        if (const auto* design = dynamic_cast<const EDesignError*>(&e))
            return TDesignResult::Refused(design->what(), design->Line());
        return TDesignResult::Refused(e.what());
    }
    Record(std::move(recording));
    return {};
}

void TDesignUndo::Record(std::unique_ptr<TFormChange> change) {
    // Set before Finish, because State() then describes the step's new side. With FStateId 4 and
    // FNextId 9 the step leads from 4 to 9, and undoing it restores 4; 9 is not given out again.
    FStateId = FNextId++;
    std::unique_ptr<TUndoStep> step = change->Finish(State());
    Follow(*step);
    FHistory.Record(std::move(step));
}

TDesignState TDesignUndo::State() const {
    return {FSelection.Items(), FDocument.RootClass(), FStateId};
}

void TDesignUndo::Follow(const TUndoStep& step) {
    const TDesignState& state = step.Shown();
    FSelection.Set(state.Selection);
    FDocument.SetRootClass(state.RootClass);
    // Coming back to the saved step's id makes Modified() false again.
    FStateId = state.Id;
    FDocument.Followed(step);
}

TDesignResult TDesignUndo::Undo() {
    return Apply(false);
}

TDesignResult TDesignUndo::Redo() {
    return Apply(true);
}

TDesignResult TDesignUndo::Apply(bool redo) {
    if (FDocument.Testing()) return TDesignResult::Refused("the form is being tested");
    if (!(redo ? FHistory.CanRedo() : FHistory.CanUndo()))
        return TDesignResult::Refused(redo ? "there is nothing to redo"
                                           : "there is nothing to undo");
    if (FInterrupt) FInterrupt();
    try {
        Follow(redo ? FHistory.Redo() : FHistory.Undo());
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    return {};
}

void TDesignUndo::Reset() {
    FHistory.Clear();
    // One fresh id for both: unmodified, yet distinct from the previous form's states.
    FStateId = FSavedId = FNextId++;
}
