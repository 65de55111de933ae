// SPDX-License-Identifier: MIT
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/CacheSize.h"
#include "platform/gdi/PixelFill.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Constant-initialised, so that neither is guarded on each call.
constinit THandleTable<TDeviceContext, THandleKind::DeviceContext> DeviceContextTable;
constinit THandleTable<TBrushObject, THandleKind::Brush> BrushTable(&DeleteBrush);

THandleTable<TDeviceContext, THandleKind::DeviceContext>& DeviceContexts() {
    return DeviceContextTable;
}

THandleTable<TBrushObject, THandleKind::Brush>& Brushes() {
    return BrushTable;
}

// A brush whose colour changes takes a released brush's slot: no allocation.
HBRUSH AddBrush(TBrushObject brush) {
    const auto added = Brushes().Add();
    if (added.Object) *added.Object = brush;
    return added.Handle;
}

template <bool Stream>
[[gnu::always_inline]] inline void FillRun(std::uint32_t* first, std::size_t count,
                                           std::uint32_t pixel) {
    if constexpr (Stream)
        StreamPixels(first, count, pixel);
    else
        FillPixels(first, count, pixel);
}

// What a band's fill wrote: how many pixels, and the device columns they span in each row.
struct TWritten {
    std::size_t Pixels = 0;
    long long Left = 0;
    long long Right = 0;
};

// One band's rows, from row on and stride pixels apart, where every run lies inside the clip's
// columns: each run is filled as it stands, moved by ox.
template <bool Stream>
[[gnu::always_inline]] inline TWritten
FillBandInside(std::uint32_t* row, std::size_t stride, std::size_t rows, const int* xs,
               std::uint32_t first, std::uint32_t end, long long ox, std::uint32_t pixel) {
    // Most bands are one row high: the first row also counts the band's width.
    std::size_t width = 0;
    for (std::uint32_t k = first; k < end; k += 2) {
        const auto count = static_cast<std::size_t>(xs[k + 1] - xs[k]);
        FillRun<Stream>(row + ox + xs[k], count, pixel);
        width += count;
    }
    for (std::size_t y = 1; y < rows; ++y) {
        row += stride;
        for (std::uint32_t k = first; k < end; k += 2)
            FillRun<Stream>(row + ox + xs[k], static_cast<std::size_t>(xs[k + 1] - xs[k]), pixel);
    }
    return {width * rows, xs[first] + ox, xs[end - 1] + ox};
}

// The same where runs may reach beyond the clip's columns: they are moved and cut once for all
// rows, very many in chunks.
template <bool Stream>
[[gnu::always_inline]] inline TWritten
FillBandCut(std::uint32_t* row, std::size_t stride, std::size_t rows, const int* xs,
            std::uint32_t first, std::uint32_t end, long long ox, const TRect& clip,
            std::uint32_t pixel) {
    constexpr std::size_t kChunk = 64;
    int runs[kChunk];
    std::size_t count = 0;
    std::size_t width = 0;
    long long firstLeft = LLONG_MAX;
    long long lastRight = 0;
    const auto fill = [&]() __attribute__((always_inline)) {
        for (std::uint32_t* r = row; r != row + rows * stride; r += stride)
            for (std::size_t k = 0; k < count; k += 2)
                FillRun<Stream>(r + runs[k], static_cast<std::size_t>(runs[k + 1] - runs[k]),
                                pixel);
        count = 0;
    };
    for (std::uint32_t k = first; k + 1 < end; k += 2) {
        if (xs[k] + ox >= clip.Right) break; // and so do the runs after it
        const long long left = std::max<long long>(xs[k] + ox, clip.Left);
        const long long right = std::min<long long>(xs[k + 1] + ox, clip.Right);
        if (left >= right) continue;
        runs[count++] = static_cast<int>(left);
        runs[count++] = static_cast<int>(right);
        width += static_cast<std::size_t>(right - left);
        firstLeft = std::min(firstLeft, left);
        lastRight = right;
        if (count == kChunk) fill();
    }
    fill();
    return {width * rows, firstLeft, lastRight};
}

// Marks the box of what a fill wrote as drawn, if it wrote anything; returns how many pixels.
struct TWrittenBox {
    std::size_t Pixels = 0;
    long long Left = LLONG_MAX, Top = LLONG_MAX, Right = LLONG_MIN, Bottom = LLONG_MIN;

    [[gnu::always_inline]] void Add(const TWritten& band, long long y0, long long y1) {
        if (band.Pixels == 0) return;
        Pixels += band.Pixels;
        Left = std::min(Left, band.Left);
        Right = std::max(Right, band.Right);
        Top = std::min(Top, y0);
        Bottom = y1;
    }
    std::size_t Mark(TSurface& surface) const {
        if (Pixels)
            surface.MarkDrawn({static_cast<int>(Left), static_cast<int>(Top),
                               static_cast<int>(Right), static_cast<int>(Bottom)});
        return Pixels;
    }
};

// Fills the bands and marks the box of what they wrote as drawn; returns how many pixels.
template <bool Stream>
[[gnu::always_inline]] inline std::size_t
FillAllBands(TSurface& surface, long long ox, long long oy, const TRect& clip, bool inside,
             std::span<const TRowBand> bands, const int* xs, std::uint32_t pixel) {
    const auto stride = static_cast<std::size_t>(surface.Width());
    TWrittenBox box;
    for (const TRowBand& band : bands) {
        if (band.Top + oy >= clip.Bottom) break;
        const long long y0 = std::max<long long>(band.Top + oy, clip.Top);
        const long long y1 = std::min<long long>(band.Bottom + oy, clip.Bottom);
        if (y0 >= y1) continue;
        const auto rows = static_cast<std::size_t>(y1 - y0);
        std::uint32_t* const row = surface.Row(static_cast<int>(y0));
        box.Add(
            inside
                ? FillBandInside<Stream>(row, stride, rows, xs, band.First, band.End, ox, pixel)
                : FillBandCut<Stream>(row, stride, rows, xs, band.First, band.End, ox, clip, pixel),
            y0, y1);
    }
    return box.Mark(surface);
}

// Inline: every fill asks, and a call there makes the fill's checks keep their values on the stack.
[[gnu::always_inline]] inline std::size_t& StreamingBytes() {
    static std::size_t bytes = LargestCacheBytes();
    return bytes;
}

// Whether a fill of a width x height box on the surface may write more than StreamingBytes(). No
// fill on a surface that fits writes more than the surface: small ones, the common case, are
// answered at once.
[[gnu::always_inline]] inline bool BoxPastTheCaches(const TSurface& surface, long long width,
                                                    long long height) {
    if (surface.Pixels().size() * sizeof(std::uint32_t) <= StreamingBytes()) return false;
    return width > 0 && height > 0 &&
           static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) *
                   sizeof(std::uint32_t) >
               StreamingBytes();
}

// Whether a fill of the bands may write more than StreamingBytes().
[[gnu::always_inline]] inline bool PastTheCaches(const TSurface& surface, long long ox,
                                                 long long oy, const TRect& clip,
                                                 std::span<const TRowBand> bands, int runsLeft,
                                                 int runsRight) {
    if (surface.Pixels().size() * sizeof(std::uint32_t) <= StreamingBytes() || bands.empty())
        return false;
    const long long width = std::min<long long>(runsRight + ox, clip.Right) -
                            std::max<long long>(runsLeft + ox, clip.Left);
    const long long height = std::min<long long>(bands.back().Bottom + oy, clip.Bottom) -
                             std::max<long long>(bands.front().Top + oy, clip.Top);
    return BoxPastTheCaches(surface, width, height);
}

// Every pixel a device context writes goes through the clones below (PixelFill.h); the loops
// above are inlined into each clone to take its stores.

// The rows after the first of a band: the same runs again, row by row.
ZARN_FILL_CLONES void FillRowsBelow(std::uint32_t* row, std::ptrdiff_t stride, long long rows,
                                    const int* first, const int* end, std::uint32_t pixel) {
    const TPixels8 pixels8 = TPixels8{} + pixel;
    for (long long y = 0; y < rows; ++y) {
        row += stride;
        for (const int* x = first; x != end; x += 2)
            FillPixels(row + x[0], static_cast<std::size_t>(x[1] - x[0]), pixels8);
    }
}

// The common case of a control's own regions on a surface in the cache: every band and run
// inside the clip, the runs between left and right. Apart from the general loops, and with the
// drawn box taken from the bounds instead of band by band, so that its loop keeps all it needs in
// registers.
ZARN_FILL_CLONES std::size_t FillInside(TSurface& surface, long long ox, long long oy,
                                        std::span<const TRowBand> bands, const int* xs, int left,
                                        int right, std::uint32_t pixel) {
    const auto stride = static_cast<std::ptrdiff_t>(surface.Width());
    // The address of the origin's pixel, which may lie outside the surface: taken as a number.
    const std::uintptr_t origin = reinterpret_cast<std::uintptr_t>(surface.Pixels().data()) +
                                  static_cast<std::uintptr_t>(oy * stride + ox) * sizeof pixel;
    const auto rowBytes = static_cast<std::uintptr_t>(stride) * sizeof pixel;
    const TPixels8 pixels8 = TPixels8{} + pixel;
    std::size_t written = 0;
    for (const TRowBand& band : bands) {
        const long long rows = static_cast<long long>(band.Bottom) - band.Top;
        if (rows <= 0) continue;
        const int* const first = xs + band.First;
        const int* const end = xs + band.End;
        auto* row = reinterpret_cast<std::uint32_t*>(
            origin + static_cast<std::uintptr_t>(static_cast<std::ptrdiff_t>(band.Top)) * rowBytes);
        std::size_t width = 0;
        for (const int* x = first; x != end; x += 2) {
            const auto count = static_cast<std::size_t>(x[1] - x[0]);
            FillPixels(row + x[0], count, pixels8);
            width += count;
        }
        written += width * static_cast<std::size_t>(rows);
        // Most bands of a control's regions are one row high: the others' rows are filled
        // apart, which keeps this loop small enough for the registers.
        if (rows > 1) FillRowsBelow(row, stride, rows - 1, first, end, pixel);
    }
    if (written == 0) return 0;
    const auto filled = [](const TRowBand& band) {
        return band.Top < band.Bottom && band.First != band.End;
    };
    const TRowBand* top = bands.data();
    while (!filled(*top))
        ++top;
    const TRowBand* bottom = bands.data() + bands.size() - 1;
    while (!filled(*bottom))
        --bottom;
    surface.MarkDrawn({static_cast<int>(left + ox), static_cast<int>(top->Top + oy),
                       static_cast<int>(right + ox), static_cast<int>(bottom->Bottom + oy)});
    return written;
}

// Runs listed one by one, all inside the clip: one loop, without the bands' inner loop over their
// runs, whose end comes at a different count from band to band and so is mispredicted at nearly
// every change of it.
ZARN_FILL_CLONES void FillRunsInside(TSurface& surface, long long ox, long long oy,
                                     std::span<const TRowRun> runs, std::uint32_t pixel) {
    const auto stride = static_cast<std::ptrdiff_t>(surface.Width());
    // The address of the origin's pixel, which may lie outside the surface: taken as a number.
    const std::uintptr_t origin = reinterpret_cast<std::uintptr_t>(surface.Pixels().data()) +
                                  static_cast<std::uintptr_t>(oy * stride + ox) * sizeof pixel;
    const TPixels8 pixels8 = TPixels8{} + pixel;
    for (const TRowRun& run : runs) {
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(run.Y) * stride + run.X0;
        FillPixels(reinterpret_cast<std::uint32_t*>(origin + static_cast<std::uintptr_t>(offset) *
                                                                 sizeof pixel),
                   static_cast<std::size_t>(run.X1 - run.X0), pixels8);
    }
}

ZARN_FILL_CLONES std::size_t FillGeneral(TSurface& surface, long long ox, long long oy,
                                         const TRect& clip, bool inside, bool stream,
                                         std::span<const TRowBand> bands, const int* xs,
                                         std::uint32_t pixel) {
    if (!stream) return FillAllBands<false>(surface, ox, oy, clip, inside, bands, xs, pixel);
    const std::size_t written = FillAllBands<true>(surface, ox, oy, clip, inside, bands, xs, pixel);
    EndStreaming();
    return written;
}

std::size_t FillClipped(TSurface& surface, long long ox, long long oy, TRect clip,
                        std::span<const TRowBand> bands, const int* xs, int runsLeft, int runsRight,
                        std::uint32_t pixel) {
    // Inverted columns (a rectangle given right to left) hold nothing: the cutting path drops them.
    const bool inside =
        runsLeft <= runsRight && runsLeft + ox >= clip.Left && runsRight + ox <= clip.Right;
    const bool stream = PastTheCaches(surface, ox, oy, clip, bands, runsLeft, runsRight);
    if (inside && !stream && !bands.empty() && bands.front().Top + oy >= clip.Top &&
        bands.back().Bottom + oy <= clip.Bottom) [[likely]]
        return FillInside(surface, ox, oy, bands, xs, runsLeft, runsRight, pixel);
    return FillGeneral(surface, ox, oy, clip, inside, stream, bands, xs, pixel);
}

} // namespace

void TDeviceContext::FillBands(std::span<const TRowBand> bands, const int* xs, int left, int right,
                               std::uint32_t pixel) {
    FillBandsMoved(bands, xs, left, right, 0, 0, pixel);
}

void TDeviceContext::FillBandsMoved(std::span<const TRowBand> bands, const int* xs, int left,
                                    int right, long long dx, long long dy, std::uint32_t pixel) {
    if (Surface)
        PixelsWritten += FillClipped(*Surface, Origin.X + dx, Origin.Y + dy, Clip, bands, xs, left,
                                     right, pixel);
}

bool TDeviceContext::FillRunsMoved(std::span<const TRowRun> runs, const TRect& box,
                                   std::size_t pixels, long long dx, long long dy,
                                   std::uint32_t pixel) {
    if (!Surface) return false;
    const long long ox = Origin.X + dx;
    const long long oy = Origin.Y + dy;
    const long long left = box.Left + ox, right = box.Right + ox;
    const long long top = box.Top + oy, bottom = box.Bottom + oy;
    if (left < Clip.Left || right > Clip.Right || top < Clip.Top || bottom > Clip.Bottom ||
        BoxPastTheCaches(*Surface, right - left, bottom - top))
        return false;
    if (runs.empty()) return true;
    FillRunsInside(*Surface, ox, oy, runs, pixel);
    Surface->MarkDrawn({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                        static_cast<int>(bottom)});
    PixelsWritten += pixels;
    return true;
}

void TDeviceContext::FillSpan(int y, int x0, int x1, std::uint32_t pixel) {
    // Taken to its device row first, so that the row below it always exists.
    const long long dy = static_cast<long long>(y) + Origin.Y;
    if (!Surface || dy < Clip.Top || dy >= Clip.Bottom) return;
    const int run[2] = {x0, x1};
    const TRowBand band{static_cast<int>(dy), static_cast<int>(dy) + 1, 0, 2};
    PixelsWritten += FillClipped(*Surface, Origin.X, 0, Clip, {&band, 1}, run, x0, x1, pixel);
}

void TDeviceContext::FillRect(const TRect& r, std::uint32_t pixel) {
    const int run[2] = {r.Left, r.Right};
    const TRowBand band{r.Top, r.Bottom, 0, 2};
    FillBands({&band, 1}, run, r.Left, r.Right, pixel);
}

void TDeviceContext::SetPixel(int x, int y, std::uint32_t pixel) {
    const long long dx = static_cast<long long>(x) + Origin.X;
    const long long dy = static_cast<long long>(y) + Origin.Y;
    if (!Surface || dx < Clip.Left || dx >= Clip.Right || dy < Clip.Top || dy >= Clip.Bottom)
        return;
    Surface->Set(static_cast<int>(dx), static_cast<int>(dy), pixel);
    Surface->MarkDrawnSpan(static_cast<int>(dy), static_cast<int>(dx), static_cast<int>(dx) + 1);
    ++PixelsWritten;
}

bool TDeviceContext::GetPixel(int x, int y, std::uint32_t& pixel) const {
    if (!Surface) return false;
    const long long dx = static_cast<long long>(x) + Origin.X;
    const long long dy = static_cast<long long>(y) + Origin.Y;
    if (dx < 0 || dy < 0 || dx >= Surface->Width() || dy >= Surface->Height()) return false;
    pixel = Surface->At(static_cast<int>(dx), static_cast<int>(dy));
    return true;
}

std::size_t StreamingFillBytes() {
    return StreamingBytes();
}

void SetStreamingFillBytes(std::size_t bytes) {
    StreamingBytes() = bytes;
}

HDC CreateDeviceContext(TSurface* surface, TPoint origin, TRect clip) {
    const auto added = DeviceContexts().Add();
    if (added.Object) {
        added.Object->Surface = surface;
        added.Object->Origin = origin;
        added.Object->Clip = surface ? IntersectRect(clip, surface->BoundsRect()) : TRect{};
    }
    return added.Handle;
}

TDeviceContext* FindDeviceContext(HDC dc) {
    return DeviceContexts().Find(dc);
}
bool DeleteDeviceContext(HDC dc) {
    return DeviceContexts().Remove(dc);
}
std::size_t LiveDeviceContextCount() {
    return DeviceContexts().LiveCount();
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return AddBrush({TBrushKind::Solid, color});
}

HBRUSH CreateNullBrush() {
    return AddBrush({TBrushKind::Null, 0});
}

const TBrushObject* FindBrush(HBRUSH brush) {
    return Brushes().Find(brush);
}
bool DeleteBrush(HBRUSH brush) {
    return Brushes().Remove(brush);
}
std::size_t LiveBrushCount() {
    return Brushes().LiveCount();
}
