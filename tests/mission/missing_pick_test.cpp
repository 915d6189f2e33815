/*
 * Checks how FindMissingPick compares the aircraft, target and home base picks of a
 * MissionSelections with the lengths of the lists they index. Each PickCase starts from default
 * selections, may change them, and gives the exact English reason expected, or an empty one where
 * the picks fit. A separate test reads the kind, flight and number of the result, which the cases
 * leave unchecked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "mission/mission_selections.h"

namespace sortie::mission {
namespace {

struct PickCase {
    const char* name;
    // These are lengths, not last indexes: 128 records end at 127.
    std::size_t aircraftNames;
    std::size_t targetRecords;
    std::function<void(MissionSelections&)> change;
    std::string reason;  // empty: no pick is missing
};

// GoogleTest finds this by argument-dependent lookup and shows the name for a failed case; without
// it the struct would be printed as raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

class FindMissingPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(FindMissingPickTest, namesTheFirstPickPastTheEndOfItsList) {
    const PickCase& c = GetParam();
    MissionSelections s;
    // Cases that pass {} hold an empty std::function, and calling one throws
    // std::bad_function_call.
    if (c.change)
        c.change(s);
    std::optional<MissingPick> missing = FindMissingPick(s, c.aircraftNames, c.targetRecords);
    if (c.reason.empty()) {
        EXPECT_FALSE(missing) << missing->reason.english();
    } else {
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->reason.english(), c.reason);
    }
}

// Where several picks are out of range, the order of the search decides: with 10 records both
// start-up places, 127 and 95, are missing and the target is named. To let 95 show,
// startUpHomeBase moves the target to 89, the last of 90 records.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindMissingPickTest,
    ::testing::Values(
        PickCase{"listsLongEnough", 30, 128, {}, ""},
        PickCase{"startUpTarget",
                 30,
                 10,
                 {},
                 "targets.dat holds records 0 to 9: the start-up target 127 is none of them"},
        PickCase{"startUpHomeBase", 30, 90,
                 [](MissionSelections& s) { s.places[kTargetPlace] = 89; },
                 "targets.dat holds records 0 to 89: the start-up home base 95 is none of them"},
        PickCase{"targetJustPastTheEnd", 30, 128,
                 [](MissionSelections& s) { s.places[kTargetPlace] = 128; },
                 "targets.dat holds records 0 to 127: the target 128 is none of them"},
        PickCase{"noRecords",
                 30,
                 0,
                 {},
                 "targets.dat holds no records: the start-up target 127 is none of them"},
        PickCase{"noAircraft",
                 0,
                 128,
                 {},
                 "pnames.str holds no aircraft: the start-up aircraft 9 of My Aircraft is none of "
                 "them"},
        PickCase{"twoAircraft",
                 2,
                 128,
                 {},
                 "pnames.str holds aircraft 0 to 1: the start-up aircraft 9 of My Aircraft is "
                 "none of them"},
        PickCase{"enemySecondary",
                 19,
                 128,
                 {},
                 "pnames.str holds aircraft 0 to 18: the start-up aircraft 19 of Enemy secondary "
                 "aircraft is none of them"},
        PickCase{"exactlyLongEnough", 20, 128, {}, ""},
        // None and Random are no aircraft of pnames.str.
        PickCase{"noneAndRandom", 10, 128,
                 [](MissionSelections& s) {
                     s.aircraft = {0, kNoneEntry, kRandomEntry, kNoneEntry};
                 },
                 ""},
        PickCase{"chosenAircraft", 10, 128,
                 [](MissionSelections& s) {
                     // With 10 names 0, 1 and 2 fit; 12 does not, and its index 2 is the enemy
                     // primary flight.
                     s.aircraft = {0, 1, 12, 2};
                 },
                 "pnames.str holds aircraft 0 to 9: the aircraft 12 of Enemy primary aircraft is "
                 "none of them"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindMissingPickTest, tellsWhichPickIsMissing) {
    MissionSelections s;
    s.aircraft = {0, 1, 2, 25};
    // 20 names end at 19, so 25 is missing; flights count from 0, which makes the fourth one 3.
    std::optional<MissingPick> missing = FindMissingPick(s, 20, 128);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, MissingPick::Kind::Aircraft);
    EXPECT_EQ(missing->flight, 3);
    EXPECT_EQ(missing->number, 25);
    // Now 25 fits among 30 names, and 100 records take in the home base 95 but not the target 127.
    missing = FindMissingPick(s, 30, 100);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, MissingPick::Kind::Target);
    EXPECT_EQ(missing->number, 127);
}

}  // namespace
}  // namespace sortie::mission
