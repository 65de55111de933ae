// SPDX-License-Identifier: MIT
#include "hosts/designer/ArrangeMenu.h"

namespace {

// Draws the menu entries that arrange the selected controls and turns a click into a call on the
// design session. Two constant tables pair labels with the arguments of AlignSelection and
// SizeSelection, and Draw walks them; the other entries are written out one by one. Results go
// through the context's Carry, which counts a change and sets the status line, while the glyph
// entry opens the editor instead.
struct TAlignItem {
    const char* Label;
    TDesignAlign How;
};
constexpr TAlignItem kAligns[] = {
    {"Lefts", TDesignAlign::Left},
    {"Rights", TDesignAlign::Right},
    {"Tops", TDesignAlign::Top},
    {"Bottoms", TDesignAlign::Bottom},
    {"Horizontal centres", TDesignAlign::HCenter},
    {"Vertical centres", TDesignAlign::VCenter},
    {"Centre across the parent", TDesignAlign::ParentHCenter},
    {"Centre down the parent", TDesignAlign::ParentVCenter},
};

struct TSizeItem {
    const char* Label;
    TDesignDimension Dimension;
    TDesignSizeTo To;
};
constexpr TSizeItem kSizes[] = {
    {"Widths: smallest", TDesignDimension::Width, TDesignSizeTo::Smallest},
    {"Widths: largest", TDesignDimension::Width, TDesignSizeTo::Largest},
    {"Widths: first", TDesignDimension::Width, TDesignSizeTo::First},
    {"Heights: smallest", TDesignDimension::Height, TDesignSizeTo::Smallest},
    {"Heights: largest", TDesignDimension::Height, TDesignSizeTo::Largest},
    {"Heights: first", TDesignDimension::Height, TDesignSizeTo::First},
};

} // namespace

bool TArrangeMenu::Item(const char* label, bool enabled) {
    return ReportedMenuItem(FContext.Layout, label, nullptr, false, enabled);
}

// The caller owes an ImGui::EndMenu only when this returns true.
bool TArrangeMenu::SubMenu(const char* label, bool enabled) {
    const bool open = ImGui::BeginMenu(label, enabled);
    FContext.Layout.Item(std::string("item:") + label);
    return open;
}

void TArrangeMenu::Draw() {
    TDesignSession& session = FContext.Session;
    // Taken once for the whole menu, so a click on one entry does not change which of the later
    // ones are enabled until the next frame.
    const TSelectionView selection = session.Selection();
    // Without bounds there is nothing to arrange, and the submenus and both order entries are
    // greyed out.
    const bool controls = !selection.Bounds.empty();
    if (SubMenu("Align", controls)) {
        for (const TAlignItem& item : kAligns)
            if (Item(item.Label)) FContext.Carry(session.AlignSelection(item.How));
        ImGui::EndMenu();
    }
    if (SubMenu("Size", controls)) {
        for (const TSizeItem& item : kSizes)
            if (Item(item.Label)) FContext.Carry(session.SizeSelection(item.Dimension, item.To));
        ImGui::EndMenu();
    }
    if (SubMenu("Space", controls)) {
        if (Item("Equally across")) FContext.Carry(session.SpaceSelection(TDesignSpacing::Across));
        if (Item("Equally down")) FContext.Carry(session.SpaceSelection(TDesignSpacing::Down));
        ImGui::EndMenu();
    }
    if (Item("Bring to Front", controls))
        FContext.Carry(session.BringToFront(), "brought to front");
    if (Item("Send to Back", controls)) FContext.Carry(session.SendToBack(), "sent to back");
    ImGui::Separator();
    // Needs exactly one selected name: none or two leave the entry disabled.
    if (Item("Edit glyphs...", selection.Names.size() == 1)) FGlyphs.Open(false);
}
