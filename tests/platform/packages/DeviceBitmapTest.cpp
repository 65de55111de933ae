// SPDX-License-Identifier: MIT
#include "platform/packages/DeviceBitmap.h"

#include <gtest/gtest.h>

namespace {

// Turns pixel grids written as text into 4-bit bitmaps and icon images, and checks the bytes made
// from them. ParsePixelGrid yields colour indices, the encoders pack these into a header, a colour
// table and rows, and DecodeDibHeader reads the header back. The refusal tests damage a text or a
// good encoding in one place and expect an error that names that place. An icon directory makes
// the same round trip at the end.
constexpr const char* kGrid = "# three by two\n"
                              "key . yellow\n"
                              "key # black\n"
                              "key - transparent\n"
                              "key w white\n"
                              "pixels\n"
                              "#.w\n"
                              "-#.\n";

TEST(PixelGrid, ReadsKeysAndRowsTopFirst) {
    const TPixelGrid g = ParsePixelGrid(kGrid, "g");
    EXPECT_EQ(g.Width, 3);
    EXPECT_EQ(g.Height, 2);
    // Black is colour 0, yellow 11 and white 15. The row "#.w" gives 0, 11, 15 and the row "-#."
    // gives kTransparent, 0, 11.
    EXPECT_EQ(g.Pixels, (std::vector<int>{0, 11, 15, TPixelGrid::kTransparent, 0, 11}));
}

TEST(PixelGrid, RefusesMalformedGridsNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"key . yellow\npixels\n..\n...\n", "g:4: row has 3 pixels, expected 2"},
        {"key . yellow\npixels\n.#\n", "g:3: pixel '#' has no key"},
        {"key . amber\npixels\n.\n", "g:1: unknown colour 'amber'"},
        {"key . yellow\nkey . black\npixels\n.\n", "g:2: key '.' defined twice"},
        {"key . yellow\n.\n", "g:2: expected 'key C colour' or 'pixels'"},
        {"key . yellow\npixels\n.\n\n.\n", "g:4: empty pixel row"},
        {"key . yellow\npixels\n", "g: no pixel rows"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParsePixelGrid(text, "g");
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << message << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(DeviceBitmap, WritesFourBitPixelsBottomUpWithPaddedRows) {
    const TPixelGrid g = ParsePixelGrid("key . yellow\nkey # black\nkey w white\npixels\n"
                                        "#.w\n.#.\n",
                                        "g");
    // The bottom row ".#." is 11, 0, 11 and packs to B0 B0. The top row "#.w" is 0, 11, 15 and
    // packs to 0B F0.
    const TBytes b = EncodeBitmap4(g, "g");
    // A 40-byte header, 16 colours of 4 bytes and 2 rows of 4 bytes. Three 4-bit pixels need 2
    // bytes, which padding brings to 4.
    ASSERT_EQ(b.size(), 40u + 64u + 8u);
    const TDibInfo info = DecodeDibHeader(b, "g", 0, false);
    EXPECT_EQ(info.Width, 3);
    EXPECT_EQ(info.Height, 2);
    EXPECT_EQ(info.BitCount, 4);
    EXPECT_EQ(info.Colors, 16u);
    EXPECT_EQ(info.PixelOffset, 104u);
    // Colour table: yellow is entry 11 as blue, green, red, zero.
    EXPECT_EQ(TBytes(b.begin() + 40 + 44, b.begin() + 40 + 48), (TBytes{0x00, 0xFF, 0xFF, 0x00}));
    // Bottom row first, the left pixel in the high nibble, each row padded to four bytes.
    EXPECT_EQ(TBytes(b.begin() + 104, b.end()),
              (TBytes{0xB0, 0xB0, 0x00, 0x00, 0x0B, 0xF0, 0x00, 0x00}));
    // A plain bitmap has no mask that could mark a see-through pixel, so the encoder must refuse
    // the grid.
    const TPixelGrid seeThrough = ParsePixelGrid("key - transparent\npixels\n-\n", "g");
    EXPECT_THROW(EncodeBitmap4(seeThrough, "g"), std::runtime_error);
}

TEST(DeviceBitmap, IconImageHasDoubleHeightAndATransparencyMask) {
    const TPixelGrid g = ParsePixelGrid(kGrid, "g");
    const TBytes b = EncodeIconImage4(g);
    // The last 8 bytes are the mask: one bit for a pixel, 3 bits in a row, padded to 4 bytes, for
    // 2 rows.
    ASSERT_EQ(b.size(), 40u + 64u + 8u + 8u);
    EXPECT_EQ(b[8], 4); // height of colour pixels and mask together
    // The last argument says that this is an icon image, so the stored height 4 is reported as 2.
    const TDibInfo info = DecodeDibHeader(b, "g", 0, true);
    EXPECT_EQ(info.Height, 2);
    // The mask, bottom row first: the see-through pixel is the bottom row's first.
    EXPECT_EQ(TBytes(b.begin() + 112, b.end()), (TBytes{0x80, 0, 0, 0, 0x00, 0, 0, 0}));
}

TEST(DeviceBitmap, HeaderReaderRefusesWhatDoesNotFit) {
    const TBytes good = EncodeBitmap4(ParsePixelGrid("key . yellow\npixels\n...\n...\n", "g"), "g");
    struct TCase {
        std::size_t At;
        std::uint8_t Value;
        // Where the error must be reported, counted from the start of the bitmap. It can differ
        // from At, as in the last case.
        std::uint64_t Offset;
        const char* Reason;
    };
    // Each case overwrites one byte of a good 3 by 2 bitmap. The last sets the second byte of the
    // width, making it 3 + 256 = 259. Two rows of that width take 264 bytes where 8 are present,
    // and the error is reported at the start of the header.
    const TCase cases[] = {
        {0, 12, 0, "header size 12"}, {12, 2, 12, "one plane"},     {14, 3, 14, "depth 3"},
        {16, 1, 16, "compression 1"}, {32, 17, 32, "more colours"}, {4, 0, 4, "width 0"},
        {8, 0, 8, "height 0"},        {5, 1, 0, "needs"},
    };
    for (const TCase& c : cases) {
        TBytes b = good;
        b[c.At] = c.Value;
        try {
            // The bitmap is said to start at position 10, which shows that the reader adds this
            // base to the offsets it reports.
            DecodeDibHeader(b, "g", 10, false);
            ADD_FAILURE() << c.Reason << ": accepted";
        } catch (const EModuleError& e) {
            EXPECT_EQ(e.Position(), 10 + c.Offset) << e.what();
            EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.what();
        }
    }
    // Twenty bytes are only half of the 40-byte header.
    EXPECT_THROW(DecodeDibHeader(TBytes(good.begin(), good.begin() + 20), "g", 0, false),
                 EModuleError);
    TBytes oddIcon = good;
    oddIcon[8] = 3; // an icon's height counts colour pixels and mask, so it is even
    EXPECT_THROW(DecodeDibHeader(oddIcon, "g", 0, true), EModuleError);
}

TEST(IconGroup, RoundTripsAndChecksItsCount) {
    // 744 is the size of a 32 by 32 icon image with 4-bit pixels: 40 for the header, 64 for the
    // colours, 512 for the pixels and 128 for the mask.
    const std::vector<TIconGroupEntry> in = {{32, 32, 16, 1, 4, 744, 1}};
    const TBytes b = EncodeIconGroup(in);
    // A 6-byte header with the count at byte 4, then a 14-byte entry. The size 744 is 0x2E8,
    // stored low byte first as E8 02 00 00.
    EXPECT_EQ(b, (TBytes{0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0, 0xE8, 2, 0, 0, 1, 0}));
    const auto out = DecodeIconGroup(b, "g", 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].BytesInRes, 744u);
    EXPECT_EQ(out[0].Id, 1);
    TBytes wrongCount = b;
    // Two entries would need 6 + 2 * 14 = 34 bytes, but only 20 are there.
    wrongCount[4] = 2;
    EXPECT_THROW(DecodeIconGroup(wrongCount, "g", 0), EModuleError);
}

} // namespace
