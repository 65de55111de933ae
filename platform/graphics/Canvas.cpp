// SPDX-License-Identifier: MIT
#include "platform/graphics/Canvas.h"

#include "platform/components/TypeInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FontEngine.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Coordinates far outside any surface are pulled in, so that pen arithmetic cannot overflow.
int Pull(long long v) {
    // The limits are halved so that the difference of two pulled values still fits an int:
    // 1073741823 - (-1073741824) is exactly INT_MAX.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2));
}

// Takes 64-bit edges so callers can add widths and heights to int coordinates before anything is
// narrowed.
TRect PullRect(long long left, long long top, long long right, long long bottom) {
    return {Pull(left), Pull(top), Pull(right), Pull(bottom)};
}

// A glyph's ink with its top-left at (x, y): one fill for the glyph instead of one per run.
void FillGlyphInk(TDeviceContext& dc, const TGlyph& glyph, long long x, long long y,
                  std::uint32_t ink) {
    // A true result means the glyph is done; on false the same ink is drawn from its bands
    // instead.
    if (dc.FillRunsMoved(glyph.InkRuns, glyph.InkBox, glyph.InkPixels, x, y, ink)) return;
    dc.FillBandsMoved(glyph.InkBands, glyph.InkXs.data(), glyph.InkLeft, glyph.InkRight, x, y, ink);
}

} // namespace

TCanvas::TCanvas() : TCanvas(nullptr, {}, {}) {}

TCanvas::TCanvas(TSurface* surface, TPoint origin, TRect clip) {
    FHandle = CreateDeviceContext(surface, origin, clip);
}

// The canvas owns the context behind FHandle, so the handle is dead once the canvas is destroyed.
TCanvas::~TCanvas() {
    DeleteDeviceContext(FHandle);
}

// Looks the context up by handle on each call; the canvas keeps no pointer of its own.
TDeviceContext* TCanvas::Context() const {
    return FindDeviceContext(FHandle);
}

// Rewrites the existing context in place, which is why handles already given out stay usable.
void TCanvas::Attach(TSurface* surface, TPoint origin, TRect clip) {
    TDeviceContext* dc = Context();
    dc->Surface = surface;
    dc->Origin = origin;
    // Cutting the clip to the surface bounds keeps later drawing inside the pixels that exist.
    // Without a surface the clip is empty, so the loops of Draw and BrushCopy have nothing to
    // visit.
    dc->Clip = surface ? IntersectRect(clip, surface->BoundsRect()) : TRect{};
}

TSurface* TCanvas::Surface() const {
    return Context()->Surface;
}

TRect TCanvas::ClipRect() const {
    const TDeviceContext* dc = Context();
    TRect r = dc->Clip;
    // Undoes the origin: a clip from (10, 20) to (50, 60) with origin (10, 20) becomes (0, 0) to
    // (40, 40).
    OffsetRect(r, -dc->Origin.X, -dc->Origin.Y);
    return r;
}

// Works in three layers whose order matters: cell background, glyph ink, then underline and
// strike-out over the ink. Empty text draws nothing, not even a background.
void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty()) return;
    TDeviceContext* dc = Context();
    const auto& font = FFont.Instance();
    const TFontMetrics& metrics = font->Metrics();
    const TFontStyles style = FFont.Style();
    // Read once up front, together with the font style, because both decide whether the width has
    // to be measured.
    const bool solid = FBrush.Style() == bsSolid;
    // Only the cell and the lines need the width; clear text, as a caption's, skips a pass.
    long long width = 0;
    if (solid || style.contains(fsUnderline) || style.contains(fsStrikeOut))
        for (std::size_t i = 0; i < text.size();)
            width += font->Glyph(NextCode(text, i)).Advance;

    // Must come before the glyphs, which it would otherwise paint over. The sums are made in 64
    // bits, so text starting near INT_MAX does not wrap.
    if (solid)
        dc->FillRect(PullRect(x, y, x + width, static_cast<long long>(y) + metrics.Height),
                     PixelFromColorRef(ColorToRGB(FBrush.Color())));

    const std::uint32_t ink = PixelFromColorRef(ColorToRGB(FFont.Color()));
    // The pen is 64-bit too, since a long text can advance past the int range.
    long long penX = x;
    for (std::size_t i = 0; i < text.size();) {
        // NextCode moves i on to the next code; the loop has no other step.
        const TGlyph& glyph = font->Glyph(NextCode(text, i));
        // Left and Top place the ink relative to the pen and the top of the cell, while the pen
        // itself moves by Advance, so ink may be narrower or wider than the step.
        FillGlyphInk(*dc, glyph, penX + glyph.Left, static_cast<long long>(y) + glyph.Top, ink);
        penX += glyph.Advance;
    }

    // Draws a line across the whole text. It relies on width, which is measured for a clear brush
    // only when one of these two styles is set.
    const auto line = [&](int top, int thickness) {
        const long long y0 = static_cast<long long>(y) + top;
        dc->FillRect(PullRect(x, y0, x + width, y0 + thickness), ink);
    };
    if (style.contains(fsUnderline)) line(metrics.UnderlineTop, metrics.UnderlineThickness);
    if (style.contains(fsStrikeOut)) line(metrics.StrikeOutTop, metrics.StrikeOutThickness);
}

int TCanvas::TextWidth(const std::string& text) {
    return FFont.Instance()->TextWidth(text);
}

int TCanvas::TextHeight(const std::string&) {
    return FFont.Instance()->Metrics().Height;
}

TColor TCanvas::Pixel(int x, int y) const {
    std::uint32_t pixel = 0;
    // The -1 also comes back whenever the context reports that it could not read the pixel.
    if (!Context()->GetPixel(x, y, pixel)) return -1;
    return static_cast<TColor>(ColorRefFromPixel(pixel));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    Context()->SetPixel(x, y, PixelFromColorRef(ColorToRGB(color)));
}

// Uses the brush colour directly, without creating the brush's platform handle.
void TCanvas::FillRect(const TRect& rect) {
    if (FBrush.Style() == bsClear) return;
    Context()->FillRect(rect, PixelFromColorRef(ColorToRGB(FBrush.Color())));
}

// Walks the destination pixels and maps each one back to a source pixel, so enlarging leaves no
// gaps and shrinking skips source pixels.
void TCanvas::BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& source,
                        TColor transparent) {
    // Rejecting empty rectangles also keeps dw and dh above zero for the divisions below.
    if (!bitmap || bitmap->Empty() || dest.IsEmpty() || source.IsEmpty()) return;
    TDeviceContext* dc = Context();
    const TSurface& image = bitmap->Surface();
    // The key is a resolved RGB value, so a system colour can serve as the transparent colour.
    const COLORREF key = ColorToRGB(transparent);
    const bool solid = FBrush.Style() == bsSolid;
    const std::uint32_t brush = PixelFromColorRef(ColorToRGB(FBrush.Color()));
    const long long dw = static_cast<long long>(dest.Right) - dest.Left;
    const long long dh = static_cast<long long>(dest.Bottom) - dest.Top;
    const long long sw = static_cast<long long>(source.Right) - source.Left;
    const long long sh = static_cast<long long>(source.Bottom) - source.Top;
    // Only the part of dest that falls inside the clip is walked.
    const TRect visible = IntersectRect(ClipRect(), dest);
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        // The offset is scaled in 64 bits and rounded down: with sh 2 and dh 4, rows 0, 1, 2, 3
        // read source rows 0, 0, 1, 1; with sh 4 and dh 2 they read rows 0 and 2.
        const long long sy = source.Top + (static_cast<long long>(y) - dest.Top) * sh / dh;
        if (sy < 0 || sy >= image.Height()) continue;
        for (int x = visible.Left; x < visible.Right; ++x) {
            const long long sx = source.Left + (static_cast<long long>(x) - dest.Left) * sw / dw;
            if (sx < 0 || sx >= image.Width()) continue;
            const std::uint32_t pixel = image.At(static_cast<int>(sx), static_cast<int>(sy));
            if (ColorRefFromPixel(pixel) == key) {
                if (solid) dc->SetPixel(x, y, brush);
            } else {
                // The top byte is forced to FF whatever the bitmap holds there; the key comparison
                // was made on the colour value instead.
                dc->SetPixel(x, y, pixel | 0xFF000000u);
            }
        }
    }
}

void TCanvas::Draw(int x, int y, TBitmap* bitmap) {
    if (!bitmap || bitmap->Empty()) return;
    TDeviceContext* dc = Context();
    const TSurface& image = bitmap->Surface();
    // Besides clipping, this keeps col - x and row - y inside the image, so At needs no range
    // check in the loop.
    const TRect visible =
        IntersectRect(ClipRect(), PullRect(x, y, static_cast<long long>(x) + image.Width(),
                                           static_cast<long long>(y) + image.Height()));
    for (int row = visible.Top; row < visible.Bottom; ++row)
        for (int col = visible.Left; col < visible.Right; ++col)
            dc->SetPixel(col, row, image.At(col - x, row - y) | 0xFF000000u);
}

// The class is defined once, on the first call, and every later call returns the same object.
const TClassInfo& TCanvas::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TCanvas", &TPersistent::StaticClassInfo());
    return info;
}
