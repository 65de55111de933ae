#pragma once
// Controls: components with a place on a parent, a caption, a font and mouse handling.
// A TControl sits on a TWinControl, its parent, which holds it, paints it and passes the
// pointer on to it. Parents nest: a parent is itself a control on a parent of its own, up to a
// root parent (the form, Forms.h) that owns the surface everything draws on and routes the
// pointer. Positions are relative to the parent's client area; "root coordinates" are those of
// the root's client area.
// Mouse handlers and message handlers are virtual; the base versions fire the published events.
#include "platform/components/Component.h"
#include "platform/components/IndexedList.h"
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/components/Set.h"
#include "platform/components/TypeInfo.h"
#include "platform/controls/Messages.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Surface.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class TPopupMenu;
class TWinControl;

// Raised for what a control cannot do: bounds whose edges lie past the int range, a parent
// inside the control itself, a form larger than a surface may be.
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateElem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateElem>;

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

using TMouseEvent = TMethodEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TMethodEvent<TObject*, TShiftState, int, int>;
using TDragDropEvent = TMethodEvent<TObject*, TObject*, int, int>;
using TDragOverEvent = TMethodEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TEndDragEvent = TMethodEvent<TObject*, TObject*, int, int>;

// The two runtime generations differ in what a control can publish and how it is stored.
enum class TVclGeneration { Vcl30, Vcl50 };

// Size limits of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
public:
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    int MaxHeight() const { return FMaxHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MinHeight() const { return FMinHeight; }
    int MinWidth() const { return FMinWidth; }
    // Negative values count as 0; a minimum above the maximum lifts the maximum.
    void SetMaxHeight(int value);
    void SetMaxWidth(int value);
    void SetMinHeight(int value);
    void SetMinWidth(int value);

    void Assign(const TPersistent* source) override;

    int ConstrainWidth(int width) const;
    int ConstrainHeight(int height) const;

    TNotifyEvent OnChange;

private:
    void Change();

    int FMaxHeight = 0;
    int FMaxWidth = 0;
    int FMinHeight = 0;
    int FMinWidth = 0;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Publishes Left, Top, Width, Height, Cursor and Hint; Name and Tag come from TComponent.
    static const TClassInfo& StaticClassInfo();
    // One of the properties a control class may publish, with the component library's own type,
    // storage rule and default for the generation: Anchors, Caption, Constraints, DragCursor,
    // DragMode, Enabled, Font, ParentFont, ParentShowHint, PopupMenu, ShowHint, Visible, OnClick,
    // OnDblClick, OnDragDrop, OnDragOver, OnEndDrag, OnMouseDown, OnMouseMove, OnMouseUp.
    // Raises EPropertyError for another name or one the generation lacks (Anchors, Constraints).
    static TPropInfo InheritedProperty(std::string_view name,
                                       TVclGeneration generation = TVclGeneration::Vcl50);

    // The parent that holds, paints and feeds the control; nullptr for none. Raises
    // EInvalidOperation for a parent that is the control itself or lies inside it.
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    // Applies the constraints; repaints the old and the new area when anything changed. Raises
    // EInvalidOperation, changing nothing, when the right or bottom edge would lie past the int
    // range.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    // The top-left of the client area in root coordinates (0, 0 for a root), clamped to the int
    // range.
    TPoint ClientOrigin() const;
    // What the parents leave showing of the control, in root coordinates: its bounds cut to the
    // client area of every parent, empty while a parent is hidden; for a root, its client area.
    // The control's own Visible does not count.
    TRect VisibleRect() const;

    const std::string& Caption() const { return FText; }
    // Sends CM_TEXTCHANGED when the text changes.
    void SetCaption(const std::string& value);
    bool Enabled() const { return FEnabled; }
    // Sends CM_ENABLEDCHANGED when the value changes.
    virtual void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    TFont* Font() const { return FFont.get(); }
    // Copies the given font; a font of one's own ends ParentFont.
    void SetFont(const TFont* value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    bool ShowHint() const { return FShowHint; }
    // Ends ParentShowHint; sends CM_SHOWHINTCHANGED when the value changes.
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value) { FAnchors = value; }
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(const TSizeConstraints* value);

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;

    // Sends a message to the control's WndProc and returns its result.
    std::intptr_t Perform(unsigned msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    virtual void WndProc(TMessage& message);

    // Asks the parent to repaint the control's area at its next paint.
    virtual void Invalidate();
    // Repaints the control's area now: the root erases it and paints what lies there, this
    // control included, before Refresh returns.
    void Refresh();
    void Repaint() { Refresh(); }

    // Paints the part of the control inside area (root coordinates, within VisibleRect); its
    // parent calls it.
    virtual void PaintControl(const TRect& area) { (void)area; }
    // The root's surface was replaced, or the control or one of its parents moved or changed
    // visibility: rebind drawing.
    virtual void SurfaceChanged() {}

protected:
    // Calls the handler of the message; unknown messages go to DefaultHandler. Pointer messages
    // (WM_MOUSEMOVE, WM_LBUTTONDOWN ...) reach MouseMove, MouseDown and MouseUp, a left
    // double-click message DblClick first; CM_CLICK calls Click.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);
    virtual void CMEnabledChanged(TMessage& message);
    virtual void CMTextChanged(TMessage& message);
    virtual void CMVisibleChanged(TMessage& message);
    virtual void CMFontChanged(TMessage& message);
    virtual void CMParentFontChanged(TMessage& message);
    virtual void CMShowHintChanged(TMessage& message);
    virtual void CMParentShowHintChanged(TMessage& message);
    virtual void CMMouseEnter(TMessage& message);
    virtual void CMMouseLeave(TMessage& message);

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    // SetBounds is about to give the control a new size; raising refuses it and leaves the
    // bounds as they were.
    virtual void Resizing(int width, int height) {
        (void)width;
        (void)height;
    }
    // SetBounds has given the control a new size.
    virtual void Resized(int oldWidth, int oldHeight) {
        (void)oldWidth;
        (void)oldHeight;
    }

    void Notification(TComponent* component, TOperation operation) override;

private:
    void FontChanged(TObject* sender);
    void ConstraintsChanged(TObject* sender);
    void MouseMessage(TMessage& message);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::string FText;
    bool FEnabled = true;
    bool FVisible = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FFollowingParentFont = false;
    bool FShowHint = false;
    bool FParentShowHint = true;
    std::string FHint;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    TPopupMenu* FPopupMenu = nullptr;
    TAnchors FAnchors{akLeft, akTop};
    std::unique_ptr<TSizeConstraints> FConstraints;
};

// The parent of controls: it holds them bottom first, erases its client area with Color and
// paints them over it in that order, each clipped to the area and to itself, and lets the
// pointer reach them (ControlAtPos descends through parents). It keeps its children's
// pointers, not their lifetime: a child owned elsewhere that outlives it loses its parent.
// Anchored children follow when its size changes (not while it is being loaded).
//
// A parent is a control too, so parents nest. One without a parent of its own is a root: it
// has no surface here (DrawingSurface is nullptr, invalidations go nowhere) until a class that
// owns one, the form, overrides the root's part: DrawingSurface, InvalidateRect, RepaintRect
// and DescendantsChanged.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    // The children, bottom first (paint order); Controls raises std::out_of_range outside
    // 0 .. ControlCount() - 1.
    int ControlCount() const { return FControls.Count(); }
    TControl* Controls(int index) const { return FControls.At(index); }
    // -1 for a control that is not a child of this one.
    int ControlIndex(const TControl* control) const { return FControls.IndexOf(control); }
    // Whether control is this one or lies inside it, at any depth.
    bool ContainsControl(const TControl* control) const;
    // Puts control on top of this one's children (control->SetParent(this)).
    void InsertControl(TControl* control);
    // Takes a child off (control->SetParent(nullptr)); a control of another parent stays.
    void RemoveControl(TControl* control);
    void BringToFront(TControl* control);
    void SendToBack(TControl* control);
    // Puts a child at position index of Controls (clamped): O(n) unless it is the top.
    void SetControlIndex(TControl* control, int index);
    // The topmost visible child containing the client point; enabled ones only unless
    // allowDisabled. With allLevels it descends into a child that is a parent itself and gives
    // the innermost control there, the parent when none of its children is under the point.
    TControl* ControlAtPos(int x, int y, bool allowDisabled = false, bool allLevels = false) const;
    // The children owned by root, in paint order, for the form writer.
    void GetChildren(const std::function<void(TComponent*)>& proc,
                     const TComponent* root) const override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    // ---- What children ask of their parent ----------------------------------------------
    // A child's parent, Enabled or Visible changed (TControl calls it on the old and the new
    // parent): the list of children follows control->Parent(), and the root drops pointer
    // state the change ends. Calling it for a control that did not change does nothing.
    void ChildChanged(TControl* control);
    // Collects a part of the client area (client coordinates) for the root's next paint.
    virtual void InvalidateRect(const TRect& rect);
    // Repaints a part of the client area now (client coordinates).
    virtual void RepaintRect(const TRect& rect);
    // The surface the controls draw on: the root's; nullptr when the root owns none.
    virtual TSurface* DrawingSurface();
    // The part of the client area that shows, in root coordinates: VisibleRect, empty while
    // the control is hidden (a root counts as shown).
    TRect VisibleClientRect() const;

    // A root has no area in a parent: Invalidate collects its whole client area.
    void Invalidate() override;
    void PaintControl(const TRect& area) override;
    void SurfaceChanged() override;

protected:
    // Between the erase and the children: what the parent draws of its own (area in root
    // coordinates, within VisibleClientRect).
    virtual void PaintWindow(const TRect& area) { (void)area; }
    // Paints the visible children that meet area (root coordinates), bottom first.
    void PaintControls(const TRect& area);
    // Sends the message to every child.
    void NotifyControls(unsigned msg);
    // Something changed below: a control left, was disabled or hidden. A root whose pointer
    // routing holds controls checks them; others pass it on to their parent.
    virtual void DescendantsChanged();

    void CMVisibleChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    void CMShowHintChanged(TMessage& message) override;
    void Resized(int oldWidth, int oldHeight) override;

private:
    // The client rectangle part in the parent's client coordinates; false when none shows.
    bool PartInParent(const TRect& rect, TRect& part) const;
    void ApplyAnchors(int oldWidth, int oldHeight);

    TIndexedList<TControl> FControls;
    TColor FColor = clBtnFace;
};

// A control without a window: it paints on its root's surface through Canvas, whose origin is
// the control's top-left and whose clip is what shows of it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    TCanvas* Canvas() const { return FCanvas.get(); }

    // Paint with the canvas clipped to the area.
    void PaintControl(const TRect& area) override;
    void SurfaceChanged() override;

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A parent that draws itself: after the erase, Paint draws on Canvas (origin at the control's
// top-left, clipped as a graphic control's is), then the children are painted over it.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    TCanvas* Canvas() const { return FCanvas.get(); }

    void SurfaceChanged() override;

protected:
    virtual void Paint() {}
    void PaintWindow(const TRect& area) override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A popup menu as a control references it. Menus have no items or display here: the reference is
// kept, streamed by name, and cleared when the menu is destroyed.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();
};
