// SPDX-License-Identifier: MIT
#include "designer/KeptState.h"

#include "platform/streaming/binding/LoadedForm.h"

// Copies a component's entry in the form file record out as a value and writes it back later. Of
// and Apply carry the same three lists, which belong together: FBound has its flags in the order
// of FProperties. SameAs compares two such copies, and Bytes adds up the memory of one.
TKeptState TKeptState::Of(const TComponent& component) {
    TKeptState state;
    if (const TReadObject* read = TLoadedForm::KeptOf(component)) {
        state.FProperties = read->Node.Properties;
        state.FBound = read->Bound;
        state.FReferences = read->References;
    }
    return state;
}

void TKeptState::Apply(TComponent& component) const {
    TReadObject* read = TLoadedForm::KeptOf(component);
    // Without this, putting back an empty state would make an entry for a component that had none.
    if (!read && FProperties.empty()) return;
    if (!read) read = &TLoadedForm::MakeKept(component);
    read->Node.Properties = FProperties;
    read->Bound = FBound;
    read->References = FReferences;
}

bool TKeptState::SameAs(const TKeptState& other) const {
    if (FProperties != other.FProperties || FBound != other.FBound ||
        FReferences.size() != other.FReferences.size())
        return false;
    // The sizes are equal here, so one index serves both lists.
    for (std::size_t i = 0; i < FReferences.size(); ++i)
        if (FReferences[i].Index != other.FReferences[i].Index) return false;
    return true;
}

std::size_t TKeptState::Bytes() const {
    std::size_t n = FProperties.capacity() * sizeof(TFormProperty) + FBound.capacity() / 8 +
                    FReferences.capacity() * sizeof(TKeptReference);
    for (const TFormProperty& p : FProperties)
        n += p.Name.capacity() + p.Value.Text.capacity() + p.Value.Bytes.capacity();
    return n;
}
