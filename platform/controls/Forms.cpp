// SPDX-License-Identifier: MIT
#include "platform/controls/Forms.h"

#include "platform/components/ClassRegistry.h"

#include <algorithm>
#include <chrono>

namespace {
// Implements the root form, which owns the drawing surface, gathers the area to repaint and turns
// pointer input into control messages. Invalidation grows one dirty rectangle that ProcessPaint
// later paints. A press captures its control, a release ends the capture, and hover and
// double-click state are kept beside it; DescendantsChanged drops these references once a control
// no longer qualifies. Handlers may destroy the form, so the pointer methods hold a weak token and
// return when it has expired.
std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

unsigned DownMessage(TMouseButton button, bool isDouble) {
    switch (button) {
    case mbRight:
        return isDouble ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case mbMiddle:
        return isDouble ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default:
        return isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    }
}

unsigned UpMessage(TMouseButton button) {
    return button == mbRight ? WM_RBUTTONUP : button == mbMiddle ? WM_MBUTTONUP : WM_LBUTTONUP;
}

// The form point (x, y) in the target's client coordinates; far away points end at the int
// range.
TPoint ClientPoint(const TControl& target, int x, int y) {
    // The subtraction is done in 64 bits: x = -2147483648 with an origin of 10 gives -2147483658,
    // which is then held at -2147483648 instead of overflowing.
    const TPoint origin = target.ClientOrigin();
    return {ClampToInt(std::int64_t{x} - origin.X), ClampToInt(std::int64_t{y} - origin.Y)};
}

void SendPointer(TControl& target, unsigned msg, TShiftState shift, TPoint at) {
    target.Perform(msg, static_cast<std::intptr_t>(shift.Bits()), MouseMessageParam(at));
}

// Within the double-click distance of the last press, in 64 bits: points may be any ints.
bool Near(int a, int b) {
    const std::int64_t d = std::int64_t{a} - b;
    return d >= -TForm::DoubleClickArea && d <= TForm::DoubleClickArea;
}

TShiftState ButtonsShift(TSet<TMouseButton> buttons) {
    TShiftState s;
    if (buttons.Contains(mbLeft)) s.Include(ssLeft);
    if (buttons.Contains(mbRight)) s.Include(ssRight);
    if (buttons.Contains(mbMiddle)) s.Include(ssMiddle);
    return s;
}
} // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner), FClock(&SteadyMilliseconds) {
    SetBounds(0, 0, 320, 240);
    // The new surface is erased already and holds no control yet.
    FDirty = {};
}

TForm::~TForm() {
    // Owned controls go first, while the form they report to is still whole.
    DestroyComponents();
}

const TClassInfo& TForm::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TForm;
        // The class info names TComponent as ancestor although the C++ base is TWinControl, so the
        // form lists its own properties here, Left and Top included.
        TClassInfo& c =
            TClassInfo::Define("TForm", &TComponent::StaticClassInfo(), ComponentFactory<TForm>());
        c.Publish(Integer<T>("Left", &T::Left, &T::SetLeft));
        c.Publish(Integer<T>("Top", &T::Top, &T::SetTop));
        // The client size says it all; Width and Height are read for files that carry them.
        c.Publish(Integer<T>("Width", &T::Width, &T::SetWidth)).StoredNever();
        c.Publish(Integer<T>("Height", &T::Height, &T::SetHeight)).StoredNever();
        c.Publish(String<T>("Caption", &T::Caption, &T::SetCaption, "TCaption"));
        c.Publish(Integer<T>("ClientHeight", &T::ClientHeight, &T::SetClientHeight));
        c.Publish(Integer<T>("ClientWidth", &T::ClientWidth, &T::SetClientWidth));
        c.Publish(published::Color<T>("Color", &T::Color, &T::SetColor));
        c.Publish(Object<T, TFont>("Font", &TFont::StaticClassInfo(), &T::Font, &T::SetFont));
        c.Publish(Boolean<T>("OldCreateOrder", &T::OldCreateOrder, &T::SetOldCreateOrder));
        c.Publish(Integer<T>("PixelsPerInch", &T::PixelsPerInch, &T::SetPixelsPerInch));
        c.Publish(Boolean<T>("ShowHint", &T::ShowHint, &T::SetShowHint)).WithDefault(0);
        c.Publish(Integer<T>("TextHeight", &T::TextHeight, &T::SetTextHeight));
        return c;
    }();
    return info;
}

void RegisterControlClasses() {
    RegisterClass(TForm::StaticClassInfo());
    RegisterClass(TPopupMenu::StaticClassInfo());
}

void TForm::SetParent(TWinControl* parent) {
    if (parent) throw EInvalidOperation("form " + Name() + " cannot be placed on a parent");
}

void TForm::Resizing(int width, int height) {
    // The size is checked before anything is stored, so a refused one leaves an earlier pending
    // size as it was.
    if (const std::string error = SurfaceSizeError(width, height); !error.empty())
        throw EInvalidOperation("form client size " + error);
    // Only the request is recorded; MakePendingSize does the work. Of several resizes in a row the
    // last replaces the others, and the fill colour is the one in force now.
    FPendingSize = TPendingSize{width, height, PixelFromColorRef(ColorToRGB(Color()))};
}

void TForm::MakePendingSize() const {
    // Dereferenced without a test, so callers must know that a size is pending.
    const TPendingSize size = *FPendingSize;
    FSurface.Resize(size.Width, size.Height, size.Fill);
    FPendingSize.reset();
}

void TForm::Resized(int oldWidth, int oldHeight) {
    TWinControl::Resized(oldWidth, oldHeight);
    // Keeps the dirty area inside the client area after shrinking: one reaching x = 300 is cut to
    // 200 when the form becomes 200 wide.
    FDirty = IntersectRect(FDirty, ClientRect());
    Invalidate();
}

void TForm::CMTextChanged(TMessage&) {}

void TForm::CMFontChanged(TMessage&) {
    NotifyControls(CM_PARENTFONTCHANGED);
}

bool TForm::Reaches(const TControl* control, bool visible, bool enabled) const {
    // Climbs the parent chain and stops before testing the form, so a hidden or disabled form does
    // not count against its controls. Running out of parents means the control is not on this
    // form.
    for (const TControl* c = control; c != this; c = c->Parent()) {
        if (!c) return false;
        if ((visible && !c->Visible()) || (enabled && !c->Enabled())) return false;
    }
    return true;
}

void TForm::DescendantsChanged() {
    // Capture needs a control that is visible and enabled all the way up, hover only a visible
    // one, and the last press merely one still on the form. A lost capture also cancels the click
    // awaiting its release.
    if (FCapture && !Reaches(FCapture, true, true)) {
        FCapture = nullptr;
        FClickPending = false;
    }
    if (FHover && !Reaches(FHover, true, false)) FHover = nullptr;
    if (FLastPress.Control && !Reaches(FLastPress.Control, false, false)) FLastPress = {};
}

// ---- Painting ---------------------------------------------------------------------------------

void TForm::InvalidateRect(const TRect& rect) {
    // The result is one bounding rectangle: corners (0,0)-(10,10) and (90,90)-(100,100) make the
    // whole (0,0)-(100,100) dirty.
    FDirty = UnionRect(FDirty, IntersectRect(rect, ClientRect()));
}

void TForm::ProcessPaint() {
    if (FDirty.IsEmpty()) return;
    const TRect area = FDirty;
    // Emptied before painting, so that whatever is invalidated while painting waits for the next
    // call instead of being wiped.
    FDirty = {};
    PaintNow(area);
}

void TForm::PaintNow(const TRect& rect) {
    const TRect area = IntersectRect(rect, ClientRect());
    if (!area.IsEmpty()) PaintControl(area);
}

// ---- Mouse ------------------------------------------------------------------------------------

void TForm::SetClock(TClock clock) {
    // An empty clock restores the steady one. A replacement must count milliseconds too, since
    // MouseDown compares differences with DoubleClickTime.
    FClock = clock ? std::move(clock) : TClock(&SteadyMilliseconds);
}

void TForm::SetHover(TControl* control) {
    if (control == FHover) return;
    const std::weak_ptr<const bool> self = AliveToken();
    TControl* old = FHover;
    // Updated before the leave message, so a handler that moves the hover again finds the new
    // state.
    FHover = control;
    if (old) {
        old->Perform(CM_MOUSELEAVE);
        if (self.expired()) return;
    }
    // The leave handler may have destroyed or replaced the control entered.
    if (control && FHover == control) control->Perform(CM_MOUSEENTER);
}

void TForm::MouseMove(TShiftState shift, int x, int y) {
    const std::weak_ptr<const bool> self = AliveToken();
    // Stored before any handler runs, so a nested MoveTo to the same point sends no second move.
    FPointer = {x, y};
    FPointerKnown = true;
    shift = shift + ButtonsShift(FButtonsDown);
    // While a button is down the press owns the mouse: its control, or nobody when the press
    // fell on the bare form.
    TControl* target = FButtonsDown.Empty() ? ControlAtPos(x, y, false, true) : FCapture;
    if (target) {
        SendPointer(*target, WM_MOUSEMOVE, shift, ClientPoint(*target, x, y));
        if (self.expired()) return;
    }
    // Looked up afresh, because the move handler may have changed what lies under the pointer.
    SetHover(ControlAtPos(x, y, true, true));
}

void TForm::MoveTo(TShiftState shift, int x, int y) {
    // Presses and releases bring the pointer along first; a repeat at the known point sends
    // nothing. After MouseLeaveForm the point is unknown, so the next event moves again.
    if (!FPointerKnown || FPointer.X != x || FPointer.Y != y) MouseMove(shift, x, y);
}

void TForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const std::weak_ptr<const bool> self = AliveToken();
    MoveTo(shift - TShiftState{ssDouble}, x, y);
    if (self.expired()) return;

    // Chosen after the move, whose handlers may alter the controls. With a button already held,
    // the press goes to the capturing control, or to nobody.
    TControl* target = FButtonsDown.Empty() ? ControlAtPos(x, y, false, true) : FCapture;
    // Recorded even when no control is hit, so a press on the bare form keeps the mouse from the
    // controls until release.
    FButtonsDown.Include(button);
    shift = shift + ButtonsShift(FButtonsDown);
    if (!target) return;
    // Only the first button captures: with left held, pressing right makes the set {left, right},
    // not {right}, and the capture stays.
    if (FButtonsDown == TSet<TMouseButton>{button}) FCapture = target;

    const std::int64_t now = FClock();
    const bool isDouble =
        shift.Contains(ssDouble) ||
        (FLastPress.Valid && FLastPress.Control == target && FLastPress.Button == button &&
         now - FLastPress.Time <= DoubleClickTime && Near(x, FLastPress.X) &&
         Near(y, FLastPress.Y));
    if (isDouble) {
        shift.Include(ssDouble);
        // A double press uses up the record, so three quick presses on one spot read as single,
        // double, single.
        FLastPress = {};
    } else {
        FLastPress = {target, button, x, y, now, true};
    }
    // The second press of a double click leaves no click pending, so its release sends no
    // CM_CLICK.
    if (button == mbLeft) FClickPending = !isDouble && FCapture == target;
    SendPointer(*target, DownMessage(button, isDouble), shift, ClientPoint(*target, x, y));
}

void TForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const std::weak_ptr<const bool> self = AliveToken();
    MoveTo(shift, x, y);
    if (self.expired()) return;

    // A release without its press (made outside the form, or before it showed) is nobody's.
    if (!FButtonsDown.Contains(button)) return;
    TControl* target = FCapture;
    FButtonsDown.Exclude(button);
    shift = shift + ButtonsShift(FButtonsDown);
    const bool click = button == mbLeft && FClickPending && target == FCapture;
    if (button == mbLeft) FClickPending = false;
    // Capture ends before the handlers run, so that a dialog opened from one sees none.
    if (FButtonsDown.Empty()) FCapture = nullptr;
    if (!target) return;

    // Computed before the click handler runs, so the release message keeps this point even if that
    // handler moves the control.
    const TPoint at = ClientPoint(*target, x, y);
    const std::weak_ptr<const bool> alive = target->AliveToken();
    // Released outside the control, the press is no click, yet the button-up message still
    // follows.
    if (click && PtInRect(target->ClientRect(), at)) {
        target->Perform(CM_CLICK);
        if (self.expired() || alive.expired()) return;
    }
    SendPointer(*target, UpMessage(button), shift, at);
}

void TForm::DoubleClick(TMouseButton button, TShiftState shift, int x, int y) {
    const std::weak_ptr<const bool> self = AliveToken();
    // Plays a full double click: press and release, then a press marked ssDouble, whatever the
    // clock says, and its release.
    MouseDown(button, shift, x, y);
    if (self.expired()) return;
    MouseUp(button, shift, x, y);
    if (self.expired()) return;
    MouseDown(button, shift + TShiftState{ssDouble}, x, y);
    if (self.expired()) return;
    MouseUp(button, shift, x, y);
}

void TForm::MouseLeaveForm() {
    // Held buttons and capture stay, so a drag that leaves the form still ends at its control.
    FPointerKnown = false;
    SetHover(nullptr);
}
