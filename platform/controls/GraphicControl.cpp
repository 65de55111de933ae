// SPDX-License-Identifier: MIT
#include "platform/controls/GraphicControl.h"

#include "platform/controls/ControlPlacement.h"
#include "platform/controls/WinControl.h"

// Gives a windowless control its own canvas, which is bound to the control when the surface
// changes and clipped to the painted area for each Paint.
TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

const TClassInfo& TGraphicControl::StaticClassInfo() {
    static const TClassInfo& info =
        TClassInfo::Define("TGraphicControl", &TControl::StaticClassInfo());
    return info;
}

void TGraphicControl::SurfaceChanged() {
    BindCanvas(*FCanvas, *this, nullptr);
}

void TGraphicControl::PaintControl(const TRect& area) {
    // Without a parent there is no root surface to paint on.
    if (!Parent()) return;
    PaintClipped(*FCanvas, *this, area, [this] { Paint(); });
}
