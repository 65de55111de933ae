// SPDX-License-Identifier: MIT
#include "platform/graphics/Font.h"

#include "platform/graphics/FontEngine.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Covers the font object and the engine behind it: sizes and heights, change events, the choice of
// an installed face, glyph bitmaps and the decoding of text into character codes. TFont holds the
// attributes, and Instance() turns them into a loaded face, which AcquireFont shares between equal
// requests; that is why some tests compare instances by identity. The counter is bound to OnChange
// to tell real changes from repeated values.
struct TChangeCounter {
    int Calls = 0;
    void Changed(TObject*) { ++Calls; }
};

TEST(Font, DefaultsAreTheLibraryDefaults) {
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.PixelsPerInch(), 96);
    EXPECT_TRUE(font.Style().empty());
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
}

TEST(Font, SizeAndHeightFollowEachOtherWithRounding) {
    struct TCase {
        int PixelsPerInch;
        int Size;
        int Height;
    };
    // Height is the size times the resolution over 72, rounded, with the sign turned over: 8 * 96
    // / 72 = 10.67 gives -11, and 8 * 120 / 72 = 13.33 gives -13. A negative size gives a positive
    // height.
    const TCase cases[] = {{96, 8, -11},  {96, 9, -12},  {96, 10, -13}, {96, 12, -16}, {96, 1, -1},
                           {96, 72, -96}, {120, 8, -13}, {72, 8, -8},   {96, -12, 16}, {96, 0, 0}};
    for (const TCase& c : cases) {
        TFont font;
        font.SetPixelsPerInch(c.PixelsPerInch);
        font.SetSize(c.Size);
        EXPECT_EQ(font.Height(), c.Height) << c.PixelsPerInch << " dpi, " << c.Size << " pt";
        EXPECT_EQ(font.Size(), c.Size);
        // The same pair read the other way: 11 * 72 / 96 = 8.25, which rounds back to 8.
        TFont byHeight;
        byHeight.SetPixelsPerInch(c.PixelsPerInch);
        byHeight.SetHeight(c.Height);
        EXPECT_EQ(byHeight.Size(), c.Size);
    }
    TFont font;
    font.SetHeight(-15); // 11.25 pt
    EXPECT_EQ(font.Size(), 11);
    font.SetPixelsPerInch(120); // Height stays, Size follows
    EXPECT_EQ(font.Height(), -15);
    // 15 * 72 / 120 = 9.
    EXPECT_EQ(font.Size(), 9);
    // At the ends of the int range they stop there rather than overflow.
    font.SetPixelsPerInch(96);
    font.SetHeight(std::numeric_limits<int>::min());
    // 2147483648 * 72 / 96 = 1610612736, which still fits in an int.
    EXPECT_EQ(font.Size(), 1610612736);
    font.SetSize(font.Size());
    EXPECT_EQ(font.Height(), std::numeric_limits<int>::min());
    font.SetSize(std::numeric_limits<int>::max());
    // The exact height would lie below the smallest int, so it stops there; the smallest size
    // stops at the largest int in the same way.
    EXPECT_EQ(font.Height(), std::numeric_limits<int>::min());
    font.SetSize(std::numeric_limits<int>::min());
    EXPECT_EQ(font.Height(), std::numeric_limits<int>::max());
}

TEST(Font, OnChangeFiresOncePerRealChange) {
    TFont font;
    TChangeCounter counter;
    font.OnChange = TNotifyEvent::Of(&counter, &TChangeCounter::Changed);
    font.SetName("MS Sans Serif");
    font.SetSize(8);
    font.SetHeight(-11);
    font.SetColor(clWindowText);
    font.SetStyle({});
    font.SetCharset(DEFAULT_CHARSET);
    // Each setter above was given the value already held, the size and the height included.
    EXPECT_EQ(counter.Calls, 0);

    font.SetName("DejaVu Serif");
    font.SetSize(10);
    // Size 10 has already made the height -13, so -14 is a change of its own and counts.
    font.SetHeight(-14);
    font.SetColor(clRed);
    font.SetStyle({fsBold, fsUnderline});
    font.SetCharset(ANSI_CHARSET);
    EXPECT_EQ(counter.Calls, 6);
}

TEST(Font, AssignCopiesEveryAttributeOnceAndKeepsPointsAcrossResolutions) {
    TFont source;
    source.SetName("DejaVu Serif");
    source.SetSize(12);
    source.SetStyle({fsItalic, fsStrikeOut});
    source.SetColor(clMaroon);
    source.SetCharset(SYMBOL_CHARSET);

    TFont dest;
    TChangeCounter counter;
    dest.OnChange = TNotifyEvent::Of(&counter, &TChangeCounter::Changed);
    dest.Assign(&source);
    EXPECT_EQ(counter.Calls, 1);
    EXPECT_EQ(dest.Name(), "DejaVu Serif");
    EXPECT_EQ(dest.Height(), -16);
    EXPECT_EQ(dest.Style(), (TFontStyles{fsItalic, fsStrikeOut}));
    EXPECT_EQ(dest.Color(), clMaroon);
    EXPECT_EQ(dest.Charset(), SYMBOL_CHARSET);
    dest.Assign(&source);
    EXPECT_EQ(counter.Calls, 1);

    TFont large;
    large.SetPixelsPerInch(120);
    large.Assign(&source);
    EXPECT_EQ(large.Size(), 12);
    // Assign carries the point size over, not the pixels: 12 * 120 / 72 = 20, although the
    // source's height is -16.
    EXPECT_EQ(large.Height(), -20);
}

TEST(FontStyles, BitSetOperations) {
    TFontStyles styles{fsBold, fsStrikeOut};
    EXPECT_TRUE(styles.contains(fsBold));
    EXPECT_FALSE(styles.contains(fsItalic));
    // Bit n stands for the style of value n, so fsBold is bit 0 and fsStrikeOut is bit 3.
    EXPECT_EQ(styles.Bits(), 0b1001);
    styles.erase(fsBold);
    styles.insert(fsItalic);
    EXPECT_EQ(styles, (TFontStyles{fsItalic, fsStrikeOut}));
    // There are four styles, so FromBits drops the upper four bits.
    EXPECT_EQ(TFontStyles::FromBits(0xFF).Bits(), 0x0F);
    EXPECT_TRUE(TFontStyles{}.empty());
}

TEST(FontEngine, AbsentFamiliesResolveToTheInstalledSansFace) {
    TFont font;
    const auto instance = font.Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(std::filesystem::exists(instance->File())) << instance->File();
    EXPECT_FALSE(instance->Family().empty());
    const auto sans = AcquireFont("sans-serif", -11, {});
    // The files are compared, not the instances, because requests under different family names
    // need not share an instance.
    EXPECT_EQ(instance->File(), sans->File());
    EXPECT_EQ(AcquireFont("No Such Family 4711", -11, {})->File(), sans->File());
    EXPECT_EQ(AcquireFont("", -11, {})->File(), sans->File());
    // The same request is served from the cache.
    EXPECT_EQ(AcquireFont("ms sans serif", -11, {}), instance);
    EXPECT_EQ(instance->Metrics().PixelSize, 11);
}

TEST(FontEngine, StyleAndSizeChooseTheFace) {
    const auto regular = AcquireFont("MS Sans Serif", -11, {});
    const auto bold = AcquireFont("MS Sans Serif", -11, {fsBold});
    const auto large = AcquireFont("MS Sans Serif", -22, {});
    EXPECT_GT(bold->TextWidth("HHHH"), regular->TextWidth("HHHH"));
    EXPECT_GT(large->Metrics().Height, regular->Metrics().Height);
    EXPECT_EQ(large->Metrics().PixelSize, 22);

    TFont font;
    const auto before = font.Instance();
    font.SetStyle({fsBold});
    EXPECT_NE(font.Instance(), before);
    // The style change must drop the instance the font had. Family and height match the earlier
    // request for bold, so the same shared object comes back.
    EXPECT_EQ(font.Instance(), bold);
}

TEST(FontEngine, ExtremeHeightsAreClampedToAUsableSize) {
    // INT_MIN has no positive counterpart in an int, so it needs its own check beside INT_MAX.
    EXPECT_EQ(AcquireFont("MS Sans Serif", INT_MIN, {})->Metrics().PixelSize, 1024);
    EXPECT_EQ(AcquireFont("MS Sans Serif", INT_MAX, {})->Metrics().PixelSize, 1024);
    // A height of zero falls back to 11 pixels, the same as the default font.
    EXPECT_EQ(AcquireFont("MS Sans Serif", 0, {})->Metrics().PixelSize, 11);
    EXPECT_GE(AcquireFont("MS Sans Serif", 1, {})->Metrics().Height, 1);
}

TEST(FontEngine, PositiveHeightAsksForTheCellHeight) {
    for (int cell : {10, 13, 16, 20, 32, 48}) {
        const auto instance = AcquireFont("MS Sans Serif", cell, {});
        // Pixel sizes don't hit each cell height exactly, so one pixel either way is accepted.
        EXPECT_NEAR(instance->Metrics().Height, cell, 1) << cell;
        EXPECT_EQ(instance->Metrics().Height,
                  instance->Metrics().Ascent + instance->Metrics().Descent);
    }
}

TEST(FontEngine, GlyphInkLiesInsideTheCellForPlainLetters) {
    const auto font = AcquireFont("MS Sans Serif", -11, {});
    const TFontMetrics& m = font->Metrics();
    // Looping over a string literal also visits its closing zero, so the glyph for code 0 has to
    // meet these bounds as well.
    for (char32_t c : U"HCLRTBgjy") {
        const TGlyph& g = font->Glyph(c);
        EXPECT_GT(g.Width, 0);
        EXPECT_GE(g.Top, 0);
        EXPECT_LE(g.Top + g.Height, m.Height);
        EXPECT_EQ(g.Ink.size(), static_cast<std::size_t>(g.Width * g.Height));
        for (std::uint8_t bit : g.Ink)
            EXPECT_LE(bit, 1);
    }
    const TGlyph& h = font->Glyph(U'H');
    EXPECT_EQ(h.Top + h.Height, m.Ascent); // sits on the baseline
    const TGlyph& space = font->Glyph(U' ');
    EXPECT_EQ(std::count(space.Ink.begin(), space.Ink.end(), 1), 0);
    // A space has no ink but still has to move the pen.
    EXPECT_GT(font->Glyph(U' ').Advance, 0);
}

TEST(NextCode, Utf8WhereValidAndWindows1252Otherwise) {
    struct TCase {
        std::string Text;
        std::u32string Codes;
    };
    // Bytes that don't form valid UTF-8 are read one by one as Windows-1252. The sequence E2 82
    // lacks its third byte, so it becomes U+00E2 and then U+201A, which is 0x82 in that code page.
    const TCase cases[] = {
        {"CL", U"CL"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE9", U"\u00E9"},
        {"\x80", U"\u20AC"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xC0\xAF", U"\u00C0\u00AF"},           // overlong
        {"\xE2\x82", U"\u00E2\u201A"},           // cut short
        {"\xED\xA0\x80", U"\u00ED\u00A0\u20AC"}, // surrogate
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const TCase& c : cases) {
        std::u32string codes;
        // NextCode moves i past the bytes it has used, so the loop has no step of its own. It runs
        // by length, because a zero byte is a code like the others.
        for (std::size_t i = 0; i < c.Text.size();)
            codes.push_back(NextCode(c.Text, i));
        EXPECT_EQ(codes, c.Codes) << c.Text;
    }
}

} // namespace
