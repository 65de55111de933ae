// SPDX-License-Identifier: MIT
#pragma once
// The benchmarks' form: n buttons in rows of 40, shapes and styles mixed, on a form whose client
// area holds the first 1000 (25 rows); the others lie below it. A designer that holds it, and
// the sizes the benchmarks compare.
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

// Where button i lies: in rows of Columns, Pitch apart, from Margin, Width x Height each.
struct TButtonLayout {
    int Columns, PitchX, PitchY, Width, Height, Margin;
    int X(int i) const { return Margin + i % Columns * PitchX; }
    int Y(int i) const { return Margin + i / Columns * PitchY; }
};
// As the streaming benchmark lays them out.
inline constexpr TButtonLayout kSpread{40, 80, 56, 73, 49, 0};
// Small and close, so that the first 1000 fit in the designer window's view of the form.
inline constexpr TButtonLayout kPacked{40, 19, 14, 16, 11, 4};

inline int ButtonX(int i) {
    return kSpread.X(i);
}
inline int ButtonY(int i) {
    return kSpread.Y(i);
}

// extra: objects to put on the form after the buttons, as form text.
inline std::string ButtonFormText(int buttons, const std::string& extra = "",
                                  const TButtonLayout& layout = kSpread) {
    std::string text = "object Form1: TForm1\r\n  ClientWidth = 3200\r\n  ClientHeight = 1400\r\n";
    for (int i = 0; i < buttons; ++i) {
        text += "  object KvZarnButton" + std::to_string(i + 1) + ": TKvZarnButton\r\n";
        text += "    Left = " + std::to_string(layout.X(i)) + "\r\n";
        text += "    Top = " + std::to_string(layout.Y(i)) + "\r\n";
        text += "    Width = " + std::to_string(layout.Width) + "\r\n";
        text += "    Height = " + std::to_string(layout.Height) + "\r\n";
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
inline std::unique_ptr<TDesigner> MakeDesigner(int buttons, const std::string& extra = "",
                                               const TButtonLayout& layout = kSpread) {
    auto designer = std::make_unique<TDesigner>();
    KvZarnButton::Register();
    const TTempFolder folder("zarn-bench");
    Check(designer->Open(folder.Write("buttons.dfm", ButtonFormText(buttons, extra, layout))));
    designer->UpdateFormPixels();
    return designer;
}

// A button in the middle of the visible ones, by name.
inline std::string MiddleButton(int buttons) {
    return "KvZarnButton" + std::to_string(std::min(buttons, 1000) / 2);
}
