// SPDX-License-Identifier: MIT
#pragma once
// Controls: components with a place on a parent, a caption, a font and mouse handling.
// A TControl sits on a TWinControl, its parent, which holds it, paints it and passes the
// pointer on to it. Parents nest: a parent is itself a control on a parent of its own, up to a
// root parent (the form, Forms.h) that owns the surface everything draws on and routes the
// pointer. Positions are relative to the parent's client area; "root coordinates" are those of
// the root's client area.
// Mouse handlers and message handlers are virtual; the base versions fire the published events.
#include "platform/components/Component.h"
#include "platform/components/TypeInfo.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/Messages.h"
#include "platform/controls/SizeConstraints.h"
#include "platform/gdi/Rect.h"
#include "platform/graphics/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPopupMenu;
class TWinControl;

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

    // Paints the part of the control inside area (root coordinates, within VisibleRect); its
    // parent calls it.
    virtual void PaintControl(const TRect& area) { (void)area; }
    // The root's surface was replaced, or the control or one of its parents moved or changed
    // visibility: rebind drawing.
    virtual void SurfaceChanged() {}
    // The parts that the control tells apart under the pointer, for its present size and
    // properties, made afresh without painting; none for a control that has no such parts.
    // Design tools show them.
    virtual std::vector<TControlRegion> PointerRegions() const { return {}; }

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
