/*
 * Checks the arithmetic that links tile numbers, world coordinates and picture pixels.
 * Compile-time assertions pin the rectangle and its grid first, then two tables of known points go
 * through the conversions: one compares whole pixels, the other compares fractional positions in
 * both directions. The last tests cover scaled lengths and the rule that edges count as outside.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "map/world.h"

namespace sortie::map::world {
namespace {

static_assert(kRight == 125829120 && kBottom == -377487360);
static_assert(kColumns * kTileSize == kWidth && kRows * kTileSize == kHeight);
static_assert(kTiles == 204800);

struct TileCase {
    int k;
    int column, row;
    std::int64_t X, Z;
    int pixelX, pixelY;  // the pixel that holds the centre in the 960 x 480 picture
};
std::ostream& operator<<(std::ostream& os, const TileCase& c) {
    return os << "tile " << c.k;
}

class TileCentreTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TileCentreTest, liesWhereTheGridPutsIt) {
    const TileCase& c = GetParam();
    EXPECT_EQ(TileColumn(c.k), c.column);
    EXPECT_EQ(TileRow(c.k), c.row);
    EXPECT_EQ(TileCentreX(c.k), c.X);
    EXPECT_EQ(TileCentreZ(c.k), c.Z);
    // A tile is 262144 units wide, or 1.5 pixels at width 960, so the centre of tile 0 falls at
    // 0.75 and the cast truncates it to pixel 0.
    EXPECT_EQ(static_cast<int>(PixelX(static_cast<double>(c.X), kPictureWidth)), c.pixelX);
    EXPECT_EQ(static_cast<int>(PixelY(static_cast<double>(c.Z), kPictureHeight)), c.pixelY);
}

INSTANTIATE_TEST_SUITE_P(Corners, TileCentreTest,
                         ::testing::Values(TileCase{0, 0, 0, -41811968, -461242368, 0, 0},
                                           TileCase{639, 639, 0, 125698048, -461242368, 959, 0},
                                           TileCase{640, 0, 1, -41811968, -460980224, 0, 2},
                                           TileCase{204799, 639, 319, 125698048, -377618432, 959,
                                                    479}));

struct PixelCase {
    double X, Z;
    double x, y;
};
std::ostream& operator<<(std::ostream& os, const PixelCase& c) {
    return os << "(" << c.X << ", " << c.Z << ")";
}

class PixelRuleTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelRuleTest, mapsBothWaysOnTheNineSixtyPicture) {
    const PixelCase& c = GetParam();
    EXPECT_DOUBLE_EQ(PixelX(c.X, kPictureWidth), c.x);
    EXPECT_DOUBLE_EQ(PixelY(c.Z, kPictureHeight), c.y);
    EXPECT_DOUBLE_EQ(WorldX(c.x, kPictureWidth), c.X);
    EXPECT_DOUBLE_EQ(WorldZ(c.y, kPictureHeight), c.Z);
}

// The right and bottom edges map to 960 and 480, one past the last pixel. The last case lies one
// tile in from the top left corner, hence 1.5.
INSTANTIATE_TEST_SUITE_P(
    Edges, PixelRuleTest,
    ::testing::Values(PixelCase{-41943040, -461373440, 0, 0},
                      PixelCase{125829120, -377487360, 960, 480},
                      PixelCase{-41943040 + 167772160 / 2, -461373440 + 83886080 / 2, 480, 240},
                      PixelCase{-41943040 + 262144, -461373440 + 262144, 1.5, 1.5}));

TEST(WorldRectTest, aRadiusScalesByTheHorizontalFactor) {
    EXPECT_DOUBLE_EQ(PixelLength(167772160, 960), 960);
    // Four tiles are 1048576 units and exactly 6 pixels; the extra unit adds about 0.000006, which
    // the tolerance admits.
    EXPECT_NEAR(PixelLength(1048577, 960), 6.0, 1e-5);
    EXPECT_DOUBLE_EQ(PixelLength(262144, 1920), 3.0);
}

TEST(WorldRectTest, strictlyInsideExcludesEveryEdge) {
    EXPECT_TRUE(StrictlyInside(kLeft + 1, kTop + 1));
    EXPECT_TRUE(StrictlyInside(kRight - 1, kBottom - 1));
    // -400000000 lies between kTop and kBottom, so only the X edge can make this false.
    EXPECT_FALSE(StrictlyInside(kLeft, -400000000));
    EXPECT_FALSE(StrictlyInside(kRight, -400000000));
    EXPECT_FALSE(StrictlyInside(0, kTop));
    EXPECT_FALSE(StrictlyInside(0, kBottom));
}

}  // namespace
}  // namespace sortie::map::world
