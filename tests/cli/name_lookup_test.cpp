/*
 * Checks how typed text becomes an index or a record number: close matches for a misspelt name,
 * then aircraft, option captions and targets. Accepted text is compared through the value inside
 * the result, refused text by the result being empty. The last test holds the single pass of
 * NamesTakenBack against ResolveTarget called name by name, so the two must agree on duplicate,
 * numeric and empty names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/name_lookup.h"

namespace sortie::cli {
namespace {

// Matches are returned as positions in this list, so its order matters. The empty entry at 3 must
// not turn up in a match.
const std::vector<std::string> kNames = {"Calais Docks", "Dover", "Calais",  "",
                                         "Old Calais",   "Dovre", "Hastings"};

TEST(CloseMatchesTest, containingNamesComeFirstThenNearOnes) {
    // Names starting with the text, then names containing it, in list order.
    EXPECT_EQ(CloseMatches("calais", kNames), (std::vector<int>{0, 2, 4}));
    // "Dover" is one edit away, "Dovre" two.
    EXPECT_EQ(CloseMatches("dover", kNames), (std::vector<int>{1, 5}));
    EXPECT_EQ(CloseMatches("Hastigns", kNames), (std::vector<int>{6}));
    EXPECT_EQ(CloseMatches("Zzyzx", kNames), (std::vector<int>{}));
    EXPECT_EQ(CloseMatches("", kNames), (std::vector<int>{}));
}

TEST(CloseMatchesTest, listsAtMostTheLimit) {
    std::vector<std::string> many(20, "Bridge");
    EXPECT_EQ(CloseMatches("bridge", many).size(), static_cast<std::size_t>(kMaxCloseMatches));
}

TEST(ResolveAircraftTest, noneAndRandomAreThirtyAndThirtyOneWhateverTheList) {
    std::vector<std::string> shortList = {"Camel", "Dr.I", "None", "Random"};
    EXPECT_EQ(*ResolveAircraft("NONE", 1, shortList), 2);  // the list's own entry wins
    std::vector<std::string> noExtras = {"Camel", "Dr.I"};
    // This list has only two names, yet None still gives 30 and Random 31.
    EXPECT_EQ(*ResolveAircraft("none", 1, noExtras), 30);
    EXPECT_EQ(*ResolveAircraft("Random", 3, noExtras), 31);
    EXPECT_FALSE(ResolveAircraft("Random", 0, noExtras));
    EXPECT_EQ(*ResolveAircraft("29", 0, noExtras), 29);
    EXPECT_EQ(*ResolveAircraft("dr.i", 0, noExtras), 1);
}

TEST(ResolveOptionTest, captionsComeBeforeIndices) {
    EXPECT_EQ(*ResolveOption("1940", mission::Group::Year), 1);
    EXPECT_EQ(*ResolveOption("1", mission::Group::Year), 1);
    EXPECT_EQ(*ResolveOption("ground attack", mission::Group::MissionType), 4);
    EXPECT_FALSE(ResolveOption("5", mission::Group::Year));
    EXPECT_FALSE(ResolveOption("-1", mission::Group::Weather));
    // Twenty nines exceed even an unsigned 64-bit integer, so the text must be refused, not
    // wrapped into a valid index.
    EXPECT_FALSE(ResolveOption("99999999999999999999", mission::Group::Weather));
}

}  // namespace
}  // namespace sortie::cli

namespace sortie::cli {
namespace {

// Completion offers a target's name when the name takes it back: the one pass
// gives what ResolveTarget gives, name by name.
TEST(NamesTakenBackTest, isWhatResolveTargetSaysOfEachName) {
    gamedata::TargetTable table;
    for (const char* name : {"Dover", "dover", "Calais", "12", "", "Lille", "Calais Docks"}) {
        // Adding can move the vector's elements, so the reference is used only before the next
        // add.
        gamedata::Target& t = table.add(name);
        t.record = static_cast<int>(table.targets.size()) - 1;
    }
    gamedata::Target& far = table.add("Far Away");
    far.record = 70000;
    const std::vector<bool> back = NamesTakenBack(table.targets);
    ASSERT_EQ(back.size(), table.targets.size());
    for (std::size_t k = 0; k < table.targets.size(); ++k) {
        const gamedata::Target& t = table.targets[k];
        const Result<int> resolved = ResolveTarget(t.name, table.targets);
        EXPECT_EQ(back[k], !t.name.empty() && resolved && *resolved == t.record)
            << std::string(t.name);
    }
    // Dover and dover differ only in case and both fail; 12 does not come back as its record, 3.
    // Calais holds although Calais Docks starts with it.
    EXPECT_EQ(back, (std::vector<bool>{false, false, true, false, false, true, true, false}));
}

}  // namespace
}  // namespace sortie::cli
