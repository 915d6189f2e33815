/*
 * Turns mission selections into the 400-byte image and its texts, then checks both against
 * written-out values. Most tests take the start-up selections, change a field or two and pass them
 * through encode, which hands back the image and the texts of one ShowChoice call. Image bytes are
 * numbered from 1, and multi-byte numbers have their low byte first. Aircraft names in the cells
 * come from the list, while the summary takes them from the selections.
 */
#include <gtest/gtest.h>

#include <map>

#include "mission/mission_image.h"
#include "tests/mission/mission_fixture.h"

namespace sortie::mission {
namespace {

using fixture::CaptionLines;
using fixture::SampleAircraftList;
using fixture::StartUpSelections;

struct Encoded {
    MissionImage image;
    ChoiceText text;
};

// Each call starts from a new image and new texts, so nothing from earlier selections can hide a
// byte that was not written.
Encoded encode(const MissionSelections& s, const std::vector<std::string>& aircraftList) {
    Encoded e;
    InitMissionImage(e.image);
    ShowChoice(s, aircraftList, e.image, e.text);
    return e;
}

TEST(ShowChoiceTest, defaultSelectionsGiveTheDocumentedImage) {
    auto aircraftList = SampleAircraftList();
    Encoded e = encode(StartUpSelections(aircraftList), aircraftList);

    // Holds the bytes that are not zero; the loop below expects 0 for the rest, so a stray write
    // anywhere in the image fails. Several values can be followed to the summary: 127 at byte 289
    // is "Target 127", 95 at 301 is "Target 95", and 9 at 357 is "Plane 9".
    std::map<int, int> expected = {{5, 101},  {6, 2},     {8, 170}, {10, 128}, {273, 1},
                                   {285, 1},  {289, 127}, {293, 4}, {301, 95}, {305, 10},
                                   {321, 16}, {325, 19},  {357, 9}};
    std::string title = "New Mission";
    // The title's 11 characters take bytes 13 to 23.
    for (std::size_t j = 0; j < title.size(); ++j)
        expected[13 + static_cast<int>(j)] = title[j];
    for (int n = 1; n <= 400; ++n) {
        int want = expected.count(n) ? expected[n] : 0;
        EXPECT_EQ(e.image[n], want) << "byte " << n;
    }
}

TEST(ShowChoiceTest, defaultSummaryHasEighteenLinesInTableOrder) {
    auto aircraftList = SampleAircraftList();
    Encoded e = encode(StartUpSelections(aircraftList), aircraftList);
    std::vector<std::string> want = {"My aircraft: Plane 9",
                                     "Number of aircraft: 4",
                                     "My support aircraft: Plane 10",
                                     "Enemy aircraft: Plane 16",
                                     "Enemy support aircraft: Plane 19",
                                     "My current target: Target 127",
                                     "My home base: Target 95",
                                     "Year:1940",
                                     "Mission type: Sweep",
                                     "Weather: Random",
                                     "Time of day: Random",
                                     "Formation size: Random",
                                     "Altitude: Random",
                                     "Friendly skill: Random",
                                     "Enemy Activity: Random",
                                     "Enemy skill: Random",
                                     "AAA: Random",
                                     "Air start"};
    EXPECT_EQ(CaptionLines(e.text.summary), want);
    // CaptionLines also accepts a last line without its end character, so the closing '\r' needs a
    // check of its own.
    EXPECT_EQ(e.text.summary.back(), '\r');
    EXPECT_EQ(e.text.summary.find('\n'), std::string::npos);
}

TEST(ShowChoiceTest, cellCaptionsCarryTheFlightsThatUseThem) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);
    // Both enemy flights now use aircraft 19, so cell 19 lists the two in flight order and cell 16
    // falls back to its bare name.
    s.aircraft[2] = 19;  // enemy primary shares the enemy secondary's aircraft
    Encoded e = encode(s, aircraftList);
    EXPECT_EQ(e.text.cellCaptions[9], "Plane 9\rMy plane");
    EXPECT_EQ(e.text.cellCaptions[10], "Plane 10\rMy support planes");
    EXPECT_EQ(e.text.cellCaptions[16], "Plane 16");
    EXPECT_EQ(e.text.cellCaptions[19], "Plane 19\rEnemy #1 plane\rEnemy #2  plane");
    EXPECT_EQ(e.text.cellCaptions[31], "Random");
    EXPECT_EQ(e.image.field(321), 19);
    EXPECT_EQ(e.image.field(325), 19);
}

TEST(ShowChoiceTest, cellsPastTheEndOfTheListAreEmpty) {
    std::vector<std::string> shortList = {"Only"};
    MissionSelections s;
    Encoded e = encode(s, shortList);
    EXPECT_EQ(e.text.cellCaptions[0], "Only");
    // The default selections use aircraft 9 for the own flight, which this list of one name does
    // not reach. The name is left empty but the flight's line is still added, so the caption
    // starts with '\r'.
    EXPECT_EQ(e.text.cellCaptions[9], "\rMy plane");
    EXPECT_EQ(e.text.cellCaptions[20], "");
}

// The flight is an index into the selections' aircraft, here 1 to 3, whose fields take four bytes;
// flight 0 has a one-byte field and a separate test. The output operator lets a failing case be
// reported by flight and index.
struct FlightFieldCase {
    int flight;
    int index;
    std::array<int, 4> bytes;
    friend std::ostream& operator<<(std::ostream& os, const FlightFieldCase& c) {
        return os << "flight " << c.flight << " index " << c.index;
    }
};

class FlightFieldTest : public ::testing::TestWithParam<FlightFieldCase> {};

TEST_P(FlightFieldTest, storesIndexNoneAndRandom) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);
    const auto& c = GetParam();
    s.aircraft[c.flight] = c.index;
    Encoded e = encode(s, aircraftList);
    // In the sample list 29 is the last real aircraft, 30 is "None" and 31 is "Random". The last
    // two are stored as -2 and -1 in four bytes, which gives 254, 255, 255, 255 and four times
    // 255.
    int first = std::array{0, 305, 321, 325}[c.flight];
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(e.image[first + k], c.bytes[k]) << "byte " << first + k;
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightFieldTest,
                         ::testing::Values(FlightFieldCase{1, 30, {254, 255, 255, 255}},
                                           FlightFieldCase{1, 31, {255, 255, 255, 255}},
                                           FlightFieldCase{1, 29, {29, 0, 0, 0}},
                                           FlightFieldCase{2, 30, {254, 255, 255, 255}},
                                           FlightFieldCase{3, 31, {255, 255, 255, 255}},
                                           FlightFieldCase{3, 0, {0, 0, 0, 0}}));

TEST(ShowChoiceTest, ownAircraftIsOneByte) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);
    s.aircraft[0] = 29;
    Encoded e = encode(s, aircraftList);
    EXPECT_EQ(e.image[357], 29);
    EXPECT_EQ(e.image[358], 0);
}

TEST(ShowChoiceTest, recordNumbersAreSixteenBits) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);
    // 300 is 1 * 256 + 44, so 44 is stored before 1. 65535 is the largest 16-bit number; taken as
    // signed it would be -1 and put 255 in byte 303 as well.
    s.places = {300, 65535};
    Encoded e = encode(s, aircraftList);
    EXPECT_EQ(e.image[289], 44);
    EXPECT_EQ(e.image[290], 1);
    EXPECT_EQ(e.image[291], 0);
    EXPECT_EQ(e.image[301], 255);
    EXPECT_EQ(e.image[302], 255);
    EXPECT_EQ(e.image[303], 0);
}

TEST(ShowChoiceTest, groundStartClearsTheStartFlag) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);
    s.groundStart = true;
    Encoded e = encode(s, aircraftList);
    // An air start has 128 in this byte.
    EXPECT_EQ(e.image[10], 0);
    EXPECT_EQ(CaptionLines(e.text.summary).back(), "Ground start");
}

// The summary's parts make its lines exactly, and only the options' values
// are captions (a name that reads like one stays a name).
TEST(ShowChoiceTest, theSummaryLinesInPartsMakeTheSummary) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);
    s.groundStart = true;
    s.aircraftNames[0] = "Random";
    s.options[static_cast<int>(Group::Weather)] = 4;
    Encoded e = encode(s, aircraftList);
    std::vector<std::string> lines = CaptionLines(e.text.summary);
    ASSERT_EQ(lines.size(), e.text.summaryLines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const SummaryLine& line = e.text.summaryLines[k];
        EXPECT_EQ(std::string(line.label) + line.value, lines[k]) << k;
        EXPECT_EQ(line.valueIsCaption, k >= 7 && k < 17) << k;
    }
    EXPECT_EQ(e.text.summaryLines[0].value, "Random");
    EXPECT_EQ(e.text.summaryLines[9].label, "Weather: ");
    EXPECT_EQ(e.text.summaryLines[9].value, "Overcast");
    EXPECT_EQ(e.text.summaryLines[17].label, "Ground start");
}

// Offsets 12 to 271 are image bytes 13 to 272, the 260 bytes of the title.
std::vector<std::uint8_t> titleArea(const MissionImage& image) {
    return {image.bytes().begin() + 12, image.bytes().begin() + 272};
}

TEST(ShowChoiceTest, titleFillsAtMostTheTitleArea) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);

    s.title = "";
    EXPECT_EQ(titleArea(encode(s, aircraftList).image), std::vector<std::uint8_t>(260, 0));

    // A title of exactly 260 characters fills the area with no closing zero, and the year in byte
    // 273 must survive.
    s.title = std::string(260, 'A');
    Encoded full = encode(s, aircraftList);
    EXPECT_EQ(titleArea(full.image), std::vector<std::uint8_t>(260, 'A'));
    EXPECT_EQ(full.image[273], 1);

    // Longer titles are cut: nothing reaches the year field or beyond.
    s.title = std::string(400, 'B');
    Encoded cut = encode(s, aircraftList);
    EXPECT_EQ(titleArea(cut.image), std::vector<std::uint8_t>(260, 'B'));
    EXPECT_EQ(cut.image[273], 1);
    // These bytes are zero in the start-up image, so a 'B' that ran over would show. Uncut, 400
    // characters from byte 13 would even pass the end of the image.
    for (int n = 274; n <= 284; ++n)
        EXPECT_EQ(cut.image[n], 0) << "byte " << n;
}

TEST(ShowChoiceTest, titleIsWindows1252WithQuestionMarksForTheRest) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);
    s.title = "Caf\u00e9 \u20ac \u65e5!";  // é and € exist in Windows-1252, 日 does not
    Encoded e = encode(s, aircraftList);
    // One byte per character: the three UTF-8 bytes of the last letter give a single '?', and the
    // 0 at the end shows that nothing follows the nine characters.
    std::vector<int> want = {'C', 'a', 'f', 0xE9, ' ', 0x80, ' ', '?', '!', 0};
    for (std::size_t j = 0; j < want.size(); ++j)
        EXPECT_EQ(e.image[13 + static_cast<int>(j)], want[j]);
}

TEST(ShowChoiceTest, rebuildIsRepeatableAndClearsTheCrc) {
    auto aircraftList = SampleAircraftList();
    MissionSelections s = StartUpSelections(aircraftList);
    Encoded first = encode(s, aircraftList);
    Encoded again = first;
    // Stands in for a CRC left by an earlier write. The texts are already filled too, so the
    // rebuild has to replace them and not add to them.
    again.image[1] = 0xAB;
    again.image[4] = 0xCD;
    ShowChoice(s, aircraftList, again.image, again.text);
    EXPECT_EQ(again.image, first.image);
    EXPECT_EQ(again.text.summary, first.text.summary);
    EXPECT_EQ(again.text.cellCaptions, first.text.cellCaptions);
}

}  // namespace
}  // namespace sortie::mission
