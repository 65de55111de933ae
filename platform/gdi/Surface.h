#pragma once
// A 32-bit pixel surface: what a form, a bitmap and a window host draw into.
// Pixels are 0xAARRGGBB words, alpha always 0xFF for drawn pixels, rows top to bottom.
#include "platform/gdi/Rect.h"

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

    friend bool operator==(const TSurface&, const TSurface&) = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FPixels;
};
