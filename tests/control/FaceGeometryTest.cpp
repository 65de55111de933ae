// SPDX-License-Identifier: MIT
#include "FaceFixture.h"
#include "KvZarnButtonProbe.h"
#include "control/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks the rounding behind the face's insets, then the regions a paint leaves in the button and
// how long they live. Expected regions are built from literal boxes and vertices, clipped to a
// mask and compared with EqualRgn, so they share no arithmetic with the control. Other tests probe
// single pixels for overlaps and gaps, or compare the count of live regions before and after
// painting and destruction. Sizes run from negative to 100000, since a build must hold there too.
TEST(FaceRounding, QuarterAndThreeTenthsFollowTheOriginalRounding) {
    // Halves go to the even neighbour: 74 / 4 = 18.5 gives 18, and 78 / 4 = 19.5 gives 20.
    const struct {
        int Size, Quarter;
    } quarters[] = {{73, 18}, {74, 18}, {75, 19}, {78, 20}, {10, 2}, {49, 12}};
    for (const auto& c : quarters)
        EXPECT_EQ(NearestQuarter(c.Size), c.Quarter) << c.Size;

    // Not plain ties-to-even: 15 gives 4 from 4.5, but 95 gives 29 from 28.5 and 175 gives 53 from
    // 52.5. The product with 0.3 is itself rounded in extended precision first, and there it can
    // land just above the half.
    const struct {
        int Size, ThreeTenths;
    } tenths[] = {{5, 2},   {15, 4},  {25, 8},   {35, 10},  {49, 15},
                  {73, 22}, {95, 29}, {175, 53}, {-15, -4}, {0, 0}};
    for (const auto& c : tenths)
        EXPECT_EQ(NearestThreeTenths(c.Size), c.ThreeTenths) << c.Size;
}

#if defined(__x86_64__) || defined(__i386__)
// ASSERT ends the loop at the first mismatch instead of reporting up to 101001 of them. nearbyintl
// follows the current rounding mode, by default to nearest with ties to even.
TEST(FaceRounding, ThreeTenthsMatchesExtendedPrecisionOverTheWholeSizeRange) {
    // long double is the 80-bit format here, the precision the rule is defined in.
    for (int w = -1000; w <= 100000; ++w)
        ASSERT_EQ(NearestThreeTenths(w), static_cast<int>(std::nearbyintl(w * 0.3L))) << w;
}
#endif

// The regions of the default size, built again from the box and vertex numbers they must have.
struct TExpectedSet {
    // Borrowed handles: the caller's TOwnedRegion objects must outlive the comparison. The sets
    // are brace-initialised, so the order of these fields matters.
    HRGN Top, Left, Bottom, Right, Center;
};

void ExpectRegionsEqual(const TKvZarnButton& b, const TExpectedSet& e) {
    EXPECT_TRUE(EqualRgn(b.TopRegion(), e.Top));
    EXPECT_TRUE(EqualRgn(b.LeftRegion(), e.Left));
    EXPECT_TRUE(EqualRgn(b.BottomRegion(), e.Bottom));
    EXPECT_TRUE(EqualRgn(b.RightRegion(), e.Right));
    EXPECT_TRUE(EqualRgn(b.CenterRegion(), e.Center));
    // CombineRgn needs an existing destination, hence the empty rectangle. The face must equal the
    // union of the five parts, with no pixel more or less.
    const TOwnedRegion face(CreateRectRgn(0, 0, 0, 0));
    for (HRGN part : {e.Top, e.Left, e.Bottom, e.Right, e.Center})
        CombineRgn(face, face, part, RGN_OR);
    EXPECT_TRUE(EqualRgn(b.FaceRegion(), face));
}

// The caller owns the region returned.
HRGN Polygon(std::initializer_list<TPoint> points) {
    return CreatePolygonRgn(points.begin(), static_cast<int>(points.size()), ALTERNATE);
}

// Works in place and returns the same handle, so a fresh Polygon can be wrapped, clipped and
// handed to one TOwnedRegion without a second region to free.
HRGN Clipped(HRGN region, HRGN mask) {
    CombineRgn(region, region, mask, RGN_AND);
    return region;
}

// Only the ring's outer box depends on the style: 2 2 71 47 when flat, 1 1 72 48 when raised. The
// wedges' vertices and the centre stay the same.
TEST(FaceGeometry, DefaultEllipseInBothStyles) {
    for (const auto& [style, inset] : {std::pair{stFlat, 2}, std::pair{stRaised, 1}}) {
        TPaintedButton p(73, 49, shEllipse, style);
        const TOwnedRegion ring(CreateEllipticRgn(inset, inset, 73 - inset, 49 - inset));
        const TOwnedRegion inner(CreateEllipticRgn(18, 12, 55, 37));
        // The inner ellipse lies within the outer one, so XOR removes it and leaves a ring.
        CombineRgn(ring, ring, inner, RGN_XOR);
        const TOwnedRegion top(Clipped(Polygon({{3, 1}, {69, 1}, {36, 22}}), ring));
        const TOwnedRegion left(Clipped(Polygon({{1, 3}, {1, 45}, {34, 24}}), ring));
        const TOwnedRegion bottom(Clipped(Polygon({{3, 47}, {69, 47}, {36, 26}}), ring));
        const TOwnedRegion right(Clipped(Polygon({{71, 45}, {71, 3}, {38, 24}}), ring));
        const TOwnedRegion centre(CreateEllipticRgn(21, 15, 52, 34));
        SCOPED_TRACE(style == stFlat ? "flat" : "raised");
        ExpectRegionsEqual(*p.Button, {top, left, bottom, right, centre});
    }
}

TEST(FaceGeometry, DefaultDiamondIsTheSameInBothStyles) {
    for (TStyle style : {stFlat, stRaised}) {
        TPaintedButton p(73, 49, shDiamond, style);
        const TOwnedRegion cut(CreateEllipticRgn(22, 15, 51, 34));
        const TOwnedRegion frame(CreateRectRgn(0, 0, 73, 49));
        // The ellipse lies inside the frame, so XOR turns it into a hole in the 73 by 49 box.
        CombineRgn(cut, cut, frame, RGN_XOR);
        const TOwnedRegion top(Clipped(Polygon({{20, 13}, {36, 3}, {52, 12}, {36, 22}}), cut));
        const TOwnedRegion left(Clipped(Polygon({{3, 24}, {18, 14}, {34, 24}, {18, 34}}), cut));
        const TOwnedRegion bottom(
            Clipped(Polygon({{21, 35}, {36, 26}, {52, 35}, {36, 45}}), cut));
        const TOwnedRegion right(
            Clipped(Polygon({{38, 24}, {54, 14}, {69, 24}, {54, 34}}), cut));
        const TOwnedRegion centre(CreateEllipticRgn(25, 18, 48, 31));
        SCOPED_TRACE(style == stFlat ? "flat" : "raised");
        ExpectRegionsEqual(*p.Button, {top, left, bottom, right, centre});
    }
}

TEST(FaceGeometry, SeamsAndTheMoatBelongToNoRegion) {
    for (TButtonShape shape : {shEllipse, shDiamond}) {
        TPaintedButton p(73, 49, shape);
        const TKvZarnButton& b = *p.Button;
        const HRGN five[] = {b.TopRegion(), b.BottomRegion(), b.LeftRegion(), b.RightRegion(),
                             b.CenterRegion()};
        // inSeveral would reveal overlapping parts, inFaceOnly a face pixel that belongs to no
        // part; inNone must be positive because the seams do exist.
        int inNone = 0, inSeveral = 0, inFaceOnly = 0;
        for (int y = 0; y < 49; ++y)
            for (int x = 0; x < 73; ++x) {
                int hits = 0;
                for (HRGN r : five)
                    hits += PtInRegion(r, x, y);
                inNone += hits == 0;
                inSeveral += hits > 1;
                inFaceOnly += hits == 0 && PtInRegion(b.FaceRegion(), x, y);
            }
        EXPECT_EQ(inSeveral, 0);
        EXPECT_EQ(inFaceOnly, 0);
        EXPECT_GT(inNone, 0);
        // Straight up from the centre's box lies the moat; on the diagonal near a corner, a gap.
        const int moatY = shape == shEllipse ? 13 : 17;
        // For the ellipse, row 13 lies between the hole's top at 12 and the centre's top at 15;
        // for the diamond, row 17 lies between 15 and 18.
        EXPECT_FALSE(PtInRegion(b.FaceRegion(), 36, moatY));
        EXPECT_TRUE(PtInRegion(b.CenterRegion(), 36, 24));
    }
}

// A quarter of 10 rounds to 2, so the ring's inner box 2 2 8 8 equals its outer box and the XOR
// leaves nothing for the wedges. The centre's box, inset by 5, has no area. The six regions still
// exist, but as empty ones.
TEST(FaceGeometry, TenByTenFlatEllipseHasOnlyItsRim) {
    TPaintedButton p(10, 10, shEllipse, stFlat);
    for (HRGN r : {p.Button->FaceRegion(), p.Button->TopRegion(), p.Button->BottomRegion(),
                   p.Button->LeftRegion(), p.Button->RightRegion(), p.Button->CenterRegion()}) {
        TRect box;
        EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    }
    // The rim's well is painted in the face colour.
    EXPECT_EQ(p.At(4, 4), ColorToRGB(clBtnFace));
}

TEST(FaceGeometry, OddAndExtremeSizesBuildSixRegionsWithoutFailing) {
    const std::size_t before = LiveRegionCount();
    const struct {
        int W, H;
    } sizes[] = {{0, 0},         {-1, -1},    {1, 1},      {3, 2},          {12, 12},
                 {-1000, -1000}, {100000, 5}, {5, 100000}, {-1000, 100000}, {100000, 100000}};
    for (const auto& s : sizes)
        for (TButtonShape shape : {shEllipse, shDiamond})
            for (TStyle style : {stFlat, stRaised}) {
                // A small form: only the control's regions grow with its size.
                TPaintedButton p(s.W, s.H, shape, style, 64, 64);
                // The form paints no control without an area; the build must still hold.
                if (s.W <= 0 || s.H <= 0) TKvZarnButtonProbe::Paint(*p.Button);
                // Counted while the button is alive: it holds exactly six regions at any size,
                // with no rim, mask or other helper left over. The button dies at the end of each
                // round, so the next one starts from the same count.
                EXPECT_EQ(LiveRegionCount(), before + 6) << s.W << "x" << s.H;
            }
    EXPECT_EQ(LiveRegionCount(), before);
}

TEST(FaceGeometry, EveryPaintReplacesTheSetAndDestroyingReleasesIt) {
    const std::size_t before = LiveRegionCount();
    {
        // The inner block ends the button's life before the final count.
        TPaintedButton p(73, 49);
        for (int i = 0; i < 20; ++i) {
            p.Button->SetBounds(TPaintedButton::Margin, TPaintedButton::Margin, 40 + i, 30 + i);
            p.Button->SetButtonShape(i % 2 ? shDiamond : shEllipse);
            p.Paint();
            EXPECT_EQ(LiveRegionCount(), before + 6);
        }
        TRect box;
        GetRgnBox(p.Button->FaceRegion(), &box);
        // The last round is 59 wide. A face kept from the first paint, 73 wide, would reach past
        // that.
        EXPECT_LE(box.Right, 40 + 19);
    }
    EXPECT_EQ(LiveRegionCount(), before);
}

} // namespace
