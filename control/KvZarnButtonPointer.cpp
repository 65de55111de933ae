// Pointer handling: the pointed look follows a hovering pointer, a press sinks the region and the
// release fires the click event of the region selected before the press.
#include "control/KvZarnButton.h"
#include "platform/regions/RegionApi.h"

void TKvZarnButton::SelectRegion(int X, int Y) {
    const struct {
        HRGN Region;
        TPosisi Position;
    } order[] = {{FTopRegion, PosU},   {FBottomRegion, PosD}, {FLeftRegion, PosL},
                 {FRightRegion, PosR}, {FCenterRegion, PosC}, {FFaceRegion, PosF}};
    for (const auto& candidate : order)
        if (PtInRegion(candidate.Region, X, Y)) {
            FCurrentRegion = candidate.Region;
            FPosition = candidate.Position;
            return;
        }
    FPosition = PosX;
}

bool TKvZarnButton::ValidRegion(int X, int Y) {
    return PtInRegion(FTopRegion, X, Y) || PtInRegion(FBottomRegion, X, Y) ||
           PtInRegion(FLeftRegion, X, Y) || PtInRegion(FRightRegion, X, Y) ||
           PtInRegion(FCenterRegion, X, Y);
}

HRGN TKvZarnButton::CheckPreviousRegion() {
    switch (FPosition) {
    case PosL:
        return FLeftRegion;
    case PosR:
        return FRightRegion;
    case PosU:
        return FTopRegion;
    case PosD:
        return FBottomRegion;
    case PosC:
        return FCenterRegion;
    case PosF:
        return FFaceRegion;
    default:
        return 0;
    }
}

void TKvZarnButton::ButtonPress() {
    const auto FillCurrentRegion = [this](int dx, int dy, TColor colour) {
        OffsetRgn(FCurrentRegion, dx, dy);
        Canvas()->Brush()->SetColor(colour);
        FillRgn(Canvas()->Handle(), FCurrentRegion, Canvas()->Brush()->Handle());
    };
    // Pressed sinks the region, pointed raises it.
    TColor first, second, third;
    if (FPressed) {
        first = FColorOptions->ColorLow();
        second = FColorOptions->ColorHigh();
        third = static_cast<TColor>(0x00C0C0C0);
    } else {
        first = FColorOptions->ColorHigh();
        second = FColorOptions->ColorLow();
        third = FColorOptions->ButtonPressed();
    }
    // The face as a whole is never highlighted.
    if (FCurrentRegion != 0 && FCurrentRegion == FFaceRegion) return;
    if (FCurrentRegion != 0) {
        FillCurrentRegion(-1, -1, first);
        FillCurrentRegion(2, 2, second);
        FillCurrentRegion(-1, -1, third);
    }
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
    const TNotifyEvent* click = nullptr;
    switch (FPosition) {
    case PosL:
        click = &FOnBtnLeftClick;
        break;
    case PosR:
        click = &FOnBtnRightClick;
        break;
    case PosU:
        click = &FOnBtnTopClick;
        break;
    case PosD:
        click = &FOnBtnBottomClick;
        break;
    case PosC:
        click = &FOnBtnCenterClick;
        break;
    default:
        break;
    }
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
