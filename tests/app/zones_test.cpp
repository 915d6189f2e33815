/*
 * Checks how positions on the page turn into zones and back. The default page has a grid of four
 * columns by eight rows of aircraft cells, an option column of eleven rows to its right, a margin
 * around them and a strip at the right edge. Tables of cases pin ZoneAt's edges, the label
 * rectangles and the cursor's moves. Sweeps compare ZoneAt with ZoneRect and ZoneCentre, so a
 * change to one of these has to be matched in the others.
 */
#include "app/logic/zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sortie::app {
namespace {

// 10710 / 8 = 1338.75 and 10710 / 11 = 973.6 lose their fractions; 11580 / 5 = 2316 is exact.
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
// Cells count along rows of four: cell(5) is row 1, column 1, as 1 * 4 + 1.
constexpr Zone cell(int n) {
    return {ZoneKind::AircraftCell, n};
}
constexpr Zone row(int m) {
    return {ZoneKind::OptionRow, m};
}

// Zones run from 200 to W - 200 = 11380 and from 200 to H - 200 = 10510, bounds included; the
// strip is x above W - 10 = 11570, whatever y is. Inside, division picks the zone: x = 9263.9 is
// still column 3, and 9264 = 4 * 2316 starts the options, where y = 9729 gives row 9 and 9730 = 10
// * 973 gives row 10. A NaN is neither below nor above a bound, yet has to end as margin.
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

// Both steps are sums of powers of two, so the float counters stay exact over some 75,000
// positions.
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

// 200 is already past W - 200 = 100, so no position is inside; the strip, x above 290, remains.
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

// Left and top carry decimal fractions such as 231.6 that binary floating point can't hold
// exactly, hence the tolerance; the sizes are whole numbers and compare exactly.
void ExpectRect(const CellRect& actual, const CellRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

// Left is column * 2316 + 231.6 and top is row * 1338 + 100.1: cell 31, in row 7 and column 3, is
// at 6948 + 231.6 = 7179.6 and 9366 + 100.1 = 9466.1.
class Label18RectTest : public ::testing::TestWithParam<RectCase> {};
TEST_P(Label18RectTest, liesOverItsZoneInPageCoordinates) {
    ExpectRect(AircraftCellRect(ZoneMetrics{}, GetParam().index), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cells, Label18RectTest,
                         ::testing::Values(RectCase{0, {231.6, 100.1, 2316, 1200}},
                                           RectCase{3, {7179.6, 100.1, 2316, 1200}},
                                           RectCase{5, {2547.6, 1438.1, 2316, 1200}},
                                           RectCase{31, {7179.6, 9466.1, 2316, 1200}}));

// Tops step by 973 from 100.1, so row 10 is at 9730 + 100.1 = 9830.1.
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
    // A second page with floors of its own, 2500 / 8 = 312 and 2500 / 11 = 227, shows that
    // ZoneRect follows the metrics it is given.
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
    // The margin and an index past the last cell give a default CellRect. Row 0 is cut at the
    // margin: 973 - 200 = 773 high and 11380 - 9264 = 2116 wide.
    EXPECT_EQ(ZoneRect(ZoneMetrics{}, {ZoneKind::Margin, 0}), CellRect{});
    EXPECT_EQ(ZoneRect(ZoneMetrics{}, {ZoneKind::AircraftCell, 32}), CellRect{});
    EXPECT_EQ(ZoneRect(ZoneMetrics{}, {ZoneKind::OptionRow, 0}), (CellRect{9264, 200, 2116, 773}));
}

TEST(ZoneCentreTest, isInsideItsZoneForEveryZoneTheCursorStandsOn) {
    const ZoneMetrics m;
    for (int i = 0; i < 32; ++i) {
        const Zone zone = cell(i);
        const ZonePoint c = ZoneCentre(m, zone);
        EXPECT_EQ(ZoneAt(m, c.x, c.y), zone) << "at (" << c.x << ", " << c.y << ")";
    }
    for (int r = 0; r < kOptionRows; ++r) {
        const ZonePoint c = ZoneCentre(m, row(r));
        EXPECT_EQ(ZoneAt(m, c.x, c.y), row(r)) << "at (" << c.x << ", " << c.y << ")";
    }
    // The middle of the zone's rectangle, margin cut off.
    EXPECT_EQ(ZoneCentre(m, cell(0)), (ZonePoint{1258, 769}));
    // Row 10 is cut at 10510, so its middle is (9730 + 10510) / 2 = 10120.
    EXPECT_EQ(ZoneCentre(m, row(10)), (ZonePoint{10322, 10120}));
    EXPECT_EQ(ZoneCentre(m, margin), ZonePoint{});
}

struct CursorCase {
    Zone from;
    CursorKey key;
    Zone to;
};
std::ostream& operator<<(std::ostream& out, const CursorCase& c) {
    // Indexed by the enumerator's value, so the order has to follow that of CursorKey.
    static const char* const keys[] = {"Up", "Down", "Left", "Right"};
    return out << c.from << " " << keys[static_cast<int>(c.key)] << " -> " << c.to;
}

class CursorMoveTest : public ::testing::TestWithParam<CursorCase> {};

// In the cases that cross between grid and options, the height of the zone's centre decides: cell
// 7 is centred at y = 2007, and 2007 / 973 gives row 2; row 5 is centred at 5351.5, and 5351.5 /
// 1338 gives grid row 3, so cell 15.
TEST_P(CursorMoveTest, reachesTheZone) {
    const CursorCase& c = GetParam();
    EXPECT_EQ(NextCursorZone(ZoneMetrics{}, c.from, c.key), c.to);
}

using enum CursorKey;
// Up and Down move by four, Left and Right by one. Cell 8 is in the first column, so Left must not
// wrap to cell 7.
INSTANTIATE_TEST_SUITE_P(
    Grid, CursorMoveTest,
    ::testing::Values(CursorCase{cell(5), Up, cell(1)}, CursorCase{cell(5), Down, cell(9)},
                      CursorCase{cell(5), Left, cell(4)}, CursorCase{cell(5), Right, cell(6)},
                      // The grid's edges hold the cursor.
                      CursorCase{cell(2), Up, cell(2)}, CursorCase{cell(29), Down, cell(29)},
                      CursorCase{cell(8), Left, cell(8)}, CursorCase{cell(0), Up, cell(0)},
                      CursorCase{cell(28), Left, cell(28)}));

// From the grid's last column into the option row level with the cell, and
// back to the cell level with the row: rows and cells differ in height.
INSTANTIATE_TEST_SUITE_P(
    Across, CursorMoveTest,
    ::testing::Values(CursorCase{cell(3), Right, row(0)}, CursorCase{cell(7), Right, row(2)},
                      CursorCase{cell(15), Right, row(4)}, CursorCase{cell(27), Right, row(8)},
                      CursorCase{cell(31), Right, row(10)}, CursorCase{row(0), Left, cell(3)},
                      CursorCase{row(1), Left, cell(7)}, CursorCase{row(4), Left, cell(15)},
                      CursorCase{row(5), Left, cell(15)}, CursorCase{row(9), Left, cell(27)},
                      CursorCase{row(10), Left, cell(31)}));

// Right from an option row stays put, as no zone lies beyond. Indices one past the last, 32 and
// 11, count as no zone.
INSTANTIATE_TEST_SUITE_P(
    Options, CursorMoveTest,
    ::testing::Values(CursorCase{row(4), Up, row(3)}, CursorCase{row(4), Down, row(5)},
                      CursorCase{row(0), Up, row(0)}, CursorCase{row(10), Down, row(10)},
                      CursorCase{row(6), Right, row(6)},
                      // Not a zone the cursor stands on: it starts over.
                      CursorCase{margin, Down, kCursorStart}, CursorCase{strip, Left, kCursorStart},
                      CursorCase{cell(32), Up, kCursorStart},
                      CursorCase{row(11), Left, kCursorStart}));

// A breadth-first walk: the list grows while it is scanned, so the loop uses an index, which
// push_back can't invalidate. The final size also rules out a stray zone: 32 cells and 11 rows
// make 43.
TEST(CursorMoveTest, everyZoneIsReachedFromTheStart) {
    const ZoneMetrics m;
    std::vector<Zone> reached{kCursorStart};
    for (std::size_t k = 0; k < reached.size(); ++k) {
        for (CursorKey key : {Up, Down, Left, Right}) {
            const Zone next = NextCursorZone(m, reached[k], key);
            if (std::find(reached.begin(), reached.end(), next) == reached.end())
                reached.push_back(next);
        }
    }
    EXPECT_EQ(reached.size(), 32u + kOptionRows);
}

}  // namespace
}  // namespace sortie::app
