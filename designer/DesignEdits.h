// SPDX-License-Identifier: MIT
#pragma once
// The designer's edits of the form's structure and layout, each one undo step: components
// dropped from the palette, the selection moved, resized, deleted, aligned, sized, spaced and
// restacked, non-visual components moved where the file record keeps their place.
#include "designer/DesignDocument.h"
#include "designer/DesignSelection.h"
#include "designer/DesignSession.h"
#include "designer/DesignUndo.h"
#include "platform/gdi/Rect.h"

#include <functional>
#include <string>
#include <vector>

// Structure and layout edits of one session's form.
class TDesignEdits {
public:
    // Over the session's document, its selection and its undo.
    TDesignEdits(TDesignDocument& document, TDesignSelection& selection, TDesignUndo& undo)
        : FDocument(document), FSelection(selection), FUndo(undo) {}

    // A new component of the palette's class, at (x, y) in form coordinates inside the
    // container there, at the class's size where width or height is 0; selected.
    TDesignResult Drop(const std::string& className, int x, int y, int width, int height);
    // The same into the given parent.
    TDesignResult DropIn(const std::string& className, TWinControl& parent, int x, int y, int width,
                         int height);
    // Moves the selected controls and non-visual components.
    TDesignResult MoveSelection(int dx, int dy);
    // Gives every selected control these bounds, in form coordinates.
    TDesignResult SetSelectionBounds(int left, int top, int width, int height);
    // Makes each selected control wider and taller by these, 1 pixel at least.
    TDesignResult ResizeSelection(int dx, int dy);
    // Deletes the selection with what it holds.
    TDesignResult DeleteSelection();
    // Within an action: takes the components out of the form with what they hold at any depth,
    // clears the references to them, selects the form.
    void DeleteComponents(TFormChange& change, const std::vector<TComponent*>& components);
    // Why the components cannot be taken from the form (one is its ancestor's); empty when they
    // can.
    static std::string InheritedAmong(const std::vector<TComponent*>& components);
    // Within an action: their Left and Top as the file record keeps them.
    static void MoveNonVisual(TFormChange& change, const std::vector<TComponent*>& icons, int dx,
                              int dy);

    // Aligns the selected controls with each other, or centres them in their parents.
    TDesignResult AlignSelection(TDesignAlign how);
    // Gives the selected controls one width or height.
    TDesignResult SizeSelection(TDesignDimension dimension, TDesignSizeTo to);
    // Spaces the selected controls evenly.
    TDesignResult SpaceSelection(TDesignSpacing spacing);
    // The selected controls on top of the others of their parents (front) or below them.
    TDesignResult Restack(bool front);

private:
    // The controls to the rectangles that arrange makes of their bounds (form coordinates, in
    // the same order) as one action; none when nothing moves.
    TDesignResult
    PlaceControls(const std::vector<TControl*>& controls,
                  const std::function<std::vector<TRect>(std::vector<TRect> bounds)>& arrange);

    TDesignDocument& FDocument;
    TDesignSelection& FSelection;
    TDesignUndo& FUndo;
};
