// SPDX-License-Identifier: MIT
#include "platform/controls/WinControl.h"

#include "platform/controls/ControlPlacement.h"

#include <algorithm>
#include <limits>
#include <vector>

// Manages child controls in two structures: FControls holds their stacking order, bottom first,
// and FGrid finds those that meet a rectangle. ChildChanged and ChildMoved keep them up to date as
// children come, go and move. Requests to invalidate or repaint climb from parent to parent,
// clipped and shifted at each level, while painting, font and hint notices and surface changes
// travel down to the children.
TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Detaches the children without deleting them. The loop ends because each detached child
    // leaves FControls.
    while (TControl* child = FControls.Last())
        child->SetParent(nullptr);
}

const TClassInfo& TWinControl::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TWinControl", &TControl::StaticClassInfo());
    return info;
}

// The walk starts at the control itself, so a window contains itself; null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

void TWinControl::InsertControl(TControl* control) {
    if (control) control->SetParent(this);
}

void TWinControl::RemoveControl(TControl* control) {
    if (control && control->Parent() == this) control->SetParent(nullptr);
}

void TWinControl::BringToFront(TControl* control) {
    if (!FControls.Remove(control)) return;
    FControls.Add(control);
    control->Invalidate();
}

void TWinControl::SendToBack(TControl* control) {
    if (!FControls.Remove(control)) return;
    FControls.Insert(0, control);
    control->Invalidate();
}

void TWinControl::SetControlIndex(TControl* control, int index) {
    if (ControlIndex(control) == index || !FControls.Remove(control)) return;
    // The count is already one less here, so the index is the final position: in A, B, C, moving A
    // to 1 gives B, A, C, and moving it to 2 or beyond puts it last.
    if (index >= ControlCount())
        FControls.Add(control);
    else
        FControls.Insert(index, control);
    control->Invalidate();
}

TControl* TWinControl::ControlAtPos(int x, int y, bool allowDisabled, bool allLevels) const {
    // Looks up a single pixel; the 64-bit sums keep the far edge from overflowing at the largest
    // int.
    const std::vector<TControl*> under =
        FGrid.Meeting(x, y, std::int64_t{x} + 1, std::int64_t{y} + 1);
    // Searches from the topmost candidate down. A control that is passed over, hidden or disabled,
    // lets the one beneath it be hit.
    const auto top = std::find_if(under.rbegin(), under.rend(), [&](const TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled());
    });
    if (top == under.rend()) return nullptr;
    TControl* hit = *top;
    if (!allLevels) return hit;
    const auto* inner = dynamic_cast<const TWinControl*>(hit);
    // Inside the hit child's bounds, so the subtraction stays within its size.
    TControl* deeper =
        inner ? inner->ControlAtPos(x - hit->Left(), y - hit->Top(), allowDisabled, true) : nullptr;
    return deeper ? deeper : hit;
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc,
                              const TComponent* root) const {
    FControls.ForEach([&](TControl* c) {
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
    // The control's Parent already has its new value here, which tells an arrival from a
    // departure. The result of Add keeps a child that is already listed from entering the grid
    // twice.
    if (control->Parent() == this) {
        if (FControls.Add(control)) FGrid.Add(*control);
    } else if (FControls.Remove(control)) {
        FGrid.Remove(*control);
        // The control has left this parent, so the window itself must invalidate the place it
        // uncovered.
        if (control->Visible()) InvalidateRect(control->BoundsRect());
    }
    DescendantsChanged();
}

void TWinControl::ChildMoved(TControl& control, const TRect& from) {
    if (control.Parent() == this) FGrid.Move(control, from);
}

// Climbs to the root, where a form drops its references to controls that are gone or can no longer
// take input.
void TWinControl::DescendantsChanged() {
    if (Parent()) Parent()->DescendantsChanged();
}

// Clips to the client area, then shifts into the parent's coordinates. For a 100 by 50 window at
// (10, 20), the rectangle (90, 40)-(120, 60) becomes (90, 40)-(100, 50) and then (100, 60)-(110,
// 70). False ends the request at this level.
bool TWinControl::PartInParent(const TRect& rect, TRect& part) const {
    if (!Parent() || !Visible()) return false;
    part = IntersectRect(rect, ClientRect());
    if (part.IsEmpty()) return false;
    // Inside the client area, so the moved rectangle lies within BoundsRect.
    OffsetRect(part, Left(), Top());
    return true;
}

void TWinControl::InvalidateRect(const TRect& rect) {
    if (TRect part; PartInParent(rect, part)) Parent()->InvalidateRect(part);
}

void TWinControl::RepaintRect(const TRect& rect) {
    if (TRect part; PartInParent(rect, part)) Parent()->RepaintRect(part);
}

TSurface* TWinControl::DrawingSurface() {
    return Parent() ? Parent()->DrawingSurface() : nullptr;
}

TRect TWinControl::VisibleClientRect() const {
    // Only a window with a parent is hidden by its own Visible; a root's is not consulted here.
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
    const TRect visible = IntersectRect(area, VisibleClientRect());
    if (!surface || visible.IsEmpty()) return;
    const std::uint32_t background = PixelFromColorRef(ColorToRGB(FColor));
    for (int y = visible.Top; y < visible.Bottom; ++y)
        std::fill(surface->Row(y) + visible.Left, surface->Row(y) + visible.Right, background);
    surface->MarkDrawn(visible);
    // PaintWindow may destroy this control, so the token is taken before the call and checked
    // before any member is used again.
    const std::weak_ptr<const bool> self = AliveToken();
    PaintWindow(visible);
    if (self.expired()) return;
    PaintControls(visible);
}

void TWinControl::PaintControls(const TRect& area) {
    // A paint may destroy or move controls, this one included: each is checked before its turn.
    const std::weak_ptr<const bool> self = AliveToken();
    // The area is in surface coordinates, the grid in client ones: with the origin at (30, 40), an
    // area starting at (50, 60) is looked up from (20, 20).
    const TOrigin origin = OriginOf(*this);
    std::vector<std::pair<TControl*, std::weak_ptr<const bool>>> order;
    for (TControl* c : FGrid.Meeting(area.Left - origin.X, area.Top - origin.Y,
                                     area.Right - origin.X, area.Bottom - origin.Y))
        order.emplace_back(c, c->AliveToken());
    for (auto& [c, alive] : order) {
        if (alive.expired() || c->Parent() != this || !c->Visible()) continue;
        // Uses the current bounds, so a control moved by an earlier paint is painted at its new
        // place, or skipped if it no longer meets the area.
        const TRect part = Place(c->BoundsRect(), origin, area);
        if (part.IsEmpty()) continue;
        c->PaintControl(part);
        if (self.expired()) return;
    }
}

void TWinControl::NotifyControls(unsigned msg) {
    // Walks a copy, so a handler that changes the child list does not disturb the loop.
    const std::vector<TControl*> controls = FControls.Items();
    for (TControl* c : controls)
        c->Perform(msg);
}

// Passes through nested windows down to the graphic controls, which bind their canvases again.
void TWinControl::SurfaceChanged() {
    FControls.ForEach([](TControl* c) { c->SurfaceChanged(); });
}

void TWinControl::CMVisibleChanged(TMessage& message) {
    TControl::CMVisibleChanged(message);
    SurfaceChanged();
}

void TWinControl::CMFontChanged(TMessage& message) {
    TControl::CMFontChanged(message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage& message) {
    TControl::CMShowHintChanged(message);
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::Resized(int oldWidth, int oldHeight) {
    TControl::Resized(oldWidth, oldHeight);
    // While loading, a size change leaves the children's bounds as they are.
    if (!ComponentState().Contains(csLoading)) ApplyAnchors(oldWidth, oldHeight);
}

void TWinControl::ApplyAnchors(int oldWidth, int oldHeight) {
    const std::int64_t dx = std::int64_t{Width()} - oldWidth;
    const std::int64_t dy = std::int64_t{Height()} - oldHeight;
    // Along one axis: anchored to the far side only, the control moves with it; to both, it
    // grows; to neither, it moves by half. A move whose edges would leave the int range is not
    // made.
    auto follow = [](bool nearSide, bool farSide, std::int64_t delta, int& position, int& size) {
        // If the parent grows by 20, a control at 10 with size 50 moves to 30 when anchored to the
        // far side, grows to 70 with both, and moves to 20 with neither.
        std::int64_t p = position, s = size;
        if (farSide) {
            if (nearSide)
                s += delta;
            else
                p += delta;
        } else if (!nearSide) {
            // Division truncates toward zero: a delta of 5 moves the control by 2, and -5 by -2.
            p += delta / 2;
        }
        // A parent shrinking by 50 would take a size of 30 to -20; it stops at 0.
        s = std::max<std::int64_t>(s, 0);
        // Leaves position and size of this axis untouched; the other axis can still follow.
        if (p < std::numeric_limits<int>::min() || p + s > std::numeric_limits<int>::max()) return;
        position = static_cast<int>(p);
        size = static_cast<int>(s);
    };
    for (TControl* c : FControls.Items()) {
        const TAnchors a = c->Anchors();
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        follow(a.Contains(akLeft), a.Contains(akRight), dx, left, width);
        follow(a.Contains(akTop), a.Contains(akBottom), dy, top, height);
        c->SetBounds(left, top, width, height);
    }
}
