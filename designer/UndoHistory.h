// SPDX-License-Identifier: MIT
#pragma once
// Undo and redo: the steps done (UndoStep.h) and those undone, within a memory budget: past it
// the oldest steps go, and the history says so once.
#include "designer/UndoStep.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The steps of one session's form, done and undone.
class TUndoHistory {
public:
    // 64 MiB.
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;

    // A step just done; what could be redone is gone.
    void Record(std::unique_ptr<TUndoStep> step);
    // Whether a step is there to undo.
    bool CanUndo() const { return !FUndo.empty(); }
    // Whether an undone step is there to redo.
    bool CanRedo() const { return !FRedo.empty(); }
    // Undoes the last step, which must be there; the step, now showing its before side.
    const TUndoStep& Undo();
    // Redoes the last step undone, which must be there; the step, now showing its after side.
    const TUndoStep& Redo();
    // Drops every step, as a new form or a file opened does.
    void Clear();

    // The memory the steps may hold; past it the oldest go, all but the newest.
    void SetBudget(std::size_t bytes);
    // The memory the steps may hold.
    std::size_t Budget() const { return FBudget; }
    // What the steps hold.
    std::size_t Bytes() const { return FBytes; }
    // Once after steps were dropped for the budget (until cleared), a line that says so; else
    // empty.
    std::string TakeNote();

private:
    void Trim();

    // Oldest first; the budget drops steps from the front, which a deque does in their number.
    std::deque<std::unique_ptr<TUndoStep>> FUndo;
    std::vector<std::unique_ptr<TUndoStep>> FRedo; // next to redo last
    std::size_t FBudget = kDefaultBudget;
    std::size_t FBytes = 0;
    bool FDropped = false; // since the history was cleared
    bool FNoted = false;
};
