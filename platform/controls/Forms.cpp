#include "platform/controls/Forms.h"

#include "platform/components/ClassRegistry.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {
std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TRect UnionRect(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TShiftState ButtonsShift(TSet<TMouseButton> buttons) {
    TShiftState s;
    if (buttons.Contains(mbLeft)) s.Include(ssLeft);
    if (buttons.Contains(mbRight)) s.Include(ssRight);
    if (buttons.Contains(mbMiddle)) s.Include(ssMiddle);
    return s;
}
} // namespace

TForm::TForm(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()), FClock(&SteadyMilliseconds) {
    FFont->OnChange = TNotifyEvent::Of(this, &TForm::FontChanged);
    FSurface.Resize(320, 240, PixelFromColorRef(ColorToRGB(FColor)));
}

TForm::~TForm() {
    FAlive.reset();
    // Owned controls go first, while the form they report to is still whole.
    DestroyComponents();
    for (TControl* c : FControls) {
        c->FParent = nullptr;
        c->SurfaceChanged();
    }
    FControls.clear();
}

const TClassInfo& TForm::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TForm;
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

void TForm::SetClientSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int oldWidth = ClientWidth();
    const int oldHeight = ClientHeight();
    if (width == oldWidth && height == oldHeight) return;
    FSurface.Resize(width, height, PixelFromColorRef(ColorToRGB(FColor)));
    FDirty = IntersectRect(FDirty, ClientRect());
    if (!ComponentState().Contains(csLoading)) ApplyAnchors(oldWidth, oldHeight);
    for (TControl* c : FControls)
        c->SurfaceChanged();
    Invalidate();
}

void TForm::ApplyAnchors(int oldWidth, int oldHeight) {
    const int dx = ClientWidth() - oldWidth;
    const int dy = ClientHeight() - oldHeight;
    const std::vector<TControl*> controls = FControls;
    for (TControl* c : controls) {
        const TAnchors a = c->Anchors();
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft))
                width += dx;
            else
                left += dx;
        } else if (!a.Contains(akLeft)) {
            left += dx / 2;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop))
                height += dy;
            else
                top += dy;
        } else if (!a.Contains(akTop)) {
            top += dy / 2;
        }
        c->SetBounds(left, top, width, height);
    }
}

void TForm::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Invalidate();
}

void TForm::SetShowHint(bool value) {
    if (value == FShowHint) return;
    FShowHint = value;
    for (TControl* c : FControls)
        if (c->ParentShowHint()) c->FShowHint = value;
}

void TForm::FontChanged(TObject*) {
    const std::vector<TControl*> controls = FControls;
    for (TControl* c : controls)
        c->Perform(CM_PARENTFONTCHANGED);
}

TControl* TForm::ControlAtPos(int x, int y, bool allowDisabled) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (c->Visible() && (allowDisabled || c->Enabled()) && PtInRect(c->BoundsRect(), {x, y}))
            return c;
    }
    return nullptr;
}

void TForm::BringToFront(TControl* control) {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end()) return;
    FControls.erase(it);
    FControls.push_back(control);
    control->Invalidate();
}

void TForm::SendToBack(TControl* control) {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end()) return;
    FControls.erase(it);
    FControls.insert(FControls.begin(), control);
    control->Invalidate();
}

void TForm::GetChildren(const std::function<void(TComponent*)>& proc,
                        const TComponent* root) const {
    for (TControl* c : FControls)
        if (c->Owner() == root) proc(c);
}

void TForm::InsertControl(TControl* control) {
    FControls.push_back(control);
}

void TForm::RemoveControl(TControl* control) {
    std::erase(FControls, control);
    if (FCapture == control) {
        FCapture = nullptr;
        FClickPending = false;
    }
    if (FHover == control) FHover = nullptr;
    if (FLastPress.Control == control) FLastPress = {};
    if (control->Visible()) InvalidateRect(control->BoundsRect());
}

void TForm::ControlStateChanged(TControl* control) {
    if (FCapture == control && (!control->Enabled() || !control->Visible())) {
        FCapture = nullptr;
        FClickPending = false;
    }
    if (FHover == control && !control->Visible()) FHover = nullptr;
}

// ---- Painting ---------------------------------------------------------------------------------

void TForm::InvalidateRect(const TRect& rect) {
    FDirty = UnionRect(FDirty, IntersectRect(rect, ClientRect()));
}

void TForm::ProcessPaint() {
    if (FDirty.IsEmpty()) return;
    const TRect area = FDirty;
    FDirty = {};
    PaintNow(area);
}

void TForm::PaintNow(const TRect& rect) {
    const TRect area = IntersectRect(rect, ClientRect());
    if (area.IsEmpty()) return;
    const std::uint32_t background = PixelFromColorRef(ColorToRGB(FColor));
    for (int y = area.Top; y < area.Bottom; ++y)
        std::fill(FSurface.Row(y) + area.Left, FSurface.Row(y) + area.Right, background);
    FSurface.MarkDrawn(area);

    const std::weak_ptr<const bool> self = FAlive;
    std::vector<std::pair<TControl*, std::weak_ptr<const bool>>> order;
    for (TControl* c : FControls)
        order.emplace_back(c, c->AliveToken());
    for (auto& [c, alive] : order) {
        if (alive.expired() || c->Parent() != this || !c->Visible()) continue;
        const TRect part = IntersectRect(c->BoundsRect(), area);
        if (part.IsEmpty()) continue;
        c->PaintControl(part);
        if (self.expired()) return;
    }
}

void TForm::RepaintControl(TControl* control) {
    if (control->Visible()) PaintNow(control->BoundsRect());
}

// ---- Mouse ------------------------------------------------------------------------------------

void TForm::SetClock(TClock clock) {
    FClock = clock ? std::move(clock) : TClock(&SteadyMilliseconds);
}

void TForm::SetHover(TControl* control) {
    if (control == FHover) return;
    const std::weak_ptr<const bool> self = FAlive;
    TControl* old = FHover;
    FHover = control;
    if (old) {
        old->Perform(CM_MOUSELEAVE);
        if (self.expired()) return;
    }
    // The leave handler may have destroyed or replaced the control entered.
    if (control && FHover == control) control->Perform(CM_MOUSEENTER);
}

void TForm::MouseMove(int x, int y, TShiftState shift) {
    const std::weak_ptr<const bool> self = FAlive;
    FPointer = {x, y};
    FPointerKnown = true;
    shift = shift + ButtonsShift(FButtonsDown);
    // While a button is down the press owns the mouse: its control, or nobody when the press
    // fell on the bare form.
    TControl* target = FButtonsDown.Empty() ? ControlAtPos(x, y) : FCapture;
    if (target) {
        target->MouseMove(shift, x - target->Left(), y - target->Top());
        if (self.expired()) return;
    }
    SetHover(ControlAtPos(x, y, true));
}

void TForm::MoveTo(int x, int y, TShiftState shift) {
    if (!FPointerKnown || FPointer.X != x || FPointer.Y != y) MouseMove(x, y, shift);
}

void TForm::MouseDown(int x, int y, TMouseButton button, TShiftState shift) {
    const std::weak_ptr<const bool> self = FAlive;
    MoveTo(x, y, shift - TShiftState{ssDouble});
    if (self.expired()) return;

    TControl* target = FButtonsDown.Empty() ? ControlAtPos(x, y) : FCapture;
    FButtonsDown.Include(button);
    shift = shift + ButtonsShift(FButtonsDown);
    if (!target) return;
    if (FButtonsDown == TSet<TMouseButton>{button}) FCapture = target;

    const std::int64_t now = FClock();
    const bool isDouble =
        shift.Contains(ssDouble) ||
        (FLastPress.Valid && FLastPress.Control == target && FLastPress.Button == button &&
         now - FLastPress.Time <= DoubleClickTime &&
         std::abs(x - FLastPress.X) <= DoubleClickArea &&
         std::abs(y - FLastPress.Y) <= DoubleClickArea);
    if (isDouble) {
        shift.Include(ssDouble);
        FLastPress = {};
    } else {
        FLastPress = {target, button, x, y, now, true};
    }
    if (button == mbLeft) FClickPending = !isDouble && FCapture == target;

    const std::weak_ptr<const bool> alive = target->AliveToken();
    if (isDouble && button == mbLeft) {
        target->DblClick();
        if (self.expired() || alive.expired()) return;
    }
    target->MouseDown(button, shift, x - target->Left(), y - target->Top());
}

void TForm::MouseUp(int x, int y, TMouseButton button, TShiftState shift) {
    const std::weak_ptr<const bool> self = FAlive;
    MoveTo(x, y, shift);
    if (self.expired()) return;

    const bool wasDown = FButtonsDown.Contains(button);
    TControl* target = FButtonsDown.Empty() ? ControlAtPos(x, y) : FCapture;
    FButtonsDown.Exclude(button);
    shift = shift + ButtonsShift(FButtonsDown);
    const bool click = button == mbLeft && wasDown && FClickPending && target == FCapture;
    if (button == mbLeft) FClickPending = false;
    // Capture ends before the handlers run, so that a dialog opened from one sees none.
    if (FButtonsDown.Empty()) FCapture = nullptr;
    if (!target) return;

    const int cx = x - target->Left();
    const int cy = y - target->Top();
    const std::weak_ptr<const bool> alive = target->AliveToken();
    if (click && PtInRect(target->ClientRect(), {cx, cy})) {
        target->Click();
        if (self.expired() || alive.expired()) return;
    }
    target->MouseUp(button, shift, cx, cy);
}

void TForm::DoubleClick(int x, int y, TMouseButton button, TShiftState shift) {
    const std::weak_ptr<const bool> self = FAlive;
    MouseDown(x, y, button, shift);
    if (self.expired()) return;
    MouseUp(x, y, button, shift);
    if (self.expired()) return;
    MouseDown(x, y, button, shift + TShiftState{ssDouble});
    if (self.expired()) return;
    MouseUp(x, y, button, shift);
}

void TForm::MouseLeaveForm() {
    FPointerKnown = false;
    SetHover(nullptr);
}
