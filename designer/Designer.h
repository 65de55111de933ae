// SPDX-License-Identifier: MIT
#pragma once
// The designer core: the session of DesignSession.h on the platform this library is linked
// with. Designer.cpp holds files, undo and test mode, DesignerEdit.cpp the selection, layout,
// clipboard and property grid edits, DesignerPointer.cpp pointer input, keys and pixels,
// DesignerArrange.cpp the tools over the selection (align, order, the structure, non-visual
// components, guides), DesignerGlyphs.cpp the glyph editor.
#include "designer/DesignForm.h"
#include "designer/DesignSession.h"
#include "designer/FormChange.h"
#include "designer/Grid.h"
#include "designer/GuideSnap.h"
#include "designer/Naming.h"
#include "designer/ReferenceIndex.h"
#include "designer/UndoHistory.h"
#include "platform/components/Component.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Rect.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "platform/streaming/format/FormTree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TPropertyTarget;

// A session on this library's platform: the class store and palette that the code linked with
// it registers into.
std::unique_ptr<TDesignSession> NewDesignSession();

class TDesigner : public TDesignSession {
public:
    TDesigner();
    ~TDesigner() override;

    TDesignResult New() override;
    TDesignResult Open(const std::string& path) override;
    TDesignResult Save(const std::string& path, TDesignFormat format) override;
    TDesignResult FormBytes(TDesignFormat format, std::vector<std::uint8_t>& bytes) override;
    std::string FileName() override { return FFileName; }
    bool Modified() override { return FStateId != FSavedId; }
    std::string FormText() override;
    TDesignResult ApplyFormText(const std::string& text) override;

    std::vector<TPalettePageEntries> Palette() override;
    std::vector<std::string> ComponentNames() override;
    TDesignResult Drop(const std::string& className, int x, int y, int width, int height) override;

    TDesignResult Select(const std::vector<std::string>& names) override;
    TSelectionView Selection() override;
    TDesignResult MoveSelection(int dx, int dy) override;
    TDesignResult SetSelectionBounds(int left, int top, int width, int height) override;
    TDesignResult DeleteSelection() override;
    TDesignResult CopySelection(std::string& text) override;
    TDesignResult CutSelection(std::string& text) override;
    TDesignResult Paste(const std::string& text) override;

    std::vector<TPropertyGridRow> PropertyGridRows(TPropertyGridPage page) override;
    TDesignResult SetProperty(const std::string& path, const std::string& value) override;
    TDesignResult SetStringProperty(const std::string& path, const std::string& text) override;
    std::string DefaultEventName(const std::string& path) override;
    TDesignResult BindDefaultEvent(const std::string& path) override;
    TDesignResult LoadBitmap(const std::string& path, const std::string& file) override;
    TDesignResult ClearBitmap(const std::string& path) override;
    TDesignImage BitmapImage(const std::string& path) override;

    TDesignResult SelectAll() override;
    std::vector<TComponentTreeNode> ComponentTree() override;
    std::uint64_t StructureGeneration() override { return FStructure; }
    std::vector<TNonVisualView> NonVisualComponents() override;
    TDesignResult AlignSelection(TDesignAlign how) override;
    TDesignResult SizeSelection(TDesignDimension dimension, TDesignSizeTo to) override;
    TDesignResult SpaceSelection(TDesignSpacing spacing) override;
    TDesignResult BringToFront() override;
    TDesignResult SendToBack() override;
    std::vector<TDesignGuide> Guides() override;
    std::string DragStatus() override;
    std::uint64_t FormStateId() override { return FStateId; }

    TDesignResult GlyphSlots(std::vector<TGlyphSlotView>& slots) override;
    TDesignResult GlyphPreview(const std::vector<TGlyphSlotChange>& changes,
                               TDesignImage& image) override;
    TDesignResult ChangeGlyphs(const std::vector<TGlyphSlotChange>& changes) override;
    TDesignResult ReadImageFile(const std::string& file, TDesignImage& image) override;

    TDesignResult Undo() override;
    TDesignResult Redo() override;
    bool CanUndo() override { return FUndo.CanUndo(); }
    bool CanRedo() override { return FUndo.CanRedo(); }

    void SetSnapToGrid(bool snap) override { FSnap = snap; }
    bool SnapToGrid() override { return FSnap; }
    int GridSize() override { return FGridSize; }
    TDesignResult SetGridSize(int size) override;
    TDesignResult ChooseClass(const std::string& className) override;
    std::string ChosenClass() override { return FChosenClass; }
    void PointerDown(int x, int y, TDesignButton button, unsigned shift) override;
    void PointerMove(int x, int y, unsigned shift) override;
    void PointerUp(int x, int y, TDesignButton button, unsigned shift) override;
    void PointerLeave() override;
    TDesignResult Key(TDesignKey key, unsigned shift) override;
    TDesignRect RubberBand() override;
    TDesignHit HitTest(int x, int y) override;

    TDesignResult EnterTestMode() override;
    void LeaveTestMode() override;
    bool Testing() override { return FTesting; }
    std::vector<std::string> TakeEventLog() override;

    TDesignRect UpdateFormPixels() override;
    TDesignPixels FormPixels() override;
    std::vector<TOverlayRegion> RegionOverlay() override;

    void SetStrictReading(bool strict) override { FReadOptions.Strict = strict; }
    std::string PlaceholderNote() override;

    void SetUndoBudget(std::size_t bytes) override { FUndo.SetBudget(bytes); }
    std::string TakeHistoryNote() override { return FUndo.TakeNote(); }

    // What the undo and redo steps hold, for measurements.
    std::size_t UndoBytes() const { return FUndo.Bytes(); }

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

    TDesignState State() const;
    // The form went to one side of the step (done, undone, redone or reverted): the design
    // state of that side, and the indexes follow what the step changed.
    void Follow(const TUndoStep& step);
    // The form was read anew: the indexes from scratch.
    void Rebuilt();
    // The innermost visible control under the point, enabled or not; nullptr over the bare
    // form.
    TControl* ControlAt(int x, int y) const { return FForm->ControlAtPos(x, y, true, true); }
    // Components were created anew: design state, the selection by names, a full repaint.
    void Reloaded(const std::vector<std::string>& selection);
    void Reset(const std::string& fileName);
    // Runs one undoable action, one undo step: change does it and tells the TFormChange what
    // it touches, makes and removes (FormChange.h), so that the step holds just that. Any
    // failure puts the form back as it was. A new action is one call:
    //     return Act([&](TFormChange& change) {
    //         for (TControl* c : controls) // all of them first, then the changes
    //             change.Touch(*c);
    //         for (TControl* c : controls)
    //             c->SetLeft(0);
    //     });
    // Touching covers a component's properties and its place: an action that reorders
    // (BringToFront, SetControlIndex) or reparents touches what it moves; one that makes a
    // component calls change.Created, one that takes components away change.Remove.
    TDesignResult Act(const std::function<void(TFormChange& change)>& change);
    // Records a change done outside Act (a drag) as one undo step.
    void Record(std::unique_ptr<TFormChange> change);
    // Replaces the whole form with the tree's, keeping the old components and file record in
    // the step.
    void ReplaceForm(TFormChange& change, TFormObject tree);
    TDesignResult Refuse(const std::string& reason) const;

    // The selection, or the form when nothing else is selected.
    std::vector<TComponent*> Targets() const;
    std::vector<TControl*> SelectedControls() const;
    // The selected controls but those inside another selected one, which move with it.
    std::vector<TControl*> MovedControls() const;
    // The form, or the parent control of that name.
    TWinControl& ParentNamed(const std::string& name) const;
    // Where pasted components go.
    TWinControl& PasteTarget() const;
    // x and y in form coordinates.
    TDesignResult DropIn(const std::string& className, TWinControl& parent, int x, int y, int width,
                         int height);
    std::vector<std::string> SelectedNames() const;
    TDesignResult SetValue(const std::string& path, const TFormValue& value);
    bool IsEventPath(const std::string& path) const;
    std::vector<TPropertyTarget> BitmapTargets(const std::string& path) const;
    TDesignResult SetBitmaps(const std::string& path, const TBitmap& image);
    void DeleteComponents(TFormChange& change, const std::vector<TComponent*>& selected);
    TFormObject FormTree() const;
    TDesignResult KeyMove(TDesignKey key, unsigned shift);
    // The form's non-visual components, worked out again only when components come or go.
    const std::vector<TComponent*>& NonVisual();
    std::vector<TComponent*> SelectedNonVisual() const;
    // Within an action: their Left and Top as the file record keeps them.
    void MoveNonVisual(TFormChange& change, const std::vector<TComponent*>& icons, int dx, int dy);
    // How far the drag has moved the non-visual component so far.
    TPoint DraggedIconShift(const TComponent& component) const;
    // A press on a non-visual component's icon.
    void PressIcon(TComponent& icon, unsigned shift);
    // What the move or resize snaps to: nothing with Alt.
    const TGuideSnap& DragGuides(unsigned shift);
    // The parent of the control that leads a move or resize.
    const TWinControl& LeadParent() const;
    // The controls to the rectangles that arrange makes of their bounds (form coordinates, in
    // the same order) as one action; none when nothing moves.
    TDesignResult
    PlaceControls(const std::vector<TControl*>& controls,
                  const std::function<std::vector<TRect>(std::vector<TRect> bounds)>& arrange);
    TDesignResult Restack(bool front);
    // The glyph editor's button: the one selected component; raises EDesignError otherwise.
    TComponent& GlyphButton() const;

    int Snap(int value, unsigned shift) const;
    // value on the grid of a parent whose client area starts at origin.
    int SnapFrom(int origin, int value, unsigned shift) const;
    void DragTo(int x, int y, unsigned shift);
    // The rectangle of a new component from the press to (x, y), on its parent's grid.
    TRect PlaceArea(int x, int y, unsigned shift) const;
    void EndDrag(int x, int y, unsigned shift);
    void CancelDrag();
    void SetDraggedBounds(const std::vector<TRect>& bounds);
    std::vector<TRect> HandlesOf(const TControl& control) const;
    void Touch(const TRect& rect);
    void TouchPointerControls();

    std::unique_ptr<TDesignForm> FForm;
    TReferenceIndex FReferences;
    TNameSeries FNames;
    std::uint64_t FStructure = 0; // counts the changes of which components are where, named how
    std::string FNote;            // the placeholder note, as of FNoteStructure
    std::uint64_t FNoteStructure = ~std::uint64_t{0};
    std::vector<TComponent*> FNonVisual; // as of FNonVisualStructure
    std::uint64_t FNonVisualStructure = ~std::uint64_t{0};
    std::string FRootClass;
    TFormReadOptions FReadOptions;
    std::string FFileName;
    std::vector<TComponent*> FSelection; // empty: the form
    TUndoHistory FUndo;
    std::uint64_t FStateId = 0;
    std::uint64_t FSavedId = 0;
    std::uint64_t FNextId = 1;
    bool FSnap = true;
    int FGridSize = kGridStep;
    std::string FChosenClass;
    TDrag FDrag;
    bool FTesting = false;
    std::unique_ptr<TFormChange> FTestChange; // what the test changes, reverted after it
    std::vector<TMouseButton> FTestButtons;   // held down in test mode
    std::vector<std::string> FEventLog;
    TRect FTouched; // drawn outside a paint (controls answering the pointer in test mode)
};
