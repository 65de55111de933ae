// SPDX-License-Identifier: MIT
#pragma once
// A bitmap: a 32-bit surface with a canvas, read from BMP or PNG and written as BMP at its pixel
// format. BMP: the 12-byte OS/2 header and the 40-byte header with its larger versions; 1, 4
// and 8 bits with a palette (RLE8 and RLE4 too), 16 (555 or bit fields), 24 and 32 bits;
// bottom-up and top-down. A file that is loaded and not changed is saved byte for byte as read.
#include "platform/components/Persistent.h"
#include "platform/gdi/Surface.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsErrors.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TCanvas;

enum TPixelFormat { pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit };

class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Publishes nothing: the form writer streams the image as binary data.
    static const TClassInfo& StaticClassInfo();

    int Width() const { return FSurface.Width(); }
    int Height() const { return FSurface.Height(); }
    bool Empty() const { return Width() == 0 || Height() == 0; }
    // Keeps the overlapping top-left part; new pixels are black. Raises EGraphicError above the
    // size limits.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    // Draws on this bitmap's own surface.
    TCanvas* Canvas();
    const TSurface& Surface() const { return FSurface; }

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Reduces the image to the new format now; an indexed format without a fitting palette gets
    // a standard one (black and white, the 16 standard colours, or a 256-colour cube).
    void SetPixelFormat(TPixelFormat value);
    // Palette of 1, 4 and 8-bit images as 0x00BBGGRR, at most 2^bits entries.
    const std::vector<COLORREF>& Palette() const { return FPalette; }
    void SetPalette(const std::vector<COLORREF>& palette);

    // Raise EInvalidGraphic naming the file, the byte offset and the reason; the bitmap is left
    // unchanged then.
    void LoadFromFile(const std::string& path);
    void LoadFromStream(std::istream& stream, const std::string& name);
    void LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& name);
    void LoadFromBytes(const std::uint8_t* data, std::size_t size, const std::string& name);

    // A BMP file image; empty for an empty bitmap.
    std::vector<std::uint8_t> SaveToBytes() const;
    // Saved as SaveFile saves (platform/files); raises EGraphicError with the system's reason.
    void SaveToFile(const std::string& path) const;

    // Deep copy from another TBitmap; nullptr empties the bitmap.
    void Assign(const TPersistent* source) override;

    // Bitmaps alive now, for leak tests.
    static std::size_t LiveCount();

private:
    bool Modified() const;
    void Forget();
    void Reduce();
    void ReattachCanvas();

    TSurface FSurface;
    TPixelFormat FPixelFormat = pf24bit;
    std::vector<COLORREF> FPalette;
    std::uint16_t FGreenMask16 = 0x03E0; // 555; 0x07E0 for 565
    // The BMP file as loaded, written back while the pixels still hash as they did then.
    std::vector<std::uint8_t> FOriginal;
    std::uint64_t FOriginalHash = 0;
    std::unique_ptr<TCanvas> FCanvas;
};
