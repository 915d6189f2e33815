/*
 * Drives a TargetMapPage without any window and checks what it names, marks and picks. Tables
 * built from plain coordinates go in through TargShow; then pointer moves, keyboard moves, row
 * selections and clicks follow, each returning either the set of changes or a pick. The page
 * carries its current row, pick mode and keyboard row from one call to the next, so the order of
 * the calls inside a test is part of what is tested. Rows count from 1 with 0 for none, while
 * records count from 0, so "Target 7" is row 8.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/logic/map_page.h"

namespace sortie::app {
namespace {

using map::kMarkerColour;
using map::kMarkerRadius;
using map::Picture;
using map::PixelCircle;
using map::Rgb;

constexpr std::int32_t kZ = -419430400;  // mid-world, exact in single precision

// The default for airfield lets most tests write just {X, Z}.
struct Placed {
    std::int32_t X;
    std::int32_t Z;
    bool airfield = false;
};

// A target table whose record n is named "Target n".
gamedata::TargetTable Table(const std::vector<Placed>& placed) {
    gamedata::TargetTable table;
    for (std::size_t n = 0; n < placed.size(); ++n) {
        // A reference to the record just added, filled in before the next add.
        gamedata::Target& t = table.add("Target " + std::to_string(n));
        t.X = placed[n].X;
        t.Z = placed[n].Z;
        t.airfield = placed[n].airfield;
    }
    return table;
}

// n targets one marker apart along a row; record n at X = n * 4r.
std::vector<Placed> Row(int n) {
    std::vector<Placed> placed;
    // Targets stand 4r = 4194308 units apart and each is reached from less than r, so a pointer on
    // one target's centre can find no other. The product is computed in int, which holds it up to
    // i = 511. From i = 30 on, X lies past the world's right edge at 125829120, so those records
    // get no marker.
    for (int i = 0; i < n; ++i)
        placed.push_back({i * 4 * 1048577, kZ});
    return placed;
}

// A click, its pick applied to the selections as the session applies it.
std::optional<TargetPick> Click(TargetMapPage& page, mission::MissionSelections& s) {
    std::optional<TargetPick> pick = page.click();
    // No pick leaves the selections untouched, which the tests of refused clicks rely on. A pick's
    // record indexes targets() directly, without the offset of 1 that rows have.
    if (pick) {
        mission::PickPlace(s, pick->place, pick->record, page.targets()[pick->record].name);
    }
    return pick;
}

// A page with its targets read and nothing else done: it starts in the home base mode, with no
// current row and nothing named.
TargetMapPage Page(const std::vector<Placed>& placed) {
    TargetMapPage page;
    page.TargShow(Table(placed));
    return page;
}

TEST(TargetMapPageTest, markerRadiusIsFourTilesAndOneUnit) {
    // A tile is 262144 units, so four make 1048576. With the one unit on top and a strict
    // comparison, a target exactly 1048576 away is still found. The value is below 2^24, so a
    // float holds it exactly and EXPECT_EQ is fit for it.
    EXPECT_EQ(kMarkerRadius, 1048577.0f);
}

TEST(TargetMapPageTest, onlyTargetsStrictlyInsideTheWorldAreMarkedButAllAreFound) {
    // The first four stand exactly on the left, right, top and bottom edge and so count as
    // outside. The fifth is one unit inside the top left corner, the only one to be marked. The
    // last has the extreme coordinates a record can hold.
    TargetMapPage page = Page({{-41943040, kZ},
                               {125829120, kZ},
                               {0, -461373440},
                               {0, -377487360},
                               {-41943039, -461373439},
                               {INT32_MIN, INT32_MAX}});
    std::vector<bool> marked;
    for (const MapTarget& t : page.targets())
        marked.push_back(t.marked);
    EXPECT_EQ(marked, (std::vector<bool>{false, false, false, false, true, false}));
    // Unmarked targets have no entry here at all, so an index into the circles is not a record
    // number once a target lies off the map.
    EXPECT_EQ(page.MarkerCircles().size(), 1u);

    page.pointerMoved(-41943040.0f, static_cast<float>(kZ));
    EXPECT_EQ(page.pointedName(), "Target 0");
    EXPECT_EQ(page.currentRow(), 1);
    // INT32_MAX becomes 2147483648 as a float, one unit more than the record's Z, which is well
    // within the radius.
    page.pointerMoved(static_cast<float>(INT32_MIN), static_cast<float>(INT32_MAX));
    EXPECT_EQ(page.pointedName(), "Target 5");
}

TEST(TargetMapPageTest, markersArePixelCirclesOfSixPixels) {
    TargetMapPage page = Page({{-41811968, -461242368}});  // tile 0's centre
    std::vector<PixelCircle> circles = page.MarkerCircles();
    ASSERT_EQ(circles.size(), 1u);
    // The 960-pixel picture spans 167772160 units, about 174762.67 to a pixel. The target is half
    // a tile, 131072 units, from both edges, and 131072 / 174762.67 = 0.75.
    EXPECT_DOUBLE_EQ(circles[0].x, 0.75);
    EXPECT_DOUBLE_EQ(circles[0].y, 0.75);
    // 1048577 / 174762.67 is about 6.000006, because of the radius's extra unit, so the comparison
    // needs a tolerance.
    EXPECT_NEAR(circles[0].radius, 6.0, 1e-5);

    Picture overlay = page.MarkerOverlay();
    ASSERT_EQ(overlay.channels, 4);
    // The centre lies in pixel (0, 0), so six pixels to the right and six down are on the outline,
    // while the centre pixel itself stays transparent.
    EXPECT_EQ(overlay.at(6, 0), kMarkerColour);
    EXPECT_EQ(overlay.alpha(6, 0), 255);
    EXPECT_EQ(overlay.at(0, 6), kMarkerColour);
    EXPECT_EQ(overlay.alpha(0, 0), 0) << "an outline";
    EXPECT_EQ(overlay.alpha(500, 300), 0) << "transparent away from the marker";
}

struct ReachCase {
    float dx, dz;
    bool found;
};
// GoogleTest prints a failing parameter through this operator; without it the message would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const ReachCase& c) {
    return os << "pointer off by (" << c.dx << ", " << c.dz << ")";
}

class HoverReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(HoverReachTest, findsATargetStrictlyWithinTheRadius) {
    // Near 0 single precision holds every unit of these distances.
    TargetMapPage page = Page({{0, 0}});
    page.pointerMoved(GetParam().dx, GetParam().dz);
    EXPECT_EQ(page.pointedName(), GetParam().found ? "Target 0" : "");
    EXPECT_EQ(page.currentRow(), GetParam().found ? 1 : 0);
}

// The straight offsets stand on either side of the strict limit: 1048576 is found, 1048577 is not.
// The diagonal ones show that the reach is a circle and not a square, since 741456 on each axis
// alone would be well inside.
INSTANTIATE_TEST_SUITE_P(Distances, HoverReachTest,
                         ::testing::Values(ReachCase{1048576, 0, true},
                                           ReachCase{1048577, 0, false},
                                           ReachCase{-1048576, 0, true},
                                           ReachCase{0, 1048576, true},
                                           ReachCase{0, -1048577, false},
                                           ReachCase{741455, 741455, true},   // 1048576.3 away
                                           ReachCase{741456, 741456, false},  // 1048577.7 away
                                           // The pointer is rounded first: 1048576.5 -> 1048576.
                                           ReachCase{1048576.5f, 0, true}));

TEST(TargetMapPageTest, whereMarkersOverlapTheHigherRecordWins) {
    TargetMapPage page = Page({{0, kZ}, {5000000, kZ}, {600000, kZ}});
    // Records 0 and 2 are both exactly 300000 away, so nearness can't decide and the record number
    // does. Record 1 is 4700000 away and out of reach.
    page.pointerMoved(300000, static_cast<float>(kZ));
    EXPECT_EQ(page.pointedName(), "Target 2");
    EXPECT_EQ(page.currentRow(), 3);
}

struct LabelCase {
    int mode;
    bool airfield;
    const char* label10;
};
std::ostream& operator<<(std::ostream& os, const LabelCase& c) {
    return os << "mode " << c.mode << (c.airfield ? ", airfield" : ", no airfield");
}

class HoverLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(HoverLabelTest, label10NamesAnAirbaseOnlyWhenPickingTheHomeBase) {
    TargetMapPage page = Page({{0, kZ, GetParam().airfield}});
    // The mode is set before the move because the label is read for the mode in force. Label10
    // alone gets the suffix; pointedName stays the plain name in each of the cases.
    page.selectPickMode(GetParam().mode);
    page.pointerMoved(10, static_cast<float>(kZ));
    EXPECT_EQ(page.pointedName(), "Target 0");
    EXPECT_EQ(page.pointerLabel(), GetParam().label10);
    EXPECT_EQ(page.pointerLabelFontSize(), 10);
}

INSTANTIATE_TEST_SUITE_P(Modes, HoverLabelTest,
                         ::testing::Values(LabelCase{kHomeBaseMode, true, "Target 0 (Airfield)"},
                                           LabelCase{kHomeBaseMode, false, "Target 0"},
                                           LabelCase{kMissionTargetMode, true, "Target 0"},
                                           LabelCase{kMissionTargetMode, false, "Target 0"}));

TEST(TargetMapPageTest, label10FloatsRightOfAndAboveThePointer) {
    TargetMapPage page = Page({{0, kZ}});
    const float x = 1000.0f;
    // Near kZ neighbouring floats are 32 units apart. An offset of 512 is a multiple of that, so y
    // is exact and the sums below can be compared for equality.
    const float y = static_cast<float>(kZ) + 512.0f;
    MapPageChanges first = page.pointerMoved(x, y);
    EXPECT_TRUE(first.labels && first.pointerLabelPlace && first.currentRow);
    EXPECT_EQ(page.pointerLabelPlace(), (WorldPoint{x + 2 * 1048577.0f, y - 1048577.0f}));

    // Along the same marker only the place changes.
    MapPageChanges along = page.pointerMoved(x + 4096, y);
    EXPECT_FALSE(along.labels || along.currentRow);
    EXPECT_TRUE(along.pointerLabelPlace);
}

// Where Label10 floats near the map's edges; width in world units.
struct EdgeCase {
    const char* where;
    float x;
    float y;
    double width;
    bool leftOfPointer;
    bool belowPointer;
};
std::ostream& operator<<(std::ostream& os, const EdgeCase& c) {
    return os << c.where;
}

constexpr double kR = 1048577.0;                       // the marker radius
constexpr double kRightEdge = 125829120.0;             // the world's right edge
constexpr float kTopEdge = -461373440.0f;              // the world's top edge
constexpr double kNameWidth = 40.0 * 167772160 / 960;  // a 40-pixel name

class PointerLabelEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PointerLabelEdgeTest, theNameGoesToTheOtherSideOfThePointerWhereItWouldBeCut) {
    const EdgeCase& c = GetParam();
    // Checks the placing function alone, without a page. The horizontal and the vertical side are
    // chosen separately, so the top right corner flips both.
    const WorldPoint place = PointerLabelPlace(c.x, c.y, c.width);
    const float rightX = c.x + 2 * kMarkerRadius;
    // Worked out in double and rounded once at the end; rounding after each step could end on a
    // neighbouring float and fail the exact comparison.
    const float leftX = static_cast<float>(c.x - 2 * kR - c.width);
    EXPECT_EQ(place.x, c.leftOfPointer ? leftX : rightX);
    EXPECT_EQ(place.y, c.belowPointer ? c.y + kMarkerRadius : c.y - kMarkerRadius);
    if (c.leftOfPointer) {
        // The 16 units allow for that rounding: at the coordinates used here floats are at most 8
        // units apart, so the place is off by 4 at most.
        EXPECT_LE(place.x + c.width, c.x - 2 * kR + 16) << "ends left of the pointer";
    }
}

// The two cases around the right edge differ from an exact fit by 64 units, enough to survive
// float steps of 8. The name too wide for either side would end near 142 million on the right and
// start near -62 million on the left, both beyond the world, and then it stays on the right. At
// the top, 1048704 is just over a radius, so the name still fits above the pointer, while 524288
// is not enough.
INSTANTIATE_TEST_SUITE_P(
    Edges, PointerLabelEdgeTest,
    ::testing::Values(
        EdgeCase{"mid-map", 0, kZ, kNameWidth, false, false},
        EdgeCase{"just fits at the right edge",
                 static_cast<float>(kRightEdge - 2 * kR - kNameWidth - 64), kZ, kNameWidth, false,
                 false},
        EdgeCase{"just passes the right edge",
                 static_cast<float>(kRightEdge - 2 * kR - kNameWidth + 64), kZ, kNameWidth, true,
                 false},
        EdgeCase{"at the right edge", static_cast<float>(kRightEdge - 10), kZ, kNameWidth, true,
                 false},
        EdgeCase{"at the left edge", -41943000.0f, kZ, kNameWidth, false, false},
        EdgeCase{"too wide for either side", 40000000.0f, kZ, 100000000.0, false, false},
        EdgeCase{"just below the top edge", 0, kTopEdge + 1048704.0f, kNameWidth, false, false},
        EdgeCase{"within a radius of the top edge", 0, kTopEdge + 524288.0f, kNameWidth, false,
                 true},
        EdgeCase{"the top right corner", static_cast<float>(kRightEdge - 1000000),
                 kTopEdge + 1000.0f, kNameWidth, true, true}));

TEST(TargetMapPageTest, theLabelsWidthMovesTheNameOnlyWhereItWouldBeCut) {
    // Two radii from the right edge, so a name put right of the pointer would begin at the edge
    // itself and any width would be cut.
    const std::int32_t nearRight = 125829120 - 2 * 1048577;
    TargetMapPage page = Page({{0, kZ}, {nearRight, kZ}});
    EXPECT_FALSE(page.setPointerLabelWidth(kNameWidth).any()) << "no name floats yet";

    page.pointerMoved(0, static_cast<float>(kZ));
    EXPECT_EQ(page.pointerLabelPlace().x, 2 * kMarkerRadius);

    MapPageChanges moved = page.pointerMoved(static_cast<float>(nearRight), static_cast<float>(kZ));
    EXPECT_TRUE(moved.pointerLabelPlace);
    EXPECT_EQ(page.pointerLabelPlace().x, static_cast<float>(nearRight - 2 * kR - kNameWidth))
        << "the width given before counts for the next target";

    // Doubling the width while the name floats on the left must move its start further left, since
    // its end stays two radii from the pointer. Giving the same width again changes nothing.
    MapPageChanges wider = page.setPointerLabelWidth(2 * kNameWidth);
    EXPECT_TRUE(wider.pointerLabelPlace);
    EXPECT_FALSE(wider.labels || wider.currentRow);
    EXPECT_EQ(page.pointerLabelPlace().x, static_cast<float>(nearRight - 2 * kR - 2 * kNameWidth));
    EXPECT_FALSE(page.setPointerLabelWidth(2 * kNameWidth).any());
}

TEST(TargetMapPageTest, offAllMarkersTheLabelsEmptyAndTheClickTakesTheTargetNamedLast) {
    TargetMapPage page = Page(Row(20));
    page.pointerMoved(7 * 4 * 1048577.0f, static_cast<float>(kZ));
    ASSERT_EQ(page.pointedName(), "Target 7");

    // 3000000 units down is nearly three radii, so no target is in reach. The names go, but row 8
    // stays current, and that is what the later click uses.
    MapPageChanges off = page.pointerMoved(7 * 4 * 1048577.0f, static_cast<float>(kZ) + 3e6f);
    EXPECT_TRUE(off.labels);
    EXPECT_FALSE(off.currentRow || off.pointerLabelPlace);
    EXPECT_EQ(page.pointedName(), "");
    EXPECT_EQ(page.pointerLabel(), "");
    EXPECT_EQ(page.currentRow(), 8);
    EXPECT_FALSE(page.pointerMoved(0, 0).any()) << "nothing left to change";

    mission::MissionSelections s;
    std::optional<TargetPick> pick = Click(page, s);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->record, 7);
    EXPECT_EQ(s.places[1], 7);
    // Record 7 is not an airfield, yet the home base's stored name gets the suffix. Label10
    // depends on the record's airfield flag, the stored name does not.
    EXPECT_EQ(s.placeNames[1], "Target 7 (Airfield)");
}

// Leaving the map is a move over no target: the names go, the row stays,
// and only the keyboard's row keeps Label6.
TEST(TargetMapPageTest, thePointerLeavingTheMapEmptiesBothLabelsAndKeepsTheRow) {
    TargetMapPage page = Page(Row(5));
    page.pointerMoved(2 * 4 * 1048577.0f, static_cast<float>(kZ));
    ASSERT_EQ(page.pointerLabel(), "Target 2");

    const MapPageChanges left = page.pointerLeft();
    EXPECT_TRUE(left.labels);
    EXPECT_FALSE(left.currentRow || left.markers);
    EXPECT_EQ(page.pointedName(), "");
    EXPECT_EQ(page.pointerLabel(), "");
    EXPECT_EQ(page.currentRow(), 3);
    EXPECT_FALSE(page.pointerLeft().any()) << "left twice";

    page.keyMovedTo(4);
    // Hovering Target 1 first takes the naming over from the keyboard's row 4. The keyboard's move
    // to row 5 then takes it back and clears Label10, so there is nothing left for the pointer to
    // remove when it leaves.
    page.pointerMoved(1 * 4 * 1048577.0f, static_cast<float>(kZ));
    page.keyMovedTo(5);
    EXPECT_FALSE(page.pointerLeft().any()) << "the keyboard's row was named, nothing floated";
    EXPECT_EQ(page.pointedName(), "Target 4");
    EXPECT_FALSE(TargetMapPage().pointerLeft().any()) << "no targets";
}

TEST(TargetMapPageTest, clicksAlternateBetweenTargetAndHomeBase) {
    std::vector<Placed> placed = Row(41);
    placed[12].airfield = true;  // no airfield names record 40
    // Record 40 has X = 40 * 4 * 1048577 = 167772320, beyond the right edge. It has no marker, but
    // it can still be hovered and picked.
    TargetMapPage page = Page(placed);
    mission::MissionSelections s;
    // The change is reported because the page starts in the home base mode. Each successful click
    // then switches to the other mode.
    ASSERT_TRUE(page.selectPickMode(kMissionTargetMode).pickMode);

    page.pointerMoved(12 * 4 * 1048577.0f, static_cast<float>(kZ));
    std::optional<TargetPick> first = Click(page, s);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->place, 0);
    EXPECT_EQ(s.places[0], 12);
    EXPECT_EQ(s.placeNames[0], "Target 12");
    EXPECT_EQ(page.pickMode(), kHomeBaseMode);

    page.pointerMoved(40 * 4 * 1048577.0f, static_cast<float>(kZ));
    EXPECT_EQ(page.pointerLabel(), "Target 40");
    std::optional<TargetPick> second = Click(page, s);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->place, 1);
    EXPECT_EQ(s.places[1], 40);
    EXPECT_EQ(s.placeNames[1], "Target 40 (Airfield)");
    EXPECT_EQ(page.pickMode(), kMissionTargetMode);
    EXPECT_EQ(s.places[0], 12) << "the target stays";
}

TEST(TargetMapPageTest, theFirstClickSetsTheHomeBaseAndAGridRowCounts) {
    TargetMapPage page = Page(Row(5));
    EXPECT_EQ(page.pickMode(), kHomeBaseMode);
    // Row 4 is record 3. Selecting a row is enough for a click to pick it, with no hover before.
    EXPECT_TRUE(page.setCurrentRow(4).currentRow);
    mission::MissionSelections s;
    std::optional<TargetPick> pick = Click(page, s);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->place, 1);
    EXPECT_EQ(s.places[1], 3);
}

TEST(TargetMapPageTest, aClickWithoutATargetRowPicksNothing) {
    mission::MissionSelections s;
    const mission::MissionSelections before = s;
    TargetMapPage none;
    EXPECT_FALSE(Click(none, s));
    EXPECT_FALSE(none.pointerMoved(0, 0).any());

    TargetMapPage page = Page(Row(3));
    EXPECT_FALSE(Click(page, s)) << "no hover and no grid selection yet";
    // With three targets the valid rows are 1 to 3. Row 0 and row 4 are refused without any
    // change, so the click after them still has no row to take.
    EXPECT_FALSE(page.setCurrentRow(0).any());
    EXPECT_FALSE(page.setCurrentRow(4).any());
    EXPECT_FALSE(Click(page, s));
    // A click that picks nothing must not switch the mode either, or the next real pick would go
    // to the wrong place.
    EXPECT_EQ(page.pickMode(), kHomeBaseMode);
    EXPECT_EQ(s.places, before.places);
    EXPECT_EQ(s.placeNames, before.placeNames);

    page.setCurrentRow(3);
    page.TargShow(Table(Row(1)));  // a new table without that row
    // Row 3 doesn't exist in a table of one target, so the page drops it instead of keeping a row
    // past the end.
    EXPECT_EQ(page.currentRow(), 0);
    EXPECT_FALSE(Click(page, s));
}

TEST(TargetMapPageTest, moreThan350TargetsAreServedUpToSixteenBitRecords) {
    // All but record 399 lie at Z = 0, far from the pointer used here, so the hover can find
    // record 399 alone.
    std::vector<Placed> placed(65537, Placed{0, 0});
    placed[399] = {0, kZ};
    TargetMapPage page = Page(placed);
    page.pointerMoved(0, static_cast<float>(kZ));
    EXPECT_EQ(page.pointedName(), "Target 399");
    mission::MissionSelections s;
    ASSERT_TRUE(Click(page, s));
    EXPECT_EQ(s.places[1], 399);

    page.setCurrentRow(65536);  // record 65535, the last the image holds
    // The first click filled the home base and switched the mode, so this one goes to places[0].
    // It switches back again, which is why the refused click below is checked against places[1],
    // still 399.
    ASSERT_TRUE(Click(page, s));
    EXPECT_EQ(s.places[0], 65535);
    page.setCurrentRow(65537);  // record 65536 would be stored as record 0
    EXPECT_FALSE(Click(page, s));
    EXPECT_EQ(s.places[1], 399);
}

TEST(TargetMapPageTest, aPointerFarAwayOrNotANumberFindsNothing) {
    TargetMapPage page = Page({{0, kZ}});
    page.pointerMoved(0, static_cast<float>(kZ));
    for (float v : {3.0e38f, -3.0e38f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        // The target found before the loop stays the current row through every one of these
        // pointers; only its name goes.
        page.pointerMoved(v, v);
        EXPECT_EQ(page.pointedName(), "");
        EXPECT_EQ(page.currentRow(), 1);
    }
}

// The hover finds what a scan of every row from the last finds, wherever the
// targets crowd: on cell edges, just outside the world, on top of each other.
// Spread over the world and beyond it, a crowd in one corner, and the
// pointers tried: the many the page cuts into smaller cells among them.
struct Crowd {
    int spread;
    int pointers;
    const char* name;
};

class HoverAmongManyTest : public ::testing::TestWithParam<Crowd> {};

// The last argument makes each name part of the test's name, so the names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Crowds, HoverAmongManyTest,
                         ::testing::Values(Crowd{4000, 3000, "thousands"},
                                           Crowd{60000, 300, "sixtyThousand"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(HoverAmongManyTest, findsTheLastRowWithinTheRadius) {
    const std::int64_t r = 1048577;
    const std::int64_t left = map::world::kLeft, right = map::world::kRight;
    const std::int64_t top = map::world::kTop, bottom = map::world::kBottom;
    // A fixed seed makes a failure repeatable with the same library. The expected names are
    // computed from the same points, so no result depends on which numbers are drawn.
    std::mt19937 random(3);
    auto between = [&](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    std::vector<Placed> placed;
    for (int i = 0; i < GetParam().spread; ++i) {
        placed.push_back(
            {between(left - 2 * r, right + 2 * r), between(top - 2 * r, bottom + 2 * r)});
    }
    // 2000 targets in a square of seven radii a side: a pointer well inside it has about 2000 *
    // 3.14 / 49 = 128 of them in reach, so the rule of the last row is really put to work.
    for (int i = 0; i < 2000; ++i) {  // a crowd near the top-left corner
        placed.push_back({between(left - r, left + 6 * r), between(top - r, top + 6 * r)});
    }
    // These three must stay the last ones added, as the final check counts back from the end of
    // the list.
    placed.push_back({static_cast<std::int32_t>(right + r - 1), kZ});  // just reached from inside
    placed.push_back({static_cast<std::int32_t>(right + r), kZ});      // never reached
    placed.push_back(placed[17]);                                      // a twin of record 17
    TargetMapPage page = Page(placed);

    // The plain scan that the page's faster search must agree with. It rounds the pointer to whole
    // units first, as the page does, and goes from the last row down, so the first hit is the
    // highest record.
    auto lastWithin = [&](float x, float y) {
        const double px = std::nearbyint(static_cast<double>(x));
        const double pz = std::nearbyint(static_cast<double>(y));
        for (int k = static_cast<int>(placed.size()) - 1; k >= 0; --k) {
            const double dx = px - placed[k].X, dz = pz - placed[k].Z;
            if (std::sqrt(dx * dx + dz * dz) < static_cast<double>(kMarkerRadius))
                return "Target " + std::to_string(k);
        }
        return std::string();
    };
    std::vector<std::pair<float, float>> pointers = {
        {static_cast<float>(left), static_cast<float>(top)},
        {static_cast<float>(right), static_cast<float>(kZ)},
        {static_cast<float>(right), static_cast<float>(bottom)},
        {static_cast<float>(placed[17].X), static_cast<float>(placed[17].Z)}};
    for (int i = 0; i < GetParam().pointers; ++i) {
        pointers.emplace_back(static_cast<float>(between(left, right)),
                              static_cast<float>(between(top, bottom)));
        // Random points alone may fall between targets, so each is paired with one within r of a
        // target on each axis. About 3.14 / 4 of those squares lies inside the circle, which gives
        // plenty of hits.
        const Placed& near = placed[random() % placed.size()];
        pointers.emplace_back(static_cast<float>(near.X + between(-r, r)),
                              static_cast<float>(near.Z + between(-r, r)));
    }
    int found = 0;
    for (const auto& [x, y] : pointers) {
        page.pointerMoved(x, y);
        const std::string expected = lastWithin(x, y);
        ASSERT_EQ(page.pointedName(), expected) << "pointer at " << x << ", " << y;
        found += !expected.empty();
    }
    // Guards the comparison above: if nearly every pointer found nothing, both sides would agree
    // on empty names and prove little.
    EXPECT_GT(found, GetParam().pointers / 3) << "most pointers near a target find one";
    page.pointerMoved(static_cast<float>(right), static_cast<float>(kZ));
    // size() - 3 is the target at right + r - 1, just within reach of the right edge. The next
    // one, at right + r, is exactly one radius away and so is not found, though its record is
    // higher.
    EXPECT_EQ(page.pointedName(), "Target " + std::to_string(placed.size() - 3));
}

using map::MarkerStyle;
constexpr MarkerStyle N = MarkerStyle::Normal;
constexpr MarkerStyle H = MarkerStyle::Highlighted;

TEST(KeyboardRowTest, theKeyboardsRowIsNamedAndItsMarkerAloneHighlighted) {
    TargetMapPage page = Page(Row(5));
    page.pointerMoved(1 * 4 * 1048577.0f, static_cast<float>(kZ));
    ASSERT_EQ(page.pointerLabel(), "Target 1");

    const MapPageChanges moved = page.keyMovedTo(3);
    EXPECT_TRUE(moved.currentRow && moved.labels && moved.markers);
    EXPECT_EQ(page.currentRow(), 3);
    EXPECT_EQ(page.keyRow(), 3);
    EXPECT_EQ(page.pointedName(), "Target 2");
    EXPECT_EQ(page.pointerLabel(), "") << "nothing floats by a pointer that named no row";
    // All five targets are marked, so here the index of a style is the record: row 3 is index 2.
    EXPECT_EQ(page.MarkerStyles(), (std::vector<MarkerStyle>{N, N, H, N, N}));
    // The overlay draws it: the highlight colour on the third marker only.
    const Picture overlay = page.MarkerOverlay();
    const std::vector<PixelCircle> circles = page.MarkerCircles();
    for (std::size_t k = 0; k < circles.size(); ++k) {
        // The outline is looked for at the circle's rightmost point, give or take two pixels for
        // how it is drawn. Centres are 24 pixels apart and radii 6, so this window can't touch the
        // next marker.
        const int x = static_cast<int>(circles[k].x + circles[k].radius);
        const int y = static_cast<int>(circles[k].y);
        bool highlighted = false;
        for (int dx = -2; dx <= 2; ++dx)
            highlighted = highlighted || overlay.at(x + dx, y) == map::kHighlightColour;
        EXPECT_EQ(highlighted, k == 2) << "marker " << k;
    }

    const MapPageChanges next = page.keyMovedTo(4);
    EXPECT_TRUE(next.currentRow && next.labels && next.markers);
    EXPECT_EQ(page.pointedName(), "Target 3");
    EXPECT_EQ(page.MarkerStyles(), (std::vector<MarkerStyle>{N, N, N, H, N}));
    EXPECT_FALSE(page.keyMovedTo(4).any()) << "the same row again";
    // Rows outside 1 to 5 are ignored and leave the keyboard's row at 4.
    for (int refused : {0, 6, -1}) {
        EXPECT_FALSE(page.keyMovedTo(refused).any()) << refused;
    }
    EXPECT_EQ(page.keyRow(), 4);

    // A new table without that row forgets it; one with it names it anew.
    page.TargShow(Table(Row(5)));
    EXPECT_EQ(page.keyRow(), 4);
    EXPECT_EQ(page.pointedName(), "Target 3");
    page.TargShow(Table(Row(2)));
    EXPECT_EQ(page.keyRow(), 0);
    EXPECT_TRUE(page.MarkerStyles().empty());
}

TEST(KeyboardRowTest, thePointerOverAnotherTargetOrAnotherRowSelectedTakesOver) {
    // Almost three radii below the row of targets, so a pointer here is over none of them.
    const float sea = static_cast<float>(kZ) + 3e6f;
    TargetMapPage page = Page(Row(5));
    page.keyMovedTo(3);

    // Over no target, or over the keyboard's own, the keyboard's naming stays.
    MapPageChanges off = page.pointerMoved(0, sea);
    EXPECT_FALSE(off.markers || off.currentRow);
    EXPECT_EQ(page.pointedName(), "Target 2");
    // Target 2 is the keyboard's own row 3, so the highlight stays and Label10 appears beside the
    // pointer.
    MapPageChanges same = page.pointerMoved(2 * 4 * 1048577.0f, static_cast<float>(kZ));
    EXPECT_FALSE(same.markers);
    EXPECT_EQ(page.keyRow(), 3);
    EXPECT_EQ(page.pointerLabel(), "Target 2");
    EXPECT_EQ(page.pointerMoved(0, sea).labels, true) << "Label10 goes, Label6 stays";
    EXPECT_EQ(page.pointedName(), "Target 2");
    EXPECT_EQ(page.pointerLabel(), "");

    // Over another target the pointer names it and every marker is normal.
    MapPageChanges other = page.pointerMoved(4 * 4 * 1048577.0f, static_cast<float>(kZ));
    EXPECT_TRUE(other.markers && other.labels && other.currentRow);
    EXPECT_EQ(page.keyRow(), 0);
    EXPECT_EQ(page.pointedName(), "Target 4");
    EXPECT_EQ(page.currentRow(), 5);
    EXPECT_TRUE(page.MarkerStyles().empty());
    EXPECT_FALSE(page.pointerMoved(4 * 4 * 1048577.0f, static_cast<float>(kZ)).markers)
        << "a move after that redraws no marker";
    page.pointerMoved(0, sea);
    EXPECT_EQ(page.pointedName(), "") << "the pointer's rule again";

    // A row selected, as a click in the table does: the keyboard's row is left.
    page.keyMovedTo(2);
    // Must change nothing, or a table view reporting the selection it was just given would end the
    // keyboard's highlight.
    EXPECT_FALSE(page.setCurrentRow(2).any()) << "the view's echo of the keyboard's row";
    const MapPageChanges selected = page.setCurrentRow(4);
    EXPECT_TRUE(selected.markers && selected.labels && selected.currentRow);
    EXPECT_EQ(page.keyRow(), 0);
    EXPECT_EQ(page.pointedName(), "");
    EXPECT_TRUE(page.MarkerStyles().empty());
}

TEST(KeyboardRowTest, enterPicksTheKeyboardsRowAsAMapClickWouldInEitherMode) {
    std::vector<Placed> placed = Row(6);
    placed[4].airfield = true;
    TargetMapPage page = Page(placed);
    mission::MissionSelections s;
    page.selectPickMode(kMissionTargetMode);
    page.keyMovedTo(3);
    ASSERT_EQ(page.searchPickRow(), 3) << "Enter's row is the keyboard's";
    // The keyboard's move already made row 3 current, so the click picks it although the pointer
    // has never been over the map.
    std::optional<TargetPick> target = Click(page, s);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->place, mission::kTargetPlace);
    EXPECT_EQ(s.places[0], 2);
    EXPECT_EQ(page.pickMode(), kHomeBaseMode);
    EXPECT_EQ(page.keyRow(), 3) << "still named after the pick";

    page.keyMovedTo(5);
    std::optional<TargetPick> home = Click(page, s);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->place, mission::kHomeBasePlace);
    EXPECT_EQ(s.places[1], 4);
    EXPECT_EQ(s.placeNames[1], "Target 4 (Airfield)");
    EXPECT_EQ(s.places[0], 2) << "the target stays";
}

}  // namespace
}  // namespace sortie::app
