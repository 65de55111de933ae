// SPDX-License-Identifier: MIT
#pragma once
// The glyph editor of a five-way button: its five slots laid out as the face lays them out
// (top, left, centre, right, bottom) around a live preview of the button at its size, shape
// and style. Each slot shows its picture, loads another (a BMP or PNG file named in a field
// under it) or clears it, and edits its caption letter, which shows while the slot has no
// picture. OK applies every change as one undo step; Cancel changes nothing.
#include "hosts/designer/DesignerContext.h"
#include "hosts/designer/ImageTexture.h"

#include <array>
#include <string>
#include <vector>

class TGlyphEditor {
public:
    explicit TGlyphEditor(TDesignerContext& context) : FContext(context) {}

    // On the one selected five-way button; otherwise the status line says why, unless quiet.
    void Open(bool quiet);
    // The editor, when open; at the top level of a frame.
    void Draw();

private:
    struct TSlot {
        TGlyphSlotView View; // as the button has it
        TGlyphSlotChange Change;
        TTexture Picture;
        std::string Letter; // as edited
        std::string File;   // the field under the slot, while Loading
        bool Loading = false;
    };

    void DrawSlot(TSlot& slot);
    void DrawPreview();
    // Asks for the preview again; a change it refuses is taken back and its reason shown.
    void Changed(TSlot& slot, const TGlyphSlotChange& before);
    void Close();

    TDesignerContext& FContext;
    bool FOpenNow = false;
    bool FOpen = false;
    std::array<TSlot, kGlyphSlotCount> FSlots;
    TTexture FPreview;
    int FPreviewWidth = 0;
    int FPreviewHeight = 0;
    std::string FError;
};
