// SPDX-License-Identifier: MIT
#pragma once
// The pointer and the keys while the form is designed: pressing selects (Shift adds, a band
// selects what it meets, Ctrl bands inside a container), dragging moves or resizes the
// selection on the grid or onto the guides of its siblings and records one undo step, a
// palette class chosen is placed by a click or a rectangle, the arrow keys move or resize by
// the grid. Also what the window draws of a drag: the rubber band, the guides and the status.
#include "designer/DesignDocument.h"
#include "designer/DesignEdits.h"
#include "designer/DesignSelection.h"
#include "designer/DesignSession.h"
#include "designer/DesignUndo.h"
#include "designer/Grid.h"
#include "designer/GuideSnap.h"
#include "platform/gdi/Rect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The designing pointer of one session.
class TPointerTool {
public:
    // Over the session's document, its selection, its undo and its edits.
    TPointerTool(TDesignDocument& document, TDesignSelection& selection, TDesignUndo& undo,
                 TDesignEdits& edits)
        : FDocument(document), FSelection(selection), FUndo(undo), FEdits(edits) {}

    // A button pressed at (x, y), form coordinates.
    void PointerDown(int x, int y, TDesignButton button, unsigned shift);
    // The pointer moved to (x, y).
    void PointerMove(int x, int y, unsigned shift);
    // A button let go at (x, y): a drag ends, as one undo step.
    void PointerUp(int x, int y, TDesignButton button, unsigned shift);
    // A key: Escape cancels the drag or selects the form, Delete deletes, the arrows move by the
    // grid (Ctrl by a pixel) or, with Shift, resize.
    TDesignResult Key(TDesignKey key, unsigned shift);
    // Puts back what the drag under way changed and ends it.
    void CancelDrag();
    // Forgets the drag under way without putting anything back: the form was read anew.
    void Abandon() { FDrag = {}; }

    // What is under the point: a grab handle of the one selected control, a non-visual
    // component's icon, a control; nothing over the bare form.
    TDesignHit HitTest(int x, int y);
    // The rubber band, or the rectangle of a new component, while one is drawn.
    TDesignRect RubberBand() const;
    // The guides the moved or resized control snaps to now.
    std::vector<TDesignGuide> Guides() const;
    // The position and size of what the drag moves, resizes or places; empty without a drag.
    std::string DragStatus() const;
    // The form's non-visual components as the window shows them, a dragged one where it goes.
    std::vector<TNonVisualView> NonVisualComponents();

    // Whether positions snap to the grid.
    bool SnapToGrid() const { return FSnap; }
    // Snaps positions to the grid, or not.
    void SetSnapToGrid(bool snap) { FSnap = snap; }
    // The grid's step in pixels.
    int GridSize() const { return FGridSize; }
    // Sets the grid's step; refuses one outside kMinGridSize to kMaxGridSize.
    TDesignResult SetGridSize(int size);
    // The palette class the next press places; empty clears it.
    TDesignResult ChooseClass(const std::string& className);
    // The palette class the next press places; empty when none.
    const std::string& ChosenClass() const { return FChosenClass; }

private:
    // A pointer drag in design state.
    struct TDrag {
        enum TKind { None, Move, Resize, Band, Place } Kind = None;
        int StartX = 0;
        int StartY = 0;
        int Handle = dhNone;
        std::string Pressed; // the control pressed, by name
        // The parent whose controls a band selects, or that a new component goes into, by name;
        // empty for the form.
        std::string Parent;
        bool Started = false;              // the pointer went further than a tremble
        bool AddToSelection = false;       // a band with Shift adds
        std::vector<std::string> Controls; // moved or resized, with their bounds at the start
        std::vector<TRect> Origins;
        // Non-visual components moved with them, and how far they have gone.
        std::vector<std::string> Icons;
        TPoint IconShift;
        std::vector<TDesignGuide> Guides;
        std::optional<TGuideSnap> Lines;     // the siblings' lines, from the first move on
        TRect Area;                          // the rubber band, or the rectangle of a new component
        std::unique_ptr<TFormChange> Change; // from the first change on
    };

    int Snap(int value, unsigned shift) const;
    // value on the grid of a parent whose client area starts at origin.
    int SnapFrom(int origin, int value, unsigned shift) const;
    void DragTo(int x, int y, unsigned shift);
    // The rectangle of a new component from the press to (x, y), on its parent's grid.
    TRect PlaceArea(int x, int y, unsigned shift) const;
    void EndDrag(int x, int y, unsigned shift);
    void SetDraggedBounds(const std::vector<TRect>& bounds);
    // A press on a non-visual component's icon.
    void PressIcon(TComponent& icon, unsigned shift);
    // What the move or resize snaps to: nothing with Alt.
    const TGuideSnap& DragGuides(unsigned shift);
    // The parent of the control that leads a move or resize.
    const TWinControl& LeadParent() const;
    // How far the drag has moved the non-visual component so far.
    TPoint DraggedIconShift(const TComponent& component) const;

    TDesignDocument& FDocument;
    TDesignSelection& FSelection;
    TDesignUndo& FUndo;
    TDesignEdits& FEdits;
    bool FSnap = true;
    int FGridSize = kGridStep;
    std::string FChosenClass;
    TDrag FDrag;
};
