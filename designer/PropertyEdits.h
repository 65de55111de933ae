// SPDX-License-Identifier: MIT
#pragma once
// The property grid's rows of the selection and the edits made through them, each one undo
// step: values typed or chosen (a name among them, which renames), events bound to methods,
// pictures loaded into bitmap properties, and the glyph editor's changes to the one selected
// five-way button.
#include "designer/DesignDocument.h"
#include "designer/DesignSelection.h"
#include "designer/DesignSession.h"
#include "designer/DesignUndo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/streaming/format/FormTree.h"

#include <string>
#include <vector>

struct TPropertyTarget;

// Property edits of one session's selection.
class TPropertyEdits {
public:
    // Over the session's document, its selection and its undo.
    TPropertyEdits(TDesignDocument& document, TDesignSelection& selection, TDesignUndo& undo)
        : FDocument(document), FSelection(selection), FUndo(undo) {}

    // The rows of one page of the grid for the selection (the form when nothing is selected).
    std::vector<TPropertyGridRow> Rows(TPropertyGridPage page);
    // Sets the property at path of every selected component to the value as form text spells
    // it; blank text clears it.
    TDesignResult SetProperty(const std::string& path, const std::string& value);
    // Sets the string property at path to the text as it is.
    TDesignResult SetStringProperty(const std::string& path, const std::string& text);
    // The method name an event gets when bound without one: the component's name and the
    // event's without its "On".
    std::string DefaultEventName(const std::string& path);
    // Binds the event at path to its default method unless it is bound already.
    TDesignResult BindDefaultEvent(const std::string& path);
    // The picture of the file in the bitmap property at path.
    TDesignResult LoadBitmap(const std::string& path, const std::string& file);
    // Empties the bitmap property at path.
    TDesignResult ClearBitmap(const std::string& path);
    // The picture of the bitmap property at path of the first target; empty when there is none.
    TDesignImage BitmapImage(const std::string& path);

    // The glyph slots of the one selected five-way button.
    TDesignResult GlyphSlots(std::vector<TGlyphSlotView>& slots);
    // The selected button as it would paint with the changes.
    TDesignResult GlyphPreview(const std::vector<TGlyphSlotChange>& changes, TDesignImage& image);
    // The changes to the selected button's glyphs, as one action.
    TDesignResult ChangeGlyphs(const std::vector<TGlyphSlotChange>& changes);

private:
    TDesignResult SetValue(const std::string& path, const TFormValue& value);
    bool IsEventPath(const std::string& path) const;
    std::vector<TPropertyTarget> BitmapTargets(const std::string& path) const;
    TDesignResult SetBitmaps(const std::string& path, const TBitmap& image);
    // The glyph editor's button: the one selected component; raises EDesignError otherwise.
    TComponent& GlyphButton() const;

    TDesignDocument& FDocument;
    TDesignSelection& FSelection;
    TDesignUndo& FUndo;
};
