// SPDX-License-Identifier: MIT
#pragma once
// The structure panel: the form's component tree (the form, its controls nested as they sit
// in their parents, then the non-visual components), placeholders marked as such. A click
// selects a component, Shift or Ctrl adds it to the selection (Ctrl takes a selected one out);
// the selection on the form shows here and the other way round.
#include "hosts/designer/DesignerContext.h"

#include <string>
#include <vector>

class TStructurePanel {
public:
    explicit TStructurePanel(TDesignerContext& context) : FContext(context) {}
    void Draw();

private:
    void Pick(const TComponentTreeNode& node, bool add, bool toggle);

    TDesignerContext& FContext;
    std::vector<TComponentTreeNode> FNodes;
    std::uint64_t FGeneration = ~0ull;
    std::uint64_t FStructure = ~0ull;
    // A new selection is scrolled into view once.
    std::vector<std::string> FSelected;
    bool FScrollToSelection = false;
};
