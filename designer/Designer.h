// SPDX-License-Identifier: MIT
#pragma once
// The designer core: the session of DesignSession.h on the platform this library is linked
// with. TDesigner owns the parts and hands each call to the one that does it: the form and its
// indexes (DesignDocument.h), the selection (DesignSelection.h), undo (DesignUndo.h), structure
// and layout edits (DesignEdits.h), property edits (PropertyEdits.h), the clipboard
// (DesignClipboard.h), the designing pointer and keys (PointerTool.h) and test mode
// (DesignTestMode.h); files and pixels it does itself.
#include "designer/DesignClipboard.h"
#include "designer/DesignDocument.h"
#include "designer/DesignEdits.h"
#include "designer/DesignSelection.h"
#include "designer/DesignSession.h"
#include "designer/DesignTestMode.h"
#include "designer/DesignUndo.h"
#include "designer/PointerTool.h"
#include "designer/PropertyEdits.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A session on this library's platform: the class store and palette that the code linked with
// it registers into.
std::unique_ptr<TDesignSession> NewDesignSession();

// The session: owns the parts and keeps the session's API over them.
class TDesigner : public TDesignSession {
public:
    TDesigner();
    ~TDesigner() override;

    TDesignResult New() override;
    TDesignResult Open(const std::string& path) override;
    TDesignResult Save(const std::string& path, TDesignFormat format) override;
    TDesignResult FormBytes(TDesignFormat format, std::vector<std::uint8_t>& bytes) override;
    std::string FileName() override { return FDocument.FileName(); }
    bool Modified() override { return FUndo.Modified(); }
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
    std::uint64_t StructureGeneration() override { return FDocument.Structure(); }
    std::vector<TNonVisualView> NonVisualComponents() override;
    TDesignResult AlignSelection(TDesignAlign how) override;
    TDesignResult SizeSelection(TDesignDimension dimension, TDesignSizeTo to) override;
    TDesignResult SpaceSelection(TDesignSpacing spacing) override;
    TDesignResult BringToFront() override;
    TDesignResult SendToBack() override;
    std::vector<TDesignGuide> Guides() override;
    std::string DragStatus() override;
    std::uint64_t FormStateId() override { return FUndo.StateId(); }

    TDesignResult GlyphSlots(std::vector<TGlyphSlotView>& slots) override;
    TDesignResult GlyphPreview(const std::vector<TGlyphSlotChange>& changes,
                               TDesignImage& image) override;
    TDesignResult ChangeGlyphs(const std::vector<TGlyphSlotChange>& changes) override;
    TDesignResult ReadImageFile(const std::string& file, TDesignImage& image) override;

    TDesignResult Undo() override;
    TDesignResult Redo() override;
    bool CanUndo() override { return FUndo.CanUndo(); }
    bool CanRedo() override { return FUndo.CanRedo(); }

    void SetSnapToGrid(bool snap) override { FPointer.SetSnapToGrid(snap); }
    bool SnapToGrid() override { return FPointer.SnapToGrid(); }
    int GridSize() override { return FPointer.GridSize(); }
    TDesignResult SetGridSize(int size) override;
    TDesignResult ChooseClass(const std::string& className) override;
    std::string ChosenClass() override { return FPointer.ChosenClass(); }
    void PointerDown(int x, int y, TDesignButton button, unsigned shift) override;
    void PointerMove(int x, int y, unsigned shift) override;
    void PointerUp(int x, int y, TDesignButton button, unsigned shift) override;
    void PointerLeave() override;
    TDesignResult Key(TDesignKey key, unsigned shift) override;
    TDesignRect RubberBand() override;
    TDesignHit HitTest(int x, int y) override;

    TDesignResult EnterTestMode() override;
    void LeaveTestMode() override;
    bool Testing() override { return FDocument.Testing(); }
    std::vector<std::string> TakeEventLog() override;

    TDesignRect UpdateFormPixels() override;
    TDesignPixels FormPixels() override;
    std::vector<TOverlayRegion> RegionOverlay() override;

    void SetStrictReading(bool strict) override { FDocument.SetStrictReading(strict); }
    std::string PlaceholderNote() override;

    void SetUndoBudget(std::size_t bytes) override { FUndo.SetBudget(bytes); }
    std::string TakeHistoryNote() override { return FUndo.TakeNote(); }

    // What the undo and redo steps hold, for measurements.
    std::size_t UndoBytes() const { return FUndo.Bytes(); }

private:
    // The form read anew from the file (none for a new form): no history, no drag, the form
    // selected, the indexes rebuilt.
    void Reset(const std::string& fileName);

    TDesignDocument FDocument;
    TDesignSelection FSelection;
    TDesignUndo FUndo;
    TDesignEdits FEdits;
    TPropertyEdits FProperties;
    TDesignClipboard FClipboard;
    TPointerTool FPointer;
    TDesignTestMode FTestMode;
};
