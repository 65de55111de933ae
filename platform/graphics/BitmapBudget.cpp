// SPDX-License-Identifier: MIT
#include "platform/graphics/BitmapBudget.h"

#include <string>

// Two 4096 x 4096 bitmaps total exactly 33554432 pixels and still pass, since only a larger sum
// raises; the product is taken in 64 bits.
void TBitmapBudget::Add(const TBitmap& bitmap) {
    FPixels += std::int64_t{bitmap.Width()} * bitmap.Height();
    if (FPixels > MaxFormBitmapPixels)
        throw EGraphicError("the form's bitmaps take " + std::to_string(FPixels) +
                            " pixels, more than the limit of " +
                            std::to_string(MaxFormBitmapPixels) + " pixels for one form");
}
