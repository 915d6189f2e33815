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
    const std::int64_t x = -1000000, z = -400000000;
    EXPECT_EQ(BearingDegrees(x, z, x + c.dx, z + c.dz), c.expected);
}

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

}  // namespace
}  // namespace sortie::map
