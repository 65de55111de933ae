// SPDX-License-Identifier: MIT
#include "hosts/designer/StructurePanel.h"

#include "hosts/designer/FormView.h"

#include <algorithm>

namespace {

constexpr float kIndent = 14;

} // namespace

void TStructurePanel::Pick(const TComponentTreeNode& node, bool add, bool toggle) {
    TDesignSession& session = FContext.Session;
    const bool form = node.Depth == 0;
    std::vector<std::string> names;
    if ((add || toggle) && !form) {
        names = session.Selection().Names;
        const auto at = std::find(names.begin(), names.end(), node.Name);
        if (at == names.end())
            names.push_back(node.Name);
        else if (toggle)
            names.erase(at);
    } else if (!form) {
        names.push_back(node.Name);
    }
    FContext.Carry(session.Select(names));
}

void TStructurePanel::Draw() {
    if (FGeneration != FContext.Generation) {
        FNodes = FContext.Session.ComponentTree();
        FGeneration = FContext.Generation;
        std::vector<std::string> selected;
        for (const TComponentTreeNode& node : FNodes)
            if (node.Selected) selected.push_back(node.Name);
        FScrollToSelection = FScrollToSelection || selected != FSelected;
        FSelected = std::move(selected);
    }
    // Copied: a pick asks for a new tree.
    const std::vector<TComponentTreeNode> nodes = FNodes;
    for (const TComponentTreeNode& node : nodes) {
        ImGui::PushID(node.Name.c_str());
        ImGui::Indent(kIndent * FContext.Scale * static_cast<float>(node.Depth) + 1);
        std::string label = node.Name + ": " + node.ClassName;
        if (node.Placeholder) label += "  (placeholder)";
        if (node.Placeholder) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.3f, 0, 1));
        if (ImGui::Selectable(label.c_str(), node.Selected))
            Pick(node, DesignShiftNow() & dsShift, DesignShiftNow() & dsCtrl);
        if (node.Placeholder) ImGui::PopStyleColor();
        FContext.Layout.Item("node:" + node.Name);
        if (node.Selected && FScrollToSelection) {
            if (!ImGui::IsItemVisible()) ImGui::SetScrollHereY();
            FScrollToSelection = false;
        }
        ImGui::Unindent(kIndent * FContext.Scale * static_cast<float>(node.Depth) + 1);
        ImGui::PopID();
    }
}
