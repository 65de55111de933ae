/*
 * Keeps two stacks of whole-form states. Recording an action pushes onto the undo stack and
 * empties the redo stack; undo and redo move one state across, swapping it for the current one.
 */
#include "designer/UndoStack.h"

#include <utility>

namespace {
// Needs a non-empty from, since back() and pop_back() have no check; callers ask CanUndo or
// CanRedo first.
TFormState Trade(std::vector<TFormState>& from, std::vector<TFormState>& to, TFormState current) {
    to.push_back(std::move(current));
    TFormState state = std::move(from.back());
    from.pop_back();
    return state;
}
} // namespace

void TUndoStack::Record(TFormState before) {
    FUndo.push_back(std::move(before));
    FRedo.clear();
}

TFormState TUndoStack::Undo(TFormState current) {
    return Trade(FUndo, FRedo, std::move(current));
}

TFormState TUndoStack::Redo(TFormState current) {
    return Trade(FRedo, FUndo, std::move(current));
}

void TUndoStack::Clear() {
    FUndo.clear();
    FRedo.clear();
}

std::size_t TUndoStack::Bytes() const {
    std::size_t n = 0;
    for (const auto* stack : {&FUndo, &FRedo})
        for (const TFormState& s : *stack)
            n += s.Bytes.size();
    return n;
}
