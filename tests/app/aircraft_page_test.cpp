/*
 * Drives an aircraft page with pointer moves, button presses and arrow keys, then checks both what
 * the page shows and what it leaves in the MissionState it was built on. A typical test hovers a
 * zone, releases a button and reads the cell masks, the captions, the mission image and the
 * summary. The moves and releases return a PageChanges, which is compared to see that a step
 * reports the parts it altered and no others. The cursor tests near the end run two separate
 * pages, one by keys and one by pointer, and expect the same outcome from both.
 */
#include "app/logic/aircraft_page.h"

#include <gtest/gtest.h>

#include "tests/app/allocation_counter.h"
#include "tests/mission/mission_fixture.h"

namespace sortie::app {
namespace {

using mission::Group;

// The cell masks have one bit for each cell. The 1 is unsigned so that cell 31, the last of the
// grid, can use the top bit.
constexpr std::uint32_t Bit(int i) {
    return 1u << i;
}

// Pointer positions well inside a zone, relative to Image2.
struct Point {
    float x, y;
};
Point OverCell(int n) {
    return {2316.0f * (n % 4) + 1000, 1338.0f * (n / 4) + 600};
}
// The option rows lie to the right of the grid, 973 high each, with row 0 for the number of
// planes. Row 3 gives y = 3419.
Point OverRow(int m) {
    return {10000, 973.0f * m + 500};
}
// Right of the option rows come two bands that behave differently: the margin hides the shown
// cell, while the strip beyond it leaves the page as it is.
constexpr Point kMargin{11390, 5000};
constexpr Point kStrip{11575, 5000};

// Each test gets a fresh state and page. state is declared before page because page is built from
// it, and members are built in the order of their declaration.
class AircraftPageTest : public ::testing::Test {
protected:
    // The names in the selections come from the aircraft list, so the list is filled first.
    // ShowChoice comes last, when list, selections and image are all in place. The page already
    // exists by then and has to pick up what is set here.
    AircraftPageTest() {
        state.aircraftList = fixture::SampleAircraftList();
        state.selections = fixture::StartUpSelections(state.aircraftList);
        mission::InitMissionImage(state.image);
        state.ShowChoice();
    }

    PageChanges move(Point p) { return page.pointerMoved(p.x, p.y); }
    // Splits the summary into its lines, so that a test can address one by its index.
    std::vector<std::string> summary() const { return fixture::CaptionLines(state.text.summary); }
    // Changes an option without a click on the page, then calls ShowChoice to bring the state's
    // output up to date.
    void setOption(Group g, int index) {
        state.selections.option(g) = index;
        state.ShowChoice();
    }

    MissionState state;
    AircraftPage page{state};
};

// The heading starts visible but empty, and the hovered row starts at 0 although no row has been
// hovered. Cell 9 already carries a flight line, because aircraft 9 is the default of the own
// flight.
TEST_F(AircraftPageTest, startsWithEveryCellHiddenAndTheBuiltInPicture) {
    EXPECT_EQ(page.visibleAircraftCells(), 0u);
    EXPECT_EQ(page.visibleOptionCells(), 0u);
    EXPECT_TRUE(page.headingVisible());
    EXPECT_EQ(page.heading(), "");
    EXPECT_EQ(page.hoverRow(), 0);
    EXPECT_FALSE(page.picture().has_value());
    EXPECT_EQ(page.report(), "MSN file filename");
    EXPECT_EQ(page.nation(), 1);
    EXPECT_EQ(page.aircraftCellCaption(9), "Plane 9\rMy plane");
}

// One pointer position on a fresh page and what the page shows for it. At most one of cell and row
// is set, as a hover shows a single cell. The picture is 0 for the whole grid and the row number
// plus 1 for an option row.
struct HoverCase {
    const char* name;
    Point at;
    int cell;  // the one aircraft cell shown, or -1
    int row;   // the one option cell shown, or -1
    bool label20Visible;
    const char* label20;
    const char* label11;
    int hoverRow;
    int picture;
};
// GoogleTest prints a case through this operator when a test fails.
std::ostream& operator<<(std::ostream& out, const HoverCase& c) {
    return out << c.name;
}

// Joins the page fixture with a parameter, so that every case starts from a fresh page and no
// hover carries over to the next.
class HoverTest : public AircraftPageTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTest, showsTheZonesCellCaptionAndPicture) {
    const HoverCase& c = GetParam();
    move(c.at);
    EXPECT_EQ(page.visibleAircraftCells(), c.cell < 0 ? 0u : Bit(c.cell));
    EXPECT_EQ(page.visibleOptionCells(), c.row < 0 ? 0u : Bit(c.row));
    EXPECT_EQ(page.headingVisible(), c.label20Visible);
    EXPECT_EQ(page.heading(), c.label20);
    EXPECT_EQ(page.hoverText(), c.label11);
    EXPECT_EQ(page.hoverRow(), c.hoverRow);
    EXPECT_EQ(page.picture(), c.picture);
    if (c.cell >= 0) {
        // The caption of a hovered aircraft cell is the bare name, without a flight line, and so
        // equals the hover text.
        EXPECT_EQ(page.aircraftCellCaption(c.cell), c.label11);
    }
    if (c.row >= 0) {
        // An option cell shows the category and the choice, with a carriage return between them.
        EXPECT_EQ(page.optionCellCaption(c.row), std::string(c.label20) + "\r" + c.label11);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, HoverTest,
    ::testing::Values(
        HoverCase{"cell0", {200, 200}, 0, -1, true, "My Aircraft", "Plane 0", 0, 0},
        HoverCase{"cell5", {2316, 1338}, 5, -1, true, "My Aircraft", "Plane 5", 0, 0},
        HoverCase{"cell31", {9263, 10510}, 31, -1, true, "My Aircraft", "Random", 0, 0},
        HoverCase{"planes", {9264, 200}, -1, 0, false, "Number of planes", "4", 0, 1},
        HoverCase{"planesLowEdge", {9264, 972}, -1, 0, false, "Number of planes", "4", 0, 1},
        HoverCase{"year", {9264, 973}, -1, 1, false, "Year", "1940", 1, 2},
        HoverCase{"weather", OverRow(3), -1, 3, false, "Weather", "Random", 3, 4},
        HoverCase{"missionType", OverRow(4), -1, 4, false, "Mission type", "Sweep", 4, 5},
        HoverCase{"aaaTop", {9264, 9730}, -1, 10, false, "AAA", "Random", 10, 11},
        HoverCase{"aaaBottom", {9264, 10510}, -1, 10, false, "AAA", "Random", 10, 11}),
    [](const auto& info) { return std::string(info.param.name); });

// The caption told ahead is the one a hover then shows, for every row and
// after a choice changed.
TEST_F(AircraftPageTest, theOptionCaptionToldAheadIsTheOneTheHoverShows) {
    // The first pass runs on the start-up choices, the second with weather at 1 and planes at 7.
    // The planes are set without a ShowChoice, so the caption told ahead and the hover must still
    // agree after a bare change of the field.
    for (int pass = 0; pass < 2; ++pass) {
        for (int m = 0; m < kOptionRows; ++m) {
            // Read before the move, since the hover itself rewrites the cell's caption.
            const std::string ahead = page.optionCaptionOnHover(m);
            move(OverRow(m));
            EXPECT_EQ(page.optionCellCaption(m), ahead) << "row " << m << ", pass " << pass;
        }
        setOption(Group::Weather, 1);
        state.selections.planes = 7;
    }
    // One past the last row and one before the first give an empty caption.
    EXPECT_EQ(page.optionCaptionOnHover(kOptionRows), "");
    EXPECT_EQ(page.optionCaptionOnHover(-1), "");
}

// A cell shown before the pointer enters the strip stays shown. The second point has y = 0 while
// row 2 is showing, so the height within the strip does not matter either.
TEST_F(AircraftPageTest, rightEdgeStripChangesNothing) {
    move(OverCell(5));
    EXPECT_FALSE(move(kStrip).any());
    EXPECT_EQ(page.visibleAircraftCells(), Bit(5));
    move(OverRow(2));
    EXPECT_FALSE(page.pointerMoved(11575, 0).any());
    EXPECT_EQ(page.visibleOptionCells(), Bit(2));
}

TEST_F(AircraftPageTest, marginHidesEveryCellButKeepsTheLabels) {
    move(OverRow(3));
    PageChanges changes = move(kMargin);
    EXPECT_EQ(page.visibleOptionCells(), 0u);
    // Hiding the cell is the one reported change. A move inside a zone reports the picture as
    // well, but the margin does not.
    EXPECT_EQ(changes, PageChanges{.optionCells = static_cast<std::uint16_t>(Bit(3))});
    // The row hover had hidden the heading, and the margin does not bring it back.
    EXPECT_FALSE(page.headingVisible());
    EXPECT_EQ(page.heading(), "Weather");
    EXPECT_EQ(page.hoverText(), "Random");
    EXPECT_EQ(page.hoverRow(), 3);
    EXPECT_EQ(page.picture(), 4);

    // Coming from the grid, the heading was visible and stays so: the margin touches the cells and
    // leaves the heading in the state the last zone gave it.
    move(OverCell(5));
    move(kMargin);
    EXPECT_EQ(page.visibleAircraftCells(), 0u);
    EXPECT_TRUE(page.headingVisible());
    EXPECT_EQ(page.heading(), "My Aircraft");
}

// Only the heading's visibility follows the pointer back to the grid. The hovered row stays 6 over
// an aircraft cell, and a release on the picture depends on that.
TEST_F(AircraftPageTest, gridToRowAndBackHidesAndShowsLabel20) {
    move(OverCell(5));
    move(OverRow(6));
    EXPECT_FALSE(page.headingVisible());
    EXPECT_EQ(page.hoverRow(), 6);
    move(OverCell(5));
    EXPECT_TRUE(page.headingVisible());
    EXPECT_EQ(page.heading(), "My Aircraft");
    EXPECT_EQ(page.hoverRow(), 6);
}

TEST_F(AircraftPageTest, changesNameOnlyWhatAMoveChanged) {
    // The heading counts as changed because it goes from empty to the flight's caption. The next
    // cell keeps the same heading, so the flag is not set there.
    EXPECT_EQ(move(OverCell(5)),
              (PageChanges{
                  .aircraftCells = Bit(5), .heading = true, .hoverText = true, .picture = true}));
    // Within the same zone only the picture is shown again.
    EXPECT_EQ(page.pointerMoved(OverCell(5).x + 50, OverCell(5).y), PageChanges{.picture = true});
    // Both cells are named, the one that was hidden and the one that was shown.
    EXPECT_EQ(move(OverCell(6)),
              (PageChanges{.aircraftCells = Bit(5) | Bit(6), .hoverText = true, .picture = true}));
    // An optionCells value of 1 is the bit of row 0. The heading is reported because an option row
    // hides it.
    EXPECT_EQ(move(OverRow(0)), (PageChanges{.aircraftCells = Bit(6),
                                             .optionCells = 1,
                                             .heading = true,
                                             .hoverText = true,
                                             .picture = true}));
    EXPECT_EQ(move(OverRow(0)), PageChanges{.picture = true});
}

TEST_F(AircraftPageTest, hoverOnAnExtendedCellShowsOnlyTheName) {
    ASSERT_EQ(page.aircraftCellCaption(9), "Plane 9\rMy plane");
    // Cell 9 loses its flight line while it is hovered; the caption itself is rewritten, so the
    // cell's bit is set in the changes.
    PageChanges changes = move(OverCell(9));
    EXPECT_EQ(page.aircraftCellCaption(9), "Plane 9");
    EXPECT_EQ(changes.aircraftCells, Bit(9));
    // The next rebuild puts the flight line back.
    page.aircraftCellReleased(9, Button::Right);
    // The right release above only moves the selector. This release rebuilds the captions: no row
    // has been hovered, so it acts on row 0, where the middle button leaves the number of planes
    // alone.
    page.pictureReleased(Button::Middle);
    EXPECT_EQ(page.aircraftCellCaption(9), "Plane 9\rMy plane");
}

TEST_F(AircraftPageTest, hoverAllocatesNothingWhenNothingChanges) {
    // Visits the same zones before counting starts, so that strings which grow on a first visit
    // have done so. The loop then goes only to zones seen here, the margin and the strip.
    move(OverCell(9));
    move(OverRow(3));
    move(OverRow(0));
    move(OverCell(9));
    fixture::StartCountingAllocations();
    // No expectations stand inside the loop, so that what is counted comes from the moves alone.
    for (int k = 0; k < 100; ++k) {
        move(OverCell(9));
        move(kMargin);
        move(OverRow(3));
        move(kStrip);
        move(OverRow(0));
    }
    EXPECT_EQ(fixture::StopCountingAllocations(), 0);
}

TEST_F(AircraftPageTest, middleButtonShowsTheWholeGridThenHidesItAndRebuilds) {
    move(OverCell(2));
    // A left press does nothing by itself; the pick happens on the release.
    EXPECT_FALSE(page.aircraftCellPressed(2, Button::Left).any());
    PageChanges shown = page.aircraftCellPressed(2, Button::Middle);
    EXPECT_EQ(page.visibleAircraftCells(), kAllAircraftCells);
    // Cell 2 was already shown by the hover, so its bit is missing from the changes although the
    // whole grid is visible now.
    EXPECT_EQ(shown.aircraftCells, kAllAircraftCells & ~Bit(2));
    EXPECT_EQ(page.aircraftCellCaption(9), "Plane 9\rMy plane");
    // Aircraft 2 is the pick of none of the flights (9, 10, 16 and 19), so its caption has no
    // flight line.
    EXPECT_EQ(page.aircraftCellCaption(2), "Plane 2");

    state.text.summary = "stale";  // a rebuild rewrites it
    PageChanges hidden = page.aircraftCellReleased(2, Button::Middle);
    EXPECT_EQ(page.visibleAircraftCells(), 0u);
    EXPECT_TRUE(hidden.summary);
    EXPECT_NE(state.text.summary, "stale");
    // The middle release neither picks an aircraft nor advances the selector.
    EXPECT_EQ(state.selections.flight, 0);
    EXPECT_EQ(state.selections.aircraft[0], 9);
}

// Release k falls on cell k + 1 and goes to flight k, so the flights end up with 1, 2, 3 and 4.
// The expected headings are one ahead of the pick: after a release the heading names the flight to
// be chosen next, and after the fourth it is back at the own flight.
TEST_F(AircraftPageTest, fourLeftReleasesPickTheFlightsInOrder) {
    const char* expectedLabel20[] = {"My support aircraft", "Enemy primary aircraft",
                                     "Enemy secondary aircraft", "My Aircraft"};
    for (int k = 0; k < 4; ++k) {
        PageChanges changes = page.aircraftCellReleased(k + 1, Button::Left);
        EXPECT_TRUE(changes.summary);
        EXPECT_EQ(page.heading(), expectedLabel20[k]);
    }
    EXPECT_EQ(state.selections.aircraft, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(state.selections.aircraftNames,
              (std::array<std::string, 4>{"Plane 1", "Plane 2", "Plane 3", "Plane 4"}));
    EXPECT_EQ(state.selections.flight, 0);
    // The aircraft bytes do not lie in flight order: the own flight's is at 357, behind those of
    // the other three at 305, 321 and 325.
    EXPECT_EQ(state.image[357], 1);
    EXPECT_EQ(state.image[305], 2);
    EXPECT_EQ(state.image[321], 3);
    EXPECT_EQ(state.image[325], 4);
    EXPECT_EQ(page.aircraftCellCaption(1), "Plane 1\rMy plane");
    EXPECT_EQ(summary()[0], "My aircraft: Plane 1");
}

// A refused pick must leave the mission image untouched as a whole, which is why a copy is taken
// first. The selector moves on to flight 1 all the same.
TEST_F(AircraftPageTest, ownFlightRefusesNoneButTheSelectorAdvances) {
    const mission::MissionImage before = state.image;
    page.aircraftCellReleased(30, Button::Left);
    EXPECT_EQ(state.selections.aircraft[0], 9);
    EXPECT_EQ(state.selections.aircraftNames[0], "Plane 9");
    EXPECT_EQ(state.selections.flight, 1);
    EXPECT_EQ(page.heading(), "My support aircraft");
    EXPECT_EQ(state.image, before);
    // Three right releases take the selector from flight 1 through 2 and 3 back to 0, so that the
    // left release after them offers Random to the own flight.
    page.aircraftCellReleased(31, Button::Right);
    page.aircraftCellReleased(31, Button::Right);
    page.aircraftCellReleased(31, Button::Right);
    page.aircraftCellReleased(31, Button::Left);
    EXPECT_EQ(state.selections.aircraft[0], 9);
}

TEST_F(AircraftPageTest, supportFlightTakesNone) {
    // A right release advances to flight 1 without picking, so the next left release belongs to
    // the support flight.
    page.aircraftCellReleased(0, Button::Right);
    page.aircraftCellReleased(30, Button::Left);
    EXPECT_EQ(state.selections.aircraft[1], 30);
    EXPECT_EQ(state.selections.aircraftNames[1], "None");
    // The selections keep the list position 30, while the mission image stores None as -2.
    EXPECT_EQ(state.image.field(305), -2);
    EXPECT_EQ(state.selections.flight, 2);
}

// The marker text in the summary would be overwritten by a rebuild, so finding it unchanged shows
// that none ran. Picks and image are compared with copies taken before the release.
TEST_F(AircraftPageTest, rightReleaseOnlyAdvancesTheSelector) {
    const mission::MissionImage image = state.image;
    const auto picks = state.selections.aircraft;
    state.text.summary = "stale";  // a rebuild would rewrite it
    PageChanges changes = page.aircraftCellReleased(4, Button::Right);
    EXPECT_EQ(changes, PageChanges{.heading = true});
    EXPECT_EQ(state.image, image);
    EXPECT_EQ(state.selections.aircraft, picks);
    EXPECT_EQ(state.text.summary, "stale");
    EXPECT_EQ(state.selections.flight, 1);
    EXPECT_EQ(page.heading(), "My support aircraft");
}

struct NationCase {
    int entry;
    int nation;
};
std::ostream& operator<<(std::ostream& out, const NationCase& c) {
    return out << "own entry " << c.entry << " -> nation " << c.nation;
}
class NationTest : public AircraftPageTest, public ::testing::WithParamInterface<NationCase> {};

TEST_P(NationTest, followsTheOwnAircraft) {
    page.aircraftCellReleased(GetParam().entry, Button::Left);
    EXPECT_EQ(page.nation(), GetParam().nation);
}
// The entries sit on both sides of the limits in NationFor, 8 and 9, then 15 and 16, with 0 and 29
// as the ends of the real aircraft. Entry 9 is the start-up aircraft, so its pick is no change and
// the nation stays at the 1 it started with.
INSTANTIATE_TEST_SUITE_P(Entries, NationTest,
                         ::testing::Values(NationCase{0, 2}, NationCase{8, 2}, NationCase{9, 1},
                                           NationCase{15, 1}, NationCase{16, 0},
                                           NationCase{29, 0}));

TEST_F(AircraftPageTest, nationIsLeftByOtherFlightsAndByAnUnchangedOwnPick) {
    page.aircraftCellReleased(0, Button::Right);
    // Aircraft 2 would give nation 2 for the own flight. Here it goes to flight 1, so the nation
    // stays 1.
    EXPECT_FALSE(page.aircraftCellReleased(2, Button::Left).nation);
    EXPECT_EQ(page.nation(), 1);

    const mission::MissionImage image = state.image;
    // A click on a nation changes what the page shows but not the mission image. There are three
    // nations, 0 to 2, so 7 is ignored.
    EXPECT_EQ(page.nationClicked(2), PageChanges{.nation = true});
    EXPECT_EQ(page.nation(), 2);
    EXPECT_EQ(state.image, image);
    EXPECT_FALSE(page.nationClicked(7).any());

    // Text1(0) already holds 9: no change, so the nation rule does not run.
    state.selections.flight = 0;
    page.aircraftCellReleased(9, Button::Left);
    EXPECT_EQ(page.nation(), 2);
}

// The number of planes before a click on row 0, the button used and the number expected after it.
struct PlanesCase {
    int start;
    Button button;
    int expected;
};
std::ostream& operator<<(std::ostream& out, const PlanesCase& c) {
    return out << c.start << " button " << static_cast<int>(c.button) << " -> " << c.expected;
}
class PlanesTest : public AircraftPageTest, public ::testing::WithParamInterface<PlanesCase> {};

TEST_P(PlanesTest, stepsTheNumberOfPlanesRoundTwelve) {
    state.selections.planes = GetParam().start;
    state.ShowChoice();
    // optionCellReleased takes no row: it acts on the one hovered last, so the hover has to come
    // first.
    move(OverRow(0));
    PageChanges changes = page.optionCellReleased(GetParam().button);
    const std::string n = std::to_string(GetParam().expected);
    EXPECT_EQ(state.selections.planes, GetParam().expected);
    EXPECT_EQ(page.hoverText(), n);
    EXPECT_EQ(page.optionCellCaption(0), "Number of planes\r" + n);
    // The click must reach the hover text, the cell's caption, the image byte and the second
    // summary line together.
    EXPECT_EQ(state.image[293], GetParam().expected);
    EXPECT_EQ(summary()[1], "Number of aircraft: " + n);
    EXPECT_TRUE(changes.summary);
    EXPECT_FALSE(page.headingVisible());  // row 0 leaves Label20 as the hover left it
}
// Left adds one and right takes one away, wrapping between 12 and 1. The middle button keeps the
// number, yet the test still expects the summary to be reported as rebuilt.
INSTANTIATE_TEST_SUITE_P(Buttons, PlanesTest,
                         ::testing::Values(PlanesCase{12, Button::Left, 1},
                                           PlanesCase{1, Button::Right, 12},
                                           PlanesCase{4, Button::Middle, 4},
                                           PlanesCase{4, Button::Left, 5},
                                           PlanesCase{4, Button::Right, 3}));

// An option row from 1 to 10, the index selected before the click, the caption expected after it,
// and the image byte with the index it should then hold.
struct OptionCase {
    int row;
    int start;
    Button button;
    const char* expected;
    int byte;
    int value;
};
std::ostream& operator<<(std::ostream& out, const OptionCase& c) {
    return out << "row " << c.row << " from " << c.start << " -> " << c.expected;
}
class OptionTest : public AircraftPageTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTest, selectsTheNextOptionWhateverTheButton) {
    const OptionCase& c = GetParam();
    // Row 0 is the number of planes, so the group of a row is the row number less 1.
    setOption(static_cast<Group>(c.row - 1), c.start);
    move(OverRow(c.row));
    PageChanges changes = page.optionCellReleased(c.button);
    EXPECT_EQ(page.hoverText(), c.expected);
    EXPECT_EQ(state.image[c.byte], c.value);
    // The hover had hidden the heading and the click shows it again, which is why the changes name
    // it. A click on row 0 does not do this.
    EXPECT_TRUE(page.headingVisible());
    EXPECT_TRUE(changes.heading);
    EXPECT_EQ(page.optionCellCaption(c.row),
              std::string(mission::OptionRowCategory(c.row)) + "\r" + c.expected);
    EXPECT_EQ(changes.optionCells, Bit(c.row));
}
// Mission type has five options, so index 4 wraps to 0; altitude has four, so 3 wraps to 0. The
// buttons vary on purpose: each of them steps forward.
INSTANTIATE_TEST_SUITE_P(Rows, OptionTest,
                         ::testing::Values(OptionCase{4, 1, Button::Left, "Bomb", 285, 2},
                                           OptionCase{4, 4, Button::Right, "Escort", 285, 0},
                                           OptionCase{5, 3, Button::Left, "Random", 297, 0},
                                           OptionCase{1, 4, Button::Middle, "Random", 273, 0},
                                           OptionCase{10, 0, Button::Right, "Low", 333, 1}));

TEST_F(AircraftPageTest, weatherCyclesThroughAllFiveAndBack) {
    move(OverRow(3));
    const char* expected[] = {"Clear", "Broken clouds", "Heavy cloud", "Overcast", "Random"};
    // The pointer stays where it is between clicks, so each release has to refresh the hover text
    // itself. On the last step (4 + 1) % 5 is 0, which is Random again.
    for (int k = 0; k < 5; ++k) {
        page.optionCellReleased(Button::Left);
        EXPECT_EQ(page.hoverText(), expected[k]);
        EXPECT_EQ(state.image[281], (k + 1) % 5);
        EXPECT_EQ(summary()[9], std::string("Weather: ") + expected[k]);
    }
}

TEST_F(AircraftPageTest, pictureReleaseActsOnTheRowHoveredLast) {
    // The row comes first and the cell second: the heading then belongs to the grid, while the
    // hovered row is still 3.
    move(OverRow(3));
    move(OverCell(5));
    PageChanges changes = page.pictureReleased(Button::Left);
    EXPECT_EQ(state.selections.option(Group::Weather), 1);
    EXPECT_EQ(state.image[281], 1);
    // The hover text follows the option that was stepped, even though the heading still names the
    // flight.
    EXPECT_EQ(page.hoverText(), "Clear");
    EXPECT_TRUE(page.headingVisible());
    EXPECT_EQ(page.heading(), "My Aircraft");
    // The option cell keeps its text until the next hover of its row.
    EXPECT_EQ(page.optionCellCaption(3), "Weather\rRandom");
    EXPECT_EQ(changes.optionCells, 0u);
    move(OverRow(3));
    EXPECT_EQ(page.optionCellCaption(3), "Weather\rClear");
}

// The hovered row starts at 0, the row of the number of planes, so the release takes the 4 planes
// to 5.
TEST_F(AircraftPageTest, pictureReleaseBeforeAnyRowHoverStepsThePlanes) {
    page.pictureReleased(Button::Left);
    EXPECT_EQ(state.selections.planes, 5);
}

TEST_F(AircraftPageTest, lastMissionReportHidesEveryCellAndShowsTheGridPicture) {
    move(OverRow(7));
    // The report is opened over an option row, so one cell has to be hidden, and its bit is the
    // only one in the changes.
    PageChanges changes = page.showLastMission("THE RESULTS OF THE LAST MISSION\r\r");
    EXPECT_EQ(page.visibleOptionCells(), 0u);
    EXPECT_EQ(page.picture(), 0);
    EXPECT_EQ(page.report(), "THE RESULTS OF THE LAST MISSION\r\r");
    EXPECT_EQ(changes, (PageChanges{.optionCells = static_cast<std::uint16_t>(Bit(7)),
                                    .picture = true,
                                    .report = true}));

    // The middle press shows the whole grid, so that hideAllCells has all 32 cells to hide and to
    // report.
    page.aircraftCellPressed(0, Button::Middle);
    EXPECT_EQ(page.hideAllCells().aircraftCells, kAllAircraftCells);
    EXPECT_EQ(page.visibleAircraftCells(), 0u);
}

// Valid cells are 0 to 31. The right release on -1 would advance the selector if it were accepted,
// so the flight is checked at the end.
TEST_F(AircraftPageTest, cellsOutsideTheGridAreIgnored) {
    EXPECT_FALSE(page.aircraftCellReleased(32, Button::Left).any());
    EXPECT_FALSE(page.aircraftCellReleased(-1, Button::Right).any());
    EXPECT_FALSE(page.aircraftCellPressed(40, Button::Middle).any());
    EXPECT_EQ(state.selections.flight, 0);
}

}  // namespace
}  // namespace sortie::app

namespace sortie::app {
namespace {

// A page of its own, started as the fixture's.
struct PageUnderTest {
    // A struct instead of a fixture, so that one test can hold two pages at once and compare them.
    // As in the fixture, state is declared before page, which is built from it.
    PageUnderTest() {
        state.aircraftList = fixture::SampleAircraftList();
        state.selections = fixture::StartUpSelections(state.aircraftList);
        mission::InitMissionImage(state.image);
        state.ShowChoice();
    }
    MissionState state;
    AircraftPage page{state};
};

// The arrow keys from the start zone to a zone.
void WalkTo(AircraftPage& page, Zone zone) {
    // Expects a page whose cursor has not been moved yet, since placeCursor keeps a cursor that is
    // already set.
    page.placeCursor();
    // Goes right along the top line first and then down. Cell 5 takes one step each way. An option
    // row takes four steps right, the fourth leaving column 3 for row 0, and then as many steps
    // down as its number.
    const int across = zone.kind == ZoneKind::AircraftCell ? zone.index % 4 : 4;
    const int down = zone.kind == ZoneKind::AircraftCell ? zone.index / 4 : zone.index;
    for (int k = 0; k < across; ++k)
        page.moveCursor(CursorKey::Right);
    for (int k = 0; k < down; ++k)
        page.moveCursor(CursorKey::Down);
    // A failed ASSERT returns from this helper but not from the calling test, which goes on with
    // the failure recorded.
    ASSERT_EQ(page.cursor(), zone);
}

// The pointer resting at the zone's centre and a click there, as the cell
// under it takes the press and the release.
void ClickWithPointer(AircraftPage& page, Zone zone, Button button) {
    // The centre is computed from the page's own metrics, so the move does not depend on the fixed
    // sizes used in OverCell and OverRow.
    const ZonePoint at = ZoneCentre(page.metrics(), zone);
    page.pointerMoved(at.x, at.y);
    if (zone.kind == ZoneKind::AircraftCell) {
        // The press matters for the middle button, which shows the whole grid on the press and
        // hides it on the release.
        page.aircraftCellPressed(zone.index, button);
        page.aircraftCellReleased(zone.index, button);
    } else {
        page.optionCellReleased(button);
    }
}

// Compares the stored mission first and then what the page displays, so that a key path which
// shows the right thing but stores another fails too.
void ExpectSamePage(const PageUnderTest& keys, const PageUnderTest& pointer) {
    EXPECT_EQ(keys.state.image, pointer.state.image);
    EXPECT_EQ(keys.state.selections.aircraft, pointer.state.selections.aircraft);
    EXPECT_EQ(keys.state.selections.flight, pointer.state.selections.flight);
    EXPECT_EQ(keys.state.selections.planes, pointer.state.selections.planes);
    EXPECT_EQ(keys.state.text.summary, pointer.state.text.summary);
    EXPECT_EQ(keys.page.visibleAircraftCells(), pointer.page.visibleAircraftCells());
    EXPECT_EQ(keys.page.visibleOptionCells(), pointer.page.visibleOptionCells());
    EXPECT_EQ(keys.page.heading(), pointer.page.heading());
    EXPECT_EQ(keys.page.headingVisible(), pointer.page.headingVisible());
    EXPECT_EQ(keys.page.hoverText(), pointer.page.hoverText());
    EXPECT_EQ(keys.page.hoverRow(), pointer.page.hoverRow());
    EXPECT_EQ(keys.page.picture(), pointer.page.picture());
}

TEST(AircraftPageCursorTest, startsOnTheFirstCellAndShowsItAsAHoverThere) {
    PageUnderTest t;
    // A page has no cursor until placeCursor is called for the first time.
    EXPECT_FALSE(t.page.cursor().has_value());
    PageChanges changes = t.page.placeCursor();
    EXPECT_EQ(t.page.cursor(), kCursorStart);
    EXPECT_EQ(t.page.visibleAircraftCells(), Bit(0));
    EXPECT_EQ(t.page.heading(), "My Aircraft");
    EXPECT_EQ(t.page.hoverText(), "Plane 0");
    EXPECT_TRUE(changes.aircraftCells & Bit(0));

    // The picture has the keyboard again with nothing moved: no change.
    EXPECT_FALSE(t.page.placeCursor().any());
    // The pointer went elsewhere: the cursor's zone is shown again.
    t.page.pointerMoved(10000, 3400);
    // The y of 3400 lies between 2919 and 3892, the span of row 3.
    EXPECT_EQ(t.page.visibleOptionCells(), Bit(3));
    // The cursor did not follow the pointer: placing it again hides the option cell and shows cell
    // 0.
    t.page.placeCursor();
    EXPECT_EQ(t.page.visibleAircraftCells(), Bit(0));
    EXPECT_EQ(t.page.visibleOptionCells(), 0u);
}

TEST(AircraftPageCursorTest, eachMoveIsAHoverAtTheNewZone) {
    PageUnderTest t;
    t.page.placeCursor();
    t.page.moveCursor(CursorKey::Down);
    EXPECT_EQ(t.page.visibleAircraftCells(), Bit(4));
    EXPECT_EQ(t.page.hoverText(), "Plane 4");
    // From cell 4 three steps right reach cell 7. The fourth crosses to option row 2, the row
    // level with the centre of that line of cells (y 2007, with rows 973 high). The step down then
    // gives row 3.
    for (CursorKey key :
         {CursorKey::Right, CursorKey::Right, CursorKey::Right, CursorKey::Right, CursorKey::Down})
        t.page.moveCursor(key);
    ASSERT_EQ(t.page.cursor(), (Zone{ZoneKind::OptionRow, 3}));
    EXPECT_EQ(t.page.visibleAircraftCells(), 0u);
    EXPECT_EQ(t.page.visibleOptionCells(), Bit(3));
    EXPECT_EQ(t.page.heading(), "Weather");
    EXPECT_EQ(t.page.hoverRow(), 3);
    EXPECT_EQ(t.page.picture(), 4);
    // A move against an edge is still a hover there.
    EXPECT_TRUE(t.page.moveCursor(CursorKey::Right).picture);
    EXPECT_EQ(t.page.cursor(), (Zone{ZoneKind::OptionRow, 3}));
}

struct CursorClickCase {
    const char* name;
    Zone zone;
    Button button;
};
std::ostream& operator<<(std::ostream& out, const CursorClickCase& c) {
    return out << c.name;
}

// Holds no page of its own, as the test needs two of them.
class CursorClickTest : public ::testing::TestWithParam<CursorClickCase> {};

// Two clicks, so that a second one on the same zone counts as well.
TEST_P(CursorClickTest, isTheClickOfThePointerRestingAtTheZonesCentre) {
    const CursorClickCase& c = GetParam();
    // Both pages start alike, and each takes the same button twice. On a cell the two clicks reach
    // different flights: for cell 30 the own flight refuses None on the first, and the support
    // flight takes it on the second.
    PageUnderTest keys, pointer;
    WalkTo(keys.page, c.zone);
    keys.page.cursorClicked(c.button);
    keys.page.cursorClicked(c.button);
    ClickWithPointer(pointer.page, c.zone, c.button);
    ClickWithPointer(pointer.page, c.zone, c.button);
    ExpectSamePage(keys, pointer);
}

// Covers each button on a cell and on the planes row, where their effects differ, and the last
// option row as an end of the cursor's range.
INSTANTIATE_TEST_SUITE_P(
    Zones, CursorClickTest,
    ::testing::Values(CursorClickCase{"cell5_left", {ZoneKind::AircraftCell, 5}, Button::Left},
                      CursorClickCase{"cell5_right", {ZoneKind::AircraftCell, 5}, Button::Right},
                      CursorClickCase{"cell5_middle", {ZoneKind::AircraftCell, 5}, Button::Middle},
                      CursorClickCase{"cell30_left", {ZoneKind::AircraftCell, 30}, Button::Left},
                      CursorClickCase{"planes_left", {ZoneKind::OptionRow, 0}, Button::Left},
                      CursorClickCase{"planes_right", {ZoneKind::OptionRow, 0}, Button::Right},
                      CursorClickCase{"planes_middle", {ZoneKind::OptionRow, 0}, Button::Middle},
                      CursorClickCase{"weather_right", {ZoneKind::OptionRow, 3}, Button::Right},
                      CursorClickCase{"aaa_left", {ZoneKind::OptionRow, 10}, Button::Left}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AircraftPageCursorTest, aClickActsOnTheCursorsZoneWhereverThePointerWent) {
    PageUnderTest t;
    WalkTo(t.page, {ZoneKind::OptionRow, 0});
    // Remembered so that the test can show the weather row, under the pointer at the time of the
    // click, was not stepped.
    const int weather = t.state.selections.option(Group::Weather);
    t.page.pointerMoved(10000, 3400);  // the weather row
    t.page.cursorClicked(Button::Left);
    EXPECT_EQ(t.state.selections.planes, 5);
    EXPECT_EQ(t.state.selections.option(Group::Weather), weather);
    // The click also brings the hover back to the cursor's zone, so row 0 is shown instead of row
    // 3.
    EXPECT_EQ(t.page.visibleOptionCells(), Bit(0));

    // The middle button hid the cell: the next click is still the cell's,
    // not the picture's.
    PageUnderTest u;
    WalkTo(u.page, {ZoneKind::AircraftCell, 5});
    u.page.cursorClicked(Button::Middle);
    EXPECT_EQ(u.page.visibleAircraftCells(), 0u);
    u.page.cursorClicked(Button::Left);
    // The middle click has not moved the selector, so this pick still goes to the own flight, and
    // it shows cell 5 again.
    EXPECT_EQ(u.state.selections.aircraft[0], 5);
    EXPECT_EQ(u.state.selections.flight, 1);
    EXPECT_EQ(u.page.visibleAircraftCells(), Bit(5));
}

TEST(AircraftPageCursorTest, theHelpSaysWhatIsUnderTheHoverAndWhatEachButtonDoes) {
    PageUnderTest t;
    // Before the first hover there is no zone to describe, and the text speaks of the arrow keys
    // instead.
    EXPECT_NE(t.page.hoverHelp().english().find("arrow keys"), std::string::npos);
    WalkTo(t.page, {ZoneKind::AircraftCell, 5});
    EXPECT_EQ(t.page.hoverHelp().english(),
              "Plane 5, choosing My Aircraft. Click or Enter: this aircraft for My Aircraft. "
              "Right click or Shift+Enter: on to the next flight. Middle click or Ctrl+Enter: "
              "hide the aircraft.");
    // Two steps right reach cell 7 and the third crosses to option row 2, so two steps up end on
    // row 0.
    for (CursorKey key :
         {CursorKey::Right, CursorKey::Right, CursorKey::Right, CursorKey::Up, CursorKey::Up})
        t.page.moveCursor(key);
    EXPECT_EQ(t.page.hoverHelp().english(),
              "Number of planes: 4. Click or Enter: one plane more. Right click or Shift+Enter: "
              "one plane less.");
    t.page.cursorClicked(Button::Left);
    // The first 20 characters end just after the number and its full stop, enough to see that the
    // click changed the text.
    EXPECT_EQ(t.page.hoverHelp().english().substr(0, 20), "Number of planes: 5.");
    t.page.moveCursor(CursorKey::Down);
    EXPECT_EQ(t.page.hoverHelp().english(), "Year: 1940. Click or Enter: the next choice.");
    // The help follows the latest hover, here the pointer's on the weather row, although the
    // cursor is still on the year.
    t.page.pointerMoved(10000, 3400);
    EXPECT_EQ(t.page.hoverHelp().english(), "Weather: Random. Click or Enter: the next choice.");
}

}  // namespace
}  // namespace sortie::app
