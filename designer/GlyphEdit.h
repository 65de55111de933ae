// SPDX-License-Identifier: MIT
#pragma once
// The glyph editor's work on a five-way button: each slot of its face shows the slot's bitmap of
// Glyphs or, while that is empty, one character of the Caption (centre the 1st, left the 2nd,
// right the 3rd, top the 4th, bottom the 5th, the caption read as padded with blanks). The
// button is known by these published properties alone, so any class that has them is one.
#include "designer/DesignSession.h"
#include "platform/components/Component.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"

#include <memory>
#include <string>
#include <vector>

// The glyph editor's changes of one button's slots, checked and read in.
class TGlyphEdit {
public:
    // Reads the files and checks the letters; raises EDesignError with the reason.
    explicit TGlyphEdit(const std::vector<TGlyphSlotChange>& changes);

    // Raises EDesignError for a component that is no five-way button.
    static std::vector<TGlyphSlotView> SlotsOf(TComponent& button);
    // Through the properties' writers: each bitmap changed reports itself, the caption once.
    void ApplyTo(TComponent& button) const;
    // A copy of the button with the changes, on a copy of the form without its other
    // components: at its size, shape and style, on the form's colour, with nothing of the form
    // over it. It costs the button, not the form.
    TDesignImage PreviewOf(TForm& form, TComponent& button) const;

private:
    struct TSlotChange {
        TGlyphSlot Slot;
        TGlyphSlotChange::TGlyphChange Glyph;
        std::unique_ptr<TBitmap> Image; // Load: the file's picture; Clear: empty
        bool SetLetter;
        char Letter; // ' ' for none
    };
    std::vector<TSlotChange> FChanges;
};
