// SPDX-License-Identifier: MIT
#pragma once
// The benchmarks' form: n buttons in rows of 40, shapes and styles mixed, as the streaming
// benchmark lays them out; the form shows the first 1000 (25 rows), the others lie below its
// client area. A designer that holds it, and the sizes the benchmarks compare.
#include "control/Register.h"
#include "designer/Designer.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

inline const std::vector<int> kFormSizes = {100, 1000, 10000};
// The labels of the sizes compared with the first, for TRatioReporter.
inline const std::vector<std::string> kLargerSizes = {"1000", "10000"};

constexpr int kColumns = 40;
constexpr int kPitchX = 80;
constexpr int kPitchY = 56;

inline int ButtonX(int i) {
    return i % kColumns * kPitchX;
}
inline int ButtonY(int i) {
    return i / kColumns * kPitchY;
}

// extra: objects to put on the form after the buttons, as form text.
inline std::string ButtonFormText(int buttons, const std::string& extra = "") {
    std::string text = "object Form1: TForm1\r\n  ClientWidth = 3200\r\n  ClientHeight = 1400\r\n";
    for (int i = 0; i < buttons; ++i) {
        text += "  object KvZarnButton" + std::to_string(i + 1) + ": TKvZarnButton\r\n";
        text += "    Left = " + std::to_string(ButtonX(i)) + "\r\n";
        text += "    Top = " + std::to_string(ButtonY(i)) + "\r\n";
        text += "    Width = 73\r\n    Height = 49\r\n";
        text += std::string("    ButtonShape = ") + (i % 2 ? "shDiamond" : "shEllipse") + "\r\n";
        text += std::string("    ButtonStyle = ") + (i % 3 ? "stFlat" : "stRaised") + "\r\n";
        text += "  end\r\n";
    }
    return text + extra + "end\r\n";
}

inline void Check(const TDesignResult& result) {
    if (!result) throw std::runtime_error(result.Error);
}

// Opened from a file, as a designer is, so that the form has its file record and no undo step.
inline std::unique_ptr<TDesigner> MakeDesigner(int buttons, const std::string& extra = "") {
    auto designer = std::make_unique<TDesigner>();
    KvZarnButton::Register();
    const TTempFolder folder("zarn-bench");
    Check(designer->Open(folder.Write("buttons.dfm", ButtonFormText(buttons, extra))));
    designer->UpdateFormPixels();
    return designer;
}

// A button in the middle of the visible ones, by name.
inline std::string MiddleButton(int buttons) {
    return "KvZarnButton" + std::to_string(std::min(buttons, 1000) / 2);
}
