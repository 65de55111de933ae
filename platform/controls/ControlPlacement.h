// SPDX-License-Identifier: MIT
#pragma once
// Internal to the controls: placing a control in root coordinates, where nested parents may
// add up past the int range, and binding the canvas of a control that draws itself.
#include "platform/controls/Control.h"
#include "platform/graphics/Canvas.h"

#include <cstdint>

// A position in root coordinates.
struct TOrigin {
    std::int64_t X = 0; // right of the root's client origin
    std::int64_t Y = 0; // below the root's client origin
};

// Where the control's top-left corner lies in its root: its own Left and Top and those of its
// parents below the root, added up.
TOrigin OriginOf(const TControl& control);
// rect moved by origin, cut to clip: the result lies inside clip, so it is an int rectangle.
TRect Place(const TRect& rect, TOrigin origin, const TRect& clip);
// Binds the canvas of a control that draws itself to its root's surface, clipped to what shows
// of it, and to area as well when one is given.
void BindCanvas(TCanvas& canvas, TControl& control, const TRect* area);

// Runs paint with the canvas clipped to area, then binds it as it was.
template <typename F>
void PaintClipped(TCanvas& canvas, TControl& control, const TRect& area, F paint) {
    BindCanvas(canvas, control, &area);
    struct TRestore {
        TCanvas& Canvas;
        TControl& Control;
        ~TRestore() { BindCanvas(Canvas, Control, nullptr); }
    } restore{canvas, control};
    paint();
}
