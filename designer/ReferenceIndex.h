// SPDX-License-Identifier: MIT
#pragma once
// Which components of the form refer to which (published component references, sub-objects'
// included), so that deleting a component finds the references to it without looking at every
// component. The designer tells the index each component an action touched.
#include "platform/components/Component.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

// The references among one form's components, both ways.
class TReferenceIndex {
public:
    // Empty until Rebuild.
    explicit TReferenceIndex(const TComponent& form) : FForm(form) {}

    // The form and every component it owns anew.
    void Rebuild();
    // The component's references as they are now, while the form owns it (or is it).
    void Update(const TComponent& component);
    // A component that left the form, or goes: its references, not those to it.
    void Forget(const TComponent& component);
    // The components of the form that refer to the target, in no particular order.
    std::vector<TComponent*> ReferrersOf(const TComponent& target) const;

private:
    const TComponent& FForm;
    std::unordered_map<const TComponent*, std::vector<const TObject*>> FTargets; // by referrer
    std::unordered_map<const TObject*, std::unordered_set<const TComponent*>> FReferrers;
};
