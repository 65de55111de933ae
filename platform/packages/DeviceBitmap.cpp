// SPDX-License-Identifier: MIT
#include "platform/packages/DeviceBitmap.h"

#include <map>
#include <stdexcept>

namespace {

// Converts text pixel grids to the binary form of bitmap and icon resources, and reads icon groups
// and bitmap headers back. ParsePixelGrid yields a grid of palette indices, which EncodeBitmap4
// and EncodeIconImage4 write through the same header and pixel helpers, the icon adding its mask.
// The icon group functions mirror each other field by field. DecodeDibHeader works out and checks
// the layout of an image without decoding its pixels.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;

// Rounds the bits of a row up to whole 32-bit words: 33 pixels of 1 bit give (33 + 31) / 32 = 2
// words, so 8 bytes.
std::size_t RowBytes(int width, int bits) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// Writes the height as given, so an icon's caller must pass the doubled one. The sixteen palette
// entries follow the header directly.
void WriteInfoHeader(TByteWriter& w, int width, int height, std::uint32_t imageSize) {
    w.U32(kInfoHeaderSize);
    w.U32(static_cast<std::uint32_t>(width));
    w.U32(static_cast<std::uint32_t>(height));
    w.U16(1); // planes
    w.U16(4); // bits per pixel
    w.U32(BI_RGB);
    w.U32(imageSize);
    w.U32(0); // pixels per metre, x and y: unknown
    w.U32(0);
    w.U32(16); // colours used
    w.U32(0);  // all colours important
    for (std::uint32_t rgb : StandardPalette()) {
        // The low byte goes first, giving the order blue, green, red, zero: maroon, 0x800000,
        // becomes 00 00 80 00.
        w.U8(static_cast<std::uint8_t>(rgb));
        w.U8(static_cast<std::uint8_t>(rgb >> 8));
        w.U8(static_cast<std::uint8_t>(rgb >> 16));
        w.U8(0);
    }
}

void WritePixels4(TByteWriter& w, const TPixelGrid& grid) {
    const std::size_t rowBytes = RowBytes(grid.Width, 4);
    for (int y = grid.Height - 1; y >= 0; --y) {
        TBytes row(rowBytes, 0);
        for (int x = 0; x < grid.Width; ++x) {
            const int p = grid.At(x, y);
            // kTransparent is -1, which would turn into 0xFF and spill into the neighbouring
            // pixel's half of the byte, so it is written as index 0.
            const auto index = static_cast<std::uint8_t>(p == TPixelGrid::kTransparent ? 0 : p);
            // The left pixel of a pair takes the high half: index 9 followed by index 12 gives
            // 0x9C. With an odd width the last low half stays zero.
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        w.Bytes(row);
    }
}

// Cuts only at the end, so lines ending in CR LF read like those ending in LF, while leading
// blanks are kept.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// The order must match StandardColourNames, since the position found by name there is stored in
// bitmaps as the index into this table.
const std::array<std::uint32_t, 16>& StandardPalette() {
    static const std::array<std::uint32_t, 16> palette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    return palette;
}

const std::array<const char*, 16>& StandardColourNames() {
    static const std::array<const char*, 16> names = {
        "black", "maroon", "green", "olive",  "navy", "purple",  "teal", "silver",
        "grey",  "red",    "lime",  "yellow", "blue", "fuchsia", "aqua", "white",
    };
    return names;
}

TPixelGrid ParsePixelGrid(std::string_view text, const std::string& file) {
    std::map<char, int> keys;
    TPixelGrid grid;
    bool inPixels = false;
    std::size_t lineNo = 0;
    // Never returns, so the code after a call may rely on the condition just tested, such as k
    // being a valid iterator in the pixel loop. lineNo is captured by reference and counts from 1.
    auto fail = [&](const std::string& reason) -> void {
        throw std::runtime_error(file + ":" + std::to_string(lineNo) + ": " + reason);
    };
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = Trim(text.substr(0, nl));
        // A last line without a newline takes all the remaining text, which lets the loop end.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;
        if (!inPixels) {
            if (line.empty() || line.front() == '#') continue;
            if (line == "pixels") {
                inPixels = true;
                continue;
            }
            // In "key r red" the key is at position 4 and the colour starts at 6, so 7 characters
            // is the shortest line with a colour. The size test comes before line[5] is read.
            if (line.substr(0, 4) != "key " || line.size() < 7 || line[5] != ' ')
                fail("expected 'key C colour' or 'pixels'");
            const char key = line[4];
            const std::string_view colour = line.substr(6);
            // -2 stands for "not found", because -1 is already kTransparent.
            int index = -2;
            if (colour == "transparent") index = TPixelGrid::kTransparent;
            for (int i = 0; i < 16; ++i)
                if (colour == StandardColourNames()[static_cast<std::size_t>(i)]) index = i;
            if (index == -2) fail("unknown colour '" + std::string(colour) + "'");
            if (!keys.emplace(key, index).second)
                fail(std::string("key '") + key + "' defined twice");
            continue;
        }
        if (line.empty()) {
            // Blank lines are accepted only at the end of the text; one between rows, or between
            // "pixels" and the first row, is an error.
            if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) break;
            fail("empty pixel row");
        }
        // The first row sets the width that later rows must match. It is not empty here, so the
        // width is at least 1.
        if (grid.Height == 0) grid.Width = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != grid.Width)
            fail("row has " + std::to_string(line.size()) + " pixels, expected " +
                 std::to_string(grid.Width));
        for (char c : line) {
            const auto k = keys.find(c);
            if (k == keys.end()) fail(std::string("pixel '") + c + "' has no key");
            grid.Pixels.push_back(k->second);
        }
        ++grid.Height;
    }
    // Reached when the "pixels" line is absent or nothing but blanks follows it.
    if (grid.Height == 0) throw std::runtime_error(file + ": no pixel rows");
    return grid;
}

TBytes EncodeBitmap4(const TPixelGrid& grid, const std::string& file) {
    // Checked up front because WritePixels4 would quietly write transparent pixels as black.
    for (int p : grid.Pixels)
        if (p == TPixelGrid::kTransparent)
            throw std::runtime_error(file + ": a bitmap cannot have transparent pixels");
    TByteWriter w;
    const std::size_t rowBytes = RowBytes(grid.Width, 4);
    WriteInfoHeader(w, grid.Width, grid.Height,
                    static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(grid.Height)));
    WritePixels4(w, grid);
    return w.Out;
}

TBytes EncodeIconImage4(const TPixelGrid& grid) {
    TByteWriter w;
    const std::size_t colourBytes = RowBytes(grid.Width, 4) * static_cast<std::size_t>(grid.Height);
    const std::size_t maskRow = RowBytes(grid.Width, 1);
    const std::size_t maskBytes = maskRow * static_cast<std::size_t>(grid.Height);
    // The header counts colour and mask rows together: a 32 x 32 icon has 16 * 32 = 512 colour
    // bytes and 4 * 32 = 128 mask bytes, so it states height 64 and size 640.
    WriteInfoHeader(w, grid.Width, 2 * grid.Height,
                    static_cast<std::uint32_t>(colourBytes + maskBytes));
    WritePixels4(w, grid);
    // Mask rows run bottom-up like the colour rows, with the leftmost pixel in the highest bit: x
    // = 10 sets 0x20 in byte 1.
    for (int y = grid.Height - 1; y >= 0; --y) {
        TBytes row(maskRow, 0);
        for (int x = 0; x < grid.Width; ++x)
            if (grid.At(x, y) == TPixelGrid::kTransparent)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        w.Bytes(row);
    }
    return w.Out;
}

// Six header bytes, then 14 bytes per entry. The field order and widths must stay in step with
// DecodeIconGroup.
TBytes EncodeIconGroup(const std::vector<TIconGroupEntry>& entries) {
    TByteWriter w;
    w.U16(0); // reserved
    w.U16(1); // icons, not cursors
    w.U16(static_cast<std::uint16_t>(entries.size()));
    for (const auto& e : entries) {
        w.U8(e.Width);
        w.U8(e.Height);
        w.U8(e.ColorCount);
        w.U8(0);
        w.U16(e.Planes);
        w.U16(e.BitCount);
        w.U32(e.BytesInRes);
        w.U16(e.Id);
    }
    return w.Out;
}

std::vector<TIconGroupEntry> DecodeIconGroup(std::span<const std::uint8_t> bytes,
                                             const std::string& file, std::uint64_t fileOffset) {
    TByteReader r(bytes, file, fileOffset);
    if (r.U16("icon group header") != 0) r.FailAt(0, "icon group header is not zero");
    if (r.U16("icon group type") != 1) r.FailAt(2, "icon group is not of icons");
    const std::uint16_t count = r.U16("icon count");
    // The match must be exact, so surplus bytes are refused as well as missing ones, and the reads
    // in the loop cannot run short.
    if (static_cast<std::size_t>(count) * 14 != r.Remaining())
        r.FailAt(4, "icon group of " + std::to_string(count) + " entries has " +
                        std::to_string(r.Remaining()) + " bytes of entries");
    std::vector<TIconGroupEntry> entries;
    for (std::uint16_t i = 0; i < count; ++i) {
        TIconGroupEntry e;
        e.Width = r.U8("icon width");
        e.Height = r.U8("icon height");
        e.ColorCount = r.U8("icon colours");
        r.U8("reserved");
        e.Planes = r.U16("icon planes");
        e.BitCount = r.U16("icon depth");
        e.BytesInRes = r.U32("icon size");
        e.Id = r.U16("icon ordinal");
        entries.push_back(e);
    }
    return entries;
}

TDibInfo DecodeDibHeader(std::span<const std::uint8_t> bytes, const std::string& file,
                         std::uint64_t fileOffset, bool icon) {
    TByteReader r(bytes, file, fileOffset);
    TDibInfo info;
    const std::uint32_t headerSize = r.U32("bitmap header size");
    // Headers longer than 40 bytes are accepted; their extra fields are not read, but headerSize
    // still counts towards PixelOffset.
    if (headerSize < kInfoHeaderSize || headerSize > bytes.size())
        r.FailAt(0, "bitmap header size " + std::to_string(headerSize) + " is not valid");
    info.Width = static_cast<std::int32_t>(r.U32("bitmap width"));
    const auto height = static_cast<std::int32_t>(r.U32("bitmap height"));
    if (r.U16("bitmap planes") != 1) r.FailAt(12, "bitmap does not have one plane");
    info.BitCount = r.U16("bitmap depth");
    info.Compression = r.U32("bitmap compression");
    // Passes over the image size and the two resolution fields, which play no part in the checks.
    r.Seek(32, "bitmap colours used");
    const std::uint32_t used = r.U32("bitmap colours used");
    if (info.Width <= 0 || info.Width > 0x4000)
        r.FailAt(4, "bitmap width " + std::to_string(info.Width) + " is not valid");
    // Top-down bitmaps (negative height) are valid, icons are always bottom-up with the mask.
    const std::int64_t rows = height < 0 && !icon ? -static_cast<std::int64_t>(height) : height;
    if (rows <= 0 || rows > 0x8000 || (icon && rows % 2 != 0))
        r.FailAt(8, "bitmap height " + std::to_string(height) + " is not valid");
    info.Height = static_cast<std::int32_t>(icon ? rows / 2 : rows);
    switch (info.BitCount) {
    case 1:
    case 4:
    case 8:
        // Zero used colours means a full table, so 16 entries at 4 bits. At 16 bits and above,
        // zero means no table at all.
        info.Colors = used ? used : 1u << info.BitCount;
        if (info.Colors > (1u << info.BitCount))
            r.FailAt(32, "bitmap has more colours than its depth allows");
        break;
    case 16:
    case 24:
    case 32:
        info.Colors = used;
        if (info.Colors > 256) r.FailAt(32, "bitmap colour table is too large");
        break;
    default:
        r.FailAt(14, "bitmap depth " + std::to_string(info.BitCount) + " is not valid");
    }
    if (info.Compression != BI_RGB && !(info.Compression == BI_BITFIELDS && !icon &&
                                        (info.BitCount == 16 || info.BitCount == 32)))
        r.FailAt(16,
                 "bitmap compression " + std::to_string(info.Compression) + " is not supported");
    const std::size_t masks = info.Compression == BI_BITFIELDS ? 12 : 0;
    info.RowBytes = RowBytes(info.Width, info.BitCount);
    info.PixelOffset = headerSize + masks + 4u * info.Colors;
    // The limits on width and height keep the pixel bytes to 0x10000 * 0x8000, or 2^31. A 32 x 32
    // icon of 4 bits with a 40-byte header needs 40 + 64 + 512 + 128 = 744 bytes.
    std::size_t needed = info.PixelOffset + info.RowBytes * static_cast<std::size_t>(info.Height);
    if (icon) needed += RowBytes(info.Width, 1) * static_cast<std::size_t>(info.Height);
    if (needed > bytes.size())
        r.FailAt(0, "bitmap needs " + std::to_string(needed) + " bytes but has " +
                        std::to_string(bytes.size()));
    return info;
}
