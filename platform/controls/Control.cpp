// SPDX-License-Identifier: MIT
#include "platform/controls/Control.h"

#include "platform/components/Errors.h"
#include "platform/controls/ControlPlacement.h"
#include "platform/controls/CursorIdents.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/WinControl.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Names the right and middle messages one by one and answers mbLeft for whatever else arrives,
// WM_MOUSEMOVE included. MouseMessage asks before it looks at the kind of message and does not use
// the answer for a move.
TMouseButton ButtonOfMessage(unsigned msg) {
    switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

} // namespace

TControl::TControl(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>()) {
    // The control hears of edits made straight on its parts through these events. Setting MaxWidth
    // on the object that Constraints() returns, for instance, ends in ConstraintsChanged and so in
    // SetBounds.
    FFont->OnChange = TNotifyEvent::Of(this, &TControl::FontChanged);
    FConstraints->OnChange = TNotifyEvent::Of(this, &TControl::ConstraintsChanged);
}

TControl::~TControl() {
    TWinControl* parent = FParent;
    // Cleared before the parent is told: ChildChanged compares Parent() with itself, and a control
    // that still named it would be added to the list instead of removed.
    FParent = nullptr;
    if (parent) parent->ChildChanged(this);
}

const TClassInfo& TControl::StaticClassInfo() {
    // The lambda runs on the first call only, so the class is defined and its properties are
    // published once; later calls return the same reference.
    static const TClassInfo& info = []() -> const TClassInfo& {
        RegisterCursorIdents();
        using namespace published;
        using T = TControl;
        TClassInfo& c = TClassInfo::Define("TControl", &TComponent::StaticClassInfo());
        c.Publish(Integer<T>("Left", &T::Left, &T::SetLeft));
        c.Publish(Integer<T>("Top", &T::Top, &T::SetTop));
        c.Publish(Integer<T>("Width", &T::Width, &T::SetWidth));
        c.Publish(Integer<T>("Height", &T::Height, &T::SetHeight));
        // The default is the value FCursor starts with. The position and size get no default.
        c.Publish(published::Cursor<T>("Cursor", &T::Cursor, &T::SetCursor)).WithDefault(crDefault);
        c.Publish(String<T>("Hint", &T::Hint, &T::SetHint));
        return c;
    }();
    return info;
}

namespace {
const TEnumInfo& AnchorKindInfo() {
    // The names stand in the order of the TAnchorKind enumerators, akLeft first; a change to one
    // list needs the same change to the other.
    static const TEnumInfo info{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return info;
}
const TEnumInfo& DragModeInfo() {
    static const TEnumInfo info{"TDragMode", {"dmManual", "dmAutomatic"}};
    return info;
}
} // namespace

// Tries the names in turn and builds a new TPropInfo for the one that matches. Anchors and
// Constraints are tested together with the generation, so for the older one they match nothing and
// fall through to the exception at the end.
TPropInfo TControl::InheritedProperty(std::string_view name, TVclGeneration generation) {
    using namespace published;
    using T = TControl;
    const bool newer = generation == TVclGeneration::Vcl50;
    // The newer generation stores these unless an action supplies the value; actions do not
    // exist here, so the test always holds. The older one stores them unconditionally.
    auto byActionRule = [newer](TPropInfo p) {
        if (newer) p.StoredWhen<T>([](const T&) { return true; });
        return p;
    };

    if (SameText(name, "Anchors") && newer)
        return byActionRule(
                   SetOf<T>("Anchors", "TAnchors", AnchorKindInfo(), &T::Anchors, &T::SetAnchors))
            .WithDefault(TAnchors{akLeft, akTop}.Bits());
    if (SameText(name, "Caption"))
        return byActionRule(String<T>("Caption", &T::Caption, &T::SetCaption, "TCaption"));
    if (SameText(name, "Constraints") && newer)
        return Object<T, TSizeConstraints>("Constraints", &TSizeConstraints::StaticClassInfo(),
                                           &T::Constraints, &T::SetConstraints);
    if (SameText(name, "DragCursor"))
        return published::Cursor<T>("DragCursor", &T::DragCursor, &T::SetDragCursor)
            .WithDefault(crDrag);
    if (SameText(name, "DragMode"))
        return Enumeration<T>("DragMode", DragModeInfo(), &T::DragMode, &T::SetDragMode)
            .WithDefault(dmManual);
    if (SameText(name, "Enabled"))
        return byActionRule(Boolean<T>("Enabled", &T::Enabled, &T::SetEnabled)).WithDefault(1);
    // A font that follows the parent is not stored, since it would be copied from the parent
    // again; only a control with ParentFont off stores its own.
    if (SameText(name, "Font"))
        return Object<T, TFont>("Font", &TFont::StaticClassInfo(), &T::Font, &T::SetFont)
            .StoredWhen<T>([](const T& c) { return !c.ParentFont(); });
    if (SameText(name, "ParentFont"))
        return Boolean<T>("ParentFont", &T::ParentFont, &T::SetParentFont).WithDefault(1);
    if (SameText(name, "ParentShowHint"))
        return Boolean<T>("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint)
            .WithDefault(1);
    if (SameText(name, "PopupMenu"))
        return Reference<T, TPopupMenu>("PopupMenu", &TPopupMenu::StaticClassInfo(), &T::PopupMenu,
                                        &T::SetPopupMenu);
    if (SameText(name, "ShowHint"))
        return Boolean<T>("ShowHint", &T::ShowHint, &T::SetShowHint).StoredWhen<T>([](const T& c) {
            // The same rule as for Font: the value is stored only when it is the control's own and
            // not taken over from the parent.
            return !c.ParentShowHint();
        });
    if (SameText(name, "Visible"))
        return byActionRule(Boolean<T>("Visible", &T::Visible, &T::SetVisible)).WithDefault(1);
    if (SameText(name, "OnClick")) return Event<T>("OnClick", "TNotifyEvent", &T::OnClick);
    if (SameText(name, "OnDblClick")) return Event<T>("OnDblClick", "TNotifyEvent", &T::OnDblClick);
    if (SameText(name, "OnDragDrop"))
        return Event<T>("OnDragDrop", "TDragDropEvent", &T::OnDragDrop);
    if (SameText(name, "OnDragOver"))
        return Event<T>("OnDragOver", "TDragOverEvent", &T::OnDragOver);
    if (SameText(name, "OnEndDrag")) return Event<T>("OnEndDrag", "TEndDragEvent", &T::OnEndDrag);
    if (SameText(name, "OnMouseDown"))
        return Event<T>("OnMouseDown", "TMouseEvent", &T::OnMouseDown);
    if (SameText(name, "OnMouseMove"))
        return Event<T>("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
    if (SameText(name, "OnMouseUp")) return Event<T>("OnMouseUp", "TMouseEvent", &T::OnMouseUp);
    // For the older generation the message gets the extra words whether the name exists only in
    // the newer one or in neither.
    throw EPropertyError("TControl has no property " + std::string(name) +
                         (newer ? "" : " in this generation"));
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* parent) {
    // A component that is no TWinControl, or a null pointer, fails the cast, and the control then
    // keeps the parent it has.
    if (auto* container = dynamic_cast<TWinControl*>(parent)) SetParent(container);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    // Climbs from the new parent to its root before any field changes, so a refusal leaves the
    // control where it was. If panel A holds B, making B the parent of A meets B, then A, and
    // raises. A ring of parents would keep loops that climb to the root, such as OriginOf, from
    // ending.
    for (const TControl* p = parent; p; p = p->Parent())
        if (p == this)
            throw EInvalidOperation("control " + Name() + " cannot be placed inside itself");
    TWinControl* old = FParent;
    // Set before either parent is told, because ChildChanged reads Parent() to choose: the old
    // parent finds another one there and drops the control, the new one finds itself and adds it.
    FParent = parent;
    if (old) old->ChildChanged(this);
    if (FParent) {
        FParent->ChildChanged(this);
        // The font and the hint setting are fetched only while the control follows its parent. A
        // control left without a parent keeps the values it had.
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
    }
    // Needed without a parent too: a control that draws itself must then let go of the surface of
    // its former root.
    SurfaceChanged();
    Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // The limits come first, so the later tests see the size the control will really get. With
    // MaxWidth 100 and MinWidth 0, a width of 150 becomes 100 and one of -5 becomes 0.
    width = std::max(FConstraints->ConstrainWidth(width), 0);
    height = std::max(FConstraints->ConstrainHeight(height), 0);
    // The edges are added in 64 bits, as an int sum could overflow: left 2147483647 with width 1
    // gives 2147483648, one past the limit, and is refused.
    constexpr std::int64_t last = std::numeric_limits<int>::max();
    if (std::int64_t{left} + width > last || std::int64_t{top} + height > last)
        throw EInvalidOperation("bounds " + std::to_string(left) + ", " + std::to_string(top) +
                                ", " + std::to_string(width) + " x " + std::to_string(height) +
                                " reach past the largest coordinate, " + std::to_string(last));
    // Compared after the constraints were applied, so a request that they cut back to the present
    // bounds has no effect, repaints nothing and calls no hook.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    const int oldWidth = FWidth;
    const int oldHeight = FHeight;
    const bool resized = width != oldWidth || height != oldHeight;
    // Called while the old bounds still stand and nothing has been repainted, so an override that
    // raises leaves the control unchanged.
    if (resized) Resizing(width, height);
    // A root has no area in a parent to repaint; it repaints itself when resized.
    if (FParent) Invalidate();
    // Kept before the fields change: by the time ChildMoved runs, the control reports its new
    // bounds, and this is the record of the area it left.
    const TRect from = BoundsRect();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FParent) FParent->ChildMoved(*this, from);
    SurfaceChanged();
    // Invalidate reads BoundsRect() when called, so the call before the assignments covered the
    // old area and this one covers the new.
    if (FParent) Invalidate();
    // Comes last so that overrides find the new size in Width() and Height() and can work out the
    // growth from the old size passed in.
    if (resized) Resized(oldWidth, oldHeight);
}

TPoint TControl::ClientOrigin() const {
    // Nested parents are added up in 64 bits and only the final sum is clamped, so large offsets
    // of opposite sign still cancel out on the way.
    const TOrigin origin = OriginOf(*this);
    return {ClampToInt(origin.X), ClampToInt(origin.Y)};
}

TRect TControl::VisibleRect() const {
    if (!FParent) return ClientRect();
    // VisibleClientRect asks the parent for its own VisibleRect, so the cut repeats up to the
    // root. A control 50 wide at Left 80 on a root 100 wide covers 80 to 130 and shows from 80 to
    // 100.
    return Place(ClientRect(), OriginOf(*this), FParent->VisibleClientRect());
}

void TControl::SetCaption(const std::string& value) {
    if (value == FText) return;
    // Stored before the message goes out, so handlers read the new text.
    FText = value;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    // Goes through Perform, so an override of WndProc or Dispatch sees the change as well as
    // CMEnabledChanged.
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    Invalidate(); // the area it leaves, while it still counts as visible
    FVisible = value;
    // The base handler invalidates again. That counts for a control just shown; for one just
    // hidden it does nothing, as Invalidate tests FVisible.
    Perform(CM_VISIBLECHANGED);
}

void TControl::SetFont(const TFont* value) {
    // Copies into the font object the control already holds, so a pointer from Font() remains
    // valid.
    FFont->Assign(value);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    // Turning the flag on fetches the parent's font at once; turning it off leaves the present
    // font in place.
    if (FParentFont && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetShowHint(bool value) {
    if (value == FShowHint) return;
    FShowHint = value;
    // A changed value becomes the control's own, so it stops following the parent before handlers
    // run.
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    // Takes over the parent's setting at once; when switched off, the control keeps the value it
    // last had.
    if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetPopupMenu(TPopupMenu* value) {
    if (value == FPopupMenu) return;
    // The control does not own the menu. It withdraws its request from the old menu while it still
    // has the pointer, then asks the new one to report its destruction, which Notification uses to
    // clear FPopupMenu.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::SetConstraints(const TSizeConstraints* value) {
    // A null source and the control's own constraints are both ignored.
    if (value && value != FConstraints.get()) FConstraints->Assign(value);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Without this FPopupMenu would keep pointing at a destroyed menu.
    if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::FontChanged(TObject*) {
    // The flag is set only while CMParentFontChanged copies the parent's font. A change at any
    // other time is a font of the control's own and ends ParentFont.
    if (!FFollowingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::ConstraintsChanged(TObject*) {
    // Passes the present bounds again so that SetBounds fits them to the new limits: at width 200,
    // a MaxWidth newly set to 150 shrinks the control to 150.
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

std::intptr_t TControl::Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
    // The handlers run before Perform returns. Result starts at 0, which is what the sender gets
    // when no handler sets it.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    // The outermost point for overrides: code here can act before or after the handler, or hold a
    // message back from Dispatch.
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(message);
        break;
    case CM_TEXTCHANGED:
        CMTextChanged(message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(message);
        break;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(message);
        break;
    case CM_MOUSEENTER:
        CMMouseEnter(message);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(message);
        break;
    case CM_SHOWHINTCHANGED:
        CMShowHintChanged(message);
        break;
    case CM_PARENTSHOWHINTCHANGED:
        CMParentShowHintChanged(message);
        break;
    case CM_CLICK:
        Click();
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        MouseMessage(message);
        break;
    default:
        DefaultHandler(message);
        break;
    }
}

void TControl::MouseMessage(TMessage& message) {
    // The sender packs the shift state as the bits of a TShiftState into WParam and the pointer
    // position into LParam.
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam));
    const TPoint p = MouseMessagePoint(message.LParam);
    const TMouseButton button = ButtonOfMessage(message.Msg);
    switch (message.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(shift, p.X, p.Y);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        MouseUp(button, shift, p.X, p.Y);
        break;
    case WM_LBUTTONDBLCLK: {
        // The click handler may destroy this control. The token expires with it, and the method
        // then returns without touching a member.
        const std::weak_ptr<const bool> alive = AliveToken();
        DblClick();
        if (alive.expired()) return;
        MouseDown(button, shift + TShiftState{ssDouble}, p.X, p.Y);
        break;
    }
    // Only the left button has a DblClick; for the other two a double click shows just as ssDouble
    // in MouseDown.
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        MouseDown(button, shift + TShiftState{ssDouble}, p.X, p.Y);
        break;
    // From Dispatch, only the three plain button-down messages reach this.
    default:
        MouseDown(button, shift, p.X, p.Y);
        break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::CMEnabledChanged(TMessage&) {
    // Goes through ChildChanged although the child is already held, because that call also sends
    // DescendantsChanged up the tree.
    if (FParent) FParent->ChildChanged(this);
    Invalidate();
}

void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
    if (FParent) FParent->ChildChanged(this);
    Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage&) {
    // A parent can send this to its children without sorting them, so each one decides here
    // whether it follows.
    if (!FParentFont || !FParent) return;
    // Keeps FontChanged from taking the copied font for one of the control's own, which would end
    // ParentFont on the first update.
    FFollowingParentFont = true;
    FFont->Assign(FParent->Font());
    FFollowingParentFont = false;
}

void TControl::CMShowHintChanged(TMessage&) {}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || !FParent || FShowHint == FParent->ShowHint()) return;
    // Written straight to the field, since SetShowHint would clear FParentShowHint and stop the
    // following.
    FShowHint = FParent->ShowHint();
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::CMMouseEnter(TMessage&) {}

void TControl::CMMouseLeave(TMessage&) {}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The event fires from this base version, so an override that does not call it keeps
    // OnMouseDown silent.
    if (OnMouseDown.Assigned()) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp.Assigned()) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove.Assigned()) OnMouseMove(this, shift, x, y);
}

void TControl::Click() {
    if (OnClick.Assigned()) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick.Assigned()) OnDblClick(this);
}

void TControl::Invalidate() {
    // The bounds are relative to the parent's client area, which is what InvalidateRect takes.
    // Without a parent, or while hidden, there is no area to repaint.
    if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::Refresh() {
    if (FParent && FVisible) FParent->RepaintRect(BoundsRect());
}
