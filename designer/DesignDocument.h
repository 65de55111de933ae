// SPDX-License-Identifier: MIT
#pragma once
// The form being designed and what the designer keeps beside it: the class it is saved as, the
// file it came from, how files are read, whether it is being tested, and the indexes over its
// components (where the controls are, who refers to whom, the next free names), which every
// part of the designer shares and the undo steps keep up to date.
#include "designer/DesignForm.h"
#include "designer/FormChange.h"
#include "designer/Naming.h"
#include "designer/ReferenceIndex.h"
#include "platform/controls/Controls.h"
#include "platform/streaming/binding/LoadedForm.h"
#include "platform/streaming/format/FormTree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One session's form and the state shared by the designer's parts.
class TDesignDocument {
public:
    // An empty form, the indexes not yet built.
    TDesignDocument();
    TDesignDocument(const TDesignDocument&) = delete;
    TDesignDocument& operator=(const TDesignDocument&) = delete;

    // The form being designed, at the same address for the document's life.
    TDesignForm& Form() { return *FForm; }
    // The same, read-only.
    const TDesignForm& Form() const { return *FForm; }
    // Which components refer to which.
    TReferenceIndex& References() { return FReferences; }
    // The names of new components.
    TNameSeries& Names() { return FNames; }
    // The form as loaded from and saved to files.
    TLoadedForm File() const { return TLoadedForm(*FForm); }

    // The class the form is saved as (TForm1).
    const std::string& RootClass() const { return FRootClass; }
    // Sets the class the form is saved as.
    void SetRootClass(std::string rootClass) { FRootClass = std::move(rootClass); }
    // The file the form was opened from or saved to; empty for a new form.
    const std::string& FileName() const { return FFileName; }
    // Sets the file the form belongs to.
    void SetFileName(std::string fileName) { FFileName = std::move(fileName); }
    // How form files and form text are read.
    const TFormReadOptions& ReadOptions() const { return FReadOptions; }
    // Whether reading refuses what the platform does not know.
    void SetStrictReading(bool strict) { FReadOptions.Strict = strict; }
    // Whether the form runs as in an application rather than being designed.
    bool Testing() const { return FTesting; }
    // Marks the form tested or designed.
    void SetTesting(bool testing) { FTesting = testing; }

    // The form was read anew: the indexes from scratch.
    void Rebuilt();
    // The form went to one side of the step: the indexes follow what the step changed.
    void Followed(const TUndoStep& step);
    // Replaces the whole form with the tree's, keeping the old components and file record in
    // the change.
    void ReplaceForm(TFormChange& change, TFormObject tree);
    // The form's tree as it would be saved.
    TFormObject FormTree() const;
    // Changes whenever components come or go, change places or are renamed.
    std::uint64_t Structure() const { return FStructure; }

    // The innermost visible control under the point, enabled or not; nullptr over the bare
    // form.
    TControl* ControlAt(int x, int y) const { return FForm->ControlAtPos(x, y, true, true); }
    // The form, or the parent control of that name.
    TWinControl& ParentNamed(const std::string& name) const;
    // The form's non-visual components, worked out again only when components come or go.
    const std::vector<TComponent*>& NonVisual();
    // The line on the form's placeholders, worked out again only when components come or go.
    const std::string& PlaceholderNote();

private:
    std::unique_ptr<TDesignForm> FForm;
    TReferenceIndex FReferences;
    TNameSeries FNames;
    std::string FRootClass;
    std::string FFileName;
    TFormReadOptions FReadOptions;
    bool FTesting = false;
    std::uint64_t FStructure = 0; // counts the changes of which components are where, named how
    std::string FNote;            // the placeholder note, as of FNoteStructure
    std::uint64_t FNoteStructure = ~std::uint64_t{0};
    std::vector<TComponent*> FNonVisual; // as of FNonVisualStructure
    std::uint64_t FNonVisualStructure = ~std::uint64_t{0};
};
