// SPDX-License-Identifier: MIT
#include "hosts/designer/StructurePanel.h"

#include "hosts/designer/FormView.h"

#include <algorithm>

namespace {

// Shows the component tree as an indented list and turns clicks into selection changes. Draw keeps
// a copy of the nodes, renewed only when the structure or the selected names differ from those
// last seen, and lays out the rows in view. A click is remembered during the loop and given to
// Pick afterwards, which builds the new list of names and passes it to the session.
constexpr float kIndent = 14;

} // namespace

void TStructurePanel::Pick(const TComponentTreeNode& node, bool add, bool toggle) {
    TDesignSession& session = FContext.Session;
    const bool form = node.Depth == 0;
    std::vector<std::string> names;
    // The form takes no part in multiple selection: clicking it sends an empty list whatever keys
    // are held. With A and B selected, Ctrl on B leaves A, while Shift on B changes nothing.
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
    // The tree follows the components and the selection only: a move leaves it as it was.
    if (FGeneration != FContext.Generation) {
        FGeneration = FContext.Generation;
        TDesignSession& session = FContext.Session;
        std::vector<std::string> selected = session.Selection().Names;
        if (FStructure != session.StructureGeneration() || selected != FSelected) {
            FNodes = session.ComponentTree();
            FStructure = session.StructureGeneration();
            // Or-ed with the old flag, so a scroll still waiting is not lost when only the
            // structure changes.
            FScrollToSelection = FScrollToSelection || selected != FSelected;
            FSelected = std::move(selected);
        }
    }
    // The first selected row, when a new selection is to be scrolled into view.
    int scrollTo = -1;
    if (FScrollToSelection) {
        const auto selected = std::find_if(FNodes.begin(), FNodes.end(),
                                           [](const TComponentTreeNode& n) { return n.Selected; });
        if (selected != FNodes.end()) scrollTo = static_cast<int>(selected - FNodes.begin());
    }
    // Rows are one line each: only those in view are laid out, so a frame costs the view.
    int picked = -1;
    bool add = false, toggle = false;
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(FNodes.size()));
    // Without this the clipper would skip a selected row outside the view, and the scroll request
    // inside the loop would never be reached.
    if (scrollTo >= 0) clipper.ForceDisplayRangeByIndices(scrollTo, scrollTo + 1);
    while (clipper.Step())
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const TComponentTreeNode& node = FNodes[static_cast<std::size_t>(i)];
            ImGui::PushID(node.Name.c_str());
            // The 1 keeps the indent from being zero for the form, which ImGui would take as its
            // default width.
            const float indent = kIndent * FContext.Scale * static_cast<float>(node.Depth) + 1;
            ImGui::Indent(indent);
            std::string label = node.Name + ": " + node.ClassName;
            if (node.Placeholder) label += "  (placeholder)";
            if (node.Placeholder) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.3f, 0, 1));
            if (ImGui::Selectable(label.c_str(), node.Selected)) {
                picked = i;
                add = DesignShiftNow() & dsShift;
                toggle = DesignShiftNow() & dsCtrl;
            }
            if (node.Placeholder) ImGui::PopStyleColor();
            FContext.Layout.Item("node:" + node.Name);
            if (i == scrollTo) {
                // A row already in view leaves the list where it is, but the request is spent
                // either way.
                if (!ImGui::IsItemVisible()) ImGui::SetScrollHereY();
                FScrollToSelection = false;
            }
            ImGui::Unindent(indent);
            ImGui::PopID();
        }
    // Copied: a pick asks for a new tree.
    if (picked >= 0)
        Pick(TComponentTreeNode(FNodes[static_cast<std::size_t>(picked)]), add, toggle);
}
