// SPDX-License-Identifier: MIT
#pragma once
// The form as the form window sees it: its mouse entry points, its client size and the pixels
// it drew. The window drives a form through this alone, so that the window can live in a module
// of its own (with its own copy of the platform) and still show a form of the command's.
#include "platform/controls/Controls.h"

#include <cstdint>
#include <string>

// How the form window opens: its title, and the size and place of its client area.
struct TFormWindowOptions {
    std::string Title; // the window's caption
    int Width = 1;     // client area, at least 1 x 1
    int Height = 1;    // client area, at least 1 x 1
    // The client area's top-left corner on the screen, kept on the display it falls on.
    int Left = 0; // the corner's x
    int Top = 0;  // the corner's y
};

// What one frame brings on screen: the form's pixels (Width x Height, 32-bit 0xAARRGGBB rows of
// Width pixels each) and the area of them that was drawn since the last frame.
struct TFormFrame {
    const std::uint32_t* Pixels = nullptr; // the first row's first pixel
    int Width = 0;                         // pixels in a row
    int Height = 0;                        // rows
    TRect Drawn;                           // what changed since the last frame
};

// What the form window drives: pointer input and the window's size go in, in client
// coordinates, and frames of the form's pixels come out whenever the window redraws.
class TFormWindowTarget {
public:
    virtual ~TFormWindowTarget() = default;
    // The pointer moved to (x, y); shift holds the buttons and keys down.
    virtual void MouseMove(TShiftState shift, int x, int y) = 0;
    // A press that the window system counts as a double click has ssDouble in shift.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    // The button was released at (x, y); shift holds what is still down.
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    // The pointer left the window's client area.
    virtual void MouseLeave() = 0;
    // The window's client area is now width x height: the form takes it as its client size.
    virtual void Resize(int width, int height) = 0;
    // Paints what is due and hands over what changed; the pixels stay valid until the next call.
    virtual TFormFrame Frame() = 0;
};
