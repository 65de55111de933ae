// SPDX-License-Identifier: MIT
#include "FaceFixture.h"
#include "control/FaceGeometry.h"

#include <gtest/gtest.h>

namespace {

// Checks where letters and glyphs land on the face, first as computed anchor points and then as
// pixels of a painted button. Letters are detected by counting black pixels around an anchor,
// glyphs by marker colours no drawing step of the face uses. Captions, glyphs and fonts take
// effect in the pixels only with the next paint, so a test that changes one calls Paint before
// reading.
TEST(FaceLabels, AnchorPointsForBothShapes) {
    // The negative rows pin the rounding: half of -9 is -4, towards zero, where rounding down
    // would give -5. Left and right also change sides there, 0 against -10.
    const struct {
        int W, H;
        TButtonShape Shape;
        TPoint Center;
        int LeftX, RightX, TopY, BottomY;
    } cases[] = {
        {73, 49, shEllipse, {36, 24}, 10, 62, 7, 41},
        {73, 49, shDiamond, {36, 24}, 14, 58, 8, 40},
        {75, 51, shEllipse, {37, 25}, 10, 64, 7, 43},
        {75, 51, shDiamond, {37, 25}, 15, 59, 9, 41},
        {-9, -9, shEllipse, {-4, -4}, 0, -10, 0, -10},
        {-9, -9, shDiamond, {-4, -4}, -1, -9, -2, -8},
    };
    for (const auto& c : cases) {
        const TLabelAnchors a = LabelAnchors(c.W, c.H, c.Shape);
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " shape " << int(c.Shape));
        EXPECT_EQ(a.Center, c.Center);
        // Left and right share the centre's row, top and bottom its column, so the table needs
        // just one coordinate for each.
        EXPECT_EQ(a.Left, (TPoint{c.LeftX, c.Center.Y}));
        EXPECT_EQ(a.Right, (TPoint{c.RightX, c.Center.Y}));
        EXPECT_EQ(a.Top, (TPoint{c.Center.X, c.TopY}));
        EXPECT_EQ(a.Bottom, (TPoint{c.Center.X, c.BottomY}));
    }
}

// A glyph whose transparent colour (bottom-left) is fuchsia, with marker pixels at two corners.
void MakeMarkedGlyph(TBitmap& glyph, int w, int h) {
    glyph.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            glyph.Canvas()->SetPixel(x, y, clFuchsia);
    // Neither marker may sit on the bottom-left pixel (0, h - 1), which decides the transparent
    // colour.
    glyph.Canvas()->SetPixel(0, 0, clRed);
    glyph.Canvas()->SetPixel(w - 1, h - 2, clBlue);
}

TEST(FaceLabels, GlyphRectanglesAndTransparency) {
    const struct {
        int Size;
        TRect Expected;
    } cases[] = {{16, {28, 16, 44, 32}}, {15, {29, 17, 44, 32}}};
    // The glyph starts half its size, rounded down, before the anchor (36, 24): size 16 starts at
    // 36 - 8 = 28, size 15 at 36 - 7 = 29. Both therefore end at 44.
    for (const auto& c : cases) {
        TPaintedButton p(73, 49);
        TBitmap glyph;
        MakeMarkedGlyph(glyph, c.Size, c.Size);
        p.Button->Glyphs()->SetPicC(&glyph);
        p.Paint();
        const TRect& r = c.Expected;
        EXPECT_EQ(p.At(r.Left, r.Top), ColorToRGB(clRed)) << c.Size;
        // Right and Bottom are exclusive, so this is the glyph's own pixel (w - 1, h - 2).
        EXPECT_EQ(p.At(r.Right - 1, r.Bottom - 2), ColorToRGB(clBlue)) << c.Size;
        // Under the transparent pixels the face shows, and no letter C is written.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const bool marker =
                    (x == r.Left && y == r.Top) || (x == r.Right - 1 && y == r.Bottom - 2);
                if (!marker) {
                    ASSERT_EQ(p.At(x, y), ColorToRGB(clBtnFace)) << x << "," << y;
                }
            }
    }
}

// Pixels of the font colour in a box around a point: a letter drawn there.
int InkNear(const TPaintedButton& p, TPoint at, int reach = 7) {
    // The default reach of 7 reads a square of 15 by 15 pixels. Only pure black counts, so the
    // bevel and face colours must not be black.
    int ink = 0;
    for (int y = at.Y - reach; y <= at.Y + reach; ++y)
        for (int x = at.X - reach; x <= at.X + reach; ++x)
            ink += p.At(x, y) == 0x000000;
    return ink;
}

TEST(FaceLabels, CaptionLettersGoToTheirRegions) {
    const TLabelAnchors a = LabelAnchors(73, 49, shEllipse);
    // Letters are assigned by position, in the order centre, left, right, top, bottom. A space
    // uses up its position and leaves that region blank, and characters after the fifth change
    // nothing here.
    const struct {
        const char* Caption;
        bool Center, Left, Right, Top, Bottom;
    } cases[] = {
        {"CLRTB", true, true, true, true, true},    {"", false, false, false, false, false},
        {"CL", true, true, false, false, false},    {"C RTB", true, false, true, true, true},
        {"CLRTBXYZ", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        TPaintedButton p(73, 49);
        p.Button->SetCaption(c.Caption);
        p.Paint();
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(InkNear(p, a.Center) > 0, c.Center);
        EXPECT_EQ(InkNear(p, a.Left) > 0, c.Left);
        EXPECT_EQ(InkNear(p, a.Right) > 0, c.Right);
        // The smaller reach reads rows 2 to 12 around the top anchor at 7 and rows 36 to 46 around
        // the bottom one at 41, clear of the centre letter.
        EXPECT_EQ(InkNear(p, a.Top, 5) > 0, c.Top);
        EXPECT_EQ(InkNear(p, a.Bottom, 5) > 0, c.Bottom);
    }
}

TEST(FaceLabels, LetterSitsCentredOnItsAnchorInTheTextCell) {
    TPaintedButton p(73, 49);
    TCanvas* canvas = p.Button->Canvas();
    // Measured after the paint on the button's own canvas, so with the font that is set there. The
    // height comes from "H" whatever letter is drawn.
    const int th = canvas->TextHeight("H");
    const int tw = canvas->TextWidth("C");
    const TRect cell = Bounds(36 - tw / 2, 24 - th / 2, tw, th);
    int inside = 0;
    // Between the top and bottom letters, around the centre one.
    for (int y = 14; y < 35; ++y)
        for (int x = 20; x < 53; ++x)
            if (p.At(x, y) == 0x000000) {
                EXPECT_TRUE(PtInRect(cell, {x, y})) << x << "," << y;
                ++inside;
            }
    // Without this the test would also pass if no letter had been drawn at all.
    EXPECT_GT(inside, 0);
}

TEST(FaceLabels, GlyphTakesTheRegionAndItsLetterIsShownNowhere) {
    TPaintedButton withGlyph(73, 49);
    TBitmap glyph;
    MakeMarkedGlyph(glyph, 8, 8);
    withGlyph.Button->Glyphs()->SetPicT(&glyph);
    withGlyph.Paint();
    TPaintedButton plain(73, 49);
    const TLabelAnchors a = LabelAnchors(73, 49, shEllipse);
    // The glyph is red, blue and fuchsia, so black pixels here could only come from the letter.
    EXPECT_EQ(InkNear(withGlyph, a.Top, 5), 0);
    // Equal counts, not just some ink: a glyph in one region must leave the other letters exactly
    // as they were.
    for (TPoint other : {a.Center, a.Left, a.Right, a.Bottom})
        EXPECT_EQ(InkNear(withGlyph, other, 5), InkNear(plain, other, 5));
}

// The bitmap is as large as the control. Centred at x = 10 it starts at 10 - 36 = -26 and covers
// columns up to 46, so the columns 33 to 39 read around the centre must show lime where the letter
// was.
TEST(FaceLabels, GlyphsLieOnTopOfLetters) {
    TPaintedButton p(73, 49);
    TBitmap big;
    big.SetSize(73, 49);
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 73; ++x)
            big.Canvas()->SetPixel(x, y, clLime);
    big.Canvas()->SetPixel(0, 48, clFuchsia); // the transparent colour, used nowhere else
    p.Button->Glyphs()->SetPicL(&big);
    p.Paint();
    // The left glyph centred at (10, 24) covers the centre letter.
    EXPECT_EQ(InkNear(p, {36, 24}, 3), 0);
}

} // namespace
