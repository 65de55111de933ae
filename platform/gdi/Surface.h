// SPDX-License-Identifier: MIT
#pragma once
// A 32-bit pixel surface: what a form, a bitmap and a window host draw into.
// Pixels are 0xAARRGGBB words, alpha always 0xFF for drawn pixels, rows top to bottom.
#include "platform/gdi/Rect.h"

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The largest surface of any kind (a bitmap, a form's client area, a rendered image).
constexpr int MaxSurfaceSide = 32767;
constexpr std::int64_t MaxSurfacePixels = std::int64_t{1} << 24;

// Whether a surface of width x height pixels stays within both limits; sizes below 0 count as 0.
bool SurfaceSizeFits(std::int64_t width, std::int64_t height);
// Empty when the size fits; otherwise what is wrong with it, naming the limit:
// "40000 x 10 exceeds the limit of 32767 pixels a side and 16777216 pixels in all".
std::string SurfaceSizeError(std::int64_t width, std::int64_t height);

using COLORREF = std::uint32_t; // 0x00BBGGRR, as the GDI takes colours

inline std::uint32_t PixelFromColorRef(COLORREF c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ColorRefFromPixel(std::uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

class TSurface {
public:
    TSurface() = default;
    TSurface(int width, int height, std::uint32_t fill = 0xFF000000u) {
        Resize(width, height, fill);
    }

    // Raises std::length_error beyond the size limits, before allocating anything; the surface
    // keeps its size when the allocation fails.
    void Resize(int width, int height, std::uint32_t fill = 0xFF000000u) {
        if (const std::string error = SurfaceSizeError(width, height); !error.empty())
            throw std::length_error("surface size " + error);
        width = width > 0 ? width : 0;
        height = height > 0 ? height : 0;
        FPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
        FWidth = width;
        FHeight = height;
        MarkDrawn(BoundsRect());
    }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }

    std::uint32_t* Row(int y) { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }
    const std::uint32_t* Row(int y) const {
        return FPixels.data() + static_cast<std::size_t>(y) * FWidth;
    }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, std::uint32_t p) { Row(y)[x] = p; }
    const std::vector<std::uint32_t>& Pixels() const { return FPixels; }
    std::vector<std::uint32_t>& Pixels() { return FPixels; }

    // The bounding box of what was written since the last TakeDrawnArea: device contexts mark
    // what they fill, writers that go round them mark their area. A host that shows the surface
    // brings only this part on screen.
    void MarkDrawnSpan(int y, int x0, int x1) {
        FDrawnLeft = std::min(FDrawnLeft, x0);
        FDrawnRight = std::max(FDrawnRight, x1);
        FDrawnTop = std::min(FDrawnTop, y);
        FDrawnBottom = std::max(FDrawnBottom, y + 1);
    }
    void MarkDrawn(const TRect& r) {
        if (r.IsEmpty()) return;
        MarkDrawnSpan(r.Top, r.Left, r.Right);
        FDrawnBottom = std::max(FDrawnBottom, r.Bottom);
    }
    TRect TakeDrawnArea() {
        const TRect drawn =
            IntersectRect({FDrawnLeft, FDrawnTop, FDrawnRight, FDrawnBottom}, BoundsRect());
        FDrawnLeft = FDrawnTop = INT_MAX;
        FDrawnRight = FDrawnBottom = INT_MIN;
        return drawn;
    }

    // Equal pixels make equal surfaces, whatever was drawn since the last take.
    friend bool operator==(const TSurface& a, const TSurface& b) {
        return a.FWidth == b.FWidth && a.FHeight == b.FHeight && a.FPixels == b.FPixels;
    }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FPixels;
    // Kept as four bounds (empty: inverted) so that marking a span is four comparisons.
    int FDrawnLeft = INT_MAX;
    int FDrawnTop = INT_MAX;
    int FDrawnRight = INT_MIN;
    int FDrawnBottom = INT_MIN;
};
