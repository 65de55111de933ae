#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace {

THandleTable<TDeviceContext, THandleKind::DeviceContext>& DeviceContexts() {
    static THandleTable<TDeviceContext, THandleKind::DeviceContext> table;
    return table;
}

THandleTable<TBrushObject, THandleKind::Brush>& Brushes() {
    static THandleTable<TBrushObject, THandleKind::Brush> table;
    return table;
}

} // namespace

void TDeviceContext::FillSpan(int y, int x0, int x1, std::uint32_t pixel) {
    const long long dy = static_cast<long long>(y) + Origin.Y;
    if (!Surface || dy < Clip.Top || dy >= Clip.Bottom) return;
    const long long left = std::max<long long>(static_cast<long long>(x0) + Origin.X, Clip.Left);
    const long long right = std::min<long long>(static_cast<long long>(x1) + Origin.X, Clip.Right);
    if (left >= right) return;
    std::uint32_t* row = Surface->Row(static_cast<int>(dy));
    std::fill(row + left, row + right, pixel);
    Surface->MarkDrawnSpan(static_cast<int>(dy), static_cast<int>(left), static_cast<int>(right));
    PixelsWritten += static_cast<std::size_t>(right - left);
}

void TDeviceContext::FillRect(const TRect& r, std::uint32_t pixel) {
    const long long top = std::max<long long>(static_cast<long long>(r.Top) + Origin.Y, Clip.Top);
    const long long bottom =
        std::min<long long>(static_cast<long long>(r.Bottom) + Origin.Y, Clip.Bottom);
    for (long long dy = top; dy < bottom; ++dy)
        FillSpan(static_cast<int>(dy - Origin.Y), r.Left, r.Right, pixel);
}

void TDeviceContext::SetPixel(int x, int y, std::uint32_t pixel) {
    if (x == INT32_MAX) return;
    FillSpan(y, x, x + 1, pixel);
}

bool TDeviceContext::GetPixel(int x, int y, std::uint32_t& pixel) const {
    if (!Surface) return false;
    const long long dx = static_cast<long long>(x) + Origin.X;
    const long long dy = static_cast<long long>(y) + Origin.Y;
    if (dx < 0 || dy < 0 || dx >= Surface->Width() || dy >= Surface->Height()) return false;
    pixel = Surface->At(static_cast<int>(dx), static_cast<int>(dy));
    return true;
}

HDC CreateDeviceContext(TSurface* surface, TPoint origin, TRect clip) {
    auto dc = std::make_unique<TDeviceContext>();
    dc->Surface = surface;
    dc->Origin = origin;
    dc->Clip = surface ? IntersectRect(clip, surface->BoundsRect()) : TRect{};
    return DeviceContexts().Add(std::move(dc));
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
    return Brushes().Add(std::make_unique<TBrushObject>(TBrushObject{TBrushKind::Solid, color}));
}

HBRUSH CreateNullBrush() {
    return Brushes().Add(std::make_unique<TBrushObject>(TBrushObject{TBrushKind::Null, 0}));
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
