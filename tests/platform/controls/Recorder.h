// SPDX-License-Identifier: MIT
#pragma once
// Controls that log every handler call (a graphic control and a parent that paints itself),
// a form that logs repaint requests, and the log and clock of the pointer tests.
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using TLog = std::vector<std::string>;

// A colour as the form's surface holds it.
inline std::uint32_t Px(TColor c) {
    return PixelFromColorRef(ColorToRGB(c));
}

inline std::string ShiftText(TShiftState s) {
    std::string out;
    const char* names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    for (int i = 0; i <= ssDouble; ++i)
        if (s.Contains(static_cast<TShiftStateElem>(i)))
            out += std::string(out.empty() ? "" : "+") + names[i];
    return out.empty() ? "-" : out;
}

inline const char* ButtonText(TMouseButton b) {
    return b == mbLeft ? "left" : b == mbRight ? "right" : "middle";
}

template <typename TBase> class TRecorderOf : public TBase {
public:
    TRecorderOf(TComponent* owner, std::vector<std::string>* log, std::string name)
        : TBase(owner), FLog(log) {
        this->SetName(name);
    }

    // Runs inside the named handler after it logged, e.g. to destroy the control.
    std::function<void()> During;
    std::string DuringHandler;
    TColor PaintColor = clRed;
    int Paints = 0;

    using TControl::Click;

protected:
    void Log(const std::string& what) {
        FLog->push_back(this->Name() + " " + what);
        if (During && DuringHandler == what.substr(0, what.find(' '))) During();
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        Log("down " + std::string(ButtonText(b)) + " " + ShiftText(s) + " " + std::to_string(x) +
            "," + std::to_string(y));
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        Log("up " + std::string(ButtonText(b)) + " " + ShiftText(s) + " " + std::to_string(x) +
            "," + std::to_string(y));
    }
    void MouseMove(TShiftState s, int x, int y) override {
        Log("move " + ShiftText(s) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void Click() override { Log("click"); }
    void DblClick() override { Log("dblclick"); }
    void CMMouseEnter(TMessage&) override { Log("enter"); }
    void CMMouseLeave(TMessage&) override { Log("leave"); }
    void Paint() override {
        ++Paints;
        this->Canvas()->Brush()->SetColor(PaintColor);
        // Deliberately larger than the control: the clip must hold it.
        this->Canvas()->FillRect({-100, -100, this->Width() + 100, this->Height() + 100});
    }

private:
    std::vector<std::string>* FLog;
};

using TRecorder = TRecorderOf<TGraphicControl>;
using TPanelRecorder = TRecorderOf<TCustomControl>;

class TRecordingForm : public TForm {
public:
    using TForm::TForm;
    void InvalidateRect(const TRect& rect) override {
        Invalidations.push_back(rect);
        TForm::InvalidateRect(rect);
    }
    std::vector<TRect> Invalidations;
};

// The recorders' log, handed over line by line as the test takes it, and a clock that moves
// only when the test moves it.
class TPointerTest : public ::testing::Test {
protected:
    TLog Take() {
        TLog out;
        out.swap(log);
        return out;
    }

    TLog log;
    std::int64_t now = 1000;
};
