// SPDX-License-Identifier: MIT
#include "platform/bytes/ByteReader.h"
#include "platform/graphics/ImageCodecs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Translates between BMP file bytes and 32-bit surfaces, and holds the colour reduction that
// bitmaps share with the encoder. Decoding goes strictly forward: header fields, bit-field masks,
// colour table, then pixels, either through the run-length decoder or row by row. Offsets and
// sizes are checked before the surface is allocated, and a failure leaves through the reader's
// handler as EInvalidGraphic with the file name and offset. Encoding computes the header sizes
// first and then appends the parts in file order. Palette matching and 16-bit rounding follow the
// same rules in both places, so a reduced image is stored without further colour changes.
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kLcsSrgb = 0x73524742; // 'sRGB'
constexpr std::uint32_t kLcsGmImages = 4;      // rendering intent: perceptual

// A read past the end names the field that is missing, at the offset where the file ends.
TLittleEndianReader BmpReader(const std::uint8_t* data, std::size_t size, const std::string& name) {
    return TLittleEndianReader({data, size}, 0,
                               [&name](std::uint64_t offset, const std::string& reason) {
                                   // The handler holds a reference to name, so the caller's string
                                   // must outlive the reader.
                                   throw EInvalidGraphic(name, static_cast<std::size_t>(offset),
                                                         reason);
                               },
                               {"file ends inside the ", true});
}

// One channel of a bit-field pixel, scaled to 8 bits.
struct TChannel {
    // A mask of 0x07E0 gives Shift 5 and Max 63. A zero Mask means the pixel has no such channel.
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint32_t Max = 0;

    static TChannel Of(std::uint32_t mask) {
        TChannel c;
        c.Mask = mask;
        // A zero mask must skip this: countr_zero would give 32, and shifting a 32-bit value by 32
        // is undefined.
        if (mask) {
            c.Shift = std::countr_zero(mask);
            c.Max = mask >> c.Shift;
        }
        return c;
    }
    // Max + 1 shares no bit with Max only when Max is a solid run of ones. 0x0F00 gives 15 and
    // passes; 0x0500 gives 5, and 6 & 5 is 4, so it fails. A full 32-bit mask wraps to 0 and
    // passes.
    bool Contiguous() const { return Mask && ((Max + 1) & Max) == 0; }
    std::uint32_t Get(std::uint32_t value, std::uint32_t missing) const {
        if (!Mask) return missing;
        const std::uint32_t v = (value & Mask) >> Shift;
        // Adding half of Max rounds to nearest: with mask 0x07E0 the value 0x0400 is 32 of 63 and
        // becomes 130. The product needs 64 bits because a wide mask can yield a v near 2^32.
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(v) * 255 + Max / 2) / Max);
    }
};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Low byte first, whatever the byte order of the machine: 0x1234 is stored as 34 12.
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::uint32_t PaletteColor(const std::vector<std::uint32_t>& pixels, std::uint32_t index) {
    // An index past the colour table draws black, as the table's missing entries would be.
    return index < pixels.size() ? pixels[index] : 0xFF000000u;
}

// Decodes RLE8 or RLE4 into palette indices, bottom row first.
void DecodeRle(const TLittleEndianReader& in, std::size_t offset, std::size_t end, int bits,
               int width, int height, std::vector<std::uint8_t>& indices) {
    // The position may run past the right edge or reach the row after the last, so it is kept
    // apart from the checked array index and in a wide type.
    long long x = 0;
    long long row = 0;
    const auto put = [&](std::uint8_t index) {
        // Pixels outside the image are dropped, but x still advances, so a run that is too long
        // does not wrap into the next row.
        if (x < width && row < height)
            indices[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(x)] = index;
        ++x;
    };
    std::size_t p = offset;
    while (true) {
        // end can lie before the end of the file, so the reader's own bounds check would not catch
        // this.
        if (p + 2 > end) in.FailAt(p, "RLE data ends without an end-of-bitmap mark");
        const std::uint8_t count = in.U8At(p, "RLE data");
        const std::uint8_t value = in.U8At(p + 1, "RLE data");
        p += 2;
        if (count > 0) {
            // In RLE4 the two nibbles alternate, high one first: count 5 with value 0x12 gives 1 2
            // 1 2 1.
            for (int i = 0; i < count; ++i)
                put(bits == 8 ? value
                              : static_cast<std::uint8_t>(i % 2 ? value & 0x0F : value >> 4));
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            if (p + 2 > end) in.FailAt(p, "RLE delta runs past the pixel data");
            // A delta moves right and up without writing; the skipped pixels keep the index the
            // caller filled in.
            x += in.U8At(p, "RLE data");
            row += in.U8At(p + 1, "RLE data");
            p += 2;
        } else { // absolute run of `value` pixels, padded to 16 bits
            const std::size_t bytes = bits == 8 ? value : (value + 1u) / 2;
            // Rounded up to an even byte count: 5 pixels take 5 bytes and one of padding in RLE8,
            // 3 bytes and one of padding in RLE4.
            const std::size_t padded = (bytes + 1) & ~std::size_t{1};
            if (p + padded > end) in.FailAt(p, "RLE absolute run runs past the pixel data");
            for (int i = 0; i < value; ++i) {
                const std::uint8_t b = in.U8At(p + (bits == 8 ? i : i / 2), "RLE data");
                put(bits == 8 ? b : static_cast<std::uint8_t>(i % 2 ? b & 0x0F : b >> 4));
            }
            p += padded;
        }
        // row equal to height is allowed, because an end-of-line mark after the last row may still
        // come before the end-of-bitmap mark.
        if (row > height) in.FailAt(p, "RLE data moves past the last row");
    }
}

} // namespace

bool IsBmp(const std::uint8_t* data, std::size_t size) {
    // The size is tested first, so no byte is read from a buffer shorter than two.
    return size >= 2 && data[0] == 'B' && data[1] == 'M';
}

TDecodedImage DecodeBmp(const std::uint8_t* data, std::size_t size, const std::string& name) {
    const TLittleEndianReader in = BmpReader(data, size, name);
    if (!IsBmp(data, size)) in.FailAt(0, "not a BMP file (no BM signature)");
    // Offsets 10 and 14 hold the same two fields in all the header kinds accepted here; the header
    // size then decides where the others are.
    const std::uint32_t dataOffset = in.U32At(10, "file header");
    const std::uint32_t headerSize = in.U32At(14, "bitmap header");

    const bool core = headerSize == 12;
    const bool os2v2 = headerSize == 16 || headerSize == 64;
    if (!core && !os2v2 && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
        headerSize != 108 && headerSize != 124)
        in.FailAt(14, "unsupported bitmap header size " + std::to_string(headerSize));
    // Demands the whole header at once, so a file cut short inside it fails before its fields are
    // interpreted.
    in.Need(kFileHeaderSize, headerSize, "bitmap header");

    // Wider than the file's 32-bit fields, so that negating a height of -2147483648 below does not
    // overflow.
    long long width, height;
    std::uint16_t planes, bits;
    std::uint32_t compression = BI_RGB, colorsUsed = 0;
    std::size_t bitsField;
    if (core) {
        // The 12-byte header stores 16-bit unsigned sides, so its images cannot be top-down.
        width = in.U16At(18, "bitmap header");
        height = in.U16At(20, "bitmap header");
        planes = in.U16At(22, "bitmap header");
        bits = in.U16At(24, "bitmap header");
        bitsField = 24;
    } else {
        width = in.I32At(18, "bitmap header");
        height = in.I32At(22, "bitmap header");
        planes = in.U16At(26, "bitmap header");
        bits = in.U16At(28, "bitmap header");
        bitsField = 28;
        // A 16-byte header ends at offset 30, just before this field; compression then stays
        // BI_RGB and colorsUsed stays 0.
        if (headerSize >= 20) compression = in.U32At(30, "bitmap header");
        if (headerSize >= 40) colorsUsed = in.U32At(46, "bitmap header");
    }
    // A negative height marks rows stored top to bottom. The sign is remembered here, and the
    // checks below work on the positive value.
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (planes != 1) in.FailAt(core ? 22 : 26, "plane count " + std::to_string(planes) + ", not 1");
    if (width <= 0 || height == 0)
        in.FailAt(18, "bad image size " + std::to_string(width) + " x " + std::to_string(height));
    if (const std::string error = SurfaceSizeError(width, height); !error.empty())
        in.FailAt(18, "image size " + error);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        in.FailAt(bitsField, "unsupported bit depth " + std::to_string(bits));

    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    // The compression must suit the bit depth. Code 3 has another meaning in the OS/2 headers, so
    // it is taken as bit fields only in the others.
    const bool compressionFits =
        compression == BI_RGB || (compression == BI_RLE8 && bits == 8) ||
        (compression == BI_RLE4 && bits == 4) ||
        (compression == BI_BITFIELDS && !os2v2 && (bits == 16 || bits == 32));
    if (!compressionFits)
        in.FailAt(30, "unsupported compression " + std::to_string(compression) + " at " +
                          std::to_string(bits) + " bits");
    if (rle && topDown) in.FailAt(22, "a top-down bitmap cannot be RLE compressed");

    const std::size_t headerEnd = kFileHeaderSize + headerSize;
    // The end of the headers and masks, which is where a colour table starts and the lowest offset
    // the pixel data may have.
    std::size_t tableEnd = headerEnd;

    // Bit-field masks: inside the larger headers, or three words after the 40-byte one.
    TChannel red = TChannel::Of(0x00FF0000), green = TChannel::Of(0x0000FF00),
             blue = TChannel::Of(0x000000FF), alpha;
    // Without masks in the file, 16-bit pixels are read as 5-5-5.
    if (bits == 16) {
        red = TChannel::Of(0x7C00);
        green = TChannel::Of(0x03E0);
        blue = TChannel::Of(0x001F);
    }
    if (compression == BI_BITFIELDS) {
        std::size_t masks = headerEnd;
        // Both branches read the masks at offset 54. In the larger headers that lies inside the
        // header; after the 40-byte one the masks are extra and move tableEnd from 54 to 66.
        if (headerSize >= 52)
            masks = kFileHeaderSize + 40;
        else
            tableEnd = headerEnd + 12;
        red = TChannel::Of(in.U32At(masks, "colour masks"));
        green = TChannel::Of(in.U32At(masks + 4, "colour masks"));
        blue = TChannel::Of(in.U32At(masks + 8, "colour masks"));
        // The 52-byte header ends after the blue mask, so only headers from 56 bytes up have an
        // alpha mask to read.
        if (headerSize >= 56) alpha = TChannel::Of(in.U32At(masks + 12, "colour masks"));
        const std::uint32_t limit = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        const std::uint32_t all[] = {red.Mask, green.Mask, blue.Mask, alpha.Mask};
        // Red, green and blue must each be present, in one piece and within the pixel's bits;
        // otherwise scaling to 8 bits would give wrong colours.
        for (int i = 0; i < 3; ++i)
            if (!TChannel::Of(all[i]).Contiguous() || (all[i] & ~limit))
                in.FailAt(masks + 4 * i, "bad colour mask");
        // A bad alpha mask does not refuse the file. The channel is dropped and the pixels come
        // out opaque.
        if (alpha.Mask && (!alpha.Contiguous() || (alpha.Mask & ~limit))) alpha = TChannel{};
        if ((red.Mask & green.Mask) || (red.Mask & blue.Mask) || (green.Mask & blue.Mask))
            in.FailAt(masks, "colour masks overlap");
    }

    // Also keeps the unsigned subtractions below, dataOffset - tableEnd and size - dataOffset,
    // from wrapping.
    if (dataOffset < tableEnd || dataOffset > size)
        in.FailAt(10, "pixel data offset " + std::to_string(dataOffset) + " outside " +
                          std::to_string(tableEnd) + ".." + std::to_string(size));

    TDecodedImage image;
    std::vector<std::uint32_t> palettePixels;
    if (bits <= 8) {
        // The 12-byte header goes with three-byte entries, the others with four-byte ones.
        const std::size_t entrySize = core ? 3 : 4;
        const std::size_t maxColors = std::size_t{1} << bits;
        std::size_t count =
            colorsUsed == 0 ? maxColors : std::min<std::size_t>(colorsUsed, maxColors);
        // Writers of the old header often store fewer entries than the depth allows.
        count = std::min(count, (dataOffset - tableEnd) / entrySize);
        // Happens when the pixel data starts less than one entry after the headers.
        if (count == 0) in.FailAt(tableEnd, "no colour table before the pixel data");
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* e =
                in.BytesAt(tableEnd + i * entrySize, entrySize, "colour table").data();
            // Entries are stored blue, green, red: the bytes 10 20 30 (hex) become the COLORREF
            // 0x102030 and the pixel 0xFF302010.
            const COLORREF c = e[2] | (e[1] << 8) | (static_cast<COLORREF>(e[0]) << 16);
            image.Palette.push_back(c);
            palettePixels.push_back(PixelFromColorRef(c));
        }
    }

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    image.Format = bits == 1    ? pf1bit
                   : bits == 4  ? pf4bit
                   : bits == 8  ? pf8bit
                   : bits == 16 ? pf16bit
                   : bits == 24 ? pf24bit
                                : pf32bit;
    // Only two layouts are remembered for saving. Green masks other than 0x03E0, a 4-4-4 file's
    // 0x0F00 for one, are recorded as 5-6-5.
    if (bits == 16) image.GreenMask16 = green.Mask == 0x03E0 ? 0x03E0 : 0x07E0;

    // Checked before anything is allocated: a lying header costs nothing.
    const std::size_t stride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, rounded up to 128, so the
    // stride is 16.
    const std::size_t needed = stride * static_cast<std::size_t>(h);
    // Run-length data is exempt, since its length is unknown until it is decoded.
    if (!rle && size - dataOffset < needed)
        in.FailAt(dataOffset, "pixel data needs " + std::to_string(needed) + " bytes, " +
                                  std::to_string(size - dataOffset) + " present");
    image.Surface.Resize(w, h);

    if (rle) {
        const std::uint32_t sizeImage = in.U32At(34, "bitmap header");
        std::size_t end = size;
        // A stored size of 0, or one reaching past the file, is ignored and the data may run to
        // the end of the file.
        if (sizeImage != 0 && sizeImage < size - dataOffset) end = dataOffset + sizeImage;
        // Zero filled, so pixels that the run-length data skips take the first palette colour.
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h, 0);
        DecodeRle(in, dataOffset, end, bits, w, h, indices);
        for (int row = 0; row < h; ++row) {
            // Decoded row 0 is the bottom of the image, while surface rows run from the top.
            std::uint32_t* out = image.Surface.Row(h - 1 - row);
            for (int x = 0; x < w; ++x)
                out[x] =
                    PaletteColor(palettePixels, indices[static_cast<std::size_t>(row) * w + x]);
        }
        return image;
    }

    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src =
            in.BytesAt(dataOffset + static_cast<std::size_t>(row) * stride, stride, "pixel data")
                .data();
        std::uint32_t* out = image.Surface.Row(topDown ? row : h - 1 - row);
        for (int x = 0; x < w; ++x) {
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 is in byte 1 and is shifted down
                // by 5.
                out[x] = PaletteColor(palettePixels, (src[x >> 3] >> (7 - (x & 7))) & 1);
                break;
            case 4:
                // Even pixels are in the high nibble, odd ones in the low.
                out[x] = PaletteColor(palettePixels, x & 1 ? src[x >> 1] & 0x0F : src[x >> 1] >> 4);
                break;
            case 8:
                out[x] = PaletteColor(palettePixels, src[x]);
                break;
            case 24:
                out[x] = 0xFF000000u | (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x];
                break;
            default: {
                // The fourth byte is made unsigned before its shift, because an int shifted by 24
                // could reach the sign bit.
                const std::uint32_t v =
                    bits == 16 ? static_cast<std::uint32_t>(src[2 * x] | (src[2 * x + 1] << 8))
                               : static_cast<std::uint32_t>(src[4 * x]) | (src[4 * x + 1] << 8) |
                                     (src[4 * x + 2] << 16) |
                                     (static_cast<std::uint32_t>(src[4 * x + 3]) << 24);
                // Without an alpha mask the value is 0xFF, so the fourth byte of a plain 32-bit
                // file is ignored.
                out[x] = (alpha.Get(v, 0xFF) << 24) | (red.Get(v, 0) << 16) |
                         (green.Get(v, 0) << 8) | blue.Get(v, 0);
            }
            }
        }
    }
    return image;
}

std::vector<std::uint8_t> EncodeBmp(const TSurface& surface, TPixelFormat format,
                                    const std::vector<COLORREF>& palette,
                                    std::uint16_t greenMask16) {
    const int w = surface.Width(), h = surface.Height();
    const int bits = BitsPerPixel(format);
    const bool indexed = bits <= 8;
    // An indexed image always gets a table, since the pixel loop needs entries to match against.
    const std::vector<COLORREF> table =
        indexed ? (palette.empty() ? StandardPalette(format) : palette) : std::vector<COLORREF>{};
    // Only 5-6-5 needs masks written out; 5-5-5 is what readers assume for plain 16-bit data.
    const bool masks = bits == 16 && greenMask16 == 0x07E0;
    // Readers take a 32-bit BMP without an alpha mask as opaque; opaque images keep the
    // 40-byte header so their files stay as they were.
    const bool alpha = bits == 32 && std::any_of(surface.Pixels().begin(), surface.Pixels().end(),
                                                 [](std::uint32_t p) { return p < 0xFF000000u; });
    const std::uint32_t headerSize = alpha ? kV5HeaderSize : 40;
    const std::size_t stride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    // This sum is the pixel offset stored in the file, so it must match what is appended below. A
    // 1-bit image with two colours has 14 + 40 + 0 + 8 = 62.
    const std::size_t headers = kFileHeaderSize + headerSize + (masks ? 12 : 0) + table.size() * 4;
    const std::size_t imageSize = stride * static_cast<std::size_t>(h);

    std::vector<std::uint8_t> out;
    out.reserve(headers + imageSize);
    out.push_back('B');
    out.push_back('M');
    // The largest surface takes 67108864 bytes at 32 bits, so the sum fits the field.
    Put32(out, static_cast<std::uint32_t>(headers + imageSize));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(headers));
    Put32(out, headerSize);
    Put32(out, static_cast<std::uint32_t>(w));
    // A positive height declares bottom-up rows, which the pixel loop must then deliver.
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, masks || alpha ? BI_BITFIELDS : BI_RGB);
    Put32(out, static_cast<std::uint32_t>(imageSize));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(table.size()));
    Put32(out, 0);
    if (alpha) {
        // These follow the 40 common bytes directly, the place where DecodeBmp looks for masks in
        // the larger headers.
        for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            Put32(out, mask);
        Put32(out, kLcsSrgb);
        out.resize(out.size() + 36 + 12, 0); // end points and gammas, unused with sRGB
        Put32(out, kLcsGmImages);
        // 126 bytes are written by now; this brings the total to 138, the 14 and 124 bytes counted
        // in headers.
        out.resize(kFileHeaderSize + headerSize, 0); // no colour profile
    }
    // Never together with the alpha block, since masks needs 16 bits and alpha 32.
    if (masks) {
        Put32(out, 0xF800);
        Put32(out, 0x07E0);
        Put32(out, 0x001F);
    }
    for (COLORREF c : table) {
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }

    TPaletteMatcher matcher(table);
    const std::size_t rowsStart = out.size();
    // The zeros matter: the 1-bit and 4-bit cases OR into the bytes, and the row padding is not
    // written again.
    out.resize(rowsStart + imageSize, 0);
    for (int y = 0; y < h; ++y) {
        // File row 0 is the bottom surface row.
        const std::uint32_t* src = surface.Row(h - 1 - y);
        std::uint8_t* dst = out.data() + rowsStart + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = src[x];
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            switch (bits) {
            case 1:
                dst[x >> 3] |= static_cast<std::uint8_t>((matcher.Index(ColorRefFromPixel(p)) & 1)
                                                         << (7 - (x & 7)));
                break;
            case 4:
                dst[x >> 1] |= static_cast<std::uint8_t>(
                    (matcher.Index(ColorRefFromPixel(p)) & 0x0F) << (x & 1 ? 0 : 4));
                break;
            case 8:
                dst[x] = matcher.Index(ColorRefFromPixel(p));
                break;
            case 16: {
                // Adding 127 before dividing by 255 rounds to nearest: green 200 becomes 49 of 63.
                // Pure red in 5-6-5 is 31 << 11, or 0xF800.
                const std::uint32_t gMax = masks ? 63 : 31;
                const std::uint32_t v = ((r * 31 + 127) / 255) << (masks ? 11 : 10) |
                                        ((g * gMax + 127) / 255) << 5 | ((b * 31 + 127) / 255);
                dst[2 * x] = static_cast<std::uint8_t>(v);
                dst[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            case 24:
                dst[3 * x] = static_cast<std::uint8_t>(b);
                dst[3 * x + 1] = static_cast<std::uint8_t>(g);
                dst[3 * x + 2] = static_cast<std::uint8_t>(r);
                break;
            default:
                dst[4 * x] = static_cast<std::uint8_t>(b);
                dst[4 * x + 1] = static_cast<std::uint8_t>(g);
                dst[4 * x + 2] = static_cast<std::uint8_t>(r);
                // If all pixels are opaque this byte is 0xFF and no mask describes it; otherwise
                // the alpha mask written above does.
                dst[4 * x + 3] = static_cast<std::uint8_t>(p >> 24);
            }
        }
    }
    return out;
}

int BitsPerPixel(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
        return 32;
    }
    // Reached only by a value outside the enumerators, which is treated as 24 bits.
    return 24;
}

std::vector<COLORREF> StandardPalette(TPixelFormat format) {
    // In COLORREF order, so 0x000080 is dark red and not dark blue.
    static const std::vector<COLORREF> kSixteen = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    switch (format) {
    case pf1bit:
        return {0x000000, 0xFFFFFF};
    case pf4bit:
        return kSixteen;
    case pf8bit: {
        // 256 distinct colours: the 16 standard ones, the rest of a 6x6x6 cube, then greys.
        std::vector<COLORREF> p = kSixteen;
        const auto add = [&p](COLORREF c) {
            // Skips colours already present and stops at 256, so the loops below need not count.
            if (p.size() < 256 && std::find(p.begin(), p.end(), c) == p.end()) p.push_back(c);
        };
        // Levels 0, 51 up to 255 give 216 colours. The 8 with only 0 and 255 are already among the
        // standard ones, so 208 are added and the palette holds 224.
        for (unsigned b = 0; b < 6; ++b)
            for (unsigned g = 0; g < 6; ++g)
                for (unsigned r = 0; r < 6; ++r)
                    add(r * 51 | (g * 51) << 8 | (b * 51) << 16);
        // The first pass adds 29 greys, as 128 and 192 are present already; 4, 12 and 20 from the
        // second pass complete the 256.
        for (unsigned start : {8u, 4u})
            for (unsigned v = start; v < 255; v += 8)
                add(v | v << 8 | v << 16);
        return p;
    }
    default:
        return {};
    }
}

TPaletteMatcher::TPaletteMatcher(const std::vector<COLORREF>& palette) : FPalette(palette) {}

// Finds the nearest palette entry by squared RGB distance and remembers the answer, so a repeated
// colour is searched only once. With black and white, 0x808080 is 49152 from black and 48387 from
// white, so it maps to white.
std::uint8_t TPaletteMatcher::Index(COLORREF color) {
    color &= 0x00FFFFFF;
    if (auto found = FCache.find(color); found != FCache.end()) return found->second;
    // Also the result for an empty palette, so callers that index with it need at least one entry.
    std::size_t best = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    // Stops at 256 so that the index fits the returned byte.
    for (std::size_t i = 0; i < FPalette.size() && i < 256; ++i) {
        const long long dr = static_cast<long long>(color & 0xFF) - (FPalette[i] & 0xFF);
        const long long dg =
            static_cast<long long>((color >> 8) & 0xFF) - ((FPalette[i] >> 8) & 0xFF);
        const long long db =
            static_cast<long long>((color >> 16) & 0xFF) - ((FPalette[i] >> 16) & 0xFF);
        const long long d = dr * dr + dg * dg + db * db;
        // Strictly less, so the first of equally near entries wins, and the first of duplicates
        // too.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    const auto index = static_cast<std::uint8_t>(best);
    FCache.emplace(color, index);
    return index;
}

// Rounds a pixel to 16-bit precision and back to 8 bits per channel. The steps match the rounding
// in EncodeBmp and the scaling in TChannel::Get, so saving and reloading gives the same colours.
// Red 200 becomes 24 of 31 and returns as 197, which again rounds to 24.
std::uint32_t Reduce16(std::uint32_t pixel, std::uint16_t greenMask16) {
    const std::uint32_t gMax = greenMask16 == 0x07E0 ? 63 : 31;
    const auto reduce = [](std::uint32_t v, std::uint32_t max) {
        const std::uint32_t q = (v * max + 127) / 255;
        return (q * 255 + max / 2) / max;
    };
    // Alpha passes through unchanged; a caller that wants opaque pixels sets it itself.
    return (pixel & 0xFF000000u) | reduce((pixel >> 16) & 0xFF, 31) << 16 |
           reduce((pixel >> 8) & 0xFF, gMax) << 8 | reduce(pixel & 0xFF, 31);
}
