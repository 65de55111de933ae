// SPDX-License-Identifier: MIT
#include "platform/graphics/Color.h"

#include <gtest/gtest.h>

namespace {

// Colour values are turned into RGB and into names and back. A value with the top byte 0x80 is an
// index into the system scheme, and ColorToRGB resolves it there; for other values it keeps the
// low 24 bits. The name tests go through the table in both directions, so a change to it has to
// keep names and colours paired one to one.
TEST(SysColors, ClassicSchemeForEveryIndexAndBlackOutside) {
    struct TCase {
        TColor Color;
        COLORREF Rgb;
    };
    const TCase cases[] = {
        {clBtnFace, 0xC0C0C0},       {clBtnShadow, 0x808080},   {clBtnHighlight, 0xFFFFFF},
        {clWindowText, 0x000000},    {clWindow, 0xFFFFFF},      {clBtnText, 0x000000},
        {cl3DDkShadow, 0x000000},    {cl3DLight, 0xC0C0C0},     {clHighlight, 0x800000},
        {clActiveCaption, 0x800000}, {clInfoBk, 0xE1FFFF},      {clGrayText, 0x808080},
        {clBackground, 0x808000},    {clCaptionText, 0xFFFFFF},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ColorToRGB(c.Color), c.Rgb) << std::hex << c.Color;
        // The low byte of a system colour is its index, so clBtnFace, 0x8000000F, asks for index
        // 15.
        EXPECT_EQ(GetSysColor(c.Color & 0xFF), c.Rgb);
    }
    EXPECT_EQ(clInfoBk, SysColor(COLOR_INFOBK));
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnHighlight), 0x80000014u);
    // One below the first index and one past the last: both give black.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(SYS_COLOR_COUNT), 0u);
}

TEST(ColorToRGB, PlainColoursPassAndTheTopByteIsDropped) {
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
    EXPECT_EQ(ColorToRGB(0x00123456), 0x123456u);
    // clNone and clDefault are special values, not system colours, so just their low 24 bits are
    // left: white for one and black for the other.
    EXPECT_EQ(ColorToRGB(clNone), 0xFFFFFFu);
    EXPECT_EQ(ColorToRGB(clDefault), 0u);
}

TEST(ColorIdents, EveryNamedColourRoundTripsAndUnnamedOnesHaveNoName) {
    const TColor named[] = {clBlack,     clMaroon,     clGreen,      clOlive,       clNavy,
                            clPurple,    clTeal,       clGray,       clSilver,      clRed,
                            clLime,      clYellow,     clBlue,       clFuchsia,     clAqua,
                            clWhite,     clNone,       clDefault,    clBtnFace,     clInfoBk,
                            clScrollBar, cl3DDkShadow, clWindowText, clBtnHighlight};
    for (TColor c : named) {
        std::string ident;
        ASSERT_TRUE(ColorToIdent(c, ident)) << std::hex << c;
        TColor back = 0;
        ASSERT_TRUE(IdentToColor(ident, back)) << ident;
        EXPECT_EQ(back, c) << ident;
    }
    for (int index = 0; index < SYS_COLOR_COUNT; ++index) {
        std::string ident;
        EXPECT_TRUE(ColorToIdent(SysColor(index), ident)) << index;
    }
    std::string ident = "unchanged";
    EXPECT_FALSE(ColorToIdent(0x00FF8000, ident));
    // The 25 system colours have indices 0 to 24, so 25 is the first without a name. A failed
    // lookup leaves the string as it was.
    EXPECT_FALSE(ColorToIdent(SysColor(25), ident));
    EXPECT_EQ(ident, "unchanged");
}

TEST(ColorIdents, NamesAreTheFormFileSpellingsReadInAnyCase) {
    std::string ident;
    ASSERT_TRUE(ColorToIdent(clBtnFace, ident));
    EXPECT_EQ(ident, "clBtnFace");
    ASSERT_TRUE(ColorToIdent(0xC0C0C0, ident));
    EXPECT_EQ(ident, "clSilver"); // not the clLtGray alias
    ASSERT_TRUE(ColorToIdent(0x0000FF, ident));
    EXPECT_EQ(ident, "clRed");

    TColor c = 0;
    EXPECT_TRUE(IdentToColor("CLBTNFACE", c));
    EXPECT_EQ(c, clBtnFace);
    EXPECT_TRUE(IdentToColor("cl3ddkshadow", c));
    EXPECT_EQ(c, cl3DDkShadow);
    // 7 is a marker that must survive all three failed lookups.
    c = 7;
    EXPECT_FALSE(IdentToColor("clBtnFaces", c));
    EXPECT_FALSE(IdentToColor("", c));
    EXPECT_FALSE(IdentToColor("BtnFace", c));
    EXPECT_EQ(c, 7);
}

TEST(ColorIdents, TheListOfNamesIsTheTableEachNameOnceAndReadable) {
    const std::vector<std::string> names = ColorIdentNames();
    ASSERT_EQ(names.size(), 43u); // 16 standard, 25 system, clNone, clDefault
    EXPECT_EQ(names.front(), "clBlack");
    EXPECT_EQ(names.back(), "clDefault");
    for (const std::string& name : names) {
        TColor c = 0;
        ASSERT_TRUE(IdentToColor(name, c)) << name;
        std::string back;
        // Going from name to colour and back must give the same name, so two names in the list
        // can't share a colour. An alias for silver listed beside clSilver would fail here.
        ASSERT_TRUE(ColorToIdent(c, back));
        EXPECT_EQ(back, name);
    }
}

} // namespace
