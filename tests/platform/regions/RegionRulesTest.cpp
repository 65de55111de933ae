// SPDX-License-Identifier: MIT
// Pixel rules of the primitives: small hand-drawn cases and the measured GDI fixtures.
#include "RegionModel.h"

#include <fstream>
#include <map>

namespace {

using namespace regions_test;

// Pixel art: one string per row from row `top` on, '#' for a pixel, anything else for none.
TRegion FromArt(int left, int top, const std::vector<std::string>& rows) {
    TRegion r;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#') {
                const int px = left + static_cast<int>(x), py = top + static_cast<int>(y);
                r = TRegion::Combine(r, TRegion::FromRect(px, py, px + 1, py + 1), TRegionOp::Or);
            }
    return r;
}

TEST(RegionRules, RectanglesAreSortedAndHalfOpen) {
    struct TCase {
        TRect Box;
        TRect Bounds;
        std::uint64_t Pixels;
    } cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, 100},
        {{5, 5, 3, 3}, {3, 3, 5, 5}, 4},
        {{10, 0, 0, 10}, {0, 0, 10, 10}, 100},
        {{-3, -2, 1, 1}, {-3, -2, 1, 1}, 12},
        {{3, 3, 3, 8}, {}, 0},
        {{3, 3, 8, 3}, {}, 0},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         0xFFFFFFFFull * 0xFFFFFFFFull},
    };
    for (const TCase& c : cases) {
        const TRegion r = TRegion::FromRect(c.Box.Left, c.Box.Top, c.Box.Right, c.Box.Bottom);
        SCOPED_TRACE(::testing::Message() << c.Box.Left << "," << c.Box.Top << "," << c.Box.Right
                                          << "," << c.Box.Bottom);
        ExpectCanonical(r);
        EXPECT_EQ(r.Bounds(), c.Bounds);
        EXPECT_EQ(r.PixelCount(), c.Pixels);
        EXPECT_EQ(r.IsRect(), c.Pixels > 0);
        if (c.Pixels > 0) {
            EXPECT_TRUE(r.Contains(c.Bounds.Left, c.Bounds.Top));
            EXPECT_TRUE(r.Contains(c.Bounds.Right - 1, c.Bounds.Bottom - 1));
            EXPECT_FALSE(r.Contains(c.Bounds.Right, c.Bounds.Top));
            EXPECT_FALSE(r.Contains(c.Bounds.Left, c.Bounds.Bottom));
        }
    }
}

TEST(RegionRules, SmallEllipsesLoseTheirRightColumnAndBottomRow) {
    struct TCase {
        TRect Box;
        std::vector<std::string> Art; // from the reduced box's top-left corner
    } cases[] = {
        {{0, 0, 0, 9}, {}},                  // width 0
        {{0, 0, 1, 9}, {}},                  // width 1: reduced width 0
        {{0, 0, 2, 4}, {"#", "#", "#"}},     // width 2: one column
        {{0, 0, 3, 3}, {"##", "##"}},        // reduced 2 x 2 scans to a square
        {{4, 4, 0, 0}, {".#", "###", ".#"}}, // sorted first; rows symmetric
        {{0, 0, 6, 5}, {".###", "#####", "#####", ".###"}},
        {{0, 0, 10, 10},
         {"...###", ".#######", ".#######", "#########", "#########", "#########", ".#######",
          ".#######", "...###"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Box.Left << "," << c.Box.Top << "," << c.Box.Right
                                          << "," << c.Box.Bottom);
        const TRegion r = TRegion::FromEllipse(c.Box.Left, c.Box.Top, c.Box.Right, c.Box.Bottom);
        const int left = std::min(c.Box.Left, c.Box.Right);
        const int top = std::min(c.Box.Top, c.Box.Bottom);
        ExpectCanonical(r);
        EXPECT_EQ(r, FromArt(left, top, c.Art));
    }
}

TEST(RegionRules, EllipseBoxesOfTheControl) {
    const TRegion ten = TRegion::FromEllipse(0, 0, 10, 10);
    EXPECT_EQ(ten.Bounds(), (TRect{0, 0, 9, 9}));
    EXPECT_EQ(ten.PixelCount(), 61u);
    EXPECT_EQ(TRegion::FromEllipse(21, 15, 52, 34).Bounds(), (TRect{21, 15, 51, 33}));
    // A 10 x 10 flat control's ring: outer and inner ellipse share a box, nothing is left.
    const TRegion ring = TRegion::Combine(TRegion::FromEllipse(2, 2, 8, 8),
                                          TRegion::FromEllipse(2, 2, 8, 8), TRegionOp::Xor);
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_TRUE(TRegion::FromEllipse(5, 5, 5, 5).IsEmpty());
}

// Boxes so tall and thin that the scan ends before the top row (the measured implementation gives
// no reliable answer there): the rows it never reaches repeat the last one it reached, so the
// shape stays symmetric, one run a row, narrowing outwards, without holes.
TEST(RegionRules, TallThinEllipsesHaveNoHoles) {
    struct TCase {
        int Width, Height;
        int X0, X1;   // top and bottom run
        int FirstRow; // top row; the bottom row mirrors it
    } cases[] = {{3, 30, 0, 2, 0}, {4, 30, 1, 2, 0}, {5, 40, 1, 3, 2}, {6, 48, 2, 3, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Width << "x" << c.Height);
        const TRegion r = TRegion::FromEllipse(0, 0, c.Width, c.Height);
        ExpectCanonical(r);
        EXPECT_EQ(r.Bounds().Top, c.FirstRow);
        EXPECT_EQ(r.Bounds().Bottom, c.Height - 1 - c.FirstRow);
        const TRegionBand first = r.Band(0);
        EXPECT_EQ(std::vector<int>(first.Xs.begin(), first.Xs.end()),
                  (std::vector<int>{c.X0, c.X1}));
    }
    for (int w = 3; w <= 8; ++w)
        for (int h = 2 * w; h <= 200; ++h) {
            SCOPED_TRACE(::testing::Message() << w << "x" << h);
            const TRegion r = TRegion::FromEllipse(0, 0, w, h);
            const TRect box = r.Bounds();
            std::vector<int> lefts; // x0 of each row from the top one on
            r.ForEachRow([&](int y, std::span<const int> xs) {
                ASSERT_EQ(xs.size(), 2u);
                EXPECT_EQ(xs[0] + xs[1], w - 1);                        // symmetric in x
                EXPECT_EQ(y, box.Top + static_cast<int>(lefts.size())); // no holes
                lefts.push_back(xs[0]);
            });
            EXPECT_TRUE(std::equal(lefts.begin(), lefts.end(), lefts.rbegin())); // symmetric in y
            EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.begin() + (lefts.size() + 1) / 2,
                                       std::greater<>())); // widest in the middle
            EXPECT_EQ(box.Top + box.Bottom, h - 1);
        }
}

TEST(RegionRules, PolygonBoundariesFollowTheTopLeftRule) {
    struct TCase {
        const char* Name;
        std::vector<TPoint> Points;
        std::vector<std::string> Art; // from (0, 0)
    } cases[] = {
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {"####", "####", "####", "####"}},
        {"square backwards", {{0, 4}, {4, 4}, {4, 0}, {0, 0}}, {"####", "####", "####", "####"}},
        {"right triangle", {{0, 0}, {4, 0}, {0, 4}}, {"####", "###", "##", "#"}},
        // Apex at the top holds no pixel; crossings round up on both sides.
        {"lone top vertex", {{2, 0}, {4, 4}, {0, 4}}, {"", "..#", ".##", ".###"}},
        {"lone bottom vertex", {{0, 0}, {4, 0}, {2, 4}}, {"####", ".###", ".##", "..#"}},
        {"diamond", {{2, 0}, {4, 2}, {2, 4}, {0, 2}}, {"", ".##", "####", ".##"}},
        {"collinear", {{0, 0}, {2, 2}, {4, 4}}, {}},
        {"coincident", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, {}},
        {"flat", {{0, 2}, {5, 2}, {9, 2}}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (TFillMode mode : {TFillMode::Alternate, TFillMode::Winding}) {
            const TRegion r = TRegion::FromPolygon(c.Points, mode);
            ExpectCanonical(r);
            EXPECT_EQ(r, FromArt(0, 0, c.Art)) << RowsText(r);
        }
    }
}

TEST(RegionRules, FillModesDifferWhereThePolygonOverlapsItself) {
    // The same square walked twice: every point is enclosed twice.
    const std::vector<TPoint> twice{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(TRegion::FromPolygon(twice, TFillMode::Alternate).IsEmpty());
    EXPECT_EQ(TRegion::FromPolygon(twice, TFillMode::Winding), TRegion::FromRect(0, 0, 4, 4));

    // Pentagram: even-odd leaves the centre out, non-zero winding fills it.
    const std::vector<TPoint> star{{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const TRegion alternate = TRegion::FromPolygon(star, TFillMode::Alternate);
    const TRegion winding = TRegion::FromPolygon(star, TFillMode::Winding);
    EXPECT_FALSE(alternate.Contains(10, 10));
    EXPECT_TRUE(winding.Contains(10, 10));
    EXPECT_EQ(TRegion::Combine(alternate, winding, TRegionOp::Diff), TRegion());
    EXPECT_EQ(MaskOfRegion(alternate), PolygonMask(star, TFillMode::Alternate));
    EXPECT_EQ(MaskOfRegion(winding), PolygonMask(star, TFillMode::Winding));
}

// Blocks of a fixture: the header line ("E w h" or "P name ... coordinates") and its rows.
std::vector<std::pair<std::string, std::string>> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ZARN_TEST_DATA) + "/gdi/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::pair<std::string, std::string>> blocks;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "end") continue;
        if (line[0] == 'E' || line[0] == 'P')
            blocks.push_back({line, ""});
        else if (!blocks.empty())
            blocks.back().second += line + '\n';
    }
    return blocks;
}

TEST(RegionFixtures, EveryMeasuredEllipseMatches) {
    const auto blocks = ReadFixture("ellipse-spans.txt");
    ASSERT_GT(blocks.size(), 2000u);
    for (const auto& [header, rows] : blocks) {
        std::istringstream in(header);
        char tag;
        int w, h;
        in >> tag >> w >> h;
        const TRegion r = TRegion::FromEllipse(0, 0, w, h);
        ASSERT_EQ(RowsText(r), rows) << header;
        ExpectCanonical(r);
    }
}

TEST(RegionFixtures, EveryMeasuredPolygonMatches) {
    const auto blocks = ReadFixture("polygon-spans.txt");
    ASSERT_EQ(blocks.size(), 65u);
    for (const auto& [header, rows] : blocks) {
        // Name words are not numbers ("diamond-top 73x49"); the numbers are the vertices.
        std::istringstream in(header.substr(2));
        std::vector<int> numbers;
        std::string word;
        while (in >> word) {
            std::size_t used = 0;
            try {
                const int v = std::stoi(word, &used);
                if (used == word.size()) numbers.push_back(v);
            } catch (const std::invalid_argument&) {
            }
        }
        ASSERT_EQ(numbers.size() % 2, 0u) << header;
        std::vector<TPoint> points;
        for (std::size_t i = 0; i < numbers.size(); i += 2)
            points.push_back({numbers[i], numbers[i + 1]});
        const TRegion r = TRegion::FromPolygon(points, TFillMode::Alternate);
        EXPECT_EQ(RowsText(r), rows) << header;
        ExpectCanonical(r);
    }
}

// Every box of the fixture's sizes at random places and with corners swapped is the measured
// shape moved there.
TEST(RegionFixtures, EllipsesMoveWithTheirBox) {
    std::map<std::pair<int, int>, TRegion> measured;
    for (const auto& [header, rows] : ReadFixture("ellipse-spans.txt")) {
        std::istringstream in(header);
        char tag;
        int w, h;
        in >> tag >> w >> h;
        measured[{w, h}] = TRegion::FromEllipse(0, 0, w, h);
    }
    TShapes random(7);
    int checked = 0;
    while (checked < 2000) {
        const int w = random.Uniform(0, 48), h = random.Uniform(0, 48);
        const auto it = measured.find({w, h});
        if (it == measured.end()) continue;
        const int x = random.Uniform(-1000, 100000), y = random.Uniform(-1000, 100000);
        TRegion expected = it->second;
        ASSERT_TRUE(expected.Offset(x, y));
        const bool swapX = random.Uniform(0, 1), swapY = random.Uniform(0, 1);
        const TRegion r = TRegion::FromEllipse(swapX ? x + w : x, swapY ? y + h : y,
                                               swapX ? x : x + w, swapY ? y : y + h);
        ASSERT_EQ(r, expected) << w << "x" << h << " at " << x << "," << y;
        ++checked;
    }
}

} // namespace
