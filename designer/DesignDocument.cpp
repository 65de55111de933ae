// SPDX-License-Identifier: MIT
#include "designer/DesignDocument.h"

#include "designer/FormAccess.h"
#include "designer/NonVisual.h"

TDesignDocument::TDesignDocument() : FForm(std::make_unique<TDesignForm>()), FReferences(*FForm) {}

// Raising the structure count makes NonVisual and PlaceholderNote work out their results again at
// the next call.
void TDesignDocument::Rebuilt() {
    FReferences.Rebuild();
    FNames.Clear();
    ++FStructure;
}

// Updates the index only for the components the step names, instead of rebuilding it, and hands
// back the names the step freed.
void TDesignDocument::Followed(const TUndoStep& step) {
    for (TComponent* c : step.Components())
        FReferences.Update(*c);
    for (const std::string& name : step.FreedNames())
        FNames.Freed(name);
    if (step.Restructures()) ++FStructure;
}

// The order matters: the old components and the file record go into the change before LoadTree
// fills the form anew, and only then are the new components recorded as created.
void TDesignDocument::ReplaceForm(TFormChange& change, TFormObject tree) {
    change.Touch(*FForm);
    std::vector<TComponent*> old;
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        old.push_back(FForm->Components(i));
    change.Remove(old);
    change.KeepRecord();
    FRootClass = File().LoadTree(std::move(tree), "", FReadOptions);
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        change.Created(*FForm->Components(i));
}

TFormObject TDesignDocument::FormTree() const {
    return File().Tree(FRootClass);
}

// An empty or unknown name, or one of a component that cannot hold controls, gives the form.
TWinControl& TDesignDocument::ParentNamed(const std::string& name) const {
    if (!name.empty())
        if (auto* parent = dynamic_cast<TWinControl*>(FindDesignComponent(*FForm, name)))
            return *parent;
    return *FForm;
}

const std::vector<TComponent*>& TDesignDocument::NonVisual() {
    // The stored count starts at the highest 64-bit value while FStructure starts at 0, so the
    // first call always works the list out.
    if (FNonVisualStructure != FStructure) {
        FNonVisual = NonVisualComponentsOf(*FForm);
        FNonVisualStructure = FStructure;
    }
    return FNonVisual;
}

const std::string& TDesignDocument::PlaceholderNote() {
    // Asked for every frame; only components coming or going change it.
    if (FNoteStructure != FStructure) {
        FNote = File().PlaceholderNote();
        FNoteStructure = FStructure;
    }
    return FNote;
}
