// SPDX-License-Identifier: MIT
#include "platform/controls/ControlPlacement.h"

#include "platform/controls/WinControl.h"

#include <algorithm>
#include <limits>

namespace {

// A canvas origin: a control that shows at all has one well inside the int range; others are
// kept where negating the origin stays defined.
TPoint CanvasOrigin(TOrigin origin) {
    // The range is symmetric, down to -2147483647: the smallest int has no positive counterpart,
    // so negating it would overflow.
    constexpr std::int64_t limit = std::numeric_limits<int>::max();
    return {static_cast<int>(std::clamp(origin.X, -limit, limit)),
            static_cast<int>(std::clamp(origin.Y, -limit, limit))};
}

} // namespace

TOrigin OriginOf(const TControl& control) {
    TOrigin origin;
    // Stops at the root without adding its Left and Top. A control at Left 10 in a panel at Left
    // 30 on the root gives X 40.
    for (const TControl* c = &control; c->Parent(); c = c->Parent()) {
        origin.X += c->Left();
        origin.Y += c->Top();
    }
    return origin;
}

TRect Place(const TRect& rect, TOrigin origin, const TRect& clip) {
    const std::int64_t left = std::max<std::int64_t>(rect.Left + origin.X, clip.Left);
    const std::int64_t top = std::max<std::int64_t>(rect.Top + origin.Y, clip.Top);
    const std::int64_t right = std::min<std::int64_t>(rect.Right + origin.X, clip.Right);
    const std::int64_t bottom = std::min<std::int64_t>(rect.Bottom + origin.Y, clip.Bottom);
    // No overlap, or only a shared edge, yields an empty rectangle instead of one with swapped
    // edges.
    if (right <= left || bottom <= top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom)};
}

void BindCanvas(TCanvas& canvas, TControl& control, const TRect* area) {
    // No parent, or a root without a surface, leaves nothing to draw on.
    TSurface* surface = control.Parent() ? control.Parent()->DrawingSurface() : nullptr;
    if (!surface) {
        canvas.Detach();
        return;
    }
    const TRect visible = control.VisibleRect();
    // The origin is passed apart from the clip, so drawing stays relative to the control's corner
    // even when that corner is cut off.
    canvas.Attach(surface, CanvasOrigin(OriginOf(control)),
                  area ? IntersectRect(visible, *area) : visible);
}
