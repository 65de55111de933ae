// SPDX-License-Identifier: MIT
#include "hosts/HostFormWindowTarget.h"

THostFormWindowTarget::THostFormWindowTarget(THostForm& form) : FForm(form) {
    // The window system decides what a double click is; the form's own timing must never make
    // one of a second press that the window system did not count as one.
    FForm.SetClock([this] { return FTime += TForm::DoubleClickTime + 1; });
    FForm.Invalidate();
}

THostFormWindowTarget::~THostFormWindowTarget() {
    FForm.SetClock(nullptr);
}

TFormWindowOptions THostFormWindowTarget::WindowOptions() const {
    return {FForm.Caption(), FForm.ClientWidth(), FForm.ClientHeight(), FForm.Left(), FForm.Top()};
}

void THostFormWindowTarget::MouseMove(TShiftState shift, int x, int y) {
    FForm.MouseMove(shift, x, y);
}

void THostFormWindowTarget::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    FForm.MouseDown(button, shift, x, y);
}

void THostFormWindowTarget::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FForm.MouseUp(button, shift, x, y);
}

void THostFormWindowTarget::MouseLeave() {
    FForm.MouseLeaveForm();
}

void THostFormWindowTarget::Resize(int width, int height) {
    FForm.SetClientSize(width, height);
}

TFormFrame THostFormWindowTarget::Frame() {
    FForm.ProcessPaint();
    TSurface& surface = FForm.Surface();
    return {surface.Row(0), surface.Width(), surface.Height(), surface.TakeDrawnArea()};
}
