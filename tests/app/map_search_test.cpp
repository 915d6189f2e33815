/*
 * Checks the search over the target table and the route between the two selected places, both on a
 * TargetMapPage fed with a small named table. A search decides which rows are shown, which row
 * Enter picks and how each marker is drawn, and the keyboard's row then changes those styles
 * further. The search text stays with the page when a new table is read, while the matches are
 * worked out afresh. The route takes its two ends from the mission's selections and not from the
 * page's current row.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/logic/map_page.h"

namespace sortie::app {
namespace {

using map::MarkerStyle;

constexpr std::int32_t kZ = -419430400;  // mid-world
constexpr std::int32_t kStep = 4 * 1048577;

// Targets along a row, one marker apart, with these names; a name starting
// with '!' lies outside the world (found in the table, never marked).
gamedata::TargetTable Named(const std::vector<std::string>& names) {
    gamedata::TargetTable table;
    for (std::size_t n = 0; n < names.size(); ++n) {
        // The '!' is only a sign to this helper and is cut from the name. The Z of -500000000 is
        // above the world's top edge at -461373440, so such a target is a row without a marker.
        const bool outside = names[n].starts_with('!');
        gamedata::Target& t = table.add(outside ? names[n].substr(1) : names[n]);
        t.X = static_cast<std::int32_t>(n) * kStep;
        t.Z = outside ? -500000000 : kZ;
    }
    return table;
}

// The names are written as UTF-8 bytes. Row 5 is split into two literals because a hex escape
// takes every hex digit that follows, and the b of "burg" would become part of it. The other
// escapes are followed by letters that are no hex digits.
const std::vector<std::string> kNames = {
    "Hafen Gr\xC3\xBCnberg",  // row 1: Grünberg
    "RAF Wexcombe",           // row 2
    "!Grunwald Rail Yards",   // row 3, off the map
    "\xC5\x92uvre Works",     // row 4: Œuvre
    "Stra\xC3\x9F"
    "burg",               // row 5: Straßburg
    "GR\xC3\x9CN Depot",  // row 6: GRÜN
};

struct SearchCase {
    const char* name;
    const char* search;
    std::vector<int> rows;
};
std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
    return out << c.name;
}

class TableSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(TableSearchTest, showsTheRowsWhoseNamesHoldTheText) {
    const SearchCase& c = GetParam();
    TargetMapPage page;
    page.TargShow(Named(kNames));
    const MapPageChanges changes = page.setSearch(c.search);
    // The page starts with an empty search, so setting the empty text is no change.
    EXPECT_EQ(changes.search, *c.search != '\0');
    EXPECT_EQ(page.matchingRows(), c.rows);
    EXPECT_EQ(page.searching(), *c.search != '\0');
    if (c.rows.empty()) {
        // The message quotes the search as it was typed, with its case and accents, even though
        // the matching ignores both.
        EXPECT_EQ(page.noMatchText().english(),
                  std::string("No target\xE2\x80\x99s name holds \xE2\x80\x9C") + c.search +
                      "\xE2\x80\x9D");
    } else {
        EXPECT_EQ(page.noMatchText().english(), "");
    }
}

// Both the name and the search are folded: a search with the accent also finds row 3, which is
// spelt with a plain u. Folding can lengthen a text, as the sharp s counts as "ss". "n d" is found
// across the space in row 6.
INSTANTIATE_TEST_SUITE_P(
    Searches, TableSearchTest,
    ::testing::Values(SearchCase{"emptyIsEveryRow", "", {1, 2, 3, 4, 5, 6}},
                      SearchCase{"accentsInTheName", "grunberg", {1}},
                      SearchCase{"accentsAndCaseInTheSearch", "GR\xC3\x9CN", {1, 3, 6}},
                      SearchCase{"lowerCaseFindsUpperCase", "depot", {6}},
                      SearchCase{"ligature", "oeuvre", {4}}, SearchCase{"sharpS", "strassb", {5}},
                      SearchCase{"middleOfAName", "combe", {2}},
                      SearchCase{"spaceCounts", "n d", {6}}, SearchCase{"noMatch", "xyz", {}},
                      SearchCase{"longerThanEveryName", "Hafen Grunberg Nord", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableSearchTest, anUnchangedTextChangesNothingAndClearingShowsEveryRowAgain) {
    TargetMapPage page;
    page.TargShow(Named(kNames));
    EXPECT_FALSE(page.setSearch("").any());
    EXPECT_TRUE(page.setSearch("gr").search);
    EXPECT_FALSE(page.setSearch("gr").any());
    EXPECT_EQ(page.matchingRows(), (std::vector<int>{1, 3, 6}));
    EXPECT_TRUE(page.setSearch("").search);
    EXPECT_EQ(page.matchingRows(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // An empty list of styles stands for every marker being normal.
    EXPECT_TRUE(page.MarkerStyles().empty()) << "all normal again";
}

TEST(TableSearchTest, aNewMapKeepsTheSearchOverTheTargetsReadAgain) {
    TargetMapPage page;
    page.TargShow(Named(kNames));
    page.setSearch("works");
    ASSERT_EQ(page.matchingRows(), std::vector<int>{4});
    std::vector<std::string> more = kNames;
    more.push_back("Steel Works");
    page.TargShow(Named(more));
    EXPECT_EQ(page.search(), "works");
    // Row 4 still matches and the added name is row 7. The rows come from the new table, without
    // another call to setSearch.
    EXPECT_EQ(page.matchingRows(), (std::vector<int>{4, 7}));
    page.TargShow(Named({"Alpha"}));
    EXPECT_TRUE(page.matchingRows().empty());
    EXPECT_NE(page.noMatchText().english(), "");
}

TEST(TableSearchTest, enterPicksTheCurrentRowWhenShownElseTheFirstShown) {
    TargetMapPage page;
    page.TargShow(Named(kNames));
    EXPECT_EQ(page.searchPickRow(), 1) << "no search, no current row: the first row";
    page.setSearch("gr");  // rows 1, 3, 6
    EXPECT_EQ(page.searchPickRow(), 1);
    page.setCurrentRow(6);
    EXPECT_EQ(page.searchPickRow(), 6);
    page.setCurrentRow(2);  // hidden by the search, e.g. under the pointer on the map
    EXPECT_EQ(page.searchPickRow(), 1);
    page.setSearch("xyz");
    EXPECT_EQ(page.searchPickRow(), 0);

    // The pick itself is the map click's, in the current mode.
    page.setSearch("depot");
    page.selectPickMode(kMissionTargetMode);
    // click() takes the current row, not the search's, so the row Enter would pick has to be made
    // current first. Row 2 was current but is hidden by "depot", so searchPickRow gives 6, which
    // is record 5.
    page.setCurrentRow(page.searchPickRow());
    const std::optional<TargetPick> pick = page.click();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->place, mission::kTargetPlace);
    EXPECT_EQ(pick->record, 5);
    EXPECT_EQ(page.pickMode(), kHomeBaseMode);
}

TEST(TableSearchTest, foundMarkersAreHighlightedAndTheOthersDimmedOnTheirOwnPlaces) {
    TargetMapPage page;
    page.TargShow(Named(kNames));
    const std::vector<map::PixelCircle> circles = page.MarkerCircles();
    ASSERT_EQ(circles.size(), 5u) << "row 3 is off the map";
    EXPECT_TRUE(page.MarkerStyles().empty());
    const map::Picture normal = page.MarkerOverlay();

    page.setSearch("gr");  // rows 1 and 6 marked, 3 not
    // Styles follow the circles, which skip row 3: the five entries are rows 1, 2, 4, 5 and 6, so
    // the last one is row 6.
    EXPECT_EQ(page.MarkerStyles(),
              (std::vector<MarkerStyle>{MarkerStyle::Highlighted, MarkerStyle::Dimmed,
                                        MarkerStyle::Dimmed, MarkerStyle::Dimmed,
                                        MarkerStyle::Highlighted}));
    EXPECT_EQ(page.MarkerCircles().size(), circles.size()) << "the same markers, restyled";
    const map::Picture found = page.MarkerOverlay();
    // Every pixel of a normal marker is drawn: in the highlight colour on the
    // found targets, faint red on the others.
    int highlighted = 0, dimmed = 0;
    // Compares the two overlays pixel by pixel. Markers are 24 pixels apart with a radius of 6, so
    // none overlap and each drawn pixel belongs to one marker and has one style.
    for (int y = 0; y < normal.height; ++y) {
        for (int x = 0; x < normal.width; ++x) {
            if (normal.alpha(x, y) == 0) {
                continue;
            }
            ASSERT_NE(found.alpha(x, y), 0) << x << ", " << y;
            if (found.at(x, y) == map::kHighlightColour) {
                ++highlighted;
                EXPECT_EQ(found.alpha(x, y), 255);
            } else {
                ++dimmed;
                EXPECT_EQ(found.at(x, y), map::kMarkerColour);
                EXPECT_EQ(found.alpha(x, y), map::kDimmedAlpha);
            }
        }
    }
    EXPECT_GT(highlighted, 0);
    EXPECT_GT(dimmed, highlighted) << "three dimmed markers, two found";

    page.setSearch("xyz");
    // With nothing found every marker is dimmed, unlike an empty search, which leaves them all
    // normal.
    EXPECT_EQ(page.MarkerStyles(), std::vector<MarkerStyle>(5, MarkerStyle::Dimmed));
}

TEST(TableSearchTest, theKeyboardsRowStandsOutAmongTheFoundMarkers) {
    constexpr MarkerStyle N = MarkerStyle::Normal, H = MarkerStyle::Highlighted,
                          D = MarkerStyle::Dimmed;
    TargetMapPage page;
    page.TargShow(Named(kNames));
    page.setSearch("gr");  // rows 1 and 6 marked, 3 not
    page.keyMovedTo(6);
    // Once the keyboard has a row, the highlight is kept for it alone, and the other found markers
    // fall back to normal. So row 1 is N here, where the search by itself would give H.
    EXPECT_EQ(page.MarkerStyles(), (std::vector<MarkerStyle>{N, D, D, D, H}));
    page.keyMovedTo(1);
    EXPECT_EQ(page.MarkerStyles(), (std::vector<MarkerStyle>{H, D, D, D, N}));
    page.keyMovedTo(3);  // found, but off the map: no marker to highlight
    EXPECT_EQ(page.MarkerStyles(), (std::vector<MarkerStyle>{N, D, D, D, N}));
    EXPECT_EQ(page.pointedName(), "Grunwald Rail Yards");
    page.keyMovedTo(1);
    page.setSearch("");
    EXPECT_EQ(page.MarkerStyles(), (std::vector<MarkerStyle>{H, N, N, N, N}));
    page.setSearch("depot");  // the keyboard's row hidden: still named, still highlighted
    EXPECT_EQ(page.MarkerStyles(), (std::vector<MarkerStyle>{H, D, D, D, N}));
}

// The demo's kind of places: a home base and a target some way apart.
TEST(MapRouteTest, runsFromTheHomeBaseToTheTargetWithTheirNamesAndTheBearing) {
    gamedata::TargetTable table = Named({"Home Field", "Far Works", "!Off Map"});
    table.targets[1].X = 20 * kStep;
    // A smaller Z is further north. Equal steps of 20 right and 20 up give the bearing of 45. The
    // target ends at Z = -503316560, above the world's top edge, and the route is still given.
    table.targets[1].Z = kZ - 20 * kStep;  // up and right: north-east
    TargetMapPage page;
    page.TargShow(table);
    mission::MissionSelections s;
    // Records, not rows: record 1 is "Far Works" and record 0 "Home Field".
    s.places = {1, 0};  // target, home base
    const std::optional<MapRoute> route = page.route(s);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->homeName, "Home Field");
    EXPECT_EQ(route->targetName, "Far Works");
    EXPECT_EQ(route->bearing, 45);
    // Both ends are the middles of the marker's centre pixels.
    const double W = 960, H = 480;
    EXPECT_EQ(route->home.x, std::floor(map::world::PixelX(0, 960)) + 0.5);
    EXPECT_EQ(route->home.y, std::floor(map::world::PixelY(kZ, 480)) + 0.5);
    EXPECT_EQ(route->target.x, std::floor(map::world::PixelX(20.0 * kStep, 960)) + 0.5);
    // The floor matters here: above the top edge the pixel is negative, and cutting off the
    // fraction would round it the other way. For the same reason only the home base is checked
    // below against the picture's size.
    EXPECT_EQ(route->target.y, std::floor(map::world::PixelY(kZ - 20.0 * kStep, 480)) + 0.5);
    EXPECT_LT(route->target.y, route->home.y);
    EXPECT_LT(route->home.x, W);
    EXPECT_LT(route->home.y, H);

    // Half the picture, half the pixels.
    const std::optional<MapRoute> small = page.route(s, 480, 240);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->home.x, std::floor(map::world::PixelX(0, 480)) + 0.5);

    s.places = {0, 0};
    ASSERT_TRUE(page.route(s));
    // Two equal places have no direction between them, so the route exists but its bearing is
    // empty.
    EXPECT_EQ(page.route(s)->bearing, std::nullopt) << "one place to itself";
    s.places = {2, 0};
    EXPECT_TRUE(page.route(s)) << "off the map, still a row of Tg";
}

TEST(MapRouteTest, noRouteWhileAPlaceIsNoRowOfTheTable) {
    TargetMapPage page;
    mission::MissionSelections s;
    EXPECT_FALSE(page.route(s)) << "no targets read";
    page.TargShow(Named({"A", "B"}));
    // Records 0 and 1 exist. The cases are a target one past the end, a home base one past the end
    // and a negative target, so each place is checked by itself.
    for (std::array<int, 2> places : {std::array{2, 0}, std::array{0, 2}, std::array{-1, 1}}) {
        s.places = places;
        EXPECT_FALSE(page.route(s)) << places[0] << ", " << places[1];
    }
}

}  // namespace
}  // namespace sortie::app
