// SPDX-License-Identifier: MIT
#include "platform/controls/CustomControl.h"

#include "platform/controls/ControlPlacement.h"

// Ties a canvas the control owns to its window painting: SurfaceChanged rebinds the canvas before
// the base class reacts, and PaintWindow runs the virtual Paint through PaintClipped, limited to
// the area asked for.
TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

const TClassInfo& TCustomControl::StaticClassInfo() {
    static const TClassInfo& info =
        TClassInfo::Define("TCustomControl", &TWinControl::StaticClassInfo());
    return info;
}

void TCustomControl::SurfaceChanged() {
    BindCanvas(*FCanvas, *this, nullptr);
    TWinControl::SurfaceChanged();
}

void TCustomControl::PaintWindow(const TRect& area) {
    PaintClipped(*FCanvas, *this, area, [this] { Paint(); });
}
