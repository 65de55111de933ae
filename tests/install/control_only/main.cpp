// SPDX-License-Identifier: MIT
// zarn_control_only: a form with one button, painted, and a press and release in the middle of
// the face; prints the centre click and the colour painted there while pressed.
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"

#include <cstdio>

int main() {
    TForm form(nullptr);
    form.SetClientSize(120, 90);
    auto* button = new TKvZarnButton(&form);
    button->SetName("Pad");
    button->SetParent(&form);
    button->SetBounds(10, 10, 100, 70);
    int clicks = 0;
    button->SetOnBtnCenterClick(TNotifyEvent::Of([&clicks](TObject*) { ++clicks; }));
    form.Invalidate();
    form.ProcessPaint(); // the paint builds the regions that hit testing uses
    form.MouseMove({}, 60, 45);
    form.MouseDown(mbLeft, {}, 60, 45);
    form.ProcessPaint();
    const unsigned pressed = form.Surface().At(60, 45);
    form.MouseUp(mbLeft, {}, 60, 45);
    form.ProcessPaint();
    std::printf("centre clicks %d, pressed pixel %06X\n", clicks, pressed & 0xFFFFFFu);
    return clicks == 1 ? 0 : 1;
}
