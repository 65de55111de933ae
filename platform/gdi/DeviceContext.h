// SPDX-License-Identifier: MIT
#pragma once
// Device contexts and brushes behind HDC and HBRUSH handles.
// A device context maps logical coordinates onto a surface: device = logical + Origin, and
// nothing outside Clip (device coordinates, always inside the surface) is ever written.
#include "platform/gdi/Handles.h"
#include "platform/gdi/RowBand.h"
#include "platform/gdi/Surface.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct TDeviceContext {
    TSurface* Surface = nullptr;
    TPoint Origin;
    TRect Clip;
    std::size_t PixelsWritten = 0; // for tests and benchmarks that prove a step drew nothing

    // Fills the logical half-open run [x0, x1) of row y, clipped.
    void FillSpan(int y, int x0, int x1, std::uint32_t pixel);
    // Fills a logical rectangle, clipped.
    void FillRect(const TRect& r, std::uint32_t pixel);
    // Fills every row of the bands (in increasing y) with its runs of xs, in logical
    // coordinates, clipped: a region at once. Every run lies within the columns [left, right),
    // which spares cutting them one by one where the clip holds those columns.
    void FillBands(std::span<const TRowBand> bands, const int* xs, int left, int right,
                   std::uint32_t pixel);
    // The same with the bands, the runs and their columns moved by (dx, dy) first, in 64 bits:
    // a glyph or a moved region is filled where it stands, without copying its lists.
    void FillBandsMoved(std::span<const TRowBand> bands, const int* xs, int left, int right,
                        long long dx, long long dy, std::uint32_t pixel);
    // Fills the runs moved by (dx, dy), when box (the runs' bounds, before the move) lies inside
    // the clip once moved and the fill stays in the caches; pixels is how many the runs hold.
    // False, with nothing written, otherwise: the caller fills them in another form.
    bool FillRunsMoved(std::span<const TRowRun> runs, const TRect& box, std::size_t pixels,
                       long long dx, long long dy, std::uint32_t pixel);
    // Writes one logical pixel, clipped.
    void SetPixel(int x, int y, std::uint32_t pixel);
    // Reads one logical pixel; false outside the surface.
    bool GetPixel(int x, int y, std::uint32_t& pixel) const;
};

// Fills that may write more bytes than this bypass the caches (non-temporal stores): what they
// write would not stay in the cache anyway, and a store that skips the cache need not read the
// memory first. The size of the largest cache unless set (tests set it to reach both ways).
std::size_t StreamingFillBytes();
void SetStreamingFillBytes(std::size_t bytes);

// Creates a device context on the surface; Clip is cut to the surface.
HDC CreateDeviceContext(TSurface* surface, TPoint origin, TRect clip);
TDeviceContext* FindDeviceContext(HDC dc);
bool DeleteDeviceContext(HDC dc);
std::size_t LiveDeviceContextCount();

enum class TBrushKind { Solid, Null };

struct TBrushObject {
    TBrushKind Kind = TBrushKind::Solid;
    COLORREF Color = 0;
};

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateNullBrush();
const TBrushObject* FindBrush(HBRUSH brush);
bool DeleteBrush(HBRUSH brush);
std::size_t LiveBrushCount();
