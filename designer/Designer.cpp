// SPDX-License-Identifier: MIT
// The session's calls, each handed to the part that does it; files, form text and pixels here.
#include "designer/Designer.h"

#include "designer/ComponentTree.h"
#include "designer/DesignErrors.h"
#include "designer/PaletteView.h"
#include "platform/graphics/Bitmap.h"
#include "platform/streaming/format/TextForm.h"

namespace {

// Wires the parts of a session together and routes its calls between them. The constructor
// registers the classes, lets undo cancel a drag and loads a first form; New and Open load through
// the document's file and then share Reset. Pointer and key calls go to the test mode or to the
// designing pointer, depending on whether the form is being tested. Most edits are passed on
// without checks here, since refusing during a test and recording a step happen in the parts.
// Exceptions from loading and saving files come back as refused results.
TFormFormat FormatOf(TDesignFormat format) {
    return format == TDesignFormat::Binary ? TFormFormat::Binary : TFormFormat::Text;
}

} // namespace

std::unique_ptr<TDesignSession> NewDesignSession() {
    return std::make_unique<TDesigner>();
}

// Members are initialised in the order the class declares them, and the later parts keep
// references to the earlier ones. FDocument therefore has to stay first, then FSelection and
// FUndo, and the edits before the clipboard and pointer that take them.
TDesigner::TDesigner()
    : FSelection(FDocument), FUndo(FDocument, FSelection), FEdits(FDocument, FSelection, FUndo),
      FProperties(FDocument, FSelection, FUndo), FClipboard(FDocument, FSelection, FUndo, FEdits),
      FPointer(FDocument, FSelection, FUndo, FEdits), FTestMode(FDocument, FUndo) {
    // Form files may name the platform's own classes (popup menus) besides the palette's.
    RegisterControlClasses();
    ReceiveRegistrations();
    // A drag under way ends before the form changes otherwise.
    FUndo.SetInterruption([this] { FPointer.CancelDrag(); });
    // Last, because New uses the document, undo, pointer and selection, and the form classes
    // should be registered by then.
    New();
}

TDesigner::~TDesigner() = default;

// Called once the document already holds the new form. That is why the drag is dropped with
// Abandon and not cancelled as before an ordinary action, and why the indexes are rebuilt at the
// end. Undo is cleared as well, for its steps belong to the form that was replaced.
void TDesigner::Reset(const std::string& fileName) {
    FDocument.SetFileName(fileName);
    FUndo.Reset();
    FPointer.Abandon();
    FSelection.Reloaded({});
    FDocument.Rebuilt();
}

// ---- Files ----------------------------------------------------------------------------------

TDesignResult TDesigner::New() {
    // A test keeps a record of what it changed in this very form and reverts it on leaving, so the
    // form must not be exchanged in between.
    if (FDocument.Testing()) return TDesignResult::Refused("the form is being tested");
    // This local form is only a source: its tree, with TForm1 as the root class, is loaded into
    // the document's own form, and the local one is destroyed on return.
    TForm fresh(nullptr);
    fresh.SetName("Form1");
    fresh.SetCaption("Form1");
    FDocument.File().LoadTree(TLoadedForm(fresh).Tree("TForm1"), "a new form");
    FDocument.SetRootClass("TForm1");
    Reset("");
    return {};
}

TDesignResult TDesigner::Open(const std::string& path) {
    if (FDocument.Testing()) return TDesignResult::Refused("the form is being tested");
    try {
        // The root class is set only after LoadFile has returned, and Reset runs later still. A
        // file that fails to load therefore leaves root class, file name, history and selection as
        // they were.
        FDocument.SetRootClass(FDocument.File().LoadFile(path, FDocument.ReadOptions()));
    } catch (const EFormFileError& e) {
        return TDesignResult::Refused(e.what(), FormErrorLine(e));
    } catch (const std::exception& e) {
        // Other errors get the path in front: "cannot read" for a.dfm becomes "a.dfm: cannot
        // read".
        return TDesignResult::Refused(path + ": " + e.what());
    }
    Reset(path);
    return {};
}

TDesignResult TDesigner::Save(const std::string& path, TDesignFormat format) {
    try {
        FDocument.File().SaveFile(path, FormatOf(format), FDocument.RootClass());
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    // Reached only when the file was written. A failed save keeps the old file name, and a
    // modified form still counts as modified.
    FDocument.SetFileName(path);
    FUndo.Saved();
    return {};
}

// Gives the same content as Save but leaves the file name and the saved mark alone, so Modified()
// does not change. On failure bytes keeps what the caller had in it, as the assignment comes after
// SaveBytes has returned.
TDesignResult TDesigner::FormBytes(TDesignFormat format, std::vector<std::uint8_t>& bytes) {
    try {
        bytes = FDocument.File().SaveBytes(FormatOf(format), FDocument.RootClass());
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    return {};
}

std::string TDesigner::PlaceholderNote() {
    return FDocument.PlaceholderNote();
}

std::string TDesigner::FormText() {
    try {
        return WriteTextForm(FDocument.FormTree());
    } catch (const std::exception&) {
        // An empty text is the only sign of failure here; the reason is not passed on.
        return {};
    }
}

TDesignResult TDesigner::ApplyFormText(const std::string& text) {
    TFormObject tree;
    try {
        // Parsed before Act, so text with a syntax error is refused with its line before a drag is
        // interrupted or the form touched.
        tree = ReadTextForm(text, "");
    } catch (const EFormFileError& e) {
        return TDesignResult::Refused(e.Reason(), FormErrorLine(e));
    }
    // Remembered by name, since pointers to the components of the replaced form would be of no use
    // in the new one.
    const std::vector<std::string> selection = FSelection.Names();
    return FUndo.Act([&](TFormChange& change) {
        // The tree can be moved out because Act calls the change once.
        FDocument.ReplaceForm(change, std::move(tree));
        // Must happen inside the action: Act records the step right after it, and the selection at
        // that moment becomes the one that redo brings back.
        FSelection.Reloaded(selection);
    });
}

TDesignResult TDesigner::ReadImageFile(const std::string& file, TDesignImage& image) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile(file);
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    // Written only after a successful load, so a refused file leaves the caller's image unchanged.
    image = {bitmap.Width(), bitmap.Height(), bitmap.Surface().Pixels()};
    return {};
}

// ---- Palette and components -----------------------------------------------------------------

std::vector<TPalettePageEntries> TDesigner::Palette() {
    return PaletteEntries();
}

std::vector<std::string> TDesigner::ComponentNames() {
    const TDesignForm& form = FDocument.Form();
    std::vector<std::string> names;
    for (int i = 0; i < form.ComponentCount(); ++i)
        names.push_back(form.Components(i)->Name());
    return names;
}

std::vector<TComponentTreeNode> TDesigner::ComponentTree() {
    return ComponentTreeOf(FDocument.Form(), FDocument.RootClass(), FSelection.Items());
}

std::vector<TNonVisualView> TDesigner::NonVisualComponents() {
    return FPointer.NonVisualComponents();
}

TDesignResult TDesigner::Drop(const std::string& className, int x, int y, int width, int height) {
    return FEdits.Drop(className, x, y, width, height);
}

// ---- Selection and layout -------------------------------------------------------------------

TDesignResult TDesigner::Select(const std::vector<std::string>& names) {
    return FSelection.Select(names);
}

TSelectionView TDesigner::Selection() {
    return FSelection.View();
}

TDesignResult TDesigner::SelectAll() {
    return FSelection.SelectAll();
}

TDesignResult TDesigner::MoveSelection(int dx, int dy) {
    return FEdits.MoveSelection(dx, dy);
}

TDesignResult TDesigner::SetSelectionBounds(int left, int top, int width, int height) {
    return FEdits.SetSelectionBounds(left, top, width, height);
}

TDesignResult TDesigner::DeleteSelection() {
    return FEdits.DeleteSelection();
}

TDesignResult TDesigner::AlignSelection(TDesignAlign how) {
    return FEdits.AlignSelection(how);
}

TDesignResult TDesigner::SizeSelection(TDesignDimension dimension, TDesignSizeTo to) {
    return FEdits.SizeSelection(dimension, to);
}

TDesignResult TDesigner::SpaceSelection(TDesignSpacing spacing) {
    return FEdits.SpaceSelection(spacing);
}

TDesignResult TDesigner::BringToFront() {
    return FEdits.Restack(true);
}

TDesignResult TDesigner::SendToBack() {
    return FEdits.Restack(false);
}

// ---- Clipboard ------------------------------------------------------------------------------

TDesignResult TDesigner::CopySelection(std::string& text) {
    return FClipboard.Copy(text);
}

TDesignResult TDesigner::CutSelection(std::string& text) {
    return FClipboard.Cut(text);
}

TDesignResult TDesigner::Paste(const std::string& text) {
    return FClipboard.Paste(text, GridSize());
}

// ---- Property grid and glyphs ---------------------------------------------------------------

std::vector<TPropertyGridRow> TDesigner::PropertyGridRows(TPropertyGridPage page) {
    return FProperties.Rows(page);
}

TDesignResult TDesigner::SetProperty(const std::string& path, const std::string& value) {
    return FProperties.SetProperty(path, value);
}

TDesignResult TDesigner::SetStringProperty(const std::string& path, const std::string& text) {
    return FProperties.SetStringProperty(path, text);
}

std::string TDesigner::DefaultEventName(const std::string& path) {
    return FProperties.DefaultEventName(path);
}

TDesignResult TDesigner::BindDefaultEvent(const std::string& path) {
    return FProperties.BindDefaultEvent(path);
}

TDesignResult TDesigner::LoadBitmap(const std::string& path, const std::string& file) {
    return FProperties.LoadBitmap(path, file);
}

TDesignResult TDesigner::ClearBitmap(const std::string& path) {
    return FProperties.ClearBitmap(path);
}

TDesignImage TDesigner::BitmapImage(const std::string& path) {
    return FProperties.BitmapImage(path);
}

TDesignResult TDesigner::GlyphSlots(std::vector<TGlyphSlotView>& slots) {
    return FProperties.GlyphSlots(slots);
}

TDesignResult TDesigner::GlyphPreview(const std::vector<TGlyphSlotChange>& changes,
                                      TDesignImage& image) {
    return FProperties.GlyphPreview(changes, image);
}

TDesignResult TDesigner::ChangeGlyphs(const std::vector<TGlyphSlotChange>& changes) {
    return FProperties.ChangeGlyphs(changes);
}

// ---- Undo -----------------------------------------------------------------------------------

TDesignResult TDesigner::Undo() {
    return FUndo.Undo();
}

TDesignResult TDesigner::Redo() {
    return FUndo.Redo();
}

// ---- Pointer and keys -----------------------------------------------------------------------

TDesignResult TDesigner::SetGridSize(int size) {
    return FPointer.SetGridSize(size);
}

TDesignResult TDesigner::ChooseClass(const std::string& className) {
    return FPointer.ChooseClass(className);
}

// The mode is asked at each call and not remembered from the press, so a release goes to whichever
// part is active by then. EnterTestMode cancels a drag for this reason: the pointer tool would not
// get the release that ends it.
void TDesigner::PointerDown(int x, int y, TDesignButton button, unsigned shift) {
    if (FDocument.Testing())
        FTestMode.PointerDown(x, y, button, shift);
    else
        FPointer.PointerDown(x, y, button, shift);
}

void TDesigner::PointerMove(int x, int y, unsigned shift) {
    if (FDocument.Testing())
        FTestMode.PointerMove(x, y, shift);
    else
        FPointer.PointerMove(x, y, shift);
}

void TDesigner::PointerUp(int x, int y, TDesignButton button, unsigned shift) {
    if (FDocument.Testing())
        FTestMode.PointerUp(x, y, button, shift);
    else
        FPointer.PointerUp(x, y, button, shift);
}

void TDesigner::PointerLeave() {
    // The designing pointer is not told; leaving the form matters only to controls under test.
    if (FDocument.Testing()) FTestMode.PointerLeave();
}

TDesignResult TDesigner::Key(TDesignKey key, unsigned shift) {
    if (FDocument.Testing()) {
        // Escape ends the test. Other keys are swallowed with a successful result, so that Delete
        // or an arrow key cannot edit the form while it runs.
        if (key == TDesignKey::Escape) LeaveTestMode();
        return {};
    }
    return FPointer.Key(key, shift);
}

TDesignRect TDesigner::RubberBand() {
    return FPointer.RubberBand();
}

TDesignHit TDesigner::HitTest(int x, int y) {
    return FPointer.HitTest(x, y);
}

std::vector<TDesignGuide> TDesigner::Guides() {
    return FPointer.Guides();
}

std::string TDesigner::DragStatus() {
    return FPointer.DragStatus();
}

// ---- Test mode ------------------------------------------------------------------------------

TDesignResult TDesigner::EnterTestMode() {
    // Entering twice counts as success, and Enter is not run again over a test in progress.
    if (FDocument.Testing()) return {};
    // Called directly, because entering a test is no undoable action and so does not trigger the
    // interruption set in the constructor; Enter requires that no drag is under way.
    FPointer.CancelDrag();
    FTestMode.Enter();
    return {};
}

void TDesigner::LeaveTestMode() {
    if (FDocument.Testing()) FTestMode.Leave();
}

std::vector<std::string> TDesigner::TakeEventLog() {
    return FTestMode.TakeEventLog();
}

// ---- Pixels ---------------------------------------------------------------------------------

TDesignRect TDesigner::UpdateFormPixels() {
    TDesignForm& form = FDocument.Form();
    // Read before ProcessPaint works off the dirty area. TakeChanged adds what controls drew
    // directly during a test, which the dirty rectangle alone would miss, and the caller gets both
    // as one rectangle to copy.
    const TRect changed = FTestMode.TakeChanged(form.DirtyRect());
    form.ProcessPaint();
    return {changed.Left, changed.Top, changed.Right, changed.Bottom};
}

// Hands out a pointer into the form's surface, not a copy. Fetch it anew after the form may have
// been resized or replaced, and call UpdateFormPixels first if pending paints should show.
TDesignPixels TDesigner::FormPixels() {
    const TSurface& surface = FDocument.Form().Surface();
    return {surface.Pixels().data(), surface.Width(), surface.Height()};
}

std::vector<TOverlayRegion> TDesigner::RegionOverlay() {
    return FSelection.RegionOverlay();
}
