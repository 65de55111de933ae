#pragma once
// The five points on which the labels of the regions are centred. The left and right points lie
// mirrored about (W - 1) / 2, the top and bottom points about (H - 1) / 2; none is clamped.
#include "control/KvZarnButton.h"
#include "platform/gdi/Rect.h"

struct TLabelAnchors {
    TPoint Center, Top, Bottom, Left, Right;
};

TLabelAnchors LabelAnchors(int W, int H, TButtonShape shape);
