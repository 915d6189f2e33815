#include "app/logic/zones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace sortie::app {
namespace {

TEST(ZoneMetricsTest, areFloorsOfThePictureSize) {
    ZoneMetrics m;
    EXPECT_EQ(m.W, 11580);
    EXPECT_EQ(m.H, 10710);
    EXPECT_EQ(m.ZoneColWidth, 2316);
    EXPECT_EQ(m.ZoneRowHeight, 1338);
    EXPECT_EQ(m.OptionRowHeight, 973);
}

struct ZoneCase {
    float x, y;
    Zone expected;
};
std::ostream& operator<<(std::ostream& out, const ZoneCase& c) {
    return out << "(" << c.x << ", " << c.y << ") -> " << c.expected;
}

class ZoneAtTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneAtTest, classifiesThePosition) {
    const ZoneCase& c = GetParam();
    EXPECT_EQ(ZoneAt(ZoneMetrics{}, c.x, c.y), c.expected);
}

constexpr Zone strip{ZoneKind::RightEdgeStrip, 0};
constexpr Zone margin{ZoneKind::Margin, 0};
constexpr Zone cell(int n) {
    return {ZoneKind::AircraftCell, n};
}
constexpr Zone row(int m) {
    return {ZoneKind::OptionRow, m};
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ZoneAtTest,
    ::testing::Values(
        ZoneCase{11575, 5000, strip}, ZoneCase{11575, 0, strip},
        ZoneCase{11570.5f, 20000, strip},  // the strip wins over the margin
        ZoneCase{11570, 5000, margin}, ZoneCase{11390, 5000, margin},
        ZoneCase{11380, 5000, row(5)},  // the bound itself is inside
        ZoneCase{11380.5f, 5000, margin}, ZoneCase{200, 200, cell(0)}, ZoneCase{199, 500, margin},
        ZoneCase{500, 199, margin}, ZoneCase{500, 10510, cell(28)}, ZoneCase{500, 10511, margin},
        ZoneCase{-5, 500, margin}, ZoneCase{2315, 1337, cell(0)}, ZoneCase{2316, 1338, cell(5)},
        ZoneCase{9263, 10510, cell(31)}, ZoneCase{9263.9f, 200, cell(3)},
        ZoneCase{9264, 200, row(0)}, ZoneCase{9264, 972, row(0)}, ZoneCase{9264, 973, row(1)},
        ZoneCase{9264, 9729, row(9)}, ZoneCase{9264, 9730, row(10)}, ZoneCase{9264, 10510, row(10)},
        ZoneCase{std::numeric_limits<float>::quiet_NaN(), 500, margin},
        ZoneCase{500, std::numeric_limits<float>::quiet_NaN(), margin}));

TEST(ZoneAtTest, everyInsidePositionIsACellOrARowInRange) {
    const ZoneMetrics m;
    for (float x = 200; x <= 11380; x += 37.5f) {
        for (float y = 200; y <= 10510; y += 41.25f) {
            Zone z = ZoneAt(m, x, y);
            if (z.kind == ZoneKind::AircraftCell) {
                ASSERT_TRUE(z.index >= 0 && z.index < 32) << x << "," << y;
            } else {
                ASSERT_EQ(z.kind, ZoneKind::OptionRow) << x << "," << y;
                ASSERT_TRUE(z.index >= 0 && z.index < 11) << x << "," << y;
            }
        }
    }
}

TEST(ZoneAtTest, aPictureTooSmallForZonesIsAllMargin) {
    // The floors of 300 / 5, 300 / 8 and 300 / 11.
    const ZoneMetrics m{
        .W = 300, .H = 300, .ZoneColWidth = 60, .ZoneRowHeight = 37, .OptionRowHeight = 27};
    EXPECT_EQ(ZoneAt(m, 200, 200), margin);
    EXPECT_EQ(ZoneAt(m, 295, 100), strip);
}

struct RectCase {
    int index;
    CellRect expected;
};
std::ostream& operator<<(std::ostream& out, const RectCase& c) {
    return out << "cell " << c.index << " at (" << c.expected.left << ", " << c.expected.top << ")";
}

void ExpectRect(const CellRect& actual, const CellRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

class Label18RectTest : public ::testing::TestWithParam<RectCase> {};
TEST_P(Label18RectTest, liesOverItsZoneInPageCoordinates) {
    ExpectRect(AircraftCellRect(ZoneMetrics{}, GetParam().index), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cells, Label18RectTest,
                         ::testing::Values(RectCase{0, {231.6, 100.1, 2316, 1200}},
                                           RectCase{3, {7179.6, 100.1, 2316, 1200}},
                                           RectCase{5, {2547.6, 1438.1, 2316, 1200}},
                                           RectCase{31, {7179.6, 9466.1, 2316, 1200}}));

class Label21RectTest : public ::testing::TestWithParam<RectCase> {};
TEST_P(Label21RectTest, liesInTheOptionColumnInPageCoordinates) {
    ExpectRect(OptionCellRect(ZoneMetrics{}, GetParam().index), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Rows, Label21RectTest,
                         ::testing::Values(RectCase{0, {9264, 100.1, 2316, 800}},
                                           RectCase{3, {9264, 3019.1, 2316, 800}},
                                           RectCase{10, {9264, 9830.1, 2316, 800}}));

// Every zone's rectangle holds exactly the positions that ZoneAt gives as that
// zone: sampled at half units, which no edge (all whole units) can split.
TEST(ZoneRectTest, holdsExactlyThePositionsOfItsZone) {
    ZoneMetrics small;
    small.W = 3000;
    small.H = 2500;
    small.ZoneColWidth = 600;
    small.ZoneRowHeight = 312;
    small.OptionRowHeight = 227;
    for (const ZoneMetrics& m : {ZoneMetrics{}, small}) {
        std::vector<Zone> zones;
        for (int i = 0; i < 32; ++i)
            zones.push_back({ZoneKind::AircraftCell, i});
        for (int r = 0; r < kOptionRows; ++r)
            zones.push_back({ZoneKind::OptionRow, r});
        for (double y = 0.5; y < m.H; y += 13) {
            for (double x = 0.5; x < m.W; x += 13) {
                const Zone at = ZoneAt(m, static_cast<float>(x), static_cast<float>(y));
                for (const Zone& zone : zones) {
                    const CellRect r = ZoneRect(m, zone);
                    const bool inside =
                        x >= r.left && x <= r.left + r.width && y >= r.top && y <= r.top + r.height;
                    ASSERT_EQ(inside, at == zone) << zone << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
    EXPECT_EQ(ZoneRect(ZoneMetrics{}, {ZoneKind::Margin, 0}), CellRect{});
    EXPECT_EQ(ZoneRect(ZoneMetrics{}, {ZoneKind::AircraftCell, 32}), CellRect{});
    EXPECT_EQ(ZoneRect(ZoneMetrics{}, {ZoneKind::OptionRow, 0}), (CellRect{9264, 200, 2116, 773}));
}

}  // namespace
}  // namespace sortie::app
