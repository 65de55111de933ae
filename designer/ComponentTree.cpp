// SPDX-License-Identifier: MIT
#include "designer/ComponentTree.h"

#include "designer/FormAccess.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// Lists a form's components as rows, each with its depth, a parent directly before what it holds.
// The constructor groups the components by stream parent, and Build walks down from the form
// through those groups. Good for one Build, which moves the rows out.
class TTreeBuilder {
public:
    TTreeBuilder(const TForm& form, const std::string& rootClass,
                 const std::vector<TComponent*>& selection)
        : FForm(form), FRootClass(rootClass), FSelection(selection.begin(), selection.end()) {
        for (int i = 0; i < form.ComponentCount(); ++i) {
            const TComponent* c = form.Components(i);
            const TComponent* parent = TLoadedForm::StreamParent(*c);
            FChildren[parent].push_back(c);
            FHolderOf.emplace(c, parent);
        }
    }

    std::vector<TComponentTreeNode> Build() {
        // The form is the row of depth 0 and counts as selected when no component is.
        FNodes.push_back({FForm.Name(), FRootClass, 0, false, false, FSelection.empty()});
        FListed.insert(&FForm);
        AddChildren(FForm, 1);
        // What no chain of holders leads to from the form still shows, under it.
        for (int i = 0; i < FForm.ComponentCount(); ++i)
            if (!FListed.contains(FForm.Components(i))) Add(*FForm.Components(i), 1);
        return std::move(FNodes);
    }

private:
    void Add(const TComponent& c, int depth) {
        // The insertion is also the test for rows already listed: controls are reached twice by
        // AddChildren, and a ring of holders would otherwise recurse without end.
        if (!FListed.insert(&c).second) return;
        FNodes.push_back({c.Name(), TLoadedForm::FileClassName(c), depth,
                          TLoadedForm::IsPlaceholder(c),
                          dynamic_cast<const TControl*>(&c) == nullptr, FSelection.contains(&c)});
        AddChildren(c, depth + 1);
    }

    void AddChildren(const TComponent& parent, int depth) {
        // The reference outlives the recursion below, though that may add entries to FChildren: an
        // unordered_map does not move its elements when it grows.
        const std::vector<const TComponent*>& held = FChildren[&parent];
        if (const auto* holder = dynamic_cast<const TWinControl*>(&parent))
            for (const TControl* c : ControlsOf(*holder))
                if (const auto at = FHolderOf.find(c);
                    at != FHolderOf.end() && at->second == &parent)
                    Add(*c, depth);
        // Controls listed by the loop above return at once from Add, which leaves the others in
        // creation order.
        for (const TComponent* c : held)
            Add(*c, depth);
    }

    const TForm& FForm;
    std::string FRootClass;
    std::unordered_set<const TComponent*> FSelection;
    std::unordered_map<const TComponent*, std::vector<const TComponent*>> FChildren;
    std::unordered_map<const TComponent*, const TComponent*> FHolderOf; // the form's components
    std::unordered_set<const TComponent*> FListed;
    std::vector<TComponentTreeNode> FNodes;
};

} // namespace

std::vector<TComponentTreeNode> ComponentTreeOf(const TForm& form, const std::string& rootClass,
                                                const std::vector<TComponent*>& selection) {
    return TTreeBuilder(form, rootClass, selection).Build();
}
