// SPDX-License-Identifier: MIT
#include "platform/graphics/Canvas.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FontEngine.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drawing is checked by reading back the pixels of the surface under a canvas: text, filled
// rectangles, single pixels, and bitmaps copied whole or with a transparent colour. Many tests
// build a TPaper, whose surface starts out in this one colour, draw on it and then count or
// compare pixels, so a pixel that still holds the colour counts as untouched. Surface pixels are
// 0xAARRGGBB while TColor values are 0x00BBGGRR, so the same red is 0xFFFF0000 in one and 0x0000FF
// in the other.
constexpr std::uint32_t kBackground = 0xFF336699u;

// A surface with a canvas over all of it, filled with a colour that no test draws with.
struct TPaper {
    // Surface must stay declared before Canvas: members are built in this order, and Canvas takes
    // the address and the bounds of Surface.
    TSurface Surface;
    TCanvas Canvas;
    explicit TPaper(int w = 40, int h = 24)
        : Surface(w, h, kBackground), Canvas(&Surface, {}, Surface.BoundsRect()) {}

    int Count(std::uint32_t pixel) const {
        int n = 0;
        for (std::uint32_t p : Surface.Pixels())
            n += p == pixel;
        return n;
    }
    // Every pixel that is not the background lies inside r and is one of the allowed values.
    void ExpectChangesOnlyInside(const TRect& r,
                                 std::initializer_list<std::uint32_t> allowed) const {
        // The checks inside do not stop at a failure, so one run reports each wrong pixel with its
        // place.
        for (int y = 0; y < Surface.Height(); ++y)
            for (int x = 0; x < Surface.Width(); ++x) {
                const std::uint32_t p = Surface.At(x, y);
                if (p == kBackground) continue;
                EXPECT_TRUE(PtInRect(r, {x, y})) << "pixel outside the cell at " << x << "," << y;
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), p), allowed.end())
                    << std::hex << p << " at " << std::dec << x << "," << y;
            }
    }
};

TEST(CanvasText, DefaultFontMeasuresAsTheResolvedFaceRendersIt) {
    TPaper paper;
    TCanvas& canvas = paper.Canvas;
    const int height = canvas.TextHeight("H");
    // DejaVu Sans at 11 pixels (8 pt at 96 dpi): ascent 10 + descent 3.
    EXPECT_EQ(height, 13);
    EXPECT_EQ(canvas.TextHeight("gjy"), height);
    // The height comes from the font and not from the text, so even empty text has a full line's
    // height.
    EXPECT_EQ(canvas.TextHeight(""), height);
    EXPECT_EQ(canvas.TextWidth("C"), 8);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    // The widths simply add up, so no kerning is applied between these letters.
    EXPECT_EQ(canvas.TextWidth("CLRTB"), canvas.TextWidth("C") + canvas.TextWidth("L") +
                                             canvas.TextWidth("R") + canvas.TextWidth("T") +
                                             canvas.TextWidth("B"));
    EXPECT_GT(canvas.TextWidth("W"), canvas.TextWidth("i"));
}

TEST(CanvasText, ClearBrushWritesOnlyGlyphPixelsInTheFontColourInsideTheCell) {
    TPaper paper;
    TCanvas& canvas = paper.Canvas;
    canvas.Font()->SetColor(clRed);
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(5, 4, "CLRTB");
    const TRect cell = Bounds(5, 4, canvas.TextWidth("CLRTB"), canvas.TextHeight("H"));
    // A single allowed value also proves that glyph edges are not blended: a half-tone pixel would
    // fail here.
    paper.ExpectChangesOnlyInside(cell, {0xFFFF0000u});
    EXPECT_GT(paper.Count(0xFFFF0000u), 40);
}

TEST(CanvasText, HIsDrawnFromTheTopLeftOfItsCell) {
    TPaper paper;
    TCanvas& canvas = paper.Canvas;
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(3, 2, "H");
    const std::uint32_t ink = 0xFF000000u; // clWindowText
    // DejaVu Sans H at 11 pixels: two stems joined by a bar, cap height 8, on the baseline.
    int top = -1, bottom = -1, left = 40, right = -1;
    // Rows are scanned from the top, so the first ink found sets top and the last one seen sets
    // bottom. Left and right start beyond the opposite edges, so the first ink pixel replaces
    // both.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            if (paper.Surface.At(x, y) == ink) {
                if (top < 0) top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const TFontMetrics& m = canvas.Font()->Instance()->Metrics();
    // The baseline lies Ascent rows below the cell's top. With an ascent of 10 the last ink row is
    // 2 + 10 - 1 = 11, and a height of 8 puts the first at row 4.
    EXPECT_EQ(bottom, 2 + m.Ascent - 1);
    EXPECT_EQ(bottom - top + 1, 8);
    EXPECT_GE(left, 3);
    EXPECT_LT(right, 3 + canvas.TextWidth("H"));
    for (int y = top; y <= bottom; ++y) { // both stems run the whole height
        EXPECT_EQ(paper.Surface.At(left, y), ink) << y;
        EXPECT_EQ(paper.Surface.At(right, y), ink) << y;
    }

    TPaper moved;
    moved.Canvas.Brush()->SetStyle(bsClear);
    moved.Canvas.TextOut(10, 7, "H");
    // The second H is drawn 7 to the right and 5 down from the first, so each pixel is matched
    // with the one at that offset. The loop bounds keep the shifted point on the 40 x 24 paper.
    for (int y = 0; y + 5 < 24; ++y)
        for (int x = 0; x + 7 < 40; ++x)
            EXPECT_EQ(paper.Surface.At(x, y) == ink, moved.Surface.At(x + 7, y + 5) == ink);
}

// Every pixel of each glyph's ink, at the pen position, and nothing else: at the default size and
// at one whose glyphs hold more runs than a fill takes on the stack.
TEST(CanvasText, TextOutWritesExactlyTheInkOfItsGlyphs) {
    for (int size : {8, 120}) {
        SCOPED_TRACE(size);
        // The paper grows with the font, 32 x 16 and then 480 x 240. Text may still run over the
        // edge, which the bounds check below allows for.
        TPaper paper(size * 4, size * 2);
        TCanvas& canvas = paper.Canvas;
        canvas.Font()->SetSize(size);
        canvas.Brush()->SetStyle(bsClear);
        const std::string text = "Wm&B";
        canvas.TextOut(3, 2, text);
        const auto font = canvas.Font()->Instance();
        // The expected picture is rebuilt here from the glyph bitmaps, one flag for each surface
        // pixel, independently of how TextOut fills its runs.
        std::vector<bool> ink(paper.Surface.Pixels().size(), false);
        int penX = 3;
        for (char c : text) {
            // The plain cast is enough because the text is ASCII; bytes from 0x80 up would have to
            // be decoded first.
            const TGlyph& glyph = font->Glyph(static_cast<char32_t>(c));
            for (int row = 0; row < glyph.Height; ++row)
                for (int col = 0; col < glyph.Width; ++col) {
                    // Left is counted from the pen and Top from the top of the cell, here row 2.
                    // Ink is stored row by row, Width entries to a row.
                    const int x = penX + glyph.Left + col, y = 2 + glyph.Top + row;
                    if (glyph.Ink[static_cast<std::size_t>(row * glyph.Width + col)] &&
                        PtInRect(paper.Surface.BoundsRect(), {x, y}))
                        ink[static_cast<std::size_t>(y * paper.Surface.Width() + x)] = true;
                }
            // The pen moves by Advance, not by the width of the ink, which leaves out the space
            // around a letter.
            penX += glyph.Advance;
        }
        int inked = 0;
        for (std::size_t i = 0; i < ink.size(); ++i) {
            // Stops at the first wrong pixel, since a misplaced glyph on the large paper could
            // otherwise report thousands.
            ASSERT_EQ(paper.Surface.Pixels()[i], ink[i] ? 0xFF000000u : kBackground) << i;
            inked += ink[i];
        }
        // Two blank pictures would also match, so some ink is required: more than 40 pixels at
        // size 8 and more than 600 at size 120.
        EXPECT_GT(inked, size * 5);
    }
}

TEST(CanvasText, SolidBrushFillsTheCellFirst) {
    TPaper clear, solid;
    clear.Canvas.Brush()->SetStyle(bsClear);
    clear.Canvas.TextOut(2, 3, "Tg");
    solid.Canvas.Brush()->SetColor(clYellow);
    solid.Canvas.TextOut(2, 3, "Tg");
    const TRect cell = Bounds(2, 3, solid.Canvas.TextWidth("Tg"), solid.Canvas.TextHeight("Tg"));
    solid.ExpectChangesOnlyInside(cell, {0xFF000000u, 0xFFFFFF00u});
    // Ink and fill together cover the whole cell, so no background shows through.
    EXPECT_EQ(solid.Count(0xFFFFFF00u) + solid.Count(0xFF000000u), cell.Width() * cell.Height());
    // The fill has to come before the glyphs. Painted after them it would hide ink, and this count
    // would fall below that of the clear brush.
    EXPECT_EQ(solid.Count(0xFF000000u), clear.Count(0xFF000000u));
}

TEST(CanvasText, EmptyTextWritesNothingAndSystemColoursResolve) {
    TPaper paper;
    paper.Canvas.Brush()->SetColor(clYellow);
    paper.Canvas.TextOut(2, 2, "");
    // The brush is solid yellow, but empty text has a cell of zero width, so all 960 pixels stay
    // as they were.
    EXPECT_EQ(paper.Count(kBackground), 40 * 24);
    paper.Canvas.Font()->SetColor(clBtnShadow);
    paper.Canvas.Brush()->SetStyle(bsClear);
    paper.Canvas.TextOut(2, 2, "B");
    paper.ExpectChangesOnlyInside({0, 0, 40, 24}, {0xFF808080u});
    EXPECT_GT(paper.Count(0xFF808080u), 0);
}

TEST(CanvasText, UnderlineAndStrikeOutDrawFullRowsAcrossTheText) {
    TPaper plain, lined;
    for (TPaper* p : {&plain, &lined})
        p->Canvas.Brush()->SetStyle(bsClear);
    lined.Canvas.Font()->SetStyle({fsUnderline, fsStrikeOut});
    plain.Canvas.TextOut(1, 1, "ab");
    lined.Canvas.TextOut(1, 1, "ab");
    const int width = lined.Canvas.TextWidth("ab");
    const TFontMetrics& m = lined.Canvas.Font()->Instance()->Metrics();
    // Both metrics are rows counted from the top of the cell, so the text's y of 1 is added.
    for (int row : {1 + m.UnderlineTop, 1 + m.StrikeOutTop})
        for (int x = 1; x < 1 + width; ++x)
            EXPECT_EQ(lined.Surface.At(x, row), 0xFF000000u) << x << "," << row;
    // The line stops with the text: it covers x from 1 to width, and the next column is untouched.
    EXPECT_EQ(lined.Surface.At(1 + width, 1 + m.UnderlineTop), kBackground);
    EXPECT_GT(lined.Count(0xFF000000u), plain.Count(0xFF000000u));
    EXPECT_GT(m.UnderlineTop, m.StrikeOutTop);
    // Ascent is the first row below the baseline, so the underline never cuts through letters
    // standing on it.
    EXPECT_GE(m.UnderlineTop, m.Ascent);
}

// On clear text each line alone still spans the whole text.
TEST(CanvasText, EitherLineAloneSpansTheClearText) {
    for (TFontStyle line : {fsUnderline, fsStrikeOut}) {
        TPaper paper;
        paper.Canvas.Brush()->SetStyle(bsClear);
        paper.Canvas.Font()->SetStyle({line});
        paper.Canvas.TextOut(1, 1, "ab");
        const int width = paper.Canvas.TextWidth("ab");
        const TFontMetrics& m = paper.Canvas.Font()->Instance()->Metrics();
        const int row = 1 + (line == fsUnderline ? m.UnderlineTop : m.StrikeOutTop);
        for (int x = 1; x < 1 + width; ++x)
            EXPECT_EQ(paper.Surface.At(x, row), 0xFF000000u) << line << ": " << x;
        EXPECT_EQ(paper.Surface.At(1 + width, row), kBackground) << line;
    }
}

TEST(CanvasText, OriginAndClipApply) {
    TSurface surface(30, 20, kBackground);
    // The origin (10, 5) is added to logical coordinates, while the clip rectangle is given in
    // surface coordinates: columns 10 to 15 and rows 5 to 19.
    TCanvas canvas(&surface, {10, 5}, {10, 5, 16, 20});
    canvas.Brush()->SetColor(clWhite);
    // Starts two columns left of the clip and runs on past its right edge, so the text is cut on
    // both sides.
    canvas.TextOut(-2, 0, "WWW");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            if (surface.At(x, y) != kBackground) {
                EXPECT_GE(x, 10);
                EXPECT_LT(x, 16);
                EXPECT_GE(y, 5);
                EXPECT_LT(y, 5 + canvas.TextHeight("W"));
            }
    EXPECT_EQ(surface.At(10, 5), 0xFFFFFFFFu); // logical (0, 0), inside the white cell
    // ClipRect answers in logical coordinates: {10, 5, 16, 20} less the origin (10, 5) is {0, 0,
    // 6, 15}.
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 6, 15}));
}

TEST(Canvas, CoordinatesAtTheEndsOfTheIntegerRangeDrawNothing) {
    TBitmap glyph;
    glyph.SetSize(3, 3);
    TPaper paper(8, 8);
    paper.Canvas.Brush()->SetColor(clYellow);
    paper.Canvas.Font()->SetStyle({fsUnderline});
    // Values at and near both ends of int, where adding a text width, a glyph offset or a bitmap
    // size could overflow.
    for (int v : {INT_MAX, INT_MAX - 3, INT_MIN, INT_MIN + 2}) {
        paper.Canvas.TextOut(v, 0, "WW");
        paper.Canvas.TextOut(0, v, "WW");
        paper.Canvas.Draw(v, v, &glyph);
        // The rectangle itself must not overflow, so near the top it starts 3 lower: for INT_MAX
        // it runs from INT_MAX - 3 to INT_MAX.
        const int low = v > 0 ? v - 3 : v;
        const TRect far{low, low, low + 3, low + 3};
        paper.Canvas.BrushCopy(far, &glyph, {0, 0, 3, 3}, clRed);
        // Here the target is on the paper and the source is far off the bitmap; the target must
        // still be left alone.
        paper.Canvas.BrushCopy(Bounds(0, 0, 2, 2), &glyph, far, clRed);
        paper.Canvas.SetPixel(v, v, clRed);
        // A pixel that cannot be read gives -1, which no 0x00BBGGRR value can equal.
        EXPECT_EQ(paper.Canvas.Pixel(v, v), -1);
    }
    EXPECT_EQ(paper.Count(kBackground), 64);
    // Stretched over the whole range, the glyph's middle covers the paper.
    paper.Canvas.BrushCopy({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, &glyph, {0, 0, 3, 3}, clRed);
    // The target's width, INT_MAX - INT_MIN, does not fit in an int. Each of the 3 source columns
    // covers about a third of that range, and paper columns 0 to 7 fall in the middle third. The
    // same holds for rows, so all 64 pixels take the black of the middle pixel.
    EXPECT_EQ(paper.Count(0xFF000000u), 64);
}

TEST(Canvas, PixelsFillRectAndHandleLifetime) {
    const std::size_t contexts = LiveDeviceContextCount();
    {
        TSurface surface(8, 6, kBackground);
        TCanvas canvas(&surface, {1, 1}, surface.BoundsRect());
        EXPECT_EQ(LiveDeviceContextCount(), contexts + 1);
        const HDC handle = canvas.Handle();
        ASSERT_NE(FindDeviceContext(handle), nullptr);

        canvas.SetPixel(0, 0, clBtnHighlight);
        EXPECT_EQ(surface.At(1, 1), 0xFFFFFFFFu);
        EXPECT_EQ(canvas.Pixel(0, 0), 0xFFFFFF);
        EXPECT_EQ(canvas.Pixel(-1, -1), 0x996633); // the surface's corner, as 0x00BBGGRR
        // Logical 7 plus the origin 1 is column 8, one past the last of an 8-wide surface.
        // Likewise logical -2 is column -1.
        EXPECT_EQ(canvas.Pixel(7, 0), -1);
        EXPECT_EQ(canvas.Pixel(-2, 0), -1);

        canvas.Brush()->SetColor(clRed);
        // The right and bottom edges are not filled: logical {2, 2, 4, 3} becomes surface columns
        // 3 and 4 on row 3.
        canvas.FillRect({2, 2, 4, 3});
        EXPECT_EQ(surface.At(3, 3), 0xFFFF0000u);
        EXPECT_EQ(surface.At(4, 3), 0xFFFF0000u);
        EXPECT_EQ(surface.At(5, 3), kBackground);
        canvas.Brush()->SetStyle(bsClear);
        // With a clear brush FillRect paints nothing at all.
        canvas.FillRect({0, 0, 5, 5});
        EXPECT_EQ(surface.At(2, 2), kBackground);

        TSurface larger(20, 20, 0);
        // The clip is first cut to the 20 x 20 surface and then shifted by the origin, so it runs
        // from 0 - 5 = -5 to 20 - 5 = 15. The device context is kept, so a handle taken earlier
        // stays valid across Attach.
        canvas.Attach(&larger, {5, 5}, {0, 0, 100, 100});
        EXPECT_EQ(canvas.Handle(), handle);
        EXPECT_EQ(canvas.Surface(), &larger);
        EXPECT_EQ(canvas.ClipRect(), (TRect{-5, -5, 15, 15}));
        canvas.SetPixel(0, 0, clWhite);
        EXPECT_EQ(larger.At(5, 5), 0xFFFFFFFFu);
        canvas.Detach();
        canvas.SetPixel(0, 0, clRed); // goes nowhere
        EXPECT_EQ(canvas.Pixel(0, 0), -1);
    }
    EXPECT_EQ(LiveDeviceContextCount(), contexts);
}

TEST(Canvas, SetFontAndSetBrushCopyAttributes) {
    TPaper paper;
    TFont font;
    font.SetStyle({fsBold});
    font.SetColor(clGreen);
    paper.Canvas.SetFont(&font);
    EXPECT_EQ(paper.Canvas.Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(paper.Canvas.Font()->Color(), clGreen);
    // The canvas copies into a font of its own, so the caller's font is not held on to.
    EXPECT_NE(paper.Canvas.Font(), &font);
    // No font is refused as Assign refuses it, and the one set stays.
    EXPECT_THROW(paper.Canvas.SetFont(nullptr), EConvertError);
    EXPECT_EQ(paper.Canvas.Font()->Color(), clGreen);
    TBrush brush;
    brush.SetStyle(bsClear);
    paper.Canvas.SetBrush(&brush);
    EXPECT_EQ(paper.Canvas.Brush()->Style(), bsClear);
}

// A 4 x 3 glyph: fuchsia where transparent, the bottom-left pixel among them.
void PaintGlyph(TBitmap& glyph) {
    glyph.SetSize(4, 3);
    const TColor rows[3][4] = {{clRed, clFuchsia, clRed, clBlue},
                               {clFuchsia, clLime, clLime, clFuchsia},
                               {clFuchsia, clBlue, clFuchsia, clRed}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            glyph.Canvas()->SetPixel(x, y, rows[y][x]);
}

TEST(CanvasBrushCopy, TransparentPixelsLeaveTheCanvasUnderAClearBrush) {
    TBitmap glyph;
    PaintGlyph(glyph);
    const TColor transparent = glyph.Canvas()->Pixel(0, glyph.Height() - 1);
    EXPECT_EQ(transparent, clFuchsia);

    // The same copy under both styles: transparent pixels leave the canvas as it was under a clear
    // brush and take the brush's yellow under a solid one. Other pixels are copied either way.
    for (TBrushStyle style : {bsClear, bsSolid}) {
        TPaper paper(10, 8);
        paper.Canvas.Brush()->SetColor(clYellow);
        paper.Canvas.Brush()->SetStyle(style);
        paper.Canvas.BrushCopy(Bounds(3, 2, 4, 3), &glyph, Bounds(0, 0, 4, 3), transparent);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const std::uint32_t p = paper.Surface.At(x, y);
                if (!PtInRect(Bounds(3, 2, 4, 3), {x, y})) {
                    EXPECT_EQ(p, kBackground);
                    continue;
                }
                // The target starts at (3, 2), so that offset is taken off to find the source
                // pixel. 0xFFFF00FF is fuchsia in surface order.
                const std::uint32_t source = glyph.Surface().At(x - 3, y - 2);
                if (source == 0xFFFF00FFu)
                    EXPECT_EQ(p, style == bsClear ? kBackground : 0xFFFFFF00u) << x << "," << y;
                else
                    EXPECT_EQ(p, source) << x << "," << y;
            }
    }
}

TEST(CanvasBrushCopy, SystemColourKeysClipAndSourceOutsideTheBitmap) {
    TBitmap glyph;
    glyph.SetSize(2, 2);
    glyph.Canvas()->Brush()->SetColor(clSilver);
    glyph.Canvas()->FillRect({0, 0, 2, 2});
    glyph.Canvas()->SetPixel(1, 0, clNavy);

    TPaper paper(6, 6);
    paper.Canvas.Brush()->SetStyle(bsClear);
    // clBtnFace is silver in the classic scheme, so the silver pixels are the transparent ones.
    paper.Canvas.BrushCopy(Bounds(-1, 4, 2, 2), &glyph, Bounds(0, 0, 2, 2), clBtnFace);
    // Target column -1 is cut off, so just the glyph's right column lands, at x 0. Its navy pixel
    // goes to row 4, while the silver one for row 5 matches the key and is skipped, so 35 of 36
    // pixels stay.
    EXPECT_EQ(paper.Surface.At(0, 4), 0xFF000080u);
    EXPECT_EQ(paper.Count(0xFF000080u), 1);
    EXPECT_EQ(paper.Count(kBackground), 35);

    TPaper beyond(6, 6);
    // Sizes are equal, so target (x, y) reads source (x - 2, y - 2): (3, 2) reads the navy pixel
    // at (1, 0) and (2, 2) the silver one at (0, 0).
    beyond.Canvas.BrushCopy(Bounds(0, 0, 4, 4), &glyph, Bounds(-2, -2, 4, 4), clRed);
    EXPECT_EQ(beyond.Surface.At(0, 0), kBackground); // source (-2, -2) is outside the bitmap
    EXPECT_EQ(beyond.Surface.At(3, 2), 0xFF000080u);
    EXPECT_EQ(beyond.Surface.At(2, 2), 0xFFC0C0C0u);

    TPaper none(4, 4);
    TBitmap empty;
    // An empty bitmap, no bitmap at all and a target of zero width each copy nothing and do not
    // fail.
    none.Canvas.BrushCopy(Bounds(0, 0, 4, 4), &empty, Bounds(0, 0, 4, 4), clRed);
    none.Canvas.BrushCopy(Bounds(0, 0, 4, 4), nullptr, Bounds(0, 0, 4, 4), clRed);
    none.Canvas.BrushCopy(Bounds(0, 0, 0, 4), &glyph, Bounds(0, 0, 2, 2), clRed);
    EXPECT_EQ(none.Count(kBackground), 16);
}

TEST(CanvasBrushCopy, StretchesToNearestPixelsWhenSizesDiffer) {
    TBitmap glyph;
    PaintGlyph(glyph);
    TPaper paper(12, 8);
    paper.Canvas.Brush()->SetStyle(bsClear);
    // Going from 4 x 3 to 8 x 6 doubles both directions, so each source pixel covers a 2 x 2
    // block: target (5, 3) reads source (2, 1).
    paper.Canvas.BrushCopy(Bounds(0, 0, 8, 6), &glyph, Bounds(0, 0, 4, 3), clFuchsia);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t source = glyph.Surface().At(x / 2, y / 2);
            EXPECT_EQ(paper.Surface.At(x, y), source == 0xFFFF00FFu ? kBackground : source)
                << x << "," << y;
        }
}

TEST(Canvas, DrawCopiesTheWholeBitmapWithinTheClip) {
    TBitmap glyph;
    PaintGlyph(glyph);
    TSurface surface(6, 6, kBackground);
    // The clip ends before row 3, while the bitmap would cover rows 1 to 3, so its last row is
    // cut.
    TCanvas canvas(&surface, {}, {0, 0, 6, 3});
    canvas.Draw(3, 1, &glyph);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 3 && y >= 1 && y < 3;
            // Draw has no transparent colour, so fuchsia pixels are copied like the others.
            EXPECT_EQ(surface.At(x, y), inside ? glyph.Surface().At(x - 3, y - 1) : kBackground)
                << x << "," << y;
        }
}

} // namespace
