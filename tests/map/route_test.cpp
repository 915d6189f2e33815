/*
 * Checks the bearing from one point to another, its written form and the place of a name beside
 * the end of a route. The bearing cases give offsets from a fixed base and the whole degrees
 * expected, with zero towards falling z and a clockwise turn towards rising x. The label cases
 * give the two ends of a route and the top left corner expected for the name, which has to lie
 * wholly within the picture.
 */
#include "map/route.h"

#include <gtest/gtest.h>

namespace sortie::map {
namespace {

struct BearingCase {
    const char* name;
    std::int64_t dx, dz;  // from the home base to the target, world units
    int expected;
};
std::ostream& operator<<(std::ostream& out, const BearingCase& c) {
    return out << c.name;
}

class BearingTest : public ::testing::TestWithParam<BearingCase> {};

TEST_P(BearingTest, isZeroAtTheTopAndGrowsClockwise) {
    const BearingCase& c = GetParam();
    // A base away from the origin makes the offsets matter: a bearing worked out from the target's
    // own coordinates would fail.
    const std::int64_t x = -1000000, z = -400000000;
    EXPECT_EQ(BearingDegrees(x, z, x + c.dx, z + c.dz), c.expected);
}

// 8727 to 1000000 is a hair over half a degree, so 359.49999 rounds to 359 and not to 360. Across
// the world dz is half of dx: 90 + 26.57 gives 117.
INSTANTIATE_TEST_SUITE_P(Quarters, BearingTest,
                         ::testing::Values(BearingCase{"up", 0, -500, 0},
                                           BearingCase{"right", 500, 0, 90},
                                           BearingCase{"down", 0, 500, 180},
                                           BearingCase{"left", -500, 0, 270},
                                           BearingCase{"upRight", 500, -500, 45},
                                           BearingCase{"downRight", 500, 500, 135},
                                           BearingCase{"downLeft", -500, 500, 225},
                                           BearingCase{"upLeft", -500, -500, 315},
                                           // Just left of straight up rounds to 360, which is 0.
                                           BearingCase{"justLeftOfUp", -1, -1000000, 0},
                                           BearingCase{"justRightOfUp", 1, -1000000, 0},
                                           BearingCase{"halfDegreeLeftOfUp", -8727, -1000000, 359},
                                           // Across the whole world, corner to corner.
                                           BearingCase{"acrossTheWorld", 167772160, 83886080, 117}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BearingTest, aPointToItselfHasNone) {
    EXPECT_EQ(BearingDegrees(5, 7, 5, 7), std::nullopt);
}

TEST(BearingTest, isWrittenInThreeFiguresWithTheDegreeSign) {
    EXPECT_EQ(BearingText(47), "Bearing 047\xC2\xB0");
    EXPECT_EQ(BearingText(0), "Bearing 000\xC2\xB0");
    EXPECT_EQ(BearingText(359), "Bearing 359\xC2\xB0");
    // No bearing gives empty text, so the answer for a point to itself can be passed straight on.
    EXPECT_EQ(BearingText(std::nullopt), "");
}

struct LabelCase {
    const char* name;
    PixelPoint end, other;
    PixelPoint expected;  // a 50 x 10 name in a 960 x 480 picture, 8 pixels clear
};
std::ostream& operator<<(std::ostream& out, const LabelCase& c) {
    return out << c.name;
}

class RouteLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RouteLabelTest, liesBeyondTheEndAndInsideThePicture) {
    const LabelCase& c = GetParam();
    const PixelPoint place = RouteLabelPlace(c.end, c.other, 50, 10, 960, 480, 8);
    EXPECT_EQ(place, c.expected) << place.x << ", " << place.y;
    EXPECT_GE(place.x, 0);
    EXPECT_GE(place.y, 0);
    EXPECT_LE(place.x + 50, 960);
    EXPECT_LE(place.y + 10, 480);
}

// Right and below adds the 8 clear pixels: 500 + 8 and 300 + 8. Left and above takes off the
// name's size too: 400 - 8 - 50 = 342 and 200 - 8 - 10 = 182. Where both ends share an x, the name
// is centred on it: 400 - 25 = 375. At the right edge 958 is pulled back to 960 - 50 = 910.
INSTANTIATE_TEST_SUITE_P(
    Ends, RouteLabelTest,
    ::testing::Values(
        // Mid-map: right of and below an end that is right of and below the other.
        LabelCase{"rightAndBelow", {500, 300}, {400, 200}, {508, 308}},
        LabelCase{"leftAndAbove", {400, 200}, {500, 300}, {342, 182}},
        LabelCase{"levelIsCentred", {400, 200}, {400, 100}, {375, 208}},
        LabelCase{"sameRowIsCentred", {400, 200}, {300, 200}, {408, 195}},
        // At the edges it is moved back in, never cut.
        LabelCase{"rightEdge", {950, 300}, {400, 200}, {910, 308}},
        LabelCase{"bottomEdge", {500, 478}, {400, 200}, {508, 470}},
        LabelCase{"leftEdge", {10, 200}, {500, 300}, {0, 182}},
        LabelCase{"topEdge", {400, 3}, {500, 300}, {342, 0}},
        LabelCase{"corner", {959.5, 479.5}, {0, 0}, {910, 470}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteLabelTest, aNameWiderThanThePictureStartsAtItsEdge) {
    // The room left is negative, 960 - 2000, so the lower limit of 0 has to win over the upper
    // one.
    EXPECT_EQ(RouteLabelPlace({500, 300}, {400, 200}, 2000, 600, 960, 480, 8), (PixelPoint{0, 0}));
}

}  // namespace
}  // namespace sortie::map
