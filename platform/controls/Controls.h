#pragma once
// Controls: components with a place on a form, a caption, a font and mouse handling.
// A TControl lives on its parent TForm, which paints it and routes mouse input to it (Forms.h).
// Mouse handlers and message handlers are virtual; the base versions fire the published events.
#include "platform/components/Component.h"
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/components/Set.h"
#include "platform/components/TypeInfo.h"
#include "platform/controls/Messages.h"
#include "platform/gdi/Rect.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

#include <memory>
#include <string>
#include <string_view>

class TForm;
class TPopupMenu;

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

    // The parent form paints the control and routes input to it; nullptr for none.
    TForm* Parent() const { return FParent; }
    virtual void SetParent(TForm* parent);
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
    // Applies the constraints; repaints the old and the new area when anything changed.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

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
    // Repaints the control's area now: the parent erases it and paints what lies there,
    // this control included, before Refresh returns.
    void Refresh();
    void Repaint() { Refresh(); }

    // True while the control lives; the mouse router holds these to detect controls that a
    // handler destroyed.
    std::weak_ptr<const bool> AliveToken() const { return FAlive; }

protected:
    friend class TForm;

    // Calls the handler of the message; unknown messages go to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);
    virtual void CMEnabledChanged(TMessage& message);
    virtual void CMTextChanged(TMessage& message);
    virtual void CMVisibleChanged(TMessage& message);
    virtual void CMFontChanged(TMessage& message);
    virtual void CMParentFontChanged(TMessage& message);
    virtual void CMMouseEnter(TMessage& message);
    virtual void CMMouseLeave(TMessage& message);

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    // Paints the part of the control inside area (form client coordinates).
    virtual void PaintControl(const TRect& area) { (void)area; }
    // The form's surface was replaced or the control moved: rebind drawing.
    virtual void SurfaceChanged() {}

    void Notification(TComponent* component, TOperation operation) override;

private:
    void FontChanged(TObject* sender);
    void ConstraintsChanged(TObject* sender);

    TForm* FParent = nullptr;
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
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// A control without a window: it paints on its parent form's surface through Canvas, whose
// origin is the control's top-left and whose clip is the control's bounds.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    // Paint with the canvas clipped to the area.
    void PaintControl(const TRect& area) override;
    void SurfaceChanged() override;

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
