// SPDX-License-Identifier: MIT
#pragma once
// A canvas: font, brush and drawing operations on a surface through a device context that it
// owns. Coordinates are logical: the surface pixel is logical + origin, and nothing outside the
// clip rectangle (surface coordinates) is written.
#include "platform/components/Persistent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Surface.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <string>

class TBitmap;

class TCanvas : public TPersistent {
public:
    TCanvas();
    TCanvas(TSurface* surface, TPoint origin, TRect clip);
    ~TCanvas() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Publishes nothing.
    static const TClassInfo& StaticClassInfo();

    // Binds to a surface, or again after the owner moved or resized; Handle stays the same.
    void Attach(TSurface* surface, TPoint origin, TRect clip);
    void Detach() { Attach(nullptr, {}, {}); }
    TSurface* Surface() const;
    // The clip rectangle in logical coordinates.
    TRect ClipRect() const;

    HDC Handle() const { return FHandle; }

    TFont* Font() { return &FFont; }
    void SetFont(const TFont* font) {
        if (font)
            FFont.Assign(*font);
        else
            FFont.Assign(static_cast<const TPersistent*>(nullptr));
    }
    TBrush* Brush() { return &FBrush; }
    void SetBrush(const TBrush* brush) { FBrush.Assign(brush); }

    // Writes text in the font colour with the top-left of its text cell at (x, y). A solid brush
    // fills the cell (TextWidth x TextHeight) first; a clear brush leaves the background.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    // The font's cell height, whatever the text.
    int TextHeight(const std::string& text);

    // -1 outside the surface.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Fills with the brush; a clear brush fills nothing.
    void FillRect(const TRect& rect);

    // Copies the source rectangle of the bitmap onto dest, scaled to nearest pixels when the sizes
    // differ. Pixels of the transparent colour are replaced by the brush, so under a clear brush
    // the canvas keeps what it had there. Source pixels outside the bitmap are not copied.
    void BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& source, TColor transparent);
    // Copies the whole bitmap with its top-left at (x, y).
    void Draw(int x, int y, TBitmap* bitmap);

private:
    TDeviceContext* Context() const;

    HDC FHandle = 0;
    TFont FFont;
    TBrush FBrush;
};
