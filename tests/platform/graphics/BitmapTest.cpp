// SPDX-License-Identifier: MIT
#include "platform/graphics/Bitmap.h"

#include "BmpBuilder.h"
#include "platform/components/Errors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

using TPixels = std::vector<std::vector<std::uint32_t>>; // rows top to bottom, 0xAARRGGBB

// A file that cannot be opened gives an empty vector and no error, so a missing data file shows up
// in the caller's comparison.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string DataPath(const char* name) {
    return std::string(ZARN_TEST_DATA) + "/graphics/" + name;
}

// expected needs at least one row, as its first row gives the width. The size assertions return
// from this helper before the loops could read past expected, but the calling test goes on.
void ExpectPixels(const TBitmap& bitmap, const TPixels& expected, const std::string& label) {
    ASSERT_EQ(bitmap.Height(), static_cast<int>(expected.size())) << label;
    ASSERT_EQ(bitmap.Width(), static_cast<int>(expected[0].size())) << label;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            EXPECT_EQ(bitmap.Surface().At(x, y), expected[y][x])
                << label << " at " << x << "," << y << std::hex;
}

// Reads four bytes, lowest first, without a bounds check, so callers make sure of the size. The
// top byte is widened before the shift because a byte from 0x80 up would reach the sign bit of an
// int.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Parts is filled by position: header size, width, height, bits, compression, colours used, masks,
// palette, then the stored pixel bytes. A negative height means rows stored top to bottom.
struct TDecodeCase {
    const char* Label;
    TBmpParts Parts;
    TPixels Expected;
    TPixelFormat Format;
};

// The cases serve twice: the decoding test compares their pixels, and the truncation test cuts
// their files at each length.
std::vector<TDecodeCase> DecodeCases() {
    const std::uint32_t a = 0xFF112233, b = 0xFFAABBCC, k = 0xFF000000;
    std::vector<TDecodeCase> cases;
    // Rows are stored bottom first and padded to four bytes. 0xA0 starts with the bits 101, so the
    // bottom row is b, a, b; 0x60 starts with 011, so the top row is a, b, b.
    cases.push_back({"1 bit",
                     {40, 3, 2, 1, 0, 2, {}, {0x112233, 0xAABBCC}, {0xA0, 0, 0, 0, 0x60, 0, 0, 0}},
                     {{a, b, b}, {b, a, b}},
                     pf1bit});
    // Three colours declared; index 5 lies past the table.
    cases.push_back({"4 bit, short table",
                     {40,
                      4,
                      2,
                      4,
                      0,
                      3,
                      {},
                      {0x000000, 0xFF0000, 0x00FF00},
                      {0x21, 0x00, 0, 0, 0x01, 0x25, 0, 0}},
                     {{k, 0xFFFF0000, 0xFF00FF00, k}, {0xFF00FF00, 0xFFFF0000, k, k}},
                     pf4bit});
    // Two index bytes and two of padding make a row. The first stored row, 1 then 0, is the bottom
    // one.
    cases.push_back({"8 bit",
                     {40, 2, 2, 8, 0, 2, {}, {0x102030, 0x405060}, {1, 0, 0, 0, 0, 1, 0, 0}},
                     {{0xFF102030, 0xFF405060}, {0xFF405060, 0xFF102030}},
                     pf8bit});
    // The bytes 00 7C are 0x7C00, red at its full 31. 0x0010 is blue at 16 of 31, which scales to
    // 132 of 255, or 0x84.
    cases.push_back({"16 bit 555",
                     {40, 2, 1, 16, 0, 0, {}, {}, {0x00, 0x7C, 0x10, 0x00}},
                     {{0xFFFF0000, 0xFF000084}},
                     pf16bit});
    // The last pixel, 0x0841, holds red 1 of 31, green 2 of 63 and blue 1 of 31. Green has six
    // bits here, so its 2 and the others' 1 all scale to 8.
    cases.push_back({"16 bit 565 bit fields",
                     {40,
                      4,
                      1,
                      16,
                      3,
                      0,
                      {0xF800, 0x07E0, 0x001F},
                      {},
                      {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x41, 0x08}},
                     {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF080808}},
                     pf16bit});
    // The bytes of a pixel run blue, green, red, so 1, 2, 3 reads as 0x030201, followed by one
    // byte of padding. The case after this has the same bytes and a height of -2, which swaps the
    // rows.
    cases.push_back({"24 bit",
                     {40, 1, 2, 24, 0, 0, {}, {}, {1, 2, 3, 0, 0x10, 0x20, 0x30, 0}},
                     {{0xFF302010}, {0xFF030201}},
                     pf24bit});
    cases.push_back({"24 bit top-down",
                     {40, 1, -2, 24, 0, 0, {}, {}, {1, 2, 3, 0, 0x10, 0x20, 0x30, 0}},
                     {{0xFF030201}, {0xFF302010}},
                     pf24bit});
    // Without masks the fourth byte carries no alpha: 0 and 0x80 both come out opaque.
    cases.push_back({"32 bit, reserved byte ignored",
                     {40, 2, 1, 32, 0, 0, {}, {}, {1, 2, 3, 0, 4, 5, 6, 0x80}},
                     {{0xFF030201, 0xFF060504}},
                     pf32bit});
    // Here a fourth mask names the top byte as alpha, so its 0x80 is kept.
    cases.push_back(
        {"32 bit v5 bit fields with alpha",
         {124, 1, 1, 32, 3, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {}, {1, 2, 3, 0x80}},
         {{0x80030201}},
         pf32bit});
    // The red mask picks the lowest byte, so 1, 2, 3 is read in the order red, green, blue. An
    // alpha mask of 0 makes the pixel opaque.
    cases.push_back({"32 bit v3 bit fields, swapped channels",
                     {56, 1, 1, 32, 3, 0, {0xFF, 0xFF00, 0xFF0000, 0}, {}, {1, 2, 3, 0}},
                     {{0xFF010203}},
                     pf32bit});
    // These headers have room for masks, but with compression 0 the pixels are read as plain 24
    // bit.
    for (std::uint32_t headerSize : {52u, 108u})
        cases.push_back({headerSize == 52 ? "24 bit, 52-byte header" : "24 bit, v4 header",
                         {headerSize, 1, 1, 24, 0, 0, {}, {}, {9, 8, 7, 0}},
                         {{0xFF070809}},
                         pf24bit});
    // Indices 0 to 3 are black, blue, green and red; the run-length cases below use them.
    const std::vector<std::uint32_t> four = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
    // 03 01 is three pixels of index 1, and 00 00 ends the row, so its fourth pixel stays at index
    // 0. 00 03 02 01 00 00 copies the indices 2, 1, 0 and a padding byte; 01 02 adds one of index
    // 2, and 00 01 ends the bitmap.
    cases.push_back(
        {"RLE8 runs, absolute run, end of line",
         {40,
          4,
          2,
          8,
          1,
          4,
          {},
          four,
          {0x03, 0x01, 0x00, 0x00, 0x00, 0x03, 0x02, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01}},
         {{0xFF00FF00, 0xFF0000FF, k, 0xFF00FF00}, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, k}},
         pf8bit});
    // 00 03 12 30 copies the indices 1, 2, 3, one to a half byte; 02 12 is a run of two that
    // alternates 1 and 2. In the top row 00 02 02 00 moves two pixels right, leaving them black,
    // and 03 33 draws three red ones.
    cases.push_back({"RLE4 absolute run, delta",
                     {40,
                      5,
                      2,
                      4,
                      2,
                      4,
                      {},
                      four,
                      {0x00, 0x03, 0x12, 0x30, 0x02, 0x12, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x03,
                       0x33, 0x00, 0x01}},
                     {{k, k, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
                      {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00}},
                     pf4bit});
    return cases;
}

TEST(BitmapBmp, DecodesEveryDepthAndHeaderFromHandMadeFiles) {
    for (const TDecodeCase& c : DecodeCases()) {
        TBitmap bitmap;
        const TBytes file = MakeBmp(c.Parts);
        ASSERT_NO_THROW(bitmap.LoadFromBytes(file.Data, c.Label)) << c.Label;
        EXPECT_EQ(bitmap.PixelFormat(), c.Format) << c.Label;
        ExpectPixels(bitmap, c.Expected, c.Label);
        // The table keeps its stored length: the short 4-bit case comes back with 3 colours, not
        // filled up to 16.
        if (c.Parts.Bits <= 8) {
            EXPECT_EQ(bitmap.Palette().size(), c.Parts.Palette.size()) << c.Label;
        }
        // Nothing drawn since the load: the file comes back as it was.
        EXPECT_EQ(bitmap.SaveToBytes(), file.Data) << c.Label;
    }
}

TEST(BitmapBmp, Os2HeaderWithAShortTripleTable) {
    TBitmap bitmap;
    bitmap.LoadFromFile(DataPath("os2-4bit.bmp"));
    EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
    const std::uint32_t k = 0xFF000000, r = 0xFFFF0000, b = 0xFF0000FF;
    ExpectPixels(bitmap, {{k, r, b, r, k}, {r, r, r, r, r}, {b, k, b, k, b}}, "os2");
    // A COLORREF has red in its low byte, the reverse of a pixel, so 0x0000FF here is the red
    // written 0xFFFF0000 above.
    EXPECT_EQ(bitmap.Palette(), (std::vector<COLORREF>{0x000000, 0x0000FF, 0xFF0000}));
    EXPECT_EQ(bitmap.SaveToBytes(), ReadFile(DataPath("os2-4bit.bmp")));

    // Once drawn on, it is written anew with the 40-byte header and its own palette.
    bitmap.Canvas()->SetPixel(0, 0, clBlue);
    const std::vector<std::uint8_t> saved = bitmap.SaveToBytes();
    // The file header takes 14 bytes, so offset 14 is the bitmap header's size field, 28 the bits
    // a pixel and 46 the number of colours used.
    EXPECT_EQ(Le32(saved, 14), 40u);
    EXPECT_EQ(Le16(saved, 28), 4u);
    EXPECT_EQ(Le32(saved, 46), 3u);
    TBitmap again;
    again.LoadFromBytes(saved, "again");
    ExpectPixels(again, {{b, r, b, r, k}, {r, r, r, r, r}, {b, k, b, k, b}}, "redrawn");
    EXPECT_EQ(again.Palette(), bitmap.Palette());
}

// Bits is the depth the saved header must state. An empty Palette marks a format without a colour
// table.
struct TRoundTripCase {
    TPixelFormat Format;
    std::uint16_t Bits;
    std::vector<COLORREF> Palette;
};

TEST(BitmapBmp, RoundTripsAtEveryPixelFormat) {
    // Nine colours where 4 bits allow sixteen: the saved table must keep its nine entries.
    const std::vector<COLORREF> odd16 = {0x010203, 0xFEFDFC, 0x123456, 0x654321, 0x00FF00,
                                         0xABCDEF, 0x0A0B0C, 0x808081, 0x7F7F7F};
    std::vector<COLORREF> full256;
    // The multiplier is odd, so products of different i differ in their low 24 bits and the 256
    // entries are distinct.
    for (std::uint32_t i = 0; i < 256; ++i)
        full256.push_back((i * 0x9E3779B1u) & 0xFFFFFF);
    const TRoundTripCase cases[] = {{pf1bit, 1, {0x00FF80, 0x202020}},
                                    {pf4bit, 4, odd16},
                                    {pf8bit, 8, full256},
                                    {pf16bit, 16, {}},
                                    {pf24bit, 24, {}},
                                    {pf32bit, 32, {}}};
    const COLORREF free[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x123456, 0xC0C0C0, 0x808080, 0x0F1E2D};
    for (const TRoundTripCase& c : cases) {
        // The widths make rows that fill their four-byte units and rows that need padding: at 1
        // bit, 8 pixels take 4 bytes and 33 take 8.
        for (int width : {1, 5, 8, 33}) {
            const std::string label =
                std::to_string(c.Bits) + " bits, width " + std::to_string(width);
            TBitmap bitmap;
            bitmap.SetPixelFormat(c.Format);
            // The format has to be set first, since a palette is refused at depths that have none;
            // an empty one is refused as well, hence the test.
            if (!c.Palette.empty()) bitmap.SetPalette(c.Palette);
            bitmap.SetSize(width, 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::size_t pick = static_cast<std::size_t>(x * 7 + y * 3);
                    const COLORREF color = c.Palette.empty() ? free[pick % std::size(free)]
                                                             : c.Palette[pick % c.Palette.size()];
                    bitmap.Canvas()->SetPixel(x, y, static_cast<TColor>(color));
                }
            const std::vector<std::uint8_t> bytes = bitmap.SaveToBytes();
            // 54 bytes are the two headers, 14 + 40, and cover the fixed offsets read below.
            ASSERT_GE(bytes.size(), 54u) << label;
            EXPECT_EQ(Le32(bytes, 2), bytes.size()) << label;
            EXPECT_EQ(Le32(bytes, 14), 40u) << label;
            EXPECT_EQ(Le16(bytes, 28), c.Bits) << label;
            EXPECT_EQ(Le32(bytes, 30), 0u) << label;
            EXPECT_EQ(Le32(bytes, 46), c.Palette.size()) << label;
            // The pixels follow a table of four bytes a colour, so nine colours put them at 54 +
            // 36 = 90.
            EXPECT_EQ(Le32(bytes, 10), 54 + 4 * c.Palette.size()) << label;
            // Rounds a row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31)
            // / 32 is 4 units, so 16 bytes.
            const std::size_t stride = ((static_cast<std::size_t>(width) * c.Bits + 31) / 32) * 4;
            EXPECT_EQ(bytes.size(), Le32(bytes, 10) + 3 * stride) << label;

            TBitmap loaded;
            loaded.LoadFromBytes(bytes, label);
            EXPECT_EQ(loaded.PixelFormat(), c.Format) << label;
            EXPECT_EQ(loaded.Palette(), c.Palette) << label;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x) {
                    const TColor drawn = bitmap.Canvas()->Pixel(x, y);
                    const TColor read = loaded.Canvas()->Pixel(x, y);
                    if (c.Format == pf16bit) {
                        // Five bits give steps of about 8. 0xC0 is 192 and lies between 189 for
                        // level 23 and 197 for level 24, so the nearer level is the one that
                        // passes.
                        for (int shift : {0, 8, 16}) // five bits a channel: within 4 of the value
                            EXPECT_NEAR((read >> shift) & 0xFF, (drawn >> shift) & 0xFF, 4)
                                << label;
                    } else {
                        EXPECT_EQ(read, drawn) << label << " at " << x << "," << y;
                    }
                }
            // loaded has not been drawn on, so it must give back the very bytes it was read from.
            EXPECT_EQ(loaded.SaveToBytes(), bytes) << label;
        }
    }
}

// Drawing makes the save encode the image anew, and it must then keep the loaded masks instead of
// falling back to 555. The three masks lie at 54, 58 and 62, so the pixels start at 66.
TEST(BitmapBmp, Format565IsKeptWhenAModifiedImageIsSaved) {
    TBmpParts parts{40, 2, 1, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, {}, {0x00, 0xF8, 0xE0, 0x07}};
    TBitmap bitmap;
    bitmap.LoadFromBytes(MakeBmp(parts).Data, "565");
    bitmap.Canvas()->SetPixel(1, 0, clBlue);
    const std::vector<std::uint8_t> saved = bitmap.SaveToBytes();
    EXPECT_EQ(Le32(saved, 30), 3u); // bit fields
    EXPECT_EQ(Le32(saved, 54), 0xF800u);
    EXPECT_EQ(Le32(saved, 58), 0x07E0u);
    EXPECT_EQ(Le16(saved, 66), 0xF800u);
    EXPECT_EQ(Le16(saved, 68), 0x001Fu);
    TBitmap again;
    again.LoadFromBytes(saved, "565 again");
    ExpectPixels(again, {{0xFFFF0000, 0xFF0000FF}}, "565 again");
}

// HeaderSize is the header expected after the redraw: 124 bytes when a pixel is still not opaque,
// since alpha needs its mask there, and 40 otherwise.
struct TAlphaCase {
    const char* Label;
    std::vector<std::uint32_t> Pixels; // one row; the first pixel is redrawn opaque white
    std::uint32_t HeaderSize;
};

TEST(BitmapBmp, ThirtyTwoBitAlphaSurvivesASaveAndOpaqueImagesKeepTheShortHeader) {
    // One pixel with alpha 0xFE is enough for the long header. In the last case the transparent
    // pixel is the one painted over, so no alpha is left and the short header returns.
    const TAlphaCase cases[] = {
        {"translucent", {0xFF000000, 0x8000FF00, 0xFF0000FF}, 124},
        {"transparent with colour", {0xFF000000, 0x00000000, 0x00123456}, 124},
        {"nearly opaque", {0xFF000000, 0xFE102030, 0xFFFFFFFF}, 124},
        {"opaque", {0xFF000000, 0xFF102030, 0xFFFFFFFF}, 40},
        {"alpha only where redrawn", {0x00ABCDEF, 0xFF102030, 0xFFFFFFFF}, 40},
    };
    for (const TAlphaCase& c : cases) {
        std::vector<std::uint8_t> stored;
        // Shifting from the low end stores blue, green, red and alpha in that order, as the masks
        // of the file below expect.
        for (std::uint32_t p : c.Pixels)
            for (int shift : {0, 8, 16, 24})
                stored.push_back(static_cast<std::uint8_t>(p >> shift));
        const TBytes file = MakeBmp(
            {124, 3, 1, 32, 3, 0, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {}, stored});
        TBitmap bitmap;
        bitmap.LoadFromBytes(file.Data, c.Label);
        ExpectPixels(bitmap, {c.Pixels}, c.Label);
        bitmap.Canvas()->SetPixel(0, 0, clWhite); // saved through the encoder from now on
        const std::vector<std::uint8_t> saved = bitmap.SaveToBytes();
        // 12 is one row of three pixels at four bytes, so the files have 150 or 66 bytes. Asserted
        // because the reads below go up to byte 69 in the longer one.
        ASSERT_EQ(saved.size(), 14 + c.HeaderSize + 12) << c.Label;
        EXPECT_EQ(Le32(saved, 2), saved.size()) << c.Label;
        EXPECT_EQ(Le32(saved, 10), 14 + c.HeaderSize) << c.Label;
        EXPECT_EQ(Le32(saved, 14), c.HeaderSize) << c.Label;
        EXPECT_EQ(Le16(saved, 28), 32u) << c.Label;
        if (c.HeaderSize == 124) {
            EXPECT_EQ(Le32(saved, 30), 3u) << c.Label; // bit fields
            EXPECT_EQ(Le32(saved, 54), 0x00FF0000u) << c.Label;
            EXPECT_EQ(Le32(saved, 58), 0x0000FF00u) << c.Label;
            EXPECT_EQ(Le32(saved, 62), 0x000000FFu) << c.Label;
            EXPECT_EQ(Le32(saved, 66), 0xFF000000u) << c.Label;
        } else {
            EXPECT_EQ(Le32(saved, 30), 0u) << c.Label;
        }
        TBitmap back;
        back.LoadFromBytes(saved, c.Label);
        EXPECT_EQ(back.PixelFormat(), pf32bit) << c.Label;
        EXPECT_EQ(back.Surface(), bitmap.Surface()) << c.Label;
        EXPECT_EQ(back.Surface().At(0, 0), 0xFFFFFFFFu) << c.Label;
        EXPECT_EQ(back.SaveToBytes(), saved) << c.Label;
    }
}

TEST(BitmapBmp, IndexedFormatsReduceToTheirPalette) {
    TBitmap bitmap;
    bitmap.SetSize(3, 1);
    bitmap.Canvas()->SetPixel(0, 0, 0x202020);
    bitmap.Canvas()->SetPixel(1, 0, 0xE0E0E0);
    bitmap.Canvas()->SetPixel(2, 0, clRed);
    // Changing to an indexed format maps the pixels at once. Red differs from black in one channel
    // and from white in two, so it turns black.
    bitmap.SetPixelFormat(pf1bit);
    EXPECT_EQ(bitmap.Palette(), (std::vector<COLORREF>{0x000000, 0xFFFFFF}));
    ExpectPixels(bitmap, {{0xFF000000, 0xFFFFFFFF, 0xFF000000}}, "1 bit");

    bitmap.SetPixelFormat(pf4bit);
    ASSERT_EQ(bitmap.Palette().size(), 16u);
    EXPECT_EQ(bitmap.Palette()[0], 0x000000u); // the two colours come first
    EXPECT_EQ(bitmap.Palette()[1], 0xFFFFFFu);
    // The loaded copy shows the palette's full red here, so by the time the file is written this
    // colour has been matched to its nearest entry.
    bitmap.Canvas()->SetPixel(2, 0, 0x0000F0); // near red, drawn after the reduction
    TBitmap loaded;
    loaded.LoadFromBytes(bitmap.SaveToBytes(), "4 bit");
    ExpectPixels(loaded, {{0xFF000000, 0xFFFFFFFF, 0xFFFF0000}}, "4 bit");

    bitmap.SetPixelFormat(pf8bit);
    EXPECT_EQ(bitmap.Palette().size(), 256u);
    for (TPixelFormat format : {pf1bit, pf4bit, pf8bit}) { // standard palettes are all distinct
        TBitmap fresh;
        fresh.SetPixelFormat(format);
        std::vector<COLORREF> sorted = fresh.Palette();
        std::sort(sorted.begin(), sorted.end());
        // unique finds neighbours only, so the palette is sorted first; getting the end back means
        // there were no duplicates.
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(sorted.size(), std::size_t{1} << (format == pf1bit   ? 1
                                                    : format == pf4bit ? 4
                                                                       : 8));
    }
    // 257 is one more than 8 bits can index. An empty table is refused too, and after the change
    // to 24 bits so is a table of one colour.
    EXPECT_THROW(bitmap.SetPalette(std::vector<COLORREF>(257, 0)), EGraphicError);
    EXPECT_THROW(bitmap.SetPalette({}), EGraphicError);
    bitmap.SetPixelFormat(pf24bit);
    EXPECT_TRUE(bitmap.Palette().empty());
    EXPECT_THROW(bitmap.SetPalette({0}), EGraphicError);
}

TEST(BitmapBmp, AnImageDrawnBackToWhatWasLoadedIsSavedAsLoaded) {
    const TBytes file =
        MakeBmp({124, 1, 1, 32, 3, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {}, {1, 2, 3, 0xFF}});
    TBitmap bitmap;
    bitmap.LoadFromBytes(file.Data, "v5");
    bitmap.Canvas()->SetPixel(0, 0, clWhite);
    EXPECT_NE(bitmap.SaveToBytes(), file.Data);
    // The stored bytes 1, 2, 3 are blue 1, green 2, red 3, which as a TColor is 0x010203. Drawing
    // it back restores the loaded file, so the save depends on the pixels and not on whether
    // something was drawn.
    bitmap.Canvas()->SetPixel(0, 0, 0x010203);
    EXPECT_EQ(bitmap.SaveToBytes(), file.Data);
}

TEST(BitmapPng, LoadsTrueColourAndPalettePngsWithAlpha) {
    TBitmap rgba;
    rgba.LoadFromFile(DataPath("rgba.png"));
    EXPECT_EQ(rgba.PixelFormat(), pf32bit);
    // The third pixel has alpha 0 but keeps its blue: the colours are not multiplied by alpha, and
    // transparent pixels are not cleared.
    ExpectPixels(rgba, {{0xFFFF0000, 0x8000FF00, 0x000000FF}, {0xFF0A141E, 0xFFC86432, 0xFFFFFFFF}},
                 "rgba.png");

    TBitmap indexed;
    indexed.LoadFromFile(DataPath("indexed.png"));
    EXPECT_EQ(indexed.PixelFormat(), pf32bit);
    ExpectPixels(indexed,
                 {{0x00000000, 0xFFFFFF00, 0xFF008080, 0xFFFFFFFF},
                  {0xFFFFFFFF, 0xFF008080, 0xFFFFFF00, 0x00000000}},
                 "indexed.png");

    // A PNG is saved as a BMP of its pixel format; the alpha survives in the fourth byte.
    const std::vector<std::uint8_t> bmp = rgba.SaveToBytes();
    ASSERT_GE(bmp.size(), 2u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(Le16(bmp, 28), 32u);
    TBitmap back;
    back.LoadFromBytes(bmp, "from png");
    EXPECT_EQ(back.PixelFormat(), pf32bit);
    // Compares whole surfaces, so alpha has to survive the BMP as well as the colours.
    EXPECT_EQ(back.Surface(), rgba.Surface());
    TBitmap indexedBack;
    indexedBack.LoadFromBytes(indexed.SaveToBytes(), "from indexed png");
    EXPECT_EQ(indexedBack.Surface(), indexed.Surface());
}

// Offset has to match exactly, while Reason need only occur within the error's reason.
struct TBadCase {
    const char* Label;
    std::vector<std::uint8_t> Bytes;
    std::size_t Offset;
    const char* Reason;
};

// Two rows of 6 bytes padded to 8 give the 16 pixel bytes, so the file is 14 + 40 + 16 = 70 bytes
// long. The cases below damage it one way at a time.
TBytes Base24() {
    return MakeBmp({40, 2, 2, 24, 0, 0, {}, {}, std::vector<std::uint8_t>(16, 0x55)});
}

std::vector<TBadCase> BadCases() {
    std::vector<TBadCase> cases;
    // Builds a fresh file for each change, so no damage carries over to another case.
    const auto with = [](auto change) {
        TBytes b = Base24();
        change(b);
        return b.Data;
    };
    const auto cut = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const std::vector<std::uint8_t> base = Base24().Data;
    cases.push_back({"empty", {}, 0, "not a BMP or PNG image"});
    cases.push_back(
        {"wrong magic", with([](TBytes& b) { b.Data[1] = 'X'; }), 0, "not a BMP or PNG image"});
    // For a file cut short inside a header the error's offset is where the bytes end, not where
    // the header starts.
    cases.push_back({"file header cut", cut(base, 8), 8, "file ends inside the file header"});
    cases.push_back({"bitmap header cut", cut(base, 30), 30, "file ends inside the bitmap header"});
    cases.push_back({"header size 20", with([](TBytes& b) { b.Set32(14, 20); }), 14,
                     "unsupported bitmap header size 20"});
    cases.push_back({"header size huge", with([](TBytes& b) { b.Set32(14, 0xFFFFFFF0); }), 14,
                     "unsupported bitmap header size"});
    cases.push_back(
        {"zero width", with([](TBytes& b) { b.Set32(18, 0); }), 18, "bad image size 0 x 2"});
    // The width is a signed field, so the bits of -5 must be reported as -5 and not as a huge
    // positive number.
    cases.push_back({"negative width",
                     with([](TBytes& b) { b.Set32(18, static_cast<std::uint32_t>(-5)); }), 18,
                     "bad image size -5"});
    cases.push_back(
        {"zero height", with([](TBytes& b) { b.Set32(22, 0); }), 18, "bad image size 2 x 0"});
    cases.push_back({"absurd size", with([](TBytes& b) {
                         b.Set32(18, 100000);
                         b.Set32(22, 100000);
                     }),
                     18, "exceeds the limit"});
    // Both sides are within the limit, but 5000 x 4000 is 20000000 pixels, above 16777216.
    cases.push_back({"too many pixels", with([](TBytes& b) {
                         b.Set32(18, 5000);
                         b.Set32(22, 4000);
                     }),
                     18, "exceeds the limit"});
    // 16000000 pixels pass the size limit, so the stored data has to be counted too: rows of 12000
    // bytes times 4000 make 48000000, where the file holds 16.
    cases.push_back({"lying size within the limit", with([](TBytes& b) {
                         b.Set32(18, 4000);
                         b.Set32(22, 4000);
                     }),
                     54, "pixel data needs 48000000 bytes, 16 present"});
    cases.push_back({"three planes", with([](TBytes& b) { b.Set16(26, 3); }), 26, "plane count 3"});
    cases.push_back(
        {"7 bits", with([](TBytes& b) { b.Set16(28, 7); }), 28, "unsupported bit depth 7"});
    cases.push_back(
        {"JPEG inside", with([](TBytes& b) { b.Set32(30, 4); }), 30, "unsupported compression 4"});
    cases.push_back({"RLE8 at 24 bits", with([](TBytes& b) { b.Set32(30, 1); }), 30,
                     "unsupported compression 1 at 24 bits"});
    cases.push_back({"data offset past the end", with([](TBytes& b) { b.Set32(10, 1000); }), 10,
                     "pixel data offset 1000"});
    cases.push_back({"data offset inside the header", with([](TBytes& b) { b.Set32(10, 20); }), 10,
                     "pixel data offset 20"});
    // 60 bytes less the 54 of the headers leave 6.
    cases.push_back({"pixel data cut", cut(base, 60), 54, "pixel data needs 16 bytes, 6 present"});
    cases.push_back({"8 bits without a colour table",
                     MakeBmp({40, 2, 2, 8, 0, 0, {}, {}, std::vector<std::uint8_t>(8)}).Data, 54,
                     "no colour table"});
    cases.push_back({"zero mask",
                     MakeBmp({40, 2, 1, 16, 3, 0, {0, 0x3E0, 0x1F}, {}, {0, 0, 0, 0}}).Data, 54,
                     "bad colour mask"});
    // 0x05E0 lacks bit 9 between its set bits, and a mask has to be one unbroken run. It is the
    // second mask, hence offset 54 + 4.
    cases.push_back({"gappy mask",
                     MakeBmp({40, 2, 1, 16, 3, 0, {0xF800, 0x05E0, 0x1F}, {}, {0, 0, 0, 0}}).Data,
                     58, "bad colour mask"});
    cases.push_back({"mask wider than the pixel",
                     MakeBmp({40, 2, 1, 16, 3, 0, {0x1F0000, 0x3E0, 0x1F}, {}, {0, 0, 0, 0}}).Data,
                     54, "bad colour mask"});
    // Red and green share the bits 0x0C00.
    cases.push_back({"overlapping masks",
                     MakeBmp({40, 2, 1, 16, 3, 0, {0x7C00, 0x0FE0, 0x1F}, {}, {0, 0, 0, 0}}).Data,
                     54, "colour masks overlap"});
    // The masks lie at 54 to 65, so a cut at 60 falls inside the second.
    cases.push_back(
        {"masks cut",
         cut(MakeBmp({40, 2, 1, 16, 3, 0, {0x7C00, 0x3E0, 0x1F}, {}, {0, 0, 0, 0}}).Data, 60), 60,
         "file ends inside the colour masks"});
    // Two colours take 8 bytes, so the run-length data below starts at 62 and what follows its
    // first two-byte code is at 64.
    const std::vector<std::uint32_t> two = {0x000000, 0xFFFFFF};
    cases.push_back({"RLE without end", MakeBmp({40, 2, 1, 8, 1, 2, {}, two, {0x02, 0x01}}).Data,
                     64, "without an end-of-bitmap mark"});
    cases.push_back({"RLE absolute run cut",
                     MakeBmp({40, 8, 1, 8, 1, 2, {}, two, {0x00, 0x05, 0x01, 0x01}}).Data, 64,
                     "absolute run runs past"});
    cases.push_back({"RLE delta cut",
                     MakeBmp({40, 2, 1, 8, 1, 2, {}, two, {0x00, 0x02, 0x01}}).Data, 64,
                     "delta runs past"});
    // The delta moves nine rows on in an image of one row. The error names 66, just behind the
    // four bytes of the delta.
    cases.push_back(
        {"RLE below the last row",
         MakeBmp({40, 2, 1, 8, 1, 2, {}, two, {0x00, 0x02, 0x00, 0x09, 0x00, 0x01}}).Data, 66,
         "past the last row"});
    cases.push_back({"top-down RLE", MakeBmp({40, 2, -1, 8, 1, 2, {}, two, {0x00, 0x01}}).Data, 22,
                     "top-down"});

    const std::vector<std::uint8_t> png = ReadFile(DataPath("rgba.png"));
    // Overwrites bytes in a copy and does not renew the chunk's checksum, yet the size cases below
    // expect the size to be named as the reason.
    const auto patch = [&png](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        std::vector<std::uint8_t> p = png;
        std::copy(bytes.begin(), bytes.end(), p.begin() + static_cast<std::ptrdiff_t>(at));
        return p;
    };
    cases.push_back({"PNG signature damaged", patch(1, {'Q'}), 0, "not a BMP or PNG image"});
    cases.push_back({"PNG cut inside IDAT", cut(png, 60), 33, "chunk IDAT of"});
    // IEND has no data, so it is 12 bytes of length, type and checksum; without it the next chunk
    // header is missing.
    cases.push_back({"PNG without IEND", cut(png, png.size() - 12), png.size() - 12,
                     "file ends inside a chunk header"});
    cases.push_back({"PNG first chunk not IHDR", patch(15, {'X'}), 8, "not a 13-byte IHDR"});
    // The signature takes 8 bytes and the chunk's length and type 8 more, so the width is at 16
    // and the height at 20. This width is 65536.
    cases.push_back({"PNG huge", patch(16, {0x00, 0x01, 0x00, 0x00}), 16, "exceeds the limit"});
    cases.push_back({"PNG zero height", patch(20, {0, 0, 0, 0}), 16, "is empty"});
    // The IHDR chunk ends at 33 and the data of IDAT begins at 41, so this damages its second and
    // third bytes.
    cases.push_back({"PNG IDAT damaged", patch(42, {0xFF, 0xFF}), 33, "PNG: IDAT"});
    cases.push_back(
        {"PNG chunk length absurd", patch(33, {0xFF, 0xFF, 0xFF, 0x00}), 33, "runs past the end"});
    return cases;
}

TEST(BitmapErrors, BadFilesRaiseWithNameOffsetAndReasonAndLeaveTheBitmap) {
    for (const TBadCase& c : BadCases()) {
        TBitmap bitmap;
        // A one-pixel red image is in place before the load, so a load that fails after changing
        // something is noticed below.
        bitmap.SetSize(1, 1);
        bitmap.Canvas()->SetPixel(0, 0, clRed);
        const std::string name = std::string(c.Label) + ".img";
        try {
            bitmap.LoadFromBytes(c.Bytes, name);
            ADD_FAILURE() << c.Label << ": loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.FileName(), name);
            EXPECT_EQ(e.Position(), c.Offset) << c.Label << ": " << e.what();
            EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << c.Label << ": " << e.what();
            EXPECT_EQ(std::string(e.what()),
                      name + ": offset " + std::to_string(c.Offset) + ": " + e.Reason());
        }
        EXPECT_EQ(bitmap.Width(), 1) << c.Label;
        EXPECT_EQ(bitmap.Canvas()->Pixel(0, 0), clRed) << c.Label;
    }
}

TEST(BitmapErrors, EveryTruncationOfAGoodFileFailsCleanly) {
    std::vector<std::vector<std::uint8_t>> files = {ReadFile(DataPath("os2-4bit.bmp")),
                                                    ReadFile(DataPath("rgba.png"))};
    for (const TDecodeCase& c : DecodeCases())
        files.push_back(MakeBmp(c.Parts).Data);
    // Tries each length from 0 to one byte short. A cut may load or raise EInvalidGraphic; another
    // exception would fail the test.
    for (const std::vector<std::uint8_t>& file : files)
        for (std::size_t size = 0; size < file.size(); ++size) {
            TBitmap bitmap;
            const std::vector<std::uint8_t> part(file.begin(),
                                                 file.begin() + static_cast<std::ptrdiff_t>(size));
            try {
                bitmap.LoadFromBytes(part, "cut");
                // Only slack after the pixels may go: the image must then be complete.
                EXPECT_FALSE(bitmap.Empty());
            } catch (const EInvalidGraphic& e) {
                // The reported position may be the end of the cut file but not lie beyond it.
                EXPECT_LE(e.Position(), size) << e.what();
            }
        }
}

TEST(BitmapErrors, MissingFileAndSizeLimits) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile(DataPath("no-such-file.bmp"));
        ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-file.bmp: offset 0: cannot open"),
                  std::string::npos)
            << e.what();
    }
    // The bitmap reports its own EGraphicError for a size at which TSurface raises
    // std::length_error, and it stays empty.
    EXPECT_THROW(bitmap.SetSize(MaxSurfaceSide + 1, 1), EGraphicError);
    EXPECT_THROW(bitmap.SetSize(5000, 5000), EGraphicError);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, SetSizeKeepsTheTopLeftAndTheCanvasFollows) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_TRUE(bitmap.SaveToBytes().empty());
    bitmap.SetSize(2, 2);
    EXPECT_FALSE(bitmap.Empty());
    bitmap.Canvas()->SetPixel(1, 1, clRed);
    bitmap.SetSize(4, 3);
    EXPECT_EQ(bitmap.Canvas()->Pixel(1, 1), clRed);
    // Pixels gained by growing start out black.
    EXPECT_EQ(bitmap.Canvas()->Pixel(3, 2), clBlack);
    bitmap.Canvas()->SetPixel(3, 2, clLime); // the canvas reaches the new corner
    EXPECT_EQ(bitmap.Surface().At(3, 2), 0xFF00FF00u);
    bitmap.SetSize(1, 1);
    // Outside the image Pixel gives -1, so the canvas has followed the shrinking too.
    EXPECT_EQ(bitmap.Canvas()->Pixel(1, 1), -1);
    // A width below zero makes the bitmap empty, but the height is still taken over.
    bitmap.SetSize(-3, 5);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Height(), 5);
}

TEST(Bitmap, LoadFromStreamReadsTheWholeStream) {
    const std::vector<std::uint8_t> bytes = ReadFile(DataPath("os2-4bit.bmp"));
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    TBitmap bitmap;
    bitmap.LoadFromStream(stream, "stream");
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.SaveToBytes(), bytes);
}

TEST(BitmapAssign, TheCopyKeepsItsImageWhateverHappensToTheSource) {
    TBitmap copy;
    {
        // source lives in a block of its own, so the last checks on copy run after it is
        // destroyed.
        TBitmap source;
        source.SetPixelFormat(pf8bit);
        source.SetSize(3, 2);
        source.Canvas()->SetPixel(2, 1, clRed);
        copy.Assign(&source);
        EXPECT_EQ(copy.PixelFormat(), pf8bit);
        EXPECT_EQ(copy.Palette(), source.Palette());
        EXPECT_EQ(copy.Surface(), source.Surface());

        // Both bitmaps are changed after the copy: a shared surface would show white at (0, 0) in
        // the copy or lose its size.
        source.Canvas()->SetPixel(0, 0, clWhite);
        source.SetSize(1, 1);
        copy.Canvas()->SetPixel(1, 0, clBlue);
        EXPECT_EQ(source.Canvas()->Pixel(0, 0), clWhite);
        EXPECT_EQ(source.Width(), 1);
    }
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Canvas()->Pixel(0, 0), clBlack);
    EXPECT_EQ(copy.Canvas()->Pixel(1, 0), clBlue);
    EXPECT_EQ(copy.Canvas()->Pixel(2, 1), clRed);

    // Assigning a bitmap to itself must not clear it first; assigning null, below, does empty it.
    copy.Assign(&copy);
    EXPECT_EQ(copy.Canvas()->Pixel(2, 1), clRed);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(BitmapAssign, LoadedFilesTravelWithTheCopyAndOtherClassesAreRefused) {
    TBitmap source;
    source.LoadFromFile(DataPath("os2-4bit.bmp"));
    TBitmap copy;
    copy.Assign(&source);
    // The copy returns the file's bytes, not a new encoding of its pixels, so Assign has to carry
    // the loaded file along.
    EXPECT_EQ(copy.SaveToBytes(), ReadFile(DataPath("os2-4bit.bmp")));
    source.Canvas()->SetPixel(0, 0, clWhite);
    TBitmap second;
    // Once the source is drawn on, its loaded file no longer fits the pixels and must not be
    // passed on as the copy's.
    second.Assign(&source);
    EXPECT_EQ(Le32(second.SaveToBytes(), 14), 40u); // the drawn-on image is written anew

    TBrush brush;
    try {
        copy.Assign(&brush);
        ADD_FAILURE() << "a brush was assigned to a bitmap";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TBrush to a TBitmap");
    }
    EXPECT_THROW(brush.Assign(&copy), EConvertError);
}

TEST(BitmapLifetime, NothingOutlivesBitmapsCanvasesAndBrushes) {
    // The counts are compared with those at the start, as objects made elsewhere in the program
    // may be alive.
    const std::size_t bitmaps = TBitmap::LiveCount();
    const std::size_t objects = TObject::LiveCount();
    const std::size_t contexts = LiveDeviceContextCount();
    const std::size_t brushes = LiveBrushCount();
    {
        TBitmap a, b;
        EXPECT_EQ(TBitmap::LiveCount(), bitmaps + 2);
        a.SetSize(8, 8);
        a.Canvas()->Brush()->SetColor(clRed);
        a.Canvas()->Brush()->Handle();
        a.Canvas()->TextOut(0, 0, "x");
        b.Assign(&a);
        b.Canvas()->Brush()->Handle();
        b.LoadFromFile(DataPath("rgba.png"));
        // One device context and one brush for each of the two canvases, although b has had its
        // image replaced by Assign and by a load.
        EXPECT_EQ(LiveDeviceContextCount(), contexts + 2);
        EXPECT_EQ(LiveBrushCount(), brushes + 2);
        try {
            // Two bytes are enough for the magic but not for the file header, so this adds a load
            // that fails to what must leave nothing behind.
            b.LoadFromBytes(std::vector<std::uint8_t>{'B', 'M'}, "bad");
        } catch (const EInvalidGraphic&) {
        }
    }
    EXPECT_EQ(TBitmap::LiveCount(), bitmaps);
    EXPECT_EQ(TObject::LiveCount(), objects);
    EXPECT_EQ(LiveDeviceContextCount(), contexts);
    EXPECT_EQ(LiveBrushCount(), brushes);
}

} // namespace
