// SPDX-License-Identifier: MIT
#pragma once
// Device-independent bitmaps and icons as resources carry them: a BITMAPINFOHEADER, the colour
// table and the pixel rows bottom-up, each row padded to four bytes. An icon image has the same
// form with the height doubled and a one-bit transparency mask after the colour pixels; a group
// icon lists the images by size, depth and resource ordinal.
//
// Pictures are kept in the repository as text: a grid file has comment lines (#) and key lines
// ("key C colour", colour one of the sixteen standard names or "transparent"), then a line
// "pixels" and one line of characters per pixel row, top row first.
#include "platform/packages/ResourceFile.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The standard 16-colour palette as 0x00RRGGBB, in palette order.
const std::array<std::uint32_t, 16>& StandardPalette();
// black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime, yellow, blue,
// fuchsia, aqua, white
const std::array<const char*, 16>& StandardColourNames();

struct TPixelGrid {
    static constexpr int kTransparent = -1;
    int Width = 0;
    int Height = 0;
    std::vector<int> Pixels; // palette indices, rows top first; kTransparent where see-through

    int At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

// Raises std::runtime_error naming file and line for a malformed grid.
TPixelGrid ParsePixelGrid(std::string_view text, const std::string& file);

// 4 bits per pixel with the standard palette; a bitmap cannot have transparent pixels.
TBytes EncodeBitmap4(const TPixelGrid& grid, const std::string& file);
// Icon image: colour pixels (transparent ones black) and the mask (set where transparent).
TBytes EncodeIconImage4(const TPixelGrid& grid);

struct TIconGroupEntry {
    std::uint8_t Width = 0, Height = 0, ColorCount = 0;
    std::uint16_t Planes = 1, BitCount = 0;
    std::uint32_t BytesInRes = 0;
    std::uint16_t Id = 0;
};
TBytes EncodeIconGroup(const std::vector<TIconGroupEntry>& entries);
std::vector<TIconGroupEntry> DecodeIconGroup(std::span<const std::uint8_t> bytes,
                                             const std::string& file, std::uint64_t fileOffset);

struct TDibInfo {
    std::int32_t Width = 0;
    std::int32_t Height = 0; // of the picture: an icon's doubled height is halved
    std::uint16_t BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t Colors = 0; // entries in the colour table
    std::size_t PixelOffset = 0;
    std::size_t RowBytes = 0;
};
// Checks that header, colour table and pixels (and for an icon the mask) fit the data.
TDibInfo DecodeDibHeader(std::span<const std::uint8_t> bytes, const std::string& file,
                         std::uint64_t fileOffset, bool icon);
