/*
 * Checks which pixels make up a circle outline and how such an outline is painted into a picture.
 * CircleOutline is compared with exact lists for small radii, and by general properties for larger
 * ones. DrawCircle is then tried with centres near an edge, outside the picture and at unusable
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include "map/raster.h"

namespace sortie::map {
namespace {

using Offsets = std::vector<PixelOffset>;

struct OutlineCase {
    double radius;
    // Ordered by dx, then dy. The vectors are compared element by element, so the order in which
    // CircleOutline returns its pixels counts as well.
    Offsets pixels;  // sorted
};
std::ostream& operator<<(std::ostream& os, const OutlineCase& c) {
    return os << "radius " << c.radius;
}

class CircleOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(CircleOutlineTest, smallRadiiGiveTheseRings) {
    EXPECT_EQ(CircleOutline(GetParam().radius), GetParam().pixels);
}

const Offsets kCentre = {{0, 0}};
const Offsets kPlus = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
const Offsets kRing = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

// The four tile circles of the terrain map are 0.0000057, 0.375, 0.75 and
// 1.125 pixels across the 960-pixel picture.
INSTANTIATE_TEST_SUITE_P(TileRadii, CircleOutlineTest,
                         ::testing::Values(OutlineCase{0.0, kCentre}, OutlineCase{5.7e-6, kCentre},
                                           OutlineCase{0.375, kCentre}, OutlineCase{0.75, kPlus},
                                           OutlineCase{1.0, kPlus}, OutlineCase{1.125, kRing}));

TEST(CircleOutlineTest, largerOutlinesAreSymmetricClosedAndOnePixelFromTheCircle) {
    for (double radius : {2.0, 3.3, 6.0000057, 10.5, 40.0}) {
        SCOPED_TRACE(radius);
        Offsets ring = CircleOutline(radius);
        std::set<PixelOffset> set(ring.begin(), ring.end());
        ASSERT_EQ(set.size(), ring.size()) << "each pixel once";
        for (const PixelOffset& o : ring) {
            EXPECT_LE(std::abs(std::hypot(o.dx, o.dy) - radius), 0.75);
            // Mirroring dx and swapping dx with dy together generate all eight symmetries of a
            // circle on the grid, so these two lookups are enough.
            EXPECT_TRUE(set.count({-o.dx, o.dy}) && set.count({o.dy, o.dx}));
            // Closed: every pixel touches two others of the ring.
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && set.count({o.dx + dx, o.dy + dy}))
                        ++neighbours;
            EXPECT_GE(neighbours, 2);
        }
    }
}

TEST(CircleOutlineTest, unusableRadiiGiveNothing) {
    EXPECT_TRUE(CircleOutline(-1).empty());
    EXPECT_TRUE(CircleOutline(std::nan("")).empty());
    EXPECT_TRUE(CircleOutline(INFINITY).empty());
}

TEST(DrawCircleTest, paintsAroundThePixelHoldingTheCentreAndClipsAtTheEdges) {
    Picture picture(8, 6, {1, 2, 3});
    // The centre lies in pixel (0, 0), and 1.125 gives the ring of eight. Five of those pixels
    // have a negative coordinate, which leaves three.
    DrawCircle(picture, {0.9, 0.2, 1.125}, {255, 0, 0});
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) == Rgb{255, 0, 0})
                painted.insert({x, y});
    std::set<std::pair<int, int>> want = {{1, 0}, {1, 1}, {0, 1}};  // around (0, 0), clipped
    EXPECT_EQ(painted, want);
    EXPECT_EQ(picture.at(0, 0), (Rgb{1, 2, 3})) << "an outline, no fill";

    // Converting 1e12 or NaN to int is undefined in C++, so such centres have to be sorted out
    // before a conversion.
    DrawCircle(picture, {1e12, -1e12, 5}, {0, 0, 0});
    DrawCircle(picture, {std::nan(""), 0, 5}, {0, 0, 0});
    // The centre is outside on the left, but the outline still reaches in: -3 + 4 = 1, the pixel
    // checked below.
    DrawCircle(picture, {-3, 3, 4}, {9, 9, 9});
    EXPECT_EQ(picture.at(1, 3), (Rgb{9, 9, 9}));
}

}  // namespace
}  // namespace sortie::map
