/*
 * Builds demo game folders in temporary directories and checks them from three sides: raw bytes,
 * the game's own readers, and the rules that tie names, nations, roles and positions together.
 * Tests that only read share one folder, made once for the suite; tests that change files or run
 * the generator again make their own. The later tests repeat the generation over an existing
 * folder, both through MakeDemoGame and through the separate program, to show what is replaced,
 * what is kept and which path an error names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/game_data.h"
#include "gamedata/path_text.h"
#include "gamedata/windows1252.h"
#include "mission/mission_selections.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/demo_game/demo_game.h"

namespace sortie::tools {
namespace {

namespace fs = std::filesystem;
using fixture::ReadFile;
using fixture::TempDir;
using fixture::WriteFile;

// Files that the generator must write identically each time. MyWorld.bmp is left out because it is
// a picture drawn from the maps, not a file made here.
constexpr std::string_view kGeneratedFiles[] = {"pnames.str",   "tarnames.str", "targets.dat",
                                                "Airfield.dat", "eaw16.hm",     "eaw.tm",
                                                "results.txt"};

// The bounds span 167772160 by 83886080 units. Divided by the tile size, that is 640 columns by
// 320 rows, the 204800 tiles of the tile map. Left and top are inclusive, right and bottom
// exclusive.
constexpr std::int32_t kWorldLeft = -41943040;
constexpr std::int32_t kWorldRight = 125829120;
constexpr std::int32_t kWorldTop = -461373440;
constexpr std::int32_t kWorldBottom = -377487360;
constexpr std::int32_t kTileSize = 262144;

// Returns void because ASSERT_TRUE needs a void function. A failed assertion leaves only this
// helper, and the calling test carries on.
void Make(const fs::path& dir, const fs::path& data) {
    Result<DemoGameReport> made = MakeDemoGame(dir, data);
    ASSERT_TRUE(made.ok()) << made.error().describe();
}

// One demo folder for the tests that only read it.
class DemoFolderTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The data path does not exist, which the
    // generator accepts, and so no ZOT folder appears. Since the folder is shared, a test that
    // wrote to it would affect the tests that run after it.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        Make(dir_->path(), dir_->path() / "no-data");
    }
    static void TearDownTestSuite() {
        // The pointer owns the folder, so it is deleted after the last test and cleared to leave
        // no dangling address.
        delete dir_;
        dir_ = nullptr;
    }
    static const fs::path& dir() { return dir_->path(); }

private:
    static TempDir* dir_;
};
TempDir* DemoFolderTest::dir_ = nullptr;

TEST(DemoGameTest, twoRunsWriteTheSameBytes) {
    TempDir a;
    TempDir b;
    Make(a.path(), a / "none");
    Make(b.path(), b / "none");
    for (std::string_view name : kGeneratedFiles) {
        EXPECT_EQ(ReadFile(a / name), ReadFile(b / name)) << name;
    }
    // Also ties the files to the in-memory builders: the bytes on disk must be exactly what these
    // functions return.
    EXPECT_EQ(ReadFile(a / "eaw16.hm"), DemoHeightMap());
    EXPECT_EQ(ReadFile(a / "eaw.tm"), DemoTileMap());
}

// FNV-1a: a fingerprint of the bytes. The generator uses no library maths
// whose results vary between compilers or machines, so every build of the
// tests (gcc, clang, sanitizers) must see these same values. After a
// deliberate change to the demo world, put the new values here.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (std::uint8_t b : bytes) {
        // The byte is mixed in before the multiplication, which is the order that makes it FNV-1a.
        // Unsigned arithmetic wraps modulo 2 to the 64th, so the overflow is well defined and the
        // same everywhere.
        h = (h ^ b) * 0x100000001B3ULL;
    }
    return h;
}

TEST_F(DemoFolderTest, bytesAreTheSameOnEveryBuild) {
    EXPECT_EQ(Fingerprint(ReadFile(dir() / "eaw16.hm")), 0x80BA9851F9EA1C62ULL);
    EXPECT_EQ(Fingerprint(ReadFile(dir() / "eaw.tm")), 0xCD11C40B36F36246ULL);
    EXPECT_EQ(Fingerprint(ReadFile(dir() / "targets.dat")), 0x41DC25CB11F37BA4ULL);
}

TEST_F(DemoFolderTest, mapsHaveTheGameSizesWithSeaAndLand) {
    const std::vector<std::uint8_t> heights = ReadFile(dir() / "eaw16.hm");
    const std::vector<std::uint8_t> tiles = ReadFile(dir() / "eaw.tm");
    // Heights take two bytes a tile and types one, hence exactly twice the size. The loop below
    // reads heights[2 * k + 1] and depends on both assertions.
    ASSERT_EQ(heights.size(), 409600u);
    ASSERT_EQ(tiles.size(), 204800u);

    int sea = 0;
    int seaWithUpperBits = 0;
    int landWithUpperBits = 0;
    int seaHeightMismatches = 0;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        // The mask drops the upper two bits: 2, 66 and 130 all count as sea, because each leaves
        // 2.
        const bool isSea = (tiles[k] & 63) == 2;
        // Low byte first: the bytes 44 and 1 give 44 + 256 = 300.
        const int height = heights[2 * k] | (heights[2 * k + 1] << 8);
        sea += isSea;
        seaWithUpperBits += isSea && tiles[k] != 2;
        landWithUpperBits += !isSea && tiles[k] >= 64;
        // Sea lies at height 0, land above it.
        seaHeightMismatches += isSea != (height == 0);
    }
    // Sea must cover more than 40960 and fewer than 163840 tiles, so a world that is nearly all
    // sea or all land fails.
    EXPECT_GT(sea, 204800 / 5);
    EXPECT_LT(sea, 204800 * 4 / 5);
    // Only the low six bits give the type: both kinds of tile carry upper bits.
    EXPECT_GT(seaWithUpperBits, 100);
    EXPECT_GT(landWithUpperBits, 100);
    EXPECT_EQ(seaHeightMismatches, 0);
}

TEST_F(DemoFolderTest, loadsThroughTheGameReaders) {
    Result<gamedata::GameData> data = gamedata::LoadGameData(gamedata::FoldersFor(dir()));
    ASSERT_TRUE(data.ok()) << data.error().describe();

    const std::vector<std::string>& aircraftList = data->lists.aircraftList;
    // The 30 demo names come first, and the reader's list ends with None at 30 and Random at 31.
    ASSERT_EQ(aircraftList.size(), 32u);
    EXPECT_EQ(aircraftList[30], "None");
    EXPECT_EQ(aircraftList[31], "Random");
    EXPECT_EQ(aircraftList[9], "Spitfire Mk I");
    EXPECT_EQ(aircraftList[10], "Hurricane Mk I");
    EXPECT_EQ(aircraftList[16], "Bf 109E");
    EXPECT_EQ(aircraftList[19], "Bf 110C");

    const std::vector<DemoTarget> demo = DemoTargets();
    const std::vector<gamedata::Target>& targets = data->targets.targets;
    ASSERT_EQ(targets.size(), demo.size());
    ASSERT_GT(targets.size(), 127u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Demo names are held as Windows-1252 bytes, so they are decoded before being compared
        // with what the reader returns. The span views the characters as unsigned bytes without
        // copying them.
        const std::string expected = gamedata::DecodeWindows1252(std::span(
            reinterpret_cast<const std::uint8_t*>(demo[i].name.data()), demo[i].name.size()));
        EXPECT_EQ(targets[i].name, expected) << "record " << i;
        EXPECT_EQ(data->lists.targetList[i], expected) << "record " << i;
        names.emplace(targets[i].name);
    }
    // The map page finds an airfield by its target's name: names are unique.
    EXPECT_EQ(names.size(), targets.size());

    // The two fixed records must keep their parts when targets are added or moved: the demo target
    // is neither an airfield nor on the island, while the home base is both.
    EXPECT_FALSE(targets[kDemoTargetRecord].name.empty());
    EXPECT_FALSE(targets[kDemoTargetRecord].airfield);
    EXPECT_FALSE(demo[kDemoTargetRecord].onIsland);
    EXPECT_TRUE(targets[kDemoHomeBaseRecord].airfield) << targets[kDemoHomeBaseRecord].name;
    EXPECT_TRUE(demo[kDemoHomeBaseRecord].onIsland);

    const std::vector<int>& airfields = data->airfields.targetRecords;
    EXPECT_GE(airfields.size(), 20u);
    for (int record : airfields) {
        // The range is asserted before the record is used as an index, since a bad record would
        // read outside the demo list.
        ASSERT_GE(record, 0);
        ASSERT_LT(record, static_cast<int>(targets.size()));
        EXPECT_EQ(demo[static_cast<std::size_t>(record)].kind, DemoTargetKind::Airfield);
    }
}

TEST_F(DemoFolderTest, everyTargetStandsOnLandInsideTheWorld) {
    const std::vector<std::uint8_t> tiles = ReadFile(dir() / "eaw.tm");
    for (const DemoTarget& t : DemoTargets()) {
        ASSERT_GE(t.X, kWorldLeft) << t.name;
        ASSERT_LT(t.X, kWorldRight) << t.name;
        ASSERT_GE(t.Z, kWorldTop) << t.name;
        ASSERT_LT(t.Z, kWorldBottom) << t.name;
        // The bounds checked above keep the column within 0 to 639 and the row within 0 to 319, so
        // the index stays inside the map. For X = 0 the column is 41943040 / 262144 = 160; with
        // row 234 the tile is 234 * 640 + 160 = 149920.
        const int column = (t.X - kWorldLeft) / kTileSize;
        const int row = (t.Z - kWorldTop) / kTileSize;
        EXPECT_NE(tiles[static_cast<std::size_t>(row * 640 + column)] & 63, 2) << t.name;
    }
}

// US makers' types are letter-dash-number, German ones a two-letter maker and
// a number; the rest are British. The start-up nation follows the own pick,
// so entry i must be of the nation that the nation rule gives for i.
int NationOfName(const std::string& name) {
    static const std::set<std::string> kGermanMakers = {"Bf", "Fw", "Me", "Ju", "He", "Do", "Ar"};
    if (name.size() > 2 && name[1] == '-') {
        return 2;  // US
    }
    if (kGermanMakers.count(name.substr(0, 2)) != 0 && name.size() > 2 && name[2] == ' ') {
        return 0;  // German
    }
    return 1;  // British
}

TEST(DemoGameTest, aircraftNamesLineUpWithTheNationRule) {
    const std::vector<std::string> names = DemoAircraftNames();
    ASSERT_EQ(names.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        // Index i is both the place in the name list and the aircraft number given to NationFor,
        // so inserting or reordering a name can break the match for those after it.
        EXPECT_EQ(NationOfName(names[static_cast<std::size_t>(i)]), mission::NationFor(i))
            << i << " " << names[static_cast<std::size_t>(i)];
    }
}

// The pictures outline each aircraft by its role: the roles line up with the
// names, by the makers' and types' own marks.
TEST(DemoGameTest, aircraftRolesLineUpWithTheNames) {
    const std::vector<std::string> names = DemoAircraftNames();
    const std::vector<DemoAircraftRole> roles = DemoAircraftRoles();
    // Roles and names are parallel lists joined only by index, so equal length is asserted before
    // the loop reads both.
    ASSERT_EQ(roles.size(), names.size());
    auto startsWithAny = [](const std::string& name, std::initializer_list<const char*> marks) {
        for (const char* mark : marks) {
            if (name.starts_with(mark))
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // Bf 110C matches a heavy fighter mark. Bf 109E matches no mark in either list and so
        // becomes a fighter, which means a new bomber with an unlisted mark would be expected as a
        // fighter too.
        const DemoAircraftRole expected =
            startsWithAny(name, {"P-38", "Mosquito", "Bf 110", "Me 410"})
                ? DemoAircraftRole::HeavyFighter
            : startsWithAny(name, {"A-", "B-", "Lancaster", "Ju ", "He ", "Do ", "Ar "})
                ? DemoAircraftRole::Bomber
                : DemoAircraftRole::Fighter;
        EXPECT_EQ(roles[i], expected) << i << " " << name;
    }
}

TEST_F(DemoFolderTest, holdsElevenResultLinesAndAnEmptySavedata) {
    const std::vector<std::uint8_t> bytes = ReadFile(dir() / "results.txt");
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        // Stops the test when the last line has no ending. Going on would make end + 2 wrap round
        // to 1 and the loop would never finish.
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"1250", "3", "1", "3", "1", "0", "12", "2", "4",
                                               "-1", "0"}));
    EXPECT_TRUE(fs::is_directory(dir() / "Savedata"));
    EXPECT_TRUE(fs::is_empty(dir() / "Savedata"));
    EXPECT_FALSE(fs::exists(dir() / "ZOT"));  // no data folder given
}

TEST(DemoGameTest, copiesTheDataFolderIntoZot) {
    TempDir data;
    WriteFile(data / "ZotPic.txt", std::string("Aircraft=aircraft.jpg\n"));
    // A file in a subfolder shows that the copy goes below the top level of the data folder.
    WriteFile(data / "pictures" / "aircraft.jpg", std::string("jpeg"));
    TempDir game;
    Result<DemoGameReport> made = MakeDemoGame(game.path(), data.path());
    ASSERT_TRUE(made.ok()) << made.error().describe();
    EXPECT_TRUE(made->zotCopied);
    EXPECT_EQ(ReadFile(game / "ZOT" / "ZotPic.txt"), ReadFile(data / "ZotPic.txt"));
    EXPECT_EQ(ReadFile(game / "ZOT" / "pictures" / "aircraft.jpg"),
              ReadFile(data / "pictures" / "aircraft.jpg"));
}

TEST(DemoGameTest, rerunReplacesGeneratedFilesAndKeepsTheUsersOwn) {
    TempDir game;
    Make(game.path(), game / "none");
    // Two files the generator does not make, to be kept, and one generated file spoilt, to be
    // replaced.
    WriteFile(game / "Savedata" / "MyNewMission.msn", std::string("mission"));
    WriteFile(game / "MyWorld.bmp", std::string("picture"));
    WriteFile(game / "targets.dat", std::string("damaged"));

    Result<DemoGameReport> again = MakeDemoGame(game.path(), game / "none");
    ASSERT_TRUE(again.ok()) << again.error().describe();
    EXPECT_FALSE(again->staleMapRemoved);
    EXPECT_TRUE(fs::exists(game / "MyWorld.bmp"));  // drawn from the same maps
    EXPECT_TRUE(fs::exists(game / "Savedata" / "MyNewMission.msn"));
    // The file holds 4 bytes and then 32 for each target, so the seven bytes of damaged text
    // cannot pass.
    EXPECT_EQ(ReadFile(game / "targets.dat").size(), 4u + 32u * DemoTargets().size());
    // A leftover .partial name would mean that a temporary file was not moved into place or
    // removed.
    for (const auto& entry : fs::directory_iterator(game.path())) {
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
    }

    // A picture drawn from other maps would no longer match them.
    WriteFile(game / "eaw.tm", std::string("other maps"));
    Result<DemoGameReport> third = MakeDemoGame(game.path(), game / "none");
    ASSERT_TRUE(third.ok()) << third.error().describe();
    // The tile map on disk differed from the one about to be written, so the old picture had to
    // go. In the second run the maps were unchanged and it stayed.
    EXPECT_TRUE(third->staleMapRemoved);
    EXPECT_FALSE(fs::exists(game / "MyWorld.bmp"));
    EXPECT_EQ(ReadFile(game / "eaw.tm"), DemoTileMap());
}

// The program itself, twice into one folder with a data folder to copy:
// nothing it writes may stand in the way of its next run.
TEST(DemoGameTest, theProgramRunsAgainOverTheFolderItMade) {
    TempDir data;
    WriteFile(data / "ZotPic.txt", std::string("Aircraft=aircraft.jpg\n"));
    WriteFile(data / "pictures" / "aircraft.jpg", std::string("jpeg"));
    TempDir game;
    TempDir output;
    // The second pass meets the ZOT folder and the files from the first, and must replace them and
    // still exit with 0.
    for (int run = 1; run <= 2; ++run) {
        fixture::ChildProcess program(
            {SORTIE_MAKE_DEMO_GAME_PATH, gamedata::PathToUtf8(game / "demo"), "--data",
             gamedata::PathToUtf8(data.path())},
            output / "out", output / "err");
        ASSERT_TRUE(program.started());
        const int status = program.wait();
        // Standard error is read before the status is asserted, so a failure shows the program's
        // own message.
        const std::vector<std::uint8_t> err = ReadFile(output / "err");
        ASSERT_EQ(status, 0) << "run " << run << ": " << std::string(err.begin(), err.end());
    }
    EXPECT_EQ(ReadFile(game / "demo" / "ZOT" / "pictures" / "aircraft.jpg"),
              ReadFile(data / "pictures" / "aircraft.jpg"));
    EXPECT_EQ(ReadFile(game / "demo" / "targets.dat").size(), 4u + 32u * DemoTargets().size());
}

TEST(DemoGameTest, namesThePathItCannotUse) {
    TempDir base;
    WriteFile(base / "plain-file", std::string("x"));

    Result<DemoGameReport> intoFile = MakeDemoGame(base / "plain-file", base / "none");
    ASSERT_FALSE(intoFile.ok());
    EXPECT_NE(intoFile.error().file.find("plain-file"), std::string::npos);

    // A data path that does not exist is accepted, as in the tests above, but one that is a plain
    // file must be an error.
    Result<DemoGameReport> dataIsFile = MakeDemoGame(base / "game", base / "plain-file");
    ASSERT_FALSE(dataIsFile.ok());
    EXPECT_NE(dataIsFile.error().describe().find("plain-file"), std::string::npos);
}

}  // namespace
}  // namespace sortie::tools
