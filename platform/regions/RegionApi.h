// SPDX-License-Identifier: MIT
#pragma once
// GDI-style region calls on HRGN handles, over TRegion (pixel rules in Region.h); regions are
// released with DeleteObject (Handles.h). Every handle is checked: a zero, deleted, stale or
// foreign handle gives the error result (RGN_ERROR, false or nullptr) and touches nothing.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Rect.h"
#include "platform/regions/Region.h"

#include <cstddef>
#include <utility>

constexpr int ALTERNATE = 1, WINDING = 2;
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
constexpr int RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;
constexpr int ERROR = RGN_ERROR;

// New regions, owned by the caller until DeleteObject. Zero only when the handle table is full.
HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreateEllipticRgn(int l, int t, int r, int b);
// Zero, with nothing created, when points is null, count < 3 or fillMode is neither ALTERNATE
// nor WINDING. Collinear or coincident vertices give an empty region.
HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode);

// dest = src1 (mode) src2; RGN_COPY reads src1 only. dest may be an operand. Returns the type of
// the new dest, or RGN_ERROR with dest unchanged.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
// Moves the region; RGN_ERROR, region unchanged, when it would leave the int range.
int OffsetRgn(HRGN rgn, int dx, int dy);
bool PtInRegion(HRGN rgn, int x, int y);
// The bounding box (all zero for an empty region) and the region type; RGN_ERROR when box is null.
int GetRgnBox(HRGN rgn, TRect* box);
// True when both are live regions holding the same pixels.
bool EqualRgn(HRGN a, HRGN b);
// Paints the region's pixels, taken in the DC's logical coordinates and clipped to its clip; a
// null brush paints nothing and succeeds.
bool FillRgn(HDC dc, HRGN rgn, HBRUSH brush);

const TRegion* FindRegion(HRGN rgn);
std::size_t LiveRegionCount();
// Cumulative PtInRegion calls, for tests that count hit tests.
std::size_t RegionPointTestCount();

// Owns one region handle and releases it when it goes out of scope, on every way out.
class TOwnedRegion {
public:
    // Takes the handle over; 0 owns nothing.
    explicit TOwnedRegion(HRGN region = 0) : FRegion(region) {}
    // Takes the other's handle, which then owns nothing.
    TOwnedRegion(TOwnedRegion&& other) noexcept : FRegion(other.Release()) {}
    TOwnedRegion(const TOwnedRegion&) = delete;
    TOwnedRegion& operator=(const TOwnedRegion&) = delete;
    // A handle given away makes no call.
    ~TOwnedRegion() {
        if (FRegion) DeleteObject(FRegion);
    }
    operator HRGN() const { return FRegion; }
    // Hands the handle to the caller, who releases it from then on.
    HRGN Release() { return std::exchange(FRegion, 0); }

private:
    HRGN FRegion;
};
