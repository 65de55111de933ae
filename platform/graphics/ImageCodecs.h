// SPDX-License-Identifier: MIT
#pragma once
// Image file formats behind TBitmap. Decoders check every size against the data before they
// allocate, and raise EInvalidGraphic with the offset of the first field found wrong.
#include "platform/gdi/Surface.h"
#include "platform/graphics/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct TDecodedImage {
    TSurface Surface;
    TPixelFormat Format = pf24bit;
    std::vector<COLORREF> Palette;
    std::uint16_t GreenMask16 = 0x03E0;
};

bool IsBmp(const std::uint8_t* data, std::size_t size);
TDecodedImage DecodeBmp(const std::uint8_t* data, std::size_t size, const std::string& name);
// A bottom-up BMP with a 40-byte header, or a 124-byte one with an alpha mask for a 32-bit image
// that is not opaque. Indexed formats map each pixel to the first palette entry of its colour,
// or the nearest one.
std::vector<std::uint8_t> EncodeBmp(const TSurface& surface, TPixelFormat format,
                                    const std::vector<COLORREF>& palette,
                                    std::uint16_t greenMask16);

bool IsPng(const std::uint8_t* data, std::size_t size);
TDecodedImage DecodePng(const std::uint8_t* data, std::size_t size, const std::string& name);

// The standard palette of an indexed format: 2, 16 or 256 entries.
std::vector<COLORREF> StandardPalette(TPixelFormat format);
int BitsPerPixel(TPixelFormat format);
// Index of the first exact entry, else of the nearest colour.
class TPaletteMatcher {
public:
    explicit TPaletteMatcher(const std::vector<COLORREF>& palette);
    std::uint8_t Index(COLORREF color);

private:
    const std::vector<COLORREF>& FPalette;
    std::unordered_map<COLORREF, std::uint8_t> FCache;
};
// A colour as a 16-bit pixel would hold it, expanded back to 8 bits a channel.
std::uint32_t Reduce16(std::uint32_t pixel, std::uint16_t greenMask16);
