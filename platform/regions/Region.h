// SPDX-License-Identifier: MIT
#pragma once
// TRegion: a set of pixels kept as y-bands of x runs, the way the GDI keeps its regions.
//
// Layout: bands in increasing y; a band covers the rows [Top, Bottom) and holds sorted runs
// [x0, x1), [x2, x3), ... with x0 < x1 < x2 < x3 ... (runs never overlap or touch). Bands never
// overlap, are never empty, and two bands that touch vertically never hold the same runs. So the
// form is canonical: two regions hold the same pixels exactly when they compare equal. Memory
// grows with bands and runs, never with area.
//
// Pixel rules (one rule for building, filling and hit testing):
// - Rectangle (l, t, r, b): the corners are sorted first, then the pixels l <= x < r, t <= y < b.
// - Ellipse (l, t, r, b): the corners are sorted, then r and b each lose 1. With W = r - l and
//   H = b - t of that reduced box: W or H below 0 (an original side of 0) gives nothing; W or H
//   below 2 gives the rectangle [l, r) x [t, b). Otherwise each row holds one run, symmetric
//   about the box's centre lines, found by a midpoint ellipse scan (Zingl's error-driven form)
//   from the middle row outwards. Its last rows may come out empty (5 x 18 has no top row). For
//   very tall, thin boxes the scan stops before the top row; the rows it never reaches repeat the
//   last row it reached, so the shape never has holes.
// - Polygon: the pixel (x, y) belongs to the region when the integer point (x, y) lies inside the
//   polygon, points on left and top edges inside, on right and bottom edges outside. Per row y,
//   an edge from y0 to y1 crosses when y0 <= y < y1, at x = ceil(exact crossing); runs start at
//   a crossing and end before the next. Alternate fill keeps odd crossing counts, winding fill a
//   non-zero sum of edge directions. A lone top or bottom vertex holds no pixel, and collinear
//   or coincident vertices give an empty region.
// - Ellipse and polygon coordinates are clamped to +-kShapeCoordinateLimit (2^18) before the scan,
//   so that its 64-bit arithmetic is exact and a shape has at most 2^19 rows. Rectangles take the
//   whole int range.
#include "platform/gdi/Rect.h"
#include "platform/gdi/RowBand.h"
#include "platform/regions/PodArray.h"

#include <cstddef>
#include <cstdint>
#include <span>

enum class TRegionOp { And, Or, Xor, Diff };
enum class TFillMode { Alternate, Winding };

inline constexpr int kShapeCoordinateLimit = 1 << 18;

// One band: rows [Top, Bottom), all holding the runs Xs = x0 x1 x2 x3 ... ([x0, x1), [x2, x3)...).
struct TRegionBand {
    int Top = 0;
    int Bottom = 0;
    std::span<const int> Xs;
};

class TRegion {
public:
    TRegion() = default;

    static TRegion FromRect(int left, int top, int right, int bottom);
    static TRegion FromEllipse(int left, int top, int right, int bottom);
    static TRegion FromPolygon(std::span<const TPoint> points, TFillMode mode);
    static TRegion Combine(const TRegion& a, const TRegion& b, TRegionOp op);

    // The same shapes built into this region in place of what it held, reusing its buffers.
    void AssignRect(int left, int top, int right, int bottom);
    void AssignEllipse(int left, int top, int right, int bottom);
    void AssignPolygon(std::span<const TPoint> points, TFillMode mode);
    // Neither operand may be this region.
    void AssignCombination(const TRegion& a, const TRegion& b, TRegionOp op);

    // Empties the region. Buffers of up to kKeptBytes stay for the next build into it, so that
    // regions made and released in a loop stop allocating; larger and shared ones are let go.
    void Clear();
    static constexpr std::size_t kKeptBytes = 32 * 1024;

    // The same pixels as other, reading other's buffers until either region changes (see
    // TPodArray): for results that are handed out again and again.
    void ShareFrom(const TRegion& other);
    // Exchanges the contents and buffers of the two regions.
    void Swap(TRegion& other) noexcept;

    // Moves every pixel by (dx, dy). Refused (false, region unchanged) when a coordinate would
    // leave the int range. The bands take the move when they are next read, so that moves which
    // cancel out, as those of a bevel fill do, never touch them. Inline, like the reads below:
    // a paint makes dozens of these calls.
    bool Offset(int dx, int dy) {
        if (IsEmpty()) return true;
        TRect moved;
        if (__builtin_add_overflow(FBounds.Left, dx, &moved.Left) ||
            __builtin_add_overflow(FBounds.Right, dx, &moved.Right) ||
            __builtin_add_overflow(FBounds.Top, dy, &moved.Top) ||
            __builtin_add_overflow(FBounds.Bottom, dy, &moved.Bottom))
            return false;
        FBounds = moved;
        FShiftX += dx;
        FShiftY += dy;
        return true;
    }

    // O(log bands + log runs), about O(1) for shapes. The first call on a region builds a row
    // index (4 bytes a band). Reads may bring the stored bands up to date (see Offset), so
    // regions are not shared between threads.
    bool Contains(int x, int y) const;
    // Index of the first band with Bottom > y (BandCount() when there is none): where a walk over
    // the rows from y on starts.
    std::size_t FirstBandEndingAfter(int y) const;

    bool IsEmpty() const { return FBands.empty(); }
    // One rectangle, empty excluded.
    bool IsRect() const { return FBands.size() == 1 && FXs.size() == 2; }
    // The smallest rectangle holding every pixel; all zero when empty.
    TRect Bounds() const { return FBounds; }

    std::size_t BandCount() const { return FBands.size(); }
    std::size_t RunCount() const { return FXs.size() / 2; }
    // Never overflows: no region holds more pixels than the int plane.
    std::uint64_t PixelCount() const;
    // Heap bytes held, to show that memory follows bands and runs.
    std::size_t MemoryBytes() const {
        return FBands.capacity() * sizeof(TBandRecord) + FXs.capacity() * sizeof(int) +
               FRowIndex.capacity() * sizeof(std::uint32_t);
    }

    // The same as stored, without the moves not yet taken: the pixels lie (Dx, Dy) from them.
    // For a fill that can move its origin instead.
    struct TStoredBands {
        std::span<const TRowBand> Bands;
        const int* Xs;
        long long Dx, Dy;
    };
    TStoredBands StoredBands() const {
        return {{Bands().data(), Bands().size()}, Xs().data(), FShiftX, FShiftY};
    }

    // Nonzero when the region memo made the stored bands: every region with the same stamp then
    // stores the same bands, until it changes them.
    std::uint64_t Stamp() const { return FStamp; }

    TRegionBand Band(std::size_t i) const {
        Settle();
        const TBandRecord& b = Bands()[i];
        return {b.Top, b.Bottom, std::span<const int>(Xs().data() + b.First, b.End - b.First)};
    }

    // Calls f(y, xs) for every non-empty row in increasing y, xs as in TRegionBand.
    template <typename F> void ForEachRow(F&& f) const {
        for (std::size_t i = 0; i < Bands().size(); ++i) {
            const TRegionBand band = Band(i);
            for (long long y = band.Top; y < band.Bottom; ++y)
                f(static_cast<int>(y), band.Xs);
        }
    }

    // Assembles a region band by band, inside the engine (RegionBuilder.h).
    class TBuilder;
    // Keeps recent results of the region calls, inside the engine (RegionMemo.h).
    class TMemo;

    friend bool operator==(const TRegion& a, const TRegion& b) {
        a.Settle();
        b.Settle();
        return a.FBands == b.FBands && a.FXs == b.FXs;
    }

private:
    using TBandRecord = TRowBand; // the band's runs are FXs[First, End)

    std::size_t BucketOf(int y) const;
    void BuildRowIndex() const;
    // Gives the bands the moves not taken yet; reading them is const, so they are mutable.
    void Settle() const {
        if (FShiftX != 0 || FShiftY != 0) [[unlikely]]
            TakeShift();
    }
    void TakeShift() const;
    // Reading through these never unshares a buffer (the arrays are mutable for Settle alone).
    const TPodArray<TBandRecord>& Bands() const { return FBands; }
    const TPodArray<int>& Xs() const { return FXs; }

    mutable TPodArray<TBandRecord> FBands;
    mutable TPodArray<int> FXs;
    TRect FBounds;
    // Hit tests find their band through this: FBands.size() + 1 band indexes, one bucket of rows
    // each, built by the first Contains. Offset keeps it valid, since it is relative to FBounds.
    mutable TPodArray<std::uint32_t> FRowIndex;
    // The pixels lie (FShiftX, FShiftY) from the bands as stored; FBounds has the move already.
    mutable long long FShiftX = 0;
    mutable long long FShiftY = 0;
    // Nonzero: the stored bands are what the region memo stamped so, and every region with the
    // same stamp stores the same bands; any change to them sets it back to 0.
    mutable std::uint64_t FStamp = 0;
};
