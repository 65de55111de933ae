// SPDX-License-Identifier: MIT
// Pointer handling: the pointed look follows a hovering pointer, a press sinks the region and the
// release fires the click event of the region selected before the press.
#include "control/KvZarnButton.h"
#include "platform/regions/RegionApi.h"

#include <algorithm>

namespace {
// The fill of the pressed look is fixed. The colour set's ButtonPointed is no alternative: it is
// stored and streamed, but no drawing reads it.
constexpr TColor kPressedFill = 0x00C0C0C0;
} // namespace

void TKvZarnButton::SelectRegion(int X, int Y) {
    for (TPosisi position : kRegionSetOrder)
        if (PtInRegion(RegionOf(position), X, Y)) {
            FCurrentRegion = RegionOf(position);
            FPosition = position;
            return;
        }
    FPosition = PosX;
}

bool TKvZarnButton::ValidRegion(int X, int Y) {
    return std::any_of(kFiveRegions.begin(), kFiveRegions.end(),
                       [&](TPosisi position) { return PtInRegion(RegionOf(position), X, Y); });
}

HRGN TKvZarnButton::CheckPreviousRegion() {
    return FPosition <= PosF ? RegionOf(FPosition) : 0;
}

void TKvZarnButton::ButtonPress() {
    // Pressed sinks the region, pointed raises it.
    TColor first, second, third;
    if (FPressed) {
        first = FColorOptions->ColorLow();
        second = FColorOptions->ColorHigh();
        third = kPressedFill;
    } else {
        first = FColorOptions->ColorHigh();
        second = FColorOptions->ColorLow();
        third = FColorOptions->ButtonPressed();
    }
    // The face as a whole is never highlighted.
    if (FCurrentRegion != 0 && FCurrentRegion == FFaceRegion) return;
    if (FCurrentRegion != 0) BevelFill(FCurrentRegion, first, second, third);
    DrawPicture();
}

void TKvZarnButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (FPressed) return;
    if (!ValidRegion(X, Y)) return;
    SelectRegion(X, Y);
    if (FPosition == PosF || FPosition == PosX) return;
    if (FCurrentRegion == FPreviousRegion) return;
    DrawButtonFace();
    ButtonPress();
    FPreviousRegion = CheckPreviousRegion();
}

void TKvZarnButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbRight) return;
    if (!ValidRegion(X, Y)) return;
    FPressed = true;
    ButtonPress();
}

void TKvZarnButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbRight) return;
    if (!ValidRegion(X, Y)) return;
    FPressed = false;
    // The event of the region selected before the press; the face and nowhere have none.
    const TNotifyEvent* click = FPosition < PosF ? &(this->*Role(FPosition).Click) : nullptr;
    if (click && click->Assigned()) {
        // A handler may free this control; then there is nothing left to draw on.
        const std::weak_ptr<const bool> alive = AliveToken();
        const TNotifyEvent handler = *click;
        handler(this);
        if (alive.expired()) return;
    }
    ButtonPress();
}

void TKvZarnButton::Click() {
    if (FPressed) TGraphicControl::Click();
}

void TKvZarnButton::CMMouseLeave(TMessage& Message) {
    TGraphicControl::CMMouseLeave(Message);
    FPressed = false;
    FPosition = PosX;
    Refresh();
}
