// SPDX-License-Identifier: MIT
#pragma once
// A button painted on an off-screen form, with helpers to build expected regions and read pixels.
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"
#include "platform/regions/RegionApi.h"

#include <memory>

// The button sits at (Margin, Margin) on a form of a colour no drawing step uses, so that
// untouched pixels can be told apart.
struct TPaintedButton {
    static constexpr int Margin = 4;
    static constexpr TColor Backdrop = static_cast<TColor>(0x00FF00FF);

    std::unique_ptr<TForm> Form;
    TKvZarnButton* Button;

    TPaintedButton(int W, int H, TButtonShape shape = shEllipse, TStyle style = stFlat,
                   int formW = -1, int formH = -1)
        : Form(std::make_unique<TForm>(nullptr)), Button(new TKvZarnButton(Form.get())) {
        Form->SetColor(Backdrop);
        Form->SetClientSize(formW >= 0 ? formW : W + 2 * Margin,
                            formH >= 0 ? formH : H + 2 * Margin);
        Button->SetParent(Form.get());
        Button->SetBounds(Margin, Margin, W, H);
        Button->SetButtonShape(shape);
        Button->SetStyle(style);
        Paint();
    }

    void Paint() {
        Form->Invalidate();
        Form->ProcessPaint();
    }

    // The pixel at control coordinates, as 0x00BBGGRR.
    COLORREF At(int x, int y) const {
        return ColorRefFromPixel(Form->Surface().At(x + Margin, y + Margin));
    }

    // Client-area pointer input at control coordinates.
    void Move(int x, int y) { Form->MouseMove({}, x + Margin, y + Margin); }
    void Down(int x, int y, TMouseButton b = mbLeft) {
        Form->MouseDown(b, {}, x + Margin, y + Margin);
    }
    void Up(int x, int y, TMouseButton b = mbLeft) { Form->MouseUp(b, {}, x + Margin, y + Margin); }
};
