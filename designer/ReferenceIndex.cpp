// SPDX-License-Identifier: MIT
#include "designer/ReferenceIndex.h"

#include "platform/components/TypeInfo.h"

namespace {

// Sub-objects nest a few levels at most; deeper is a cycle.
constexpr int kMaxDepth = 8;

// Walks the published properties of one object. A component reference goes to out, while a
// sub-object is walked in turn, so its references count as the outer component's. Update starts at
// depth 0, so levels 0 to 8 are read and a cycle stops at 9. Two properties naming one component
// put it in out twice.
void CollectTargets(const TObject& object, std::vector<const TObject*>& out, int depth) {
    const TClassInfo* info = object.ClassInfo();
    if (!info || depth > kMaxDepth) return;
    for (const TPropInfo* p : info->Properties()) {
        if (!p->GetObj) continue;
        if (p->Kind == TTypeKind::Component) {
            if (const TObject* target = p->GetObj(&object)) out.push_back(target);
        } else if (p->Kind == TTypeKind::Class) {
            if (const TObject* sub = p->GetObj(&object)) CollectTargets(*sub, out, depth + 1);
        }
    }
}

} // namespace

void TReferenceIndex::Rebuild() {
    FTargets.clear();
    FReferrers.clear();
    Update(FForm);
    for (int i = 0; i < FForm.ComponentCount(); ++i)
        Update(*FForm.Components(i));
}

void TReferenceIndex::Forget(const TComponent& component) {
    const auto found = FTargets.find(&component);
    if (found == FTargets.end()) return;
    // A target listed twice may have lost its entry on the first pass, hence the check for a
    // missing one.
    for (const TObject* target : found->second) {
        const auto referrers = FReferrers.find(target);
        if (referrers == FReferrers.end()) continue;
        referrers->second.erase(&component);
        if (referrers->second.empty()) FReferrers.erase(referrers);
    }
    FTargets.erase(found);
}

void TReferenceIndex::Update(const TComponent& component) {
    // Old references go first, so a component that has left the form ends up with none, and the
    // emplace below finds its key free.
    Forget(component);
    if (&component != &FForm && component.Owner() != &FForm) return;
    std::vector<const TObject*> targets;
    CollectTargets(component, targets, 0);
    if (targets.empty()) return;
    for (const TObject* target : targets)
        FReferrers[target].insert(&component);
    FTargets.emplace(&component, std::move(targets));
}

std::vector<TComponent*> TReferenceIndex::ReferrersOf(const TComponent& target) const {
    std::vector<TComponent*> referrers;
    if (const auto found = FReferrers.find(&target); found != FReferrers.end())
        for (const TComponent* c : found->second)
            referrers.push_back(const_cast<TComponent*>(c));
    return referrers;
}
