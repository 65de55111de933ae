// SPDX-License-Identifier: MIT
#pragma once
// A total for the decoded bitmaps of one form. Each bitmap keeps to the surface limit, but a
// form file of a few hundred kilobytes can hold dozens of run-length encoded images of that
// size, gigabytes once decoded: readers and editors of a form count its bitmaps here.
#include "platform/graphics/Bitmap.h"

#include <cstdint>

// Two of the largest surfaces: eight glyphs of 2048 x 2048, or about thirty of 1024 x 1024.
constexpr std::int64_t MaxFormBitmapPixels = 2 * MaxSurfacePixels;

// The pixels of the bitmaps of one form, counted against MaxFormBitmapPixels.
class TBitmapBudget {
public:
    // Counts the bitmap's pixels; raises EGraphicError naming the limit when they take the total
    // past MaxFormBitmapPixels (they are counted all the same).
    void Add(const TBitmap& bitmap);
    // The total so far, the bitmap that passed the limit included.
    std::int64_t Pixels() const { return FPixels; }

private:
    std::int64_t FPixels = 0;
};
