// SPDX-License-Identifier: MIT
#pragma once
// One undoable action as what it changed: for each component it touched, the properties that
// differ (before and after), its place (in the form's components, on a parent, at which
// positions: an order change, as bringing a control to the front, is a change of place) and,
// when the action changed them, the properties the file record keeps of it (KeptState.h).
// Components the action took out of the form, or made, are kept alive by the step while they are
// out of it, so that undo and redo put back the very same components, where they were: pointers to
// them, and what the form file record says of them, stay good. A step that replaced the whole form
// also keeps the file record of the side that is not shown. TFormChange (FormChange.h) records a
// step.
#include "designer/KeptState.h"
#include "designer/PropertyState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The designer's own state on one side of a step.
struct TDesignState {
    std::vector<TComponent*> Selection; // empty: the form
    std::string RootClass;              // the class the form is saved as (TForm1)
    std::uint64_t Id = 0;               // tells states apart for the modified mark
};

// One undoable action, which shows the form on one side of it.
class TUndoStep {
public:
    ~TUndoStep();
    TUndoStep(const TUndoStep&) = delete;
    TUndoStep& operator=(const TUndoStep&) = delete;

    // Puts the form as it was before the action, gives that side's design state.
    const TDesignState& Undo();
    // Puts the form as it was after the action, gives that side's design state.
    const TDesignState& Redo();
    // The memory the step holds, the components it keeps out of the form included.
    std::size_t Bytes() const { return FBytes; }
    // The design state of the side the form shows.
    const TDesignState& Shown() const { return FDone ? FAfter : FBefore; }

    // What the last change of sides (the action itself, Undo or Redo) did, for the indexes
    // the designer keeps: the components it touched, made or removed, the names that are no
    // longer taken, and whether components came or went.
    std::vector<TComponent*> Components() const;
    // The names the last change of sides freed.
    const std::vector<std::string>& FreedNames() const { return FFreed; }
    // Whether components came, went, changed places or names with the last change of sides.
    bool Restructures() const { return FRestructures; }

private:
    friend class TFormChange;

    struct TPlace {
        bool Owned = false;
        int OwnerIndex = -1;
        TWinControl* Parent = nullptr;
        int ParentIndex = -1;
        bool operator==(const TPlace&) const = default;
    };
    struct TEntry {
        TComponent* Component;
        std::string Name; // when touched
        TPlace Before, After;
        TPropertyState BeforeValues, AfterValues;
    };
    // What the file record keeps of the component of one entry, where the action changed it:
    // few actions do, so the entries do not carry it.
    struct TKeptChange {
        std::size_t Entry;
        TKeptState Before, After;
    };

    explicit TUndoStep(TForm& form) : FForm(form) {}
    TPlace PlaceOf(const TComponent& component) const;
    void Show(bool after);
    void Place(bool after);
    void HandRecord();

    TForm& FForm;
    std::vector<TEntry> FEntries;
    std::vector<TKeptChange> FKept;
    TDesignState FBefore, FAfter;
    std::unique_ptr<TComponent> FRecordHolder; // null unless the step replaced the whole form
    bool FDone = true;                         // the form shows the after side
    std::size_t FBytes = 0;
    std::vector<std::string> FFreed;
    bool FRestructures = false;
};
