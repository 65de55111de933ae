// SPDX-License-Identifier: MIT
// The session's glyph editor: the slots of the one selected five-way button, a preview of it
// with the editor's changes, and those changes as one action.
#include "designer/DesignErrors.h"
#include "designer/Designer.h"
#include "designer/GlyphEdit.h"
#include "platform/graphics/Bitmap.h"

// Reads, previews and changes the glyphs of the one selected component. Each glyph call gets its
// button here, and the throw for any other selection becomes a refusal in the caller. Previews
// work on the changes without an action, while ChangeGlyphs applies them inside one.
TComponent& TDesigner::GlyphButton() const {
    if (FSelection.size() != 1) throw EDesignError("select one five-way button to edit its glyphs");
    return *FSelection.front();
}

TDesignResult TDesigner::GlyphSlots(std::vector<TGlyphSlotView>& slots) {
    try {
        slots = TGlyphEdit::SlotsOf(GlyphButton());
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return {};
}

TDesignResult TDesigner::GlyphPreview(const std::vector<TGlyphSlotChange>& changes,
                                      TDesignImage& image) {
    try {
        TComponent& button = GlyphButton();
        image = TGlyphEdit(changes).PreviewOf(*FForm, button);
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return {};
}

TDesignResult TDesigner::ChangeGlyphs(const std::vector<TGlyphSlotChange>& changes) {
    std::optional<TGlyphEdit> edit;
    try {
        // The slots are discarded; the call is made for its exception, so an unsuitable selection
        // is refused before any action starts. An empty list of changes passes this check too,
        // then succeeds without an action.
        TGlyphEdit::SlotsOf(GlyphButton());
        edit.emplace(changes);
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    if (changes.empty()) return {};
    return Act([&] { edit->ApplyTo(GlyphButton()); });
}

TDesignResult TDesigner::ReadImageFile(const std::string& file, TDesignImage& image) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile(file);
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    // Assigned only after a successful load, so a refusal leaves the caller's image alone.
    image = {bitmap.Width(), bitmap.Height(), bitmap.Surface().Pixels()};
    return {};
}
