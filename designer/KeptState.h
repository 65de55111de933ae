// SPDX-License-Identifier: MIT
#pragma once
// What a form file record keeps of one component as the file had it (LoadedForm.h): the
// file's properties in file order with their spelling, which of them went into published
// properties, and the references among the kept ones. An action that changes a kept property
// (a non-visual component's Left and Top, which no class publishes) takes it before and after,
// so that undo and redo give back the file's very spelling.
#include "platform/components/Component.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <cstddef>
#include <vector>

// The kept part of one component's file record entry, as a value.
class TKeptState {
public:
    // The component's now; empty when no file had it.
    static TKeptState Of(const TComponent& component);
    // Puts it back. A component that no file had gets a record entry only for something to keep.
    void Apply(TComponent& component) const;
    // Whether both hold the same properties and references.
    bool SameAs(const TKeptState& other) const;
    // The memory the copy holds.
    std::size_t Bytes() const;

private:
    std::vector<TFormProperty> FProperties;
    std::vector<bool> FBound;
    std::vector<TKeptReference> FReferences;
};
