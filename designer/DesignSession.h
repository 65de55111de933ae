// SPDX-License-Identifier: MIT
#pragma once
// The form designer as one session: one form being designed, the palette of the loaded packages,
// the selection, the property grid, the clipboard text, undo and redo, and a test mode in
// which the form runs as it would in an application.
//
// The session is driven through plain data only (strings, vectors, numbers, small structs of
// those), so that a host with a copy of the platform of its own can drive a session that lives
// in the runtime package's copy: a design module exports kDesignerSymbol, which hands out
// sessions. No call throws; refusals come back as a TDesignResult with the reason.
//
// Coordinates are the form's client pixels, for controls inside others (a button on a panel of
// a form file) too; only the property grid's Left and Top are relative to the control's parent.
// Pointer input goes to the designer while designing (controls neither highlight nor fire
// events) and to the form's controls in test mode.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TDesignRect {
    int Left = 0;
    int Top = 0;
    int Right = 0; // exclusive
    int Bottom = 0;

    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TDesignRect&, const TDesignRect&) = default;
};

// Pixels 0xAARRGGBB, rows top first.
struct TDesignImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// The form's own pixels, valid until the next call on the session.
struct TDesignPixels {
    const std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
};

struct TDesignResult {
    bool Ok = true;
    std::string Error;
    int Line = 0; // of a form text that was refused; 0 when the error has no line

    static TDesignResult Refused(std::string error, int line = 0) {
        return {false, std::move(error), line};
    }
    // The reason as a status line shows it, with the line of the refused text when it has one:
    // "line 3 of the clipboard text: abc is not a value of Integer".
    std::string Described(const std::string& textName) const {
        return Line ? "line " + std::to_string(Line) + " of " + textName + ": " + Error : Error;
    }
    explicit operator bool() const { return Ok; }
};

enum class TDesignFormat { Text, Binary };

struct TPaletteEntry {
    std::string ClassName;
    std::string Hint;
    TDesignImage Bitmap; // the module's bitmap resource named after the class; empty when none
};

struct TPalettePageEntries {
    std::string Name;
    std::vector<TPaletteEntry> Classes;
};

enum class TPropertyGridPage { Properties, Events };

enum class TPropertyGridKind {
    Integer,
    String,
    Boolean,
    Enumeration,
    Set,
    SetElement, // one element of the set above it: True or False
    Class,      // sub-properties follow, one level deeper
    Color,
    Cursor,
    Bitmap,
    Component,
    Method,
};

// One line of the property grid. Rows come in display order: each level alphabetical, the
// sub-rows of a class or a set right after it.
struct TPropertyGridRow {
    std::string Path; // what SetProperty takes: "ColorOptions.ButtonFace", "Anchors.akLeft"
    std::string Name; // the last part of the path
    int Depth = 0;
    TPropertyGridKind Kind = TPropertyGridKind::Integer;
    std::string TypeName;
    // As the text form writes it ('CLRTB', shDiamond, [akLeft, akTop], clBtnFace, 16744448),
    // "(TZarnGlyph)" for a class, "(TBitmap)" or "(None)" for a bitmap, the name of the
    // component or method (empty for none). Empty when the selected components differ.
    std::string Value;
    std::string Text; // a string property's characters, UTF-8
    bool Mixed = false;
    bool ReadOnly = false;
    bool HasChildren = false;
    // The values to pick from: identifiers of enumerations, booleans, colours, cursors and
    // other named integers; the form's components of the property's class; the form's methods.
    std::vector<std::string> Choices;
    // A property the platform does not know, kept as the form file has it: read-only, Value as
    // the text writer writes it (over several lines for lists, collections and binary data),
    // Kind after the value (String for those, Text then the same as Value).
    bool Kept = false;
};

enum TDesignShift : unsigned { dsShift = 1, dsCtrl = 2, dsAlt = 4 };
enum class TDesignButton { Left, Right, Middle };
enum class TDesignKey { Left, Right, Up, Down, Delete, Escape };

// The grab handles of a selected control, clockwise from the top-left corner.
enum TDesignHandle : int {
    dhNone = -1,
    dhTopLeft,
    dhTop,
    dhTopRight,
    dhRight,
    dhBottomRight,
    dhBottom,
    dhBottomLeft,
    dhLeft,
};

struct TDesignHit {
    std::string Component; // empty: the form itself
    int Handle = dhNone;   // a grab handle of the selected control
};

struct TSelectionView {
    bool Form = true; // the form is selected (nothing else is)
    std::vector<std::string> Names;
    std::vector<TDesignRect> Bounds;  // of the selected controls
    std::vector<TDesignRect> Handles; // eight per selected control, in TDesignHandle order
    // Of each of Names: a placeholder's as its form file names it ("TPanel").
    std::vector<std::string> ClassNames;
};

// One region of a control as runs of pixels [X0, X1) on row Y, in form coordinates.
struct TRegionSpan {
    int Y = 0;
    int X0 = 0;
    int X1 = 0;
};
struct TOverlayRegion {
    std::string Name;
    std::vector<TRegionSpan> Spans;
};

// One line of the structure panel's tree, in display order: the form (depth 0), its controls
// nested as they sit in their parents (each level bottom first, as the form stacks them), then
// the non-visual components at depth 1, each with what it holds (a menu's items) under it.
struct TComponentTreeNode {
    std::string Name;         // as the designer names it
    std::string ClassName;    // a placeholder's as its form file names it
    int Depth = 0;            // the form's 0, what it holds 1, what that holds 2
    bool Placeholder = false; // of a class the platform lacks, or kept for a missing ancestor
    bool NonVisual = false;   // no control: a menu, or an item of one
    bool Selected = false;    // the form's node: when nothing else is
};

// A component that is no control (a popup menu), shown on the form as an icon of
// kNonVisualIconSize pixels square at its Left and Top; it is selected, moved and deleted as
// controls are. The window draws the class's palette bitmap in it, or a generic icon.
struct TNonVisualView {
    std::string Name;         // the component's
    std::string ClassName;    // a placeholder's as its form file names it
    TDesignRect Bounds;       // the icon, form coordinates
    bool Placeholder = false; // of a class the platform lacks
    bool Selected = false;    // one of the selection
};
// The side of a non-visual component's icon, in pixels.
inline constexpr int kNonVisualIconSize = 28;
// The smallest grid SetGridSize takes, in pixels.
inline constexpr int kMinGridSize = 4;
// The largest.
inline constexpr int kMaxGridSize = 32;

// Align to the first selected control, or centre in the parent's client area (the selected
// controls of one parent as a group).
enum class TDesignAlign {
    Left,
    Right,
    Top,
    Bottom,
    HCenter,
    VCenter,
    ParentHCenter,
    ParentVCenter
};
// Which side SizeSelection makes equal.
enum class TDesignDimension { Width, Height };
// The size SizeSelection gives them all: the smallest's, the largest's or the first selected's.
enum class TDesignSizeTo { Smallest, Largest, First };
// Equal gaps between the selected controls, the outermost two staying where they are.
enum class TDesignSpacing { Across, Down };

// A line that a dragged or resized control's edge or centre lines up with: x = Position from
// From to To (Vertical), else y = Position; form coordinates, To exclusive.
struct TDesignGuide {
    bool Vertical = true; // a line of constant x
    int Position = 0;     // its x, or its y
    int From = 0;         // where it starts, along the line
    int To = 0;           // where it ends, exclusive
    friend bool operator==(const TDesignGuide&, const TDesignGuide&) = default;
};

// The glyph editor's five slots of a five-way button, as its face lays them out.
enum class TGlyphSlot { Top, Left, Center, Right, Bottom };
// How many slots TGlyphSlot names.
inline constexpr int kGlyphSlotCount = 5;

// One slot as the button has it now.
struct TGlyphSlotView {
    TGlyphSlot Slot = TGlyphSlot::Center; // which one
    std::string Path;                     // the bitmap property: "Glyphs.PicTop"
    TDesignImage Glyph;                   // empty: none, the letter shows
    std::string Letter;                   // the slot's character of the caption; empty for a blank
};

// What the glyph editor changes in one slot; what it does not name stays as it is.
struct TGlyphSlotChange {
    TGlyphSlot Slot = TGlyphSlot::Center; // which one
    // What becomes of a slot's glyph: it stays, a file's picture, or none.
    enum TGlyphChange { Keep, Load, Clear };
    TGlyphChange Glyph = Keep; // of this slot
    std::string File;          // Load: a BMP or PNG
    bool SetLetter = false;    // Letter is the slot's character of the caption from now on
    std::string Letter;        // one character, or empty for a blank
};

class TDesignSession {
public:
    virtual ~TDesignSession() = default;

    // ---- Files -------------------------------------------------------------------------------
    // A new form as designers make one: Form1 of class TForm1. Clears undo and redo.
    virtual TDesignResult New() = 0;
    // Replaces the form with the file's; on error the form stays as it was.
    virtual TDesignResult Open(const std::string& path) = 0;
    // Through a temporary file and a rename: a failed save leaves the old file whole. The path
    // becomes the session's file name and the form counts as unmodified.
    virtual TDesignResult Save(const std::string& path, TDesignFormat format) = 0;
    virtual TDesignResult FormBytes(TDesignFormat format, std::vector<std::uint8_t>& bytes) = 0;
    virtual std::string FileName() = 0;
    virtual bool Modified() = 0;
    // The form as the text writer writes it; empty when it has no text form.
    virtual std::string FormText() = 0;
    // Replaces the form with the text's, as one undo step; nothing changes on error, which
    // names the line of the text.
    virtual TDesignResult ApplyFormText(const std::string& text) = 0;

    // ---- Palette and components ----------------------------------------------------------
    virtual std::vector<TPalettePageEntries> Palette() = 0;
    // The components of the form, in creation order.
    virtual std::vector<std::string> ComponentNames() = 0;
    // Places a new component of a palette class with its top-left corner at (x, y): its default
    // size when width or height is 0. It is named after its class and becomes the selection.
    // It goes into the container at (x, y): the form, or a placeholder holding controls.
    virtual TDesignResult Drop(const std::string& className, int x, int y, int width,
                               int height) = 0;

    // ---- Selection and layout ----------------------------------------------------------------
    // By names; none selects the form.
    virtual TDesignResult Select(const std::vector<std::string>& names) = 0;
    virtual TSelectionView Selection() = 0;
    // The selected controls and non-visual components.
    virtual TDesignResult MoveSelection(int dx, int dy) = 0;
    virtual TDesignResult SetSelectionBounds(int left, int top, int width, int height) = 0;
    // References to a deleted component become nil. A container goes with what it holds.
    virtual TDesignResult DeleteSelection() = 0;
    // The selection as form text, as the text writer writes its components.
    virtual TDesignResult CopySelection(std::string& text) = 0;
    virtual TDesignResult CutSelection(std::string& text) = 0;
    // Form text of components (or of a whole form, whose components are taken): clashing names
    // are renamed as new components are named, controls are moved one grid step; the pasted
    // components become the selection. They go into the one selected container, else beside
    // the first selected control, else onto the form.
    virtual TDesignResult Paste(const std::string& text) = 0;

    // ---- Property grid -----------------------------------------------------------------------
    // The published properties (or events) the selected components have in common.
    virtual std::vector<TPropertyGridRow> PropertyGridRows(TPropertyGridPage page) = 0;
    // VALUE in the text form's syntax, through the property's writer on every selected
    // component. Component references and events also take an empty value for none.
    virtual TDesignResult SetProperty(const std::string& path, const std::string& value) = 0;
    // A string property from its characters.
    virtual TDesignResult SetStringProperty(const std::string& path, const std::string& text) = 0;
    // The method name designers make for an event: component name and event name without On.
    virtual std::string DefaultEventName(const std::string& path) = 0;
    // Binds the event to its default name when it has no method yet.
    virtual TDesignResult BindDefaultEvent(const std::string& path) = 0;
    // A bitmap property from a BMP or PNG file, or emptied.
    virtual TDesignResult LoadBitmap(const std::string& path, const std::string& file) = 0;
    virtual TDesignResult ClearBitmap(const std::string& path) = 0;
    virtual TDesignImage BitmapImage(const std::string& path) = 0;

    // ---- Undo ------------------------------------------------------------------------------
    virtual TDesignResult Undo() = 0;
    virtual TDesignResult Redo() = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
    // The memory the undo history may hold (64 MiB at first); past it the oldest steps go.
    virtual void SetUndoBudget(std::size_t bytes) = 0;
    // Once after the budget first made the history drop steps, a line for the status that
    // says so; empty otherwise.
    virtual std::string TakeHistoryNote() = 0;

    // ---- Tools -------------------------------------------------------------------------------
    // Every control the form itself holds, and every non-visual component.
    virtual TDesignResult SelectAll() = 0;
    // The structure panel's lines, in display order.
    virtual std::vector<TComponentTreeNode> ComponentTree() = 0;
    // Changes when components come or go, change places or names: the tree changes with it
    // and with the selection only.
    virtual std::uint64_t StructureGeneration() = 0;
    // The non-visual components' icons, in the form's creation order.
    virtual std::vector<TNonVisualView> NonVisualComponents() = 0;
    // Align, size and space are each one undo step on the selected controls (those inside
    // another selected one go with it), refused when there are too few to act on.
    virtual TDesignResult AlignSelection(TDesignAlign how) = 0;
    // Two or more controls to one width or height.
    virtual TDesignResult SizeSelection(TDesignDimension dimension, TDesignSizeTo to) = 0;
    // Three or more controls with equal gaps.
    virtual TDesignResult SpaceSelection(TDesignSpacing spacing) = 0;
    // On top of their siblings, which is also their order in the saved file; one undo step,
    // none when they are there already.
    virtual TDesignResult BringToFront() = 0;
    // Below their siblings, in the saved file too; the same.
    virtual TDesignResult SendToBack() = 0;
    // The guides the current move or resize snaps to; empty when there is none.
    virtual std::vector<TDesignGuide> Guides() = 0;
    // "Left, Top  W x H" of the control being moved or resized (Left and Top as the property
    // grid shows them) or of the rectangle being placed; empty when there is none.
    virtual std::string DragStatus() = 0;
    // Names the form's state: it changes with every change of the form, and undo and redo
    // bring back the name of the state they bring back. The form text panel keeps the one its
    // text was made from and refuses an Apply once the form has another.
    virtual std::uint64_t FormStateId() = 0;

    // ---- Glyph editor ------------------------------------------------------------------------
    // The five slots of the one selected five-way button, in TGlyphSlot order; refused for any
    // other selection.
    virtual TDesignResult GlyphSlots(std::vector<TGlyphSlotView>& slots) = 0;
    // The button as it would look with the changes, at its size, shape and style.
    virtual TDesignResult GlyphPreview(const std::vector<TGlyphSlotChange>& changes,
                                       TDesignImage& image) = 0;
    // All the changes as one undo step; nothing changes when one is refused.
    virtual TDesignResult ChangeGlyphs(const std::vector<TGlyphSlotChange>& changes) = 0;
    // The picture of a BMP or PNG file, as a slot shows a glyph loaded but not yet applied.
    virtual TDesignResult ReadImageFile(const std::string& file, TDesignImage& image) = 0;

    // ---- Pointer and keys --------------------------------------------------------------------
    virtual void SetSnapToGrid(bool snap) = 0;
    virtual bool SnapToGrid() = 0;
    virtual int GridSize() = 0;
    // kMinGridSize to kMaxGridSize pixels; the grid positions snap to and keys move by.
    virtual TDesignResult SetGridSize(int size) = 0;
    // The palette class the next click or drag on the form places; empty for none.
    virtual TDesignResult ChooseClass(const std::string& className) = 0;
    virtual std::string ChosenClass() = 0;
    // A press on a control selects and moves it (the innermost one under the pointer); on the
    // bare form, or with Ctrl on a control, it drags a band that selects the controls of one
    // parent: the form's, or those the control holds (its siblings when it holds none). A
    // non-visual component's icon is pressed, selected and moved as a control is. Moves and
    // resizes snap to the grid and to the guides; Alt ignores both.
    virtual void PointerDown(int x, int y, TDesignButton button, unsigned shift) = 0;
    virtual void PointerMove(int x, int y, unsigned shift) = 0;
    virtual void PointerUp(int x, int y, TDesignButton button, unsigned shift) = 0;
    virtual void PointerLeave() = 0;
    virtual TDesignResult Key(TDesignKey key, unsigned shift) = 0;
    // The rectangle being dragged out to select or to place; empty when none.
    virtual TDesignRect RubberBand() = 0;
    // Non-visual icons lie over the controls.
    virtual TDesignHit HitTest(int x, int y) = 0;

    // ---- Test mode ---------------------------------------------------------------------------
    // The form leaves design state and answers the pointer; leaving restores it exactly.
    virtual TDesignResult EnterTestMode() = 0;
    virtual void LeaveTestMode() = 0;
    virtual bool Testing() = 0;
    // The "METHOD SENDER" lines of the events fired since the last call.
    virtual std::vector<std::string> TakeEventLog() = 0;

    // ---- Pixels ------------------------------------------------------------------------------
    // Paints what changed and returns that area (empty when nothing did).
    virtual TDesignRect UpdateFormPixels() = 0;
    virtual TDesignPixels FormPixels() = 0;
    // The regions of the one selected control, as the control itself gives them (in the copy
    // of the platform and of the packages' code that the session runs on); empty otherwise.
    virtual std::vector<TOverlayRegion> RegionOverlay() = 0;

    // ---- Forms from other tools --------------------------------------------------------------
    // Whether opening a form, applying form text and pasting refuse classes and properties the
    // platform lacks, rather than keeping them as placeholders; off at first.
    virtual void SetStrictReading(bool strict) = 0;
    // One line on the placeholders the form holds ("3 components of classes this platform
    // lacks were kept as placeholders: TLabel (2), TPanel"); empty when it holds none.
    virtual std::string PlaceholderNote() = 0;
};

// What a design module exports under kDesignerSymbol.
struct TDesignerEntry {
    std::uint32_t Size;    // sizeof(TDesignerEntry) of the module's build
    std::uint32_t Version; // kDesignSessionVersion of the module's build
    std::unique_ptr<TDesignSession> (*NewSession)();
};

inline constexpr std::uint32_t kDesignSessionVersion = 4;
inline constexpr const char* kDesignerSymbol = "ZarnDesigner";
using TGetDesigner = const TDesignerEntry* (*)();
