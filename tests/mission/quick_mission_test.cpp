/*
 * Checks that a random mission follows from its seed alone and keeps the rules of the game.
 * SampleGame supplies the lists and airfields, Base the selections to start from, and QuickMission
 * draws new choices over them; ImageOf turns a result into mission bytes for comparison. Some
 * tests pin exact results, others run many seeds and gather the values seen, to show that the
 * draws stay in range and still reach every choice. The last test takes the number source by
 * itself.
 */
#include "mission/quick_mission.h"

#include <gtest/gtest.h>

#include <set>

#include "mission/mission_image.h"
#include "tests/mission/mission_fixture.h"

namespace sortie::mission {
namespace {

// The sample lists, with every seventh target an airfield.
gamedata::GameData SampleGame() {
    gamedata::GameData game;
    game.lists.aircraftList = fixture::SampleAircraftList();
    game.lists.targetList = fixture::SampleTargetList();
    for (int n = 0; n < static_cast<int>(game.lists.targetList.size()); ++n) {
        gamedata::Target& t = game.targets.add(game.lists.targetList[n]);
        t.record = n;
        // Airfields are records 3, 10, 17 and so on up to 297, 43 of the 300.
        t.airfield = n % 7 == 3;
    }
    return game;
}

MissionSelections Base(const gamedata::GameData& game) {
    MissionSelections s = StartUpSelections(game.lists.aircraftList, game.lists.targetList);
    // QuickMission must hand these four through unchanged, which the test over many seeds compares
    // with the base.
    s.title = "My own title";
    s.fileName = "Quick.msn";
    s.groundStart = true;
    s.flight = 2;
    return s;
}

std::vector<std::uint8_t> ImageOf(const MissionSelections& s, const gamedata::GameData& game) {
    MissionImage image;
    ChoiceText text;
    InitMissionImage(image);
    ShowChoice(s, game.lists.aircraftList, image, text);
    // A copy as a vector, which has an order and so can go into a std::set.
    return {image.bytes().begin(), image.bytes().end()};
}

TEST(QuickMissionTest, theSameSeedGivesTheSameChoicesAndTheSameBytes) {
    const gamedata::GameData game = SampleGame();
    std::set<std::vector<std::uint8_t>> images;
    // Includes both ends of the 32-bit range, 0 and 4294967295.
    for (std::uint32_t seed : {0u, 1u, 77u, 4294967295u}) {
        const MissionSelections once = QuickMission(Base(game), seed, game);
        const MissionSelections again = QuickMission(Base(game), seed, game);
        EXPECT_EQ(once, again) << seed;
        EXPECT_EQ(ImageOf(once, game), ImageOf(again, game)) << seed;
        images.insert(ImageOf(once, game));
    }
    EXPECT_EQ(images.size(), 4u);  // and other seeds, other missions
}

// The draws are the program's own over std::mt19937, so every library and
// system gives this mission for this seed (worked out apart from this code,
// from the engine's definition).
TEST(QuickMissionTest, aSeedGivesTheSameMissionOnEverySystem) {
    const gamedata::GameData game = SampleGame();
    const MissionSelections s = QuickMission(Base(game), 12345, game);
    // Flights 0 and 1 fly for nation 2, flights 2 and 3 for the other side; the two enemy flights
    // may draw the same aircraft, here 19 twice.
    EXPECT_EQ(s.aircraft, (std::array<int, 4>{0, 6, 19, 19}));
    EXPECT_EQ(s.nation, 2);
    EXPECT_EQ(s.planes, 1);
    EXPECT_EQ(s.options, (std::array<int, kGroupCount>{2, 0, 3, 1, 2, 1, 1, 2, 1, 3}));
    // The target comes first, then the home base: 164 is 7 * 23 + 3, an airfield, while 237 leaves
    // 6 and is none.
    EXPECT_EQ(s.places, (std::array<int, 2>{237, 164}));
}

TEST(QuickMissionTest, everyChoiceKeepsTheNationRulesOverManySeeds) {
    const gamedata::GameData game = SampleGame();
    const MissionSelections base = Base(game);
    std::set<int> own;
    std::set<int> planes;
    std::array<std::set<int>, kGroupCount> options;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        SCOPED_TRACE(seed);
        // The product wraps at 32 bits and the factor is odd, so the 3000 seeds stay distinct but
        // lie far apart: 0, 2654435761, 1013904226 and so on.
        const MissionSelections s = QuickMission(base, seed * 2654435761u, game);
        // These must be ASSERTs, as the value is looked up in lists further down.
        ASSERT_GE(s.aircraft[0], 0);
        ASSERT_LT(s.aircraft[0], kNoneEntry);
        EXPECT_EQ(s.nation, NationFor(s.aircraft[0]));
        EXPECT_EQ(NationFor(s.aircraft[1]), s.nation);
        for (int f = 1; f < kFlights; ++f) {
            ASSERT_GE(s.aircraft[f], 0);
            ASSERT_LT(s.aircraft[f], kNoneEntry);
            EXPECT_EQ(s.aircraftNames[f], game.lists.aircraftList[s.aircraft[f]]);
        }
        // Exactly one of the two sides may be nation 0. With s.nation 2 the right side is false,
        // so the enemy has to be nation 0; two different Allied nations would fail.
        for (int f = 2; f < kFlights; ++f) {
            // German against the Allies, the Allies against Germany.
            EXPECT_NE(NationFor(s.aircraft[f]) == 0, s.nation == 0);
        }
        ASSERT_GE(s.planes, 1);
        ASSERT_LE(s.planes, kMaxPlanes);
        for (std::size_t g = 0; g < kGroupCount; ++g) {
            ASSERT_GE(s.options[g], 0);
            ASSERT_LT(s.options[g], kOptionGroups[g].count);
            options[g].insert(s.options[g]);
        }
        // Usable as an index into targets because SampleGame adds them in record order.
        const int home = s.places[kHomeBasePlace];
        EXPECT_TRUE(game.targets.targets[home].airfield);
        EXPECT_EQ(s.placeNames[kHomeBasePlace], "Target " + std::to_string(home) + " (Airfield)");
        EXPECT_NE(s.places[kTargetPlace], home);
        EXPECT_EQ(s.placeNames[kTargetPlace], "Target " + std::to_string(s.places[kTargetPlace]));
        EXPECT_EQ(s.title, base.title);
        EXPECT_EQ(s.fileName, base.fileName);
        EXPECT_EQ(s.groundStart, base.groundStart);
        EXPECT_EQ(s.flight, base.flight);
        own.insert(s.aircraft[0]);
        planes.insert(s.planes);
    }
    // Nothing is left out: the last aircraft, twelve planes, every option.
    EXPECT_EQ(own.size(), 30u);
    EXPECT_EQ(planes.size(), 12u);
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        EXPECT_EQ(options[g].size(), static_cast<std::size_t>(kOptionGroups[g].count)) << g;
    }
}

TEST(QuickMissionTest, aChoiceTheGameLeavesNoCandidateForKeepsTheBase) {
    gamedata::GameData game = SampleGame();
    // With no airfield left, the home base has nothing to be drawn from.
    for (gamedata::Target& t : game.targets.targets)
        t.airfield = false;
    // Ten aircraft, all US: no enemy of the other side.
    game.lists.aircraftList.erase(game.lists.aircraftList.begin() + 9,
                                  game.lists.aircraftList.begin() + 30);
    // Built after the erase, so its names come from the shortened list: entries 0 to 8, then
    // "None" and "Random".
    const MissionSelections base = Base(game);
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const MissionSelections s = QuickMission(base, seed, game);
        EXPECT_EQ(s.places[kHomeBasePlace], base.places[kHomeBasePlace]);
        // The target is kept off the home base even when that base was not drawn but kept.
        EXPECT_NE(s.places[kTargetPlace], base.places[kHomeBasePlace]);
        // Includes flights 2 and 3, which find no enemy and stay with the base's aircraft.
        for (int f = 0; f < kFlights; ++f)
            EXPECT_LT(s.aircraft[f], 9);
        EXPECT_EQ(s.nation, 2);
    }
}

TEST(SeededDrawTest, drawsEveryNumberBelowTheCountAndNoOther) {
    SeededDraw draw(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const std::uint32_t n = draw.below(3);
        ASSERT_LT(n, 3u);
        ++seen[n];
        // A count of 1 leaves 0 as the one possible answer; asking in between must not upset the
        // draws below 3.
        EXPECT_EQ(draw.below(1), 0u);
    }
    // An even spread gives about 1000 each, so 900 leaves room for chance; with the seed fixed the
    // counts are the same on each run.
    for (int count : seen)
        EXPECT_GT(count, 900);
}

}  // namespace
}  // namespace sortie::mission
