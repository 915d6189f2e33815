/*
 * Loads a tiny set of game files through LoadNameLists, LoadGameData and LoadStringList and checks
 * the joined result. The fixture writes four files into DataDir with the builders; a test then
 * adds a copy to GameDir, damages a file or removes one before it loads. The files refer to one
 * another by index, so the expected names follow from the order in which the fixture adds its
 * records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/game_data.h"
#include "gamedata/string_table.h"
#include "tests/support/temp_dir.h"
#include "tools/game_file_builders.h"

namespace sortie::gamedata {
namespace {

using Strings = std::vector<std::string>;
using fixture::WriteFile;
using tools::AirfieldsBuilder;
using tools::StringTableBuilder;
using tools::TargetsBuilder;

std::vector<std::uint8_t> stringTable(const Strings& strings) {
    StringTableBuilder builder;
    for (const std::string& s : strings) {
        builder.add(s);
    }
    return builder.bytes();
}

// A small game folder with every file in DataDir.
class GameDataTest : public ::testing::Test {
protected:
    // The third argument of a target is its index into tarnames.str: 2, 0, 1 gives Calais,
    // Manston, Dover. The airfield's 1 is an index into the targets, counted from zero, and so
    // means Manston. Changing the order of any list here changes the names expected below.
    void SetUp() override {
        WriteFile(data("tarnames.str"), stringTable({"Manston", "Dover", "Calais"}));
        WriteFile(data("pnames.str"), stringTable({"Spitfire", "Bf 109"}));
        TargetsBuilder targets;
        targets.add(0, 0, 2);
        targets.add(0, 0, 0);
        targets.add(0, 0, 1);
        WriteFile(data("targets.dat"), targets.bytes());
        AirfieldsBuilder airfields;
        airfields.add(1);
        WriteFile(data("Airfield.dat"), airfields.bytes());
    }
    std::filesystem::path data(std::string_view name) const { return dir / "ZOT" / name; }

    // Declared before folders, which is initialized from its path.
    fixture::TempDir dir;
    GameFolders folders = FoldersFor(dir.path());
};

TEST_F(GameDataTest, nameListsHoldAircraftThenNoneAndRandomAndTheTargetNames) {
    Result<NameLists> lists = LoadNameLists(folders);
    ASSERT_TRUE(lists.ok()) << lists.error().describe();
    EXPECT_EQ(lists->aircraftList, (Strings{"Spitfire", "Bf 109", "None", "Random"}));
    EXPECT_EQ(lists->targetList, (Strings{"Calais", "Manston", "Dover"}));
}

TEST_F(GameDataTest, copyInGameDirWinsOverDataDir) {
    WriteFile(dir / "pnames.str", stringTable({"Hurricane"}));
    Result<NameLists> lists = LoadNameLists(folders);
    ASSERT_TRUE(lists.ok()) << lists.error().describe();
    EXPECT_EQ(lists->aircraftList, (Strings{"Hurricane", "None", "Random"}));
}

TEST_F(GameDataTest, gameDataNamesTargetsAndMarksAirbases) {
    Result<GameData> game = LoadGameData(folders);
    ASSERT_TRUE(game.ok()) << game.error().describe();
    // Three targets give four rows, as row 0 comes before the first target. The target with index
    // 1 is therefore on row 2, and the first airfield on row 1.
    ASSERT_EQ(game->targets.rows(), 4);
    EXPECT_EQ(game->targets.cellText(2, 33), "Manston");
    EXPECT_EQ(game->airfields.cellText(1, 0), "Manston");
    std::vector<bool> airbase;
    for (const Target& target : game->targets.targets) {
        airbase.push_back(target.airfield);
    }
    EXPECT_EQ(airbase, (std::vector<bool>{false, true, false}));
}

TEST_F(GameDataTest, damagedStringTableNamesItsPathAndOffset) {
    // The length is passed because the text holds zero bytes, at the first of which a plain
    // literal would end. The copy goes to GameDir, where it hides the whole one in DataDir.
    WriteFile(dir / "tarnames.str", std::string("\x05\x00\x00", 3));
    Result<Strings> strings = LoadStringList(folders, "tarnames.str");
    ASSERT_FALSE(strings.ok());
    EXPECT_EQ(strings.error().file, (dir / "tarnames.str").string());
    EXPECT_EQ(strings.error().offset, 0u);
    EXPECT_FALSE(LoadGameData(folders).ok());
}

struct MissingCase {
    const char* file;
};

// Lets the test framework print the file name for a parameter instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const MissingCase& c) {
    return out << c.file;
}

// GameDataTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MissingGameFile : public GameDataTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingGameFile, stopsStartUpNamingTheFileAndBothFolders) {
    std::filesystem::remove(data(GetParam().file));
    Result<GameData> game = LoadGameData(folders);
    ASSERT_FALSE(game.ok());
    // A file found nowhere has no path, so the error carries the bare name, unlike that of a
    // damaged file.
    EXPECT_EQ(game.error().file, GetParam().file);
    EXPECT_EQ(game.error().message, "\"" + std::string(GetParam().file) +
                                        "\" was found in neither " + folders.gameDir.string() +
                                        " nor " + folders.dataDir.string());
}

INSTANTIATE_TEST_SUITE_P(EachFile, MissingGameFile,
                         ::testing::Values(MissingCase{"tarnames.str"}, MissingCase{"targets.dat"},
                                           MissingCase{"pnames.str"}, MissingCase{"Airfield.dat"}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // Test names may not hold a dot: "targets.dat" becomes "targetsdat".
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
}  // namespace sortie::gamedata
