#pragma once
// A graphic control that logs every handler call, and a form that logs repaint requests.
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

#include <functional>
#include <string>
#include <vector>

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

class TRecorder : public TGraphicControl {
public:
    TRecorder(TComponent* owner, std::vector<std::string>* log, std::string name)
        : TGraphicControl(owner), FLog(log) {
        SetName(name);
    }

    // Runs inside the named handler after it logged, e.g. to destroy the control.
    std::function<void()> During;
    std::string DuringHandler;
    TColor PaintColor = clRed;
    int Paints = 0;

    using TControl::Click;

protected:
    void Log(const std::string& what) {
        FLog->push_back(Name() + " " + what);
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
        Canvas()->Brush()->SetColor(PaintColor);
        // Deliberately larger than the control: the clip must hold it.
        Canvas()->FillRect({-100, -100, Width() + 100, Height() + 100});
    }

private:
    std::vector<std::string>* FLog;
};

class TRecordingForm : public TForm {
public:
    using TForm::TForm;
    void InvalidateRect(const TRect& rect) override {
        Invalidations.push_back(rect);
        TForm::InvalidateRect(rect);
    }
    std::vector<TRect> Invalidations;
};
