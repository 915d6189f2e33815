/*
 * Checks that OpenMission turns the 400 bytes of a mission file back into selections, and that
 * OpenMissionFile refuses paths that are no plain files. FileBytes makes the bytes from
 * selections, and WithByte changes one byte while keeping the CRC right, so that a test can reach
 * the checks behind the CRC. The round trips compare the selections read back and also the bytes
 * written from them again. The other tests pin the errors for a wrong size or CRC, and the list of
 * what an opened file cannot keep.
 */
#include "mission/mission_decode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/path_text.h"
#include "mission/crc32.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "tests/mission/mission_fixture.h"
#include "tests/support/named_pipe.h"
#include "tests/support/temp_dir.h"

namespace sortie::mission {
namespace {

// The 400 bytes Sortie writes for the selections.
std::vector<std::uint8_t> FileBytes(const MissionSelections& s,
                                    const std::vector<std::string>& aircraftList) {
    // ShowChoice fills both the image and the texts, but just the image is used here. The CRC
    // comes last because it covers bytes that ShowChoice sets.
    MissionImage image;
    ChoiceText text;
    ShowChoice(s, aircraftList, image, text);
    StoreCrc(image, MissionCrc(image));
    return {image.bytes().begin(), image.bytes().end()};
}

// The bytes with byte n (1-based) set and the CRC made right again.
std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> bytes, int n, std::uint8_t value) {
    MissionImage image;
    // Needs at least 400 bytes, and an n from 5 to 400: StoreCrc writes bytes 1 to 4 afterwards,
    // so a value put there would be lost. Byte n lies at index n - 1 of the vector, byte 293 at
    // index 292.
    for (int k = 1; k <= 400; ++k)
        image[k] = bytes[static_cast<std::size_t>(k - 1)];
    image[n] = value;
    StoreCrc(image, MissionCrc(image));
    return {image.bytes().begin(), image.bytes().end()};
}

struct RoundTrip {
    const char* name;
    // Has to hold a callable, since the test calls it without asking; the default case therefore
    // passes a lambda that does nothing.
    std::function<void(MissionSelections&, const std::vector<std::string>&)> change;
};
std::ostream& operator<<(std::ostream& out, const RoundTrip& c) {
    return out << c.name;
}

class OpenMissionRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(OpenMissionRoundTripTest, writingAnOpenedFileAgainGivesTheSameBytes) {
    const auto aircraft = fixture::SampleAircraftList();
    const auto targets = fixture::SampleTargetList();
    MissionSelections s = StartUpSelections(aircraft, targets);
    GetParam().change(s, aircraft);
    const std::vector<std::uint8_t> bytes = FileBytes(s, aircraft);

    auto opened = OpenMission(bytes, aircraft, targets, "a.msn");
    ASSERT_TRUE(opened) << opened.error().describe();
    // The streamed text is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(opened->notKept.empty()) << opened->notKept.front().english();
    const MissionSelections& back = opened->selections;
    EXPECT_EQ(back.aircraft, s.aircraft);
    EXPECT_EQ(back.aircraftNames, s.aircraftNames);
    // The nation is expected to follow from my own aircraft, the first of the flights, and not
    // from what s.nation held.
    EXPECT_EQ(back.nation, NationFor(s.aircraft[0]));
    EXPECT_EQ(back.planes, s.planes);
    EXPECT_EQ(back.places, s.places);
    EXPECT_EQ(back.placeNames[kHomeBasePlace],
              EntryOrEmpty(targets, s.places[kHomeBasePlace]) + std::string(kAirfieldSuffix));
    EXPECT_EQ(back.groundStart, s.groundStart);
    EXPECT_EQ(back.options, s.options);
    // The title has no check of its own above; this comparison covers it, along with bytes that no
    // selection shows.
    EXPECT_EQ(FileBytes(back, aircraft), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenMissionRoundTripTest,
    ::testing::Values(
        RoundTrip{"default", [](MissionSelections&, const auto&) {}},
        RoundTrip{"everyGroupChanged",
                  [](MissionSelections& s, const auto& list) {
                      // Even groups take their last option, odd ones the last but one: with four
                      // options, group 0 would take 3 and group 1 would take 2. Neighbours with
                      // equally many options thus get different values.
                      for (std::size_t g = 0; g < kGroupCount; ++g)
                          s.options[g] = kOptionGroups[g].count - 1 - (g % 2);
                      s.planes = 12;
                      s.groundStart = true;
                      s.title = "Caf\xC3\xA9 \xE2\x82\xAC over Dover";
                      PickAircraft(s, 0, 3, list);
                      PickAircraft(s, 1, 0, list);
                      PickAircraft(s, 2, 28, list);
                      PickAircraft(s, 3, 12, list);
                      PickPlace(s, kTargetPlace, 17, "Target 17");
                      PickPlace(s, kHomeBasePlace, 42, "Target 42");
                  }},
        RoundTrip{"lastAircraftNoneAndRandom",
                  [](MissionSelections& s, const auto& list) {
                      PickAircraft(s, 0, 29, list);
                      PickAircraft(s, 1, kNoneEntry, list);
                      PickAircraft(s, 2, kRandomEntry, list);
                      PickAircraft(s, 3, kNoneEntry, list);
                  }},
        RoundTrip{"targetPastTheListAndLargestHomeBase",
                  [](MissionSelections& s, const auto&) {
                      // 300 is 1 * 256 + 44 and so needs a second byte; 65535 is the largest
                      // number that two bytes hold.
                      s.places = {300, 65535};
                      s.planes = 1;
                  }},
        RoundTrip{"emptyTitle", [](MissionSelections& s, const auto&) { s.title.clear(); }},
        RoundTrip{"fullTitle", [](MissionSelections& s,
                                  const auto&) { s.title = std::string(259, 'W') + "\xC3\xA9"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A mission file is opened only when it is a plain file: a pipe would hold
// the open, a device gives bytes without end.
TEST(OpenMissionFileTest, refusesWhatIsNoPlainFileAsWhatItIs) {
    fixture::TempDir dir;
    std::filesystem::create_directory(dir / "folder.msn");
    std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {dir / "folder.msn", "is a folder"}};
#ifndef _WIN32
    cases.push_back({"/dev/zero", "is not a plain file"});
#endif
    // Where no named pipe can be made, the case is left out and the others still run.
    if (fixture::MakeNamedPipe(dir / "pipe.msn")) {
        cases.push_back({dir / "pipe.msn", "is a named pipe, not a plain file"});
    }
    const auto aircraft = fixture::SampleAircraftList();
    const auto targets = fixture::SampleTargetList();
    for (const auto& [path, kind] : cases) {
        // An open that hangs has to end as a failed test, hence the time limit. Before C++20 a
        // lambda cannot capture a structured binding by its name, so path gets a copy of its own.
        auto opened = fixture::ReturnsInTime("OpenMissionFile", [&, path = path] {
            return OpenMissionFile(path, aircraft, targets);
        });
        ASSERT_FALSE(opened) << path;
        EXPECT_EQ(opened.error().describe(), gamedata::PathToUtf8(path) + " " + kind);
        // The kind is Missing although something does exist at each of these paths.
        EXPECT_EQ(opened.error().kind, ErrorKind::Missing);
    }
}

TEST(OpenMissionTest, refusesAWrongSizeOrCrcNamingWhatIsWrong) {
    const auto aircraft = fixture::SampleAircraftList();
    const auto targets = fixture::SampleTargetList();
    const auto bytes = FileBytes(StartUpSelections(aircraft, targets), aircraft);
    // Empty, one byte short and one byte over; resize cuts the tail off or adds a zero byte.
    for (std::size_t size : {0u, 399u, 401u}) {
        std::vector<std::uint8_t> other(bytes);
        other.resize(size);
        auto opened = OpenMission(other, aircraft, targets, "odd.msn");
        ASSERT_FALSE(opened) << size;
        EXPECT_EQ(opened.error().kind, ErrorKind::Damaged);
        EXPECT_EQ(opened.error().describe(), "odd.msn: not a mission file: it holds " +
                                                 std::to_string(size) +
                                                 " bytes, a mission file 400");
    }
    std::vector<std::uint8_t> flipped(bytes);
    // Index 300 is byte 301, inside the part the CRC covers, and a CRC-32 notices any single
    // flipped bit.
    flipped[300] ^= 1;
    auto opened = OpenMission(flipped, aircraft, targets, "odd.msn");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().message.find("CRC"), std::string::npos);
}

TEST(OpenMissionTest, namesDataItCannotKeepAndStillOpens) {
    const auto aircraft = fixture::SampleAircraftList();
    const auto targets = fixture::SampleTargetList();
    MissionSelections s = StartUpSelections(aircraft, targets);
    s.title = "Hi";
    auto bytes = FileBytes(s, aircraft);
    // Each call stores a fresh CRC, so the order of the calls does not matter and the file passes
    // the CRC check with all nine bytes changed.
    bytes = WithByte(bytes, 9, 7);    // between the fixed bytes and the start flag
    bytes = WithByte(bytes, 294, 1);  // the rest of the planes field
    bytes = WithByte(bytes, 296, 1);
    bytes = WithByte(bytes, 295, 1);
    bytes = WithByte(bytes, 20, 'x');  // inside the title, after its end
    bytes = WithByte(bytes, 293, 13);  // more aircraft than a flight takes
    bytes = WithByte(bytes, 357, 30);  // "None" for my own aircraft
    bytes = WithByte(bytes, 10, 7);    // neither air nor ground start
    bytes = WithByte(bytes, 273, 9);   // a year past the captions

    auto opened = OpenMission(bytes, aircraft, targets, "a.msn");
    ASSERT_TRUE(opened) << opened.error().describe();
    // The order is not that of the changes above: first come the choices out of range by byte
    // number, 10, 273, 293 and 357, then the stray bytes 9, 20 and 294 to 296. Neighbouring stray
    // bytes share one line.
    const std::vector<std::string> expected = {
        "byte 10 holds 7 (start), which Sortie cannot choose; air start is kept",
        "byte 273 holds 9 (Year), which Sortie cannot choose; 1940 is kept",
        "byte 293 holds 13 (number of aircraft), which Sortie cannot choose; 4 is kept",
        "byte 357 holds 30 (my aircraft), which Sortie cannot choose; Plane 9 is kept",
        "byte 9 holds data that Sortie does not write; it will not be kept",
        "byte 20 holds data that Sortie does not write; it will not be kept",
        "bytes 294\u2013296 hold data that Sortie does not write; they will not be kept",
    };
    std::vector<std::string> said;
    for (const Phrase& line : opened->notKept)
        said.push_back(line.english());
    EXPECT_EQ(said, expected);
    // The x in byte 20 lies past the end of "Hi" and must not become title text. Below, 4 and 9
    // stand in for the refused 13 and 30.
    EXPECT_EQ(opened->selections.title, "Hi");
    EXPECT_EQ(opened->selections.planes, 4);
    EXPECT_EQ(opened->selections.aircraft[0], 9);
}

}  // namespace
}  // namespace sortie::mission
