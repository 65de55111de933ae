// SPDX-License-Identifier: MIT
#pragma once
// The entries that arrange the selection, in the Edit menu and the context menu alike: Align
// (to the first selected, or centred in the parent), Size, Space, Bring to Front, Send to Back,
// each one undo step, and Edit glyphs.
#include "hosts/designer/DesignerContext.h"
#include "hosts/designer/GlyphEditor.h"

class TArrangeMenu {
public:
    TArrangeMenu(TDesignerContext& context, TGlyphEditor& glyphs)
        : FContext(context), FGlyphs(glyphs) {}
    // Inside an open menu.
    void Draw();

private:
    bool Item(const char* label, bool enabled = true);
    bool SubMenu(const char* label, bool enabled);

    TDesignerContext& FContext;
    TGlyphEditor& FGlyphs;
};
