// SPDX-License-Identifier: MIT
#include "FaceFixture.h"

#include <gtest/gtest.h>

namespace {

// What the face must look like without labels: the bevel fills applied in order to a model of
// the control's pixels, from the regions themselves.
class TBevelModel {
public:
    // One pixel more on every side than the control, because the bevel shifts a region by one
    // up-left and one down-right.
    TBevelModel(int W, int H) : FW(W + 2), FH(H + 2), FPixels(FW * FH, kUntouched) {}

    // The order is what makes the edges: each fill covers most of the one before, so the two
    // shifted fills survive only as a thin border around the last.
    void Bevel(HRGN region, COLORREF first, COLORREF second, COLORREF fill) {
        Fill(region, -1, -1, first);
        Fill(region, 1, 1, second);
        Fill(region, 0, 0, fill);
    }

    // Takes x from -1 to W and y from -1 to H and does no range check. For W = 73 a row has 75
    // entries, so (0, 0) is entry 1 * 75 + 1 = 76.
    COLORREF At(int x, int y) const { return FPixels[(y + 1) * FW + (x + 1)]; }

    // The top byte is set, so it differs from any 0x00BBGGRR colour, white included.
    static constexpr COLORREF kUntouched = 0xFFFFFFFF;

private:
    // Tests the shifted-back point instead of moving the region: pixel (x, y) is in the region
    // offset by (dx, dy) when (x - dx, y - dy) is in the region itself. The button's own face
    // region can thus be passed in and stays untouched.
    void Fill(HRGN region, int dx, int dy, COLORREF colour) {
        for (int y = -1; y < FH - 1; ++y)
            for (int x = -1; x < FW - 1; ++x)
                if (PtInRegion(region, x - dx, y - dy)) FPixels[(y + 1) * FW + (x + 1)] = colour;
    }

    // Must stay declared before FPixels: members are initialised in declaration order, and the
    // vector's size is computed from both.
    int FW, FH;
    std::vector<COLORREF> FPixels;
};

void ExpectFaceMatchesModel(int W, int H, TButtonShape shape, TStyle style) {
    TPaintedButton p(W, H, shape, style);
    // Without letters only the bevels remain. The constructor has already painted the default
    // caption, so a second paint is needed.
    p.Button->SetCaption("");
    p.Paint();
    const COLORREF high = ColorToRGB(clBtnHighlight), low = ColorToRGB(clBtnShadow),
                   face = ColorToRGB(clBtnFace);
    TBevelModel model(W, H);
    if (style == stFlat) {
        // Built from literal insets, not taken from the control, which does not keep its rim. For
        // 73 by 49 the rhombus is (36, 1), (71, 24), (36, 47), (1, 24).
        const TOwnedRegion rim(shape == shEllipse ? CreateEllipticRgn(1, 1, W - 1, H - 1) : [&] {
            const TPoint rhombus[4] = {
                {(W - 1) / 2, 1}, {W - 2, (H - 1) / 2}, {(W - 1) / 2, H - 2}, {1, (H - 1) / 2}};
            return CreatePolygonRgn(rhombus, 4, ALTERNATE);
        }());
        // Low comes first and high second, the reverse of the face below, so the rim looks sunken
        // and the face raised. The rim must precede the face, whose fills go over its well.
        model.Bevel(rim, low, high, face);
    }
    model.Bevel(p.Button->FaceRegion(), high, low, face);

    int mismatches = 0;
    for (int y = -1; y <= H; ++y)
        for (int x = -1; x <= W; ++x) {
            // The model does not clip, so a bevel may mark pixels in the border around the
            // control; the comparison expects the backdrop there instead.
            const COLORREF expected = model.At(x, y);
            const COLORREF actual = p.At(x, y);
            const bool inControl = x >= 0 && y >= 0 && x < W && y < H;
            // Outside the control nothing may be drawn; inside, untouched pixels keep the form's.
            const COLORREF want = expected == TBevelModel::kUntouched || !inControl
                                      ? ColorToRGB(TPaintedButton::Backdrop)
                                      : expected;
            // The counter moves only on a mismatch. The first five are reported one by one, the
            // rest only through the total.
            if (actual != want && mismatches++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << actual
                              << " not " << want;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(FacePaint, PixelsAreTheRimThenTheFaceBevel) {
    for (TButtonShape shape : {shEllipse, shDiamond})
        for (TStyle style : {stFlat, stRaised})
            for (auto [W, H] : {std::pair{73, 49}, std::pair{160, 100}, std::pair{31, 57}}) {
                SCOPED_TRACE(testing::Message() << W << "x" << H << " shape " << int(shape)
                                                << " style " << int(style));
                ExpectFaceMatchesModel(W, H, shape, style);
            }
}

TEST(FacePaint, RaisedStyleLeavesTheGapsToTheParent) {
    TPaintedButton p(73, 49, shEllipse, stRaised);
    // A corner of the box and the moat above the centre show the form.
    EXPECT_EQ(p.At(0, 0), ColorToRGB(TPaintedButton::Backdrop));
    // In the flat style the rim's well would fill this pixel with the face colour.
    EXPECT_EQ(p.At(36, 13), ColorToRGB(TPaintedButton::Backdrop));
}

TEST(FacePaint, SwappedEdgeColoursSinkTheFaceAndRaiseTheRim) {
    TPaintedButton normal(73, 49);
    TPaintedButton swapped(73, 49);
    swapped.Button->ColorOptions()->SetColorHigh(clBtnShadow);
    swapped.Button->ColorOptions()->SetColorLow(clBtnHighlight);
    swapped.Paint();
    const COLORREF high = ColorToRGB(clBtnHighlight), low = ColorToRGB(clBtnShadow);
    int swappedPixels = 0;
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 73; ++x) {
            const COLORREF a = normal.At(x, y), b = swapped.At(x, y);
            // Pixels of other colours are skipped, as only the two edge colours trade places.
            if (a == high || a == low) {
                EXPECT_EQ(b, a == high ? low : high) << x << "," << y;
                ++swappedPixels;
            }
        }
    // Guards against passing without having compared any edge pixels.
    EXPECT_GT(swappedPixels, 100);
}

TEST(FacePaint, RepaintAfterTheCaptionLeftTheBrushClearIsIdentical) {
    TPaintedButton p(73, 49);
    // A precondition, not the result: the test means something only if the last paint left a clear
    // brush. The fills of the next paint must then set the brush up again themselves.
    ASSERT_EQ(p.Button->Canvas()->Brush()->Style(), bsClear);
    // Held as an object, not a reference, because the form's surface is painted over next.
    const TSurface first = p.Form->Surface();
    p.Paint();
    EXPECT_TRUE(first == p.Form->Surface());
}

TEST(FacePaint, CanvasHoldsTheFaceColourAndTheFontWhenLabelsStart) {
    TPaintedButton p(73, 49);
    TFont big;
    big.SetSize(14);
    p.Button->SetFont(&big);
    p.Button->ColorOptions()->SetFaceColor(clRed);
    p.Paint();
    // After the paint the canvas keeps the font and a clear brush of the last fill colour.
    EXPECT_EQ(p.Button->Canvas()->Font()->Size(), 14);
    // Red is the face colour, and the last of the three bevel fills is the one in place, so it is
    // the colour that stays after the high and low edges.
    EXPECT_EQ(p.Button->Canvas()->Brush()->Color(), clRed);
    EXPECT_EQ(p.Button->Canvas()->Brush()->Style(), bsClear);
}

} // namespace
