#pragma once
// Undo and redo as whole-form snapshots: each design action records the form as it was before,
// so that undoing any sequence of actions gives back the form's text byte for byte.
#include <cstdint>
#include <string>
#include <vector>

struct TFormState {
    std::vector<std::uint8_t> Bytes; // the form as a binary form file
    std::string RootClass;
    std::vector<std::string> Selection; // names; empty for the form
    std::uint64_t Id = 0;               // tells states apart for the modified mark
};

class TUndoStack {
public:
    // The state before an action; what could be redone is gone.
    void Record(TFormState before);
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // Trade the current state for the one to go back (or forward) to.
    TFormState Undo(TFormState current);
    TFormState Redo(TFormState current);
    void Clear();
    // What the snapshots hold, for measurements.
    std::size_t Bytes() const;

private:
    std::vector<TFormState> FUndo;
    std::vector<TFormState> FRedo;
};
