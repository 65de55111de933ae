// SPDX-License-Identifier: MIT
#include "designer/UndoHistory.h"

#include <algorithm>

// Moves steps between a done list and an undone list, each step switching the form as it crosses,
// and keeps FBytes as the sum over both. Recording empties the undone list, then trims the done
// one to the budget.
void TUndoHistory::Record(std::unique_ptr<TUndoStep> step) {
    for (const auto& undone : FRedo)
        FBytes -= undone->Bytes();
    FRedo.clear();
    FBytes += step->Bytes();
    FUndo.push_back(std::move(step));
    Trim();
}

const TUndoStep& TUndoHistory::Undo() {
    FRedo.push_back(std::move(FUndo.back()));
    FUndo.pop_back();
    FRedo.back()->Undo();
    return *FRedo.back();
}

const TUndoStep& TUndoHistory::Redo() {
    FUndo.push_back(std::move(FRedo.back()));
    FRedo.pop_back();
    FUndo.back()->Redo();
    return *FUndo.back();
}

void TUndoHistory::Clear() {
    FRedo.clear();
    FUndo.clear();
    FBytes = 0;
    FDropped = FNoted = false;
}

void TUndoHistory::SetBudget(std::size_t bytes) {
    FBudget = bytes;
    Trim();
}

void TUndoHistory::Trim() {
    // The newest step stays however large it is: the action just done can always be undone.
    std::size_t drop = 0;
    // With a budget of 50 and done steps of 40, 40 and 20, the first two go and 20 stays. Undone
    // steps count towards FBytes but are not dropped here.
    while (FBytes > FBudget && drop + 1 < FUndo.size())
        FBytes -= FUndo[drop++]->Bytes();
    if (drop == 0) return;
    FUndo.erase(FUndo.begin(), FUndo.begin() + static_cast<std::ptrdiff_t>(drop));
    FDropped = true;
}

std::string TUndoHistory::TakeNote() {
    if (!FDropped || FNoted) return {};
    FNoted = true;
    // The shift rounds down to whole MiB; budgets below one are given in bytes.
    const std::string budget = FBudget >= (std::size_t{1} << 20)
                                   ? std::to_string(FBudget >> 20) + " MiB"
                                   : std::to_string(FBudget) + " bytes";
    return "undo history over " + budget +
           ": the oldest steps are dropped, so not every action can be undone";
}
