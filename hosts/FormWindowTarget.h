// SPDX-License-Identifier: MIT
#pragma once
// The form as the form window sees it: its mouse entry points, its client size and the pixels
// it drew. The window drives a form through this alone, so that the window can live in a module
// of its own (with its own copy of the platform) and still show a form of the command's.
#include "platform/controls/Controls.h"

#include <cstdint>
#include <string>

struct TFormWindowOptions {
    std::string Title;
    int Width = 1; // client area, at least 1 x 1
    int Height = 1;
    // The client area's top-left corner on the screen, kept on the display it falls on.
    int Left = 0;
    int Top = 0;
};

// What one frame brings on screen: the form's pixels (Width x Height, 32-bit 0xAARRGGBB rows of
// Width pixels each) and the area of them that was drawn since the last frame.
struct TFormFrame {
    const std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    TRect Drawn;
};

class TFormWindowTarget {
public:
    virtual ~TFormWindowTarget() = default;
    virtual void MouseMove(TShiftState shift, int x, int y) = 0;
    // A press that the window system counts as a double click has ssDouble in shift.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseLeave() = 0;
    virtual void Resize(int width, int height) = 0;
    // Paints what is due and hands over what changed; the pixels stay valid until the next call.
    virtual TFormFrame Frame() = 0;
};
