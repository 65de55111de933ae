// SPDX-License-Identifier: MIT
#include "platform/graphics/Brush.h"

#include "platform/components/TypeInfo.h"
#include "platform/gdi/DeviceContext.h"

// Holds a colour and a style and makes the platform brush handle only when it is asked for.
// SetColor, SetStyle and Assign return early when nothing differs; otherwise they store the new
// values before calling Changed, which drops the old handle and then notifies OnChange. A handle
// must therefore not be kept across a change.
TBrush::~TBrush() {
    if (FHandle) DeleteBrush(FHandle);
}

void TBrush::SetColor(TColor value) {
    if (value == FColor && FStyle == bsSolid) return;
    FColor = value;
    FStyle = bsSolid;
    Changed();
}

// FColor is kept, so going clear and back to solid restores the colour.
void TBrush::SetStyle(TBrushStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

HBRUSH TBrush::Handle() {
    if (!FHandle)
        FHandle = FStyle == bsClear ? CreateNullBrush() : CreateSolidBrush(ColorToRGB(FColor));
    return FHandle;
}

void TBrush::Assign(const TPersistent* source) {
    if (const auto* brush = dynamic_cast<const TBrush*>(source)) {
        if (brush->FColor == FColor && brush->FStyle == FStyle) return;
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TBrush::Changed() {
    // The stale handle goes first, so a listener that calls Handle gets a brush with the new
    // values.
    if (FHandle) {
        DeleteBrush(FHandle);
        FHandle = 0;
    }
    OnChange(this);
}

const TClassInfo& TBrush::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TBrush", &TPersistent::StaticClassInfo());
    return info;
}
