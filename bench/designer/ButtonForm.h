/*
 * Describes the form as text and has a designer read it, so that the benchmarks start from the
 * same state. MakeDesigner registers the button class before it applies the text that names it,
 * then draws the form once, ahead of any timed loop. Check turns a failed result into an exception
 * that carries its error.
 */
#pragma once
// The benchmarks' form: 1000 buttons in 40 columns of 25, shapes and styles mixed, as the
// streaming benchmark lays them out, and a designer that holds it.
#include "control/Register.h"
#include "designer/Designer.h"

#include <memory>
#include <stdexcept>
#include <string>

constexpr int kButtons = 1000;

inline std::string ButtonFormText() {
    std::string text = "object Form1: TForm1\r\n  ClientWidth = 3200\r\n  ClientHeight = 1400\r\n";
    for (int i = 0; i < kButtons; ++i) {
        text += "  object KvZarnButton" + std::to_string(i + 1) + ": TKvZarnButton\r\n";
        // For i = 499, button 500 is in column 19 of row 12, at (1520, 672).
        text += "    Left = " + std::to_string(i % 40 * 80) + "\r\n";
        text += "    Top = " + std::to_string(i / 40 * 56) + "\r\n";
        text += "    Width = 73\r\n    Height = 49\r\n";
        text += std::string("    ButtonShape = ") + (i % 2 ? "shDiamond" : "shEllipse") + "\r\n";
        text += std::string("    ButtonStyle = ") + (i % 3 ? "stFlat" : "stRaised") + "\r\n";
        text += "  end\r\n";
    }
    return text + "end\r\n";
}

inline void Check(const TDesignResult& result) {
    if (!result) throw std::runtime_error(result.Error);
}

inline std::unique_ptr<TDesigner> MakeDesigner() {
    auto designer = std::make_unique<TDesigner>();
    KvZarnButton::Register();
    Check(designer->ApplyFormText(ButtonFormText()));
    designer->UpdateFormPixels();
    return designer;
}
