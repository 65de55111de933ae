/*
 * Builds the layers of the control tree: size limits, the plain control, one that draws itself,
 * the container that holds and paints children, and a container that also draws itself. Many
 * setters store a value and send a message through Perform, WndProc and Dispatch, whose handlers
 * repaint or hand the change to the children. Repaint requests climb from parent to parent, cut to
 * each client area, while painting goes down from a container to its children in list order. A
 * child's Parent() decides membership: SetParent changes it first, and ChildChanged then brings
 * the lists into line.
 */
#include "platform/controls/Controls.h"

#include "platform/components/Errors.h"
#include "platform/controls/CursorIdents.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A position in root coordinates, where nested parents may add up past the int range.
struct TOrigin {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

TOrigin OriginOf(const TControl& control) {
    TOrigin origin;
    // The root is the control without a parent, and its own Left and Top are left out, since root
    // coordinates start at its client area.
    for (const TControl* c = &control; c->Parent(); c = c->Parent()) {
        origin.X += c->Left();
        origin.Y += c->Top();
    }
    return origin;
}

// rect moved by origin, cut to clip: the result lies inside clip, so it is an int rectangle.
TRect Place(const TRect& rect, TOrigin origin, const TRect& clip) {
    // The sums are made in 64 bits and compared before any narrowing. A rectangle from 0 to 50 at
    // origin 80, cut to a clip from 0 to 100, comes out as 80 to 100.
    const std::int64_t left = std::max<std::int64_t>(rect.Left + origin.X, clip.Left);
    const std::int64_t top = std::max<std::int64_t>(rect.Top + origin.Y, clip.Top);
    const std::int64_t right = std::min<std::int64_t>(rect.Right + origin.X, clip.Right);
    const std::int64_t bottom = std::min<std::int64_t>(rect.Bottom + origin.Y, clip.Bottom);
    // Touching edges count as no overlap, because the right and bottom edges lie just outside the
    // rectangle.
    if (right <= left || bottom <= top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom)};
}

// A canvas origin: a control that shows at all has one well inside the int range; others are
// kept where negating the origin stays defined.
TPoint CanvasOrigin(TOrigin origin) {
    // Bounded at -2147483647 and not at the smallest int, whose negation does not fit an int.
    constexpr std::int64_t limit = std::numeric_limits<int>::max();
    return {static_cast<int>(std::clamp(origin.X, -limit, limit)),
            static_cast<int>(std::clamp(origin.Y, -limit, limit))};
}

// Binds the canvas of a control that draws itself to its root's surface, clipped to what shows
// of it, and to area as well when one is given.
void BindCanvas(TCanvas& canvas, TControl& control, const TRect* area) {
    // DrawingSurface passes the question up to the root, so a control whose parents are not yet
    // joined to a root with a surface gets a detached canvas.
    TSurface* surface = control.Parent() ? control.Parent()->DrawingSurface() : nullptr;
    if (!surface) {
        canvas.Detach();
        return;
    }
    const TRect visible = control.VisibleRect();
    // Only the clip depends on what shows; the origin stays the control's own corner, so paint
    // code uses the same coordinates however much is covered.
    canvas.Attach(surface, CanvasOrigin(OriginOf(control)),
                  area ? IntersectRect(visible, *area) : visible);
}

// Runs paint with the canvas clipped to area, then binds it as it was.
template <typename F>
void PaintClipped(TCanvas& canvas, TControl& control, const TRect& area, F paint) {
    BindCanvas(canvas, control, &area);
    // The destructor does the second binding, so the canvas gets its full clip back when paint
    // throws as well as when it returns.
    struct TRestore {
        TCanvas& Canvas;
        TControl& Control;
        ~TRestore() { BindCanvas(Canvas, Control, nullptr); }
    } restore{canvas, control};
    paint();
}

// The default branch serves the left button and WM_MOUSEMOVE alike; MouseMessage passes no button
// on for a move.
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

// ---- TSizeConstraints ------------------------------------------------------------------------

const TClassInfo& TSizeConstraints::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TSizeConstraints;
        TClassInfo& c = TClassInfo::Define("TSizeConstraints", nullptr);
        // Zero means no limit for a maximum and no lower bound beyond zero for a minimum, so a
        // default of 0 describes constraints that restrict nothing.
        c.Publish(Integer<T>("MaxHeight", &T::MaxHeight, &T::SetMaxHeight, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MaxWidth", &T::MaxWidth, &T::SetMaxWidth, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MinHeight", &T::MinHeight, &T::SetMinHeight, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MinWidth", &T::MinWidth, &T::SetMinWidth, "TConstraintSize"))
            .WithDefault(0);
        return c;
    }();
    return info;
}

void TSizeConstraints::SetMaxHeight(int value) {
    // Negative limits count as 0 before the comparison, so setting -5 where 0 stands changes
    // nothing and raises no event.
    value = std::max(value, 0);
    if (value == FMaxHeight) return;
    FMaxHeight = value;
    // The limit set last wins and drags the other along: with MinHeight 50, a MaxHeight of 30
    // makes both 30. The field is written directly, so the pair causes one Change and listeners do
    // not see a minimum above the maximum.
    if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMinHeight = FMaxHeight;
    Change();
}

void TSizeConstraints::SetMaxWidth(int value) {
    value = std::max(value, 0);
    if (value == FMaxWidth) return;
    FMaxWidth = value;
    // The test for a positive value matters: setting MaxWidth to 0 lifts the limit and must not
    // pull the minimum down to 0.
    if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMinWidth = FMaxWidth;
    Change();
}

void TSizeConstraints::SetMinHeight(int value) {
    value = std::max(value, 0);
    if (value == FMinHeight) return;
    FMinHeight = value;
    // The reverse of SetMaxHeight: with MaxHeight 60, a MinHeight of 80 raises the maximum to 80.
    // A maximum of 0 stays 0, as there is no limit to raise.
    if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMaxHeight = FMinHeight;
    Change();
}

void TSizeConstraints::SetMinWidth(int value) {
    value = std::max(value, 0);
    if (value == FMinWidth) return;
    FMinWidth = value;
    // Keeps the same rule as the other setters: where a maximum is set, it is at least the
    // minimum.
    if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMaxWidth = FMinWidth;
    Change();
}

void TSizeConstraints::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TSizeConstraints*>(source);
    if (!other) {
        // Any other source, null included, is left to the base class.
        TPersistent::Assign(source);
        return;
    }
    // Copied field by field without the setters. The source already keeps its minimum and maximum
    // in order, and the single Change below makes the control refit its bounds once, with all four
    // limits in place.
    FMaxHeight = other->FMaxHeight;
    FMaxWidth = other->FMaxWidth;
    FMinHeight = other->FMinHeight;
    FMinWidth = other->FMinWidth;
    Change();
}

int TSizeConstraints::ConstrainWidth(int width) const {
    // With MinWidth 20 and MaxWidth 100, 150 becomes 100 and 5 becomes 20. A MaxWidth of 0 skips
    // the upper cut, and the final max lifts a negative width to at least 0.
    if (FMaxWidth > 0) width = std::min(width, FMaxWidth);
    return std::max(width, FMinWidth);
}

int TSizeConstraints::ConstrainHeight(int height) const {
    // Works as ConstrainWidth does. The minimum is applied last, but the setters keep it within a
    // set maximum, so the two cuts do not conflict.
    if (FMaxHeight > 0) height = std::min(height, FMaxHeight);
    return std::max(height, FMinHeight);
}

void TSizeConstraints::Change() {
    // In a control this reaches ConstraintsChanged, which fits the present bounds to the new
    // limits before the setter returns.
    if (OnChange.Assigned()) OnChange(this);
}

// ---- TControl ---------------------------------------------------------------------------------

TControl::TControl(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>()) {
    // Both objects belong to the control and are made before the constructor's body runs, so the
    // events can be tied to them here.
    FFont->OnChange = TNotifyEvent::Of(this, &TControl::FontChanged);
    FConstraints->OnChange = TNotifyEvent::Of(this, &TControl::ConstraintsChanged);
}

TControl::~TControl() {
    TWinControl* parent = FParent;
    // ChildChanged removes a control only when its Parent() is some other value, so the link is
    // cut first and the former parent then drops the control and repaints the area.
    FParent = nullptr;
    if (parent) parent->ChildChanged(this);
}

const TClassInfo& TControl::StaticClassInfo() {
    // A local static: the first call defines the class together with its base, and later calls
    // only return the reference.
    static const TClassInfo& info = []() -> const TClassInfo& {
        RegisterCursorIdents();
        using namespace published;
        using T = TControl;
        TClassInfo& c = TClassInfo::Define("TControl", &TComponent::StaticClassInfo());
        c.Publish(Integer<T>("Left", &T::Left, &T::SetLeft));
        c.Publish(Integer<T>("Top", &T::Top, &T::SetTop));
        c.Publish(Integer<T>("Width", &T::Width, &T::SetWidth));
        c.Publish(Integer<T>("Height", &T::Height, &T::SetHeight));
        c.Publish(published::Cursor<T>("Cursor", &T::Cursor, &T::SetCursor)).WithDefault(crDefault);
        c.Publish(String<T>("Hint", &T::Hint, &T::SetHint));
        return c;
    }();
    return info;
}

namespace {
const TEnumInfo& AnchorKindInfo() {
    // The position in the list stands for the enumerator, so this order has to match TAnchorKind.
    static const TEnumInfo info{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return info;
}
const TEnumInfo& DragModeInfo() {
    static const TEnumInfo info{"TDragMode", {"dmManual", "dmAutomatic"}};
    return info;
}
} // namespace

// Each call builds its answer afresh, so a derived class can alter the TPropInfo it receives
// without touching that of another class. The events take no part in the generation rule and look
// the same in both.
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
    // The stored test asks the control at the time of saving, so the answer follows ParentFont as
    // it changes.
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
            // A value that follows the parent is the parent's to store.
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
    throw EPropertyError("TControl has no property " + std::string(name) +
                         (newer ? "" : " in this generation"));
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* parent) {
    // The cast filters out components that cannot hold controls; for them, as for null, the
    // present parent stays.
    if (auto* container = dynamic_cast<TWinControl*>(parent)) SetParent(container);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    // The climb starts at the new parent itself, so naming the control as its own parent is caught
    // in the first round. It comes before any change, and a null parent skips it.
    for (const TControl* p = parent; p; p = p->Parent())
        if (p == this)
            throw EInvalidOperation("control " + Name() + " cannot be placed inside itself");
    TWinControl* old = FParent;
    // The old and the new parent both judge by this field, so it must hold the new value before
    // either ChildChanged call.
    FParent = parent;
    if (old) old->ChildChanged(this);
    if (FParent) {
        FParent->ChildChanged(this);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
    }
    // Comes after the parent lists and the inherited values are settled; canvases are then bound
    // to the surface of the new root, or detached when there is none.
    SurfaceChanged();
    Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(FConstraints->ConstrainWidth(width), 0);
    height = std::max(FConstraints->ConstrainHeight(height), 0);
    constexpr std::int64_t last = std::numeric_limits<int>::max();
    // Only the far edges need the test: the size is not negative by now and left and top are ints,
    // so an edge cannot fall below the int range.
    if (std::int64_t{left} + width > last || std::int64_t{top} + height > last)
        throw EInvalidOperation("bounds " + std::to_string(left) + ", " + std::to_string(top) +
                                ", " + std::to_string(width) + " x " + std::to_string(height) +
                                " reach past the largest coordinate, " + std::to_string(last));
    // This also makes the call from ConstraintsChanged cheap when the present size already meets
    // the limits.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    const int oldWidth = FWidth;
    const int oldHeight = FHeight;
    const bool resized = width != oldWidth || height != oldHeight;
    // The last point at which the change can be refused; from here on the old area is marked and
    // the fields are written.
    if (resized) Resizing(width, height);
    // A root has no area in a parent to repaint; it repaints itself when resized.
    if (FParent) Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    // The origin and the visible part have moved, so canvases are rebound before the new area is
    // marked and before Resized runs.
    SurfaceChanged();
    if (FParent) Invalidate();
    if (resized) Resized(oldWidth, oldHeight);
}

TPoint TControl::ClientOrigin() const {
    const TOrigin origin = OriginOf(*this);
    // A sum beyond the int range becomes the nearest int, so the point stays usable though no
    // longer exact.
    return {ClampToInt(origin.X), ClampToInt(origin.Y)};
}

TRect TControl::VisibleRect() const {
    if (!FParent) return ClientRect();
    // The control's own Visible plays no part, but a hidden parent returns an empty rectangle,
    // which cuts this one to nothing.
    return Place(ClientRect(), OriginOf(*this), FParent->VisibleClientRect());
}

void TControl::SetCaption(const std::string& value) {
    if (value == FText) return;
    FText = value;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    // Has to come before the assignment, since Invalidate asks the parent for nothing once
    // FVisible is false.
    Invalidate(); // the area it leaves, while it still counts as visible
    FVisible = value;
    Perform(CM_VISIBLECHANGED);
}

void TControl::SetFont(const TFont* value) {
    FFont->Assign(value);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    // Without a parent there is no font to fetch; SetParent sends the message later if the flag is
    // still on.
    if (FParentFont && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetShowHint(bool value) {
    if (value == FShowHint) return;
    FShowHint = value;
    // The order counts for a container: its handler tells the children, and they read a setting
    // that is already final.
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetPopupMenu(TPopupMenu* value) {
    if (value == FPopupMenu) return;
    // The request is taken back from the old menu first, as its pointer is lost with the next
    // assignment.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::SetConstraints(const TSizeConstraints* value) {
    if (value && value != FConstraints.get()) FConstraints->Assign(value);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Compared by address only, so the menu is not used while it is being destroyed.
    if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::FontChanged(TObject*) {
    // Tells the control's own font changes from those copied from the parent, for which
    // CMParentFontChanged sets the flag.
    if (!FFollowingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::ConstraintsChanged(TObject*) {
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

std::intptr_t TControl::Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
    // The message lives on the stack for the length of this call, so a handler must not keep a
    // reference to it.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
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
    // The shift state travels as the set's own bits, so no translation is needed before the
    // handlers get it.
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
        // Taken before DblClick runs, because a handler may delete the control; if the token has
        // expired, the MouseDown that would follow is dropped.
        const std::weak_ptr<const bool> alive = AliveToken();
        DblClick();
        if (alive.expired()) return;
        MouseDown(button, shift + TShiftState{ssDouble}, p.X, p.Y);
        break;
    }
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        MouseDown(button, shift + TShiftState{ssDouble}, p.X, p.Y);
        break;
    default:
        MouseDown(button, shift, p.X, p.Y);
        break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::CMEnabledChanged(TMessage&) {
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
    // The message also comes to children with a font of their own, and they leave it alone here.
    if (!FParentFont || !FParent) return;
    FFollowingParentFont = true;
    FFont->Assign(FParent->Font());
    FFollowingParentFont = false;
}

void TControl::CMShowHintChanged(TMessage&) {}

void TControl::CMParentShowHintChanged(TMessage&) {
    // Equal settings stop here, so an unchanged value sends no CM_SHOWHINTCHANGED further down the
    // tree.
    if (!FParentShowHint || !FParent || FShowHint == FParent->ShowHint()) return;
    FShowHint = FParent->ShowHint();
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::CMMouseEnter(TMessage&) {}

void TControl::CMMouseLeave(TMessage&) {}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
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
    if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::Refresh() {
    if (FParent && FVisible) FParent->RepaintRect(BoundsRect());
}

// ---- TGraphicControl --------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

const TClassInfo& TGraphicControl::StaticClassInfo() {
    static const TClassInfo& info =
        TClassInfo::Define("TGraphicControl", &TControl::StaticClassInfo());
    return info;
}

void TGraphicControl::SurfaceChanged() {
    // Outside a paint the canvas covers all that shows of the control, so there is no area to
    // pass.
    BindCanvas(*FCanvas, *this, nullptr);
}

void TGraphicControl::PaintControl(const TRect& area) {
    if (!Parent()) return;
    // Narrows the canvas to the area being painted, so Paint can draw the whole control without
    // spilling over parts that are not due.
    PaintClipped(*FCanvas, *this, area, [this] { Paint(); });
}

// ---- TWinControl ------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// SetParent(nullptr) leads to ChildChanged, which takes the child out of the list; that shrinks
// the list and ends the loop. The children are detached here and not deleted.
TWinControl::~TWinControl() {
    while (TControl* child = FControls.Last())
        child->SetParent(nullptr);
}

const TClassInfo& TWinControl::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TWinControl", &TControl::StaticClassInfo());
    return info;
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // Climbs from the control upwards, so the container counts as containing itself, and null
    // gives false.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

void TWinControl::InsertControl(TControl* control) {
    if (control) control->SetParent(this);
}

void TWinControl::RemoveControl(TControl* control) {
    // A control that sits on another parent is left there.
    if (control && control->Parent() == this) control->SetParent(nullptr);
}

void TWinControl::BringToFront(TControl* control) {
    // Remove doubles as the test for membership: a control that is no child here is not added. The
    // end of the list is the front, as it is painted last.
    if (!FControls.Remove(control)) return;
    FControls.Add(control);
    control->Invalidate();
}

void TWinControl::SendToBack(TControl* control) {
    if (!FControls.Remove(control)) return;
    // The first entry is painted first and lies beneath its siblings.
    FControls.Insert(0, control);
    control->Invalidate();
}

void TWinControl::SetControlIndex(TControl* control, int index) {
    if (ControlIndex(control) == index || !FControls.Remove(control)) return;
    // The count is taken after the removal. With A, B and C, moving A to index 2 leaves two
    // entries, so A is appended and ends up at index 2 as asked.
    if (index >= ControlCount())
        FControls.Add(control);
    else
        FControls.Insert(index, control);
    control->Invalidate();
}

TControl* TWinControl::ControlAtPos(int x, int y, bool allowDisabled, bool allLevels) const {
    // Takes the last match because later children are painted over earlier ones. Hidden children,
    // and disabled ones unless allowed, are passed over, so a sibling beneath can be hit instead.
    TControl* hit = FControls.FindLast([&](const TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) && PtInRect(c->BoundsRect(), {x, y});
    });
    if (!hit || !allLevels) return hit;
    // Goes down only through containers, with the point made relative to the hit child: 50, 40
    // over a child at 30, 30 becomes 20, 10. If nothing inside matches, the child itself is the
    // answer.
    const auto* inner = dynamic_cast<const TWinControl*>(hit);
    // Inside the hit child's bounds, so the subtraction stays within its size.
    TControl* deeper =
        inner ? inner->ControlAtPos(x - hit->Left(), y - hit->Top(), allowDisabled, true) : nullptr;
    return deeper ? deeper : hit;
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc,
                              const TComponent* root) const {
    FControls.ForEach([&](TControl* c) {
        // Children that belong to another owner are left out, though they sit on this container.
        if (c->Owner() == root) proc(c);
    });
}

void TWinControl::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Invalidate();
}

void TWinControl::ChildChanged(TControl* control) {
    if (!control) return;
    // The child's own link decides what happens, so one call serves for joining, leaving and
    // changes of state. A child that left can no longer ask this container to repaint, so the area
    // it covered is marked here if it was visible.
    if (control->Parent() == this) {
        FControls.Add(control);
    } else if (FControls.Remove(control) && control->Visible()) {
        InvalidateRect(control->BoundsRect());
    }
    DescendantsChanged();
}

void TWinControl::DescendantsChanged() {
    // Climbs one parent at a time; this version ends at the root without further effect.
    if (Parent()) Parent()->DescendantsChanged();
}

// Turns a rectangle of this client area into one of the parent's. With Left 20 and Width 100, 90
// to 130 is cut to 90 to 100 and moved to 110 to 120. The result in part counts only when the
// method returns true.
bool TWinControl::PartInParent(const TRect& rect, TRect& part) const {
    if (!Parent() || !Visible()) return false;
    part = IntersectRect(rect, ClientRect());
    if (part.IsEmpty()) return false;
    // Inside the client area, so the moved rectangle lies within BoundsRect.
    OffsetRect(part, Left(), Top());
    return true;
}

void TWinControl::InvalidateRect(const TRect& rect) {
    // Each container repeats this with its own bounds, so a request shrinks on its way up and dies
    // at a hidden parent or when nothing is left.
    if (TRect part; PartInParent(rect, part)) Parent()->InvalidateRect(part);
}

void TWinControl::RepaintRect(const TRect& rect) {
    if (TRect part; PartInParent(rect, part)) Parent()->RepaintRect(part);
}

TSurface* TWinControl::DrawingSurface() {
    // In this class a root has no surface, so the climb gives null unless some parent on the way
    // supplies one.
    return Parent() ? Parent()->DrawingSurface() : nullptr;
}

TRect TWinControl::VisibleClientRect() const {
    // Hiding a container hides what lies in it. The test leaves out a root, whose own Visible does
    // not count here.
    if (Parent() && !Visible()) return {};
    return VisibleRect();
}

void TWinControl::Invalidate() {
    if (Parent())
        TControl::Invalidate();
    else
        InvalidateRect(ClientRect());
}

void TWinControl::PaintControl(const TRect& area) {
    TSurface* surface = DrawingSurface();
    // The area is cut again to what shows, so the direct writes into the surface rows below stay
    // within the visible part.
    const TRect visible = IntersectRect(area, VisibleClientRect());
    if (!surface || visible.IsEmpty()) return;
    const std::uint32_t background = PixelFromColorRef(ColorToRGB(FColor));
    // Fills each row from Left up to, but not including, Right. The background comes first, then
    // PaintWindow, then the children on top.
    for (int y = visible.Top; y < visible.Bottom; ++y)
        std::fill(surface->Row(y) + visible.Left, surface->Row(y) + visible.Right, background);
    // The rows were written past any canvas, so the surface is told which part has changed.
    surface->MarkDrawn(visible);
    // PaintWindow may run code that destroys this container, so its children are painted only if
    // the token still holds.
    const std::weak_ptr<const bool> self = AliveToken();
    PaintWindow(visible);
    if (self.expired()) return;
    PaintControls(visible);
}

void TWinControl::PaintControls(const TRect& area) {
    // A paint may destroy or move controls, this one included: each is checked before its turn.
    const std::weak_ptr<const bool> self = AliveToken();
    // A copy of the child list with a token for each entry, so changes to the list during painting
    // do not disturb the loop.
    std::vector<std::pair<TControl*, std::weak_ptr<const bool>>> order;
    order.reserve(static_cast<std::size_t>(FControls.Count()));
    FControls.ForEach([&order](TControl* c) { order.emplace_back(c, c->AliveToken()); });
    const TOrigin origin = OriginOf(*this);
    for (auto& [c, alive] : order) {
        // The token is tested first, since the pointer may be read only while its control lives. A
        // child moved to another parent or hidden in the meantime is skipped.
        if (alive.expired() || c->Parent() != this || !c->Visible()) continue;
        // The child's bounds are relative to this container; moving them by its origin gives the
        // root coordinates that PaintControl expects.
        const TRect part = Place(c->BoundsRect(), origin, area);
        if (part.IsEmpty()) continue;
        c->PaintControl(part);
        if (self.expired()) return;
    }
}

void TWinControl::NotifyControls(unsigned msg) {
    // Iterates over a copy, so a handler that moves a child to another parent does not upset the
    // loop; such a child still gets the message.
    const std::vector<TControl*> controls = FControls.Items();
    for (TControl* c : controls)
        c->Perform(msg);
}

void TWinControl::SurfaceChanged() {
    // Each child container does the same, so the news reaches the whole subtree.
    FControls.ForEach([](TControl* c) { c->SurfaceChanged(); });
}

void TWinControl::CMVisibleChanged(TMessage& message) {
    TControl::CMVisibleChanged(message);
    // What shows of the children depends on this container's Visible, so their canvases need a new
    // clip.
    SurfaceChanged();
}

void TWinControl::CMFontChanged(TMessage& message) {
    TControl::CMFontChanged(message);
    // Sent to all children alike; those with ParentFont on copy the font, and containers among
    // them pass it on in turn.
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage& message) {
    TControl::CMShowHintChanged(message);
    // Works down the tree as the font does, but stops at children whose setting is already the
    // same.
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::Resized(int oldWidth, int oldHeight) {
    TControl::Resized(oldWidth, oldHeight);
    // While csLoading is set, a new size leaves the children's bounds as they are.
    if (!ComponentState().Contains(csLoading)) ApplyAnchors(oldWidth, oldHeight);
}

void TWinControl::ApplyAnchors(int oldWidth, int oldHeight) {
    // Kept in 64 bits so that adding the growth to a position or size in follow cannot overflow.
    const std::int64_t dx = std::int64_t{Width()} - oldWidth;
    const std::int64_t dy = std::int64_t{Height()} - oldHeight;
    // Along one axis: anchored to the far side only, the control moves with it; to both, it
    // grows; to neither, it moves by half. A move whose edges would leave the int range is not
    // made.
    auto follow = [](bool nearSide, bool farSide, std::int64_t delta, int& position, int& size) {
        std::int64_t p = position, s = size;
        // For a parent that grows by 40 and a child at 10 with size 30: the far side alone gives
        // position 50, both sides give size 70, neither gives position 30, and the near side alone
        // changes nothing.
        if (farSide) {
            if (nearSide)
                s += delta;
            else
                p += delta;
        } else if (!nearSide) {
            // The division drops the fraction towards zero, so a change of 5 moves the control by
            // 2 and one of -5 by -2.
            p += delta / 2;
        }
        // A child anchored to both sides can shrink to nothing but not below: size 30 with a
        // change of -40 gives 0.
        s = std::max<std::int64_t>(s, 0);
        // Returning here leaves position and size unwritten, so this axis keeps its old values
        // while the other may still change.
        if (p < std::numeric_limits<int>::min() || p + s > std::numeric_limits<int>::max()) return;
        position = static_cast<int>(p);
        size = static_cast<int>(s);
    };
    for (TControl* c : FControls.Items()) {
        const TAnchors a = c->Anchors();
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        follow(a.Contains(akLeft), a.Contains(akRight), dx, left, width);
        follow(a.Contains(akTop), a.Contains(akBottom), dy, top, height);
        // Both axes go into one call, so the child is resized and repainted once. SetBounds still
        // applies the child's own constraints, and a child whose bounds stay the same costs
        // nothing more.
        c->SetBounds(left, top, width, height);
    }
}

// ---- TCustomControl ---------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

const TClassInfo& TCustomControl::StaticClassInfo() {
    static const TClassInfo& info =
        TClassInfo::Define("TCustomControl", &TWinControl::StaticClassInfo());
    return info;
}

void TCustomControl::SurfaceChanged() {
    // The container's own canvas is bound first; the base version then passes the change to the
    // children.
    BindCanvas(*FCanvas, *this, nullptr);
    TWinControl::SurfaceChanged();
}

void TCustomControl::PaintWindow(const TRect& area) {
    // PaintControl calls this after filling the background and before painting the children, so
    // what Paint draws lies between the two.
    PaintClipped(*FCanvas, *this, area, [this] { Paint(); });
}

// ---- TPopupMenu -------------------------------------------------------------------------------

const TClassInfo& TPopupMenu::StaticClassInfo() {
    // Passes a factory along with the base class, which the other classes defined here do not.
    static const TClassInfo& info = TClassInfo::Define("TPopupMenu", &TComponent::StaticClassInfo(),
                                                       ComponentFactory<TPopupMenu>());
    return info;
}
