/*
 * Runs Session against a demo game folder on disk: its start-up, the edits and undo steps, and the
 * writing, opening, renaming and logging of missions. A test arranges or damages files, starts a
 * session on that folder, and then compares three things: what the session says, what its mission
 * holds, and what lies on disk. The folder is the state shared between sessions, so a test starts
 * a second session to see what the first one left behind. Two parameterised suites repeat one body
 * over several kinds of damage, one for a terrain picture that can be drawn anew, the other for
 * game files whose loss stops start-up. WriteMission makes mission files without going through the
 * session's own state, which gives the opening and replacing tests files the session did not make.
 */
#include "app/logic/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "cli/cli.h"
#include "gamedata/game_data.h"
#include "gamedata/logbook.h"
#include "gamedata/path_text.h"
#include "map/bitmap_header.h"
#include "map/world.h"
#include "mission/crc32.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "mission/mission_layout.h"
#include "mission/mission_library.h"
#include "tests/support/everything_changed.h"
#include "tests/support/temp_dir.h"
#include "tools/demo_game/demo_game.h"
#include "tools/game_file_builders.h"

namespace sortie::app {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

// GoogleTest builds a new object of this class for each test, so each has its own temporary folder
// and demo game, and files removed or damaged in one test cannot reach another. Sessions started
// twice within one test do share the folder, and several tests depend on that.
class SessionTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
    // half-made game folder.
    void SetUp() override {
        auto made = tools::MakeDemoGame(dir.path(), SORTIE_SOURCE_DATA_DIR);
        ASSERT_TRUE(made) << made.error().describe();
    }

    // Starts a session where success is expected. ASSERT macros need a function returning void, so
    // a failure is recorded with EXPECT and comes back as a null pointer. Callers therefore check
    // the result with ASSERT_TRUE before using it. Tests that expect start-up to fail call
    // Session::StartUp directly, since this helper would record that as a failure.
    std::unique_ptr<Session> start(const StartUpHooks& hooks = {}) {
        auto session = Session::StartUp(folders, hooks);
        EXPECT_TRUE(session) << session.error().describe();
        return session ? std::move(session).value() : nullptr;
    }

    // Must stay declared before folders: members are initialised in order of declaration, and the
    // initialiser of folders calls dir.path().
    TempDir dir;
    gamedata::GameFolders folders = gamedata::FoldersFor(dir.path());
};

TEST_F(SessionTest, firstStartBuildsTheTerrainThenHidesTheSplash) {
    std::vector<int> seen;
    // Stays 0 if the terrainShown hook is not called, so the later comparison with kTiles fails
    // for a hook that was skipped as well as for one called too early.
    int lastBeforeShown = 0;
    auto record = [&](int n) { seen.push_back(n); };
    StartUpHooks hooks;
    hooks.terrainProgress = map::ProgressCallback::Of(record);
    // Copies the last count reported so far. With kTiles reports numbered from 1, finding kTiles
    // here shows that the hook ran after the last tile was drawn.
    hooks.terrainShown = [&] { lastBeforeShown = seen.empty() ? 0 : seen.back(); };

    auto session = start(hooks);
    ASSERT_TRUE(session);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(map::world::kTiles));
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(lastBeforeShown, map::world::kTiles);
    EXPECT_TRUE(gamedata::FileExists(dir / "MyWorld.bmp"));
    EXPECT_TRUE(session->builtTerrain().has_value());
}

TEST_F(SessionTest, aLongerTileMapIsDrawnFromItsStartAndNoted) {
    fs::remove(dir / "MyWorld.bmp");
    // Growing a file with resize_file keeps its old bytes and adds zeros at the end, so the map
    // data proper is unchanged and ten surplus bytes follow it. Start-up must succeed, draw the
    // picture and leave exactly one note naming the file.
    fs::resize_file(dir / "eaw.tm", 204800 + 10);
    auto session = start();
    ASSERT_TRUE(session);
    ASSERT_EQ(session->terrainNotes().size(), 1u);
    EXPECT_NE(session->terrainNotes()[0].english().find("eaw.tm"), std::string::npos)
        << session->terrainNotes()[0].english();
    EXPECT_TRUE(fs::exists(dir / "MyWorld.bmp"));
}

// A targets.dat of 10 records holds neither start-up place: the mission is
// refused, with the reason, until a real target and home base are picked.
TEST_F(SessionTest, aStartUpPickPastItsListIsMissingAndNoMissionIsMade) {
    // Ten records are numbered 0 to 9, while the start-up picks are 127 for the target and 95 for
    // the home base. Both lie past the end, and the target is the one reported first.
    tools::TargetsBuilder ten;
    for (int k = 0; k < 10; ++k)
        ten.add(k * 262144, -400000000, static_cast<std::uint16_t>(k));
    fixture::WriteFile(dir / "targets.dat", ten.bytes());
    auto session = start();
    ASSERT_TRUE(session);
    std::optional<mission::MissingPick> missing = session->missingPick();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, mission::MissingPick::Kind::Target);
    // A refused write still returns a MissionWrite: written is false and the status gives the
    // reason. The mission file must not appear either, so the refusal comes before anything is put
    // on disk.
    MissionWrite refused = session->makeMission();
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.status(),
              "Nothing written: targets.dat holds records 0 to 9: the start-up target 127 is none "
              "of them");
    EXPECT_FALSE(fs::exists(dir / "Savedata" / "MyNewMission.msn"));

    // A real target: the home base is still missing.
    session->mapPage().selectPickMode(kMissionTargetMode);
    // Rows count from 1 and records from 0, so row 4 picks record 3, which is what places[0] must
    // hold afterwards.
    session->mapPage().setCurrentRow(4);
    ASSERT_TRUE(session->pickOnMap());
    ASSERT_EQ(session->mission().selections.places[0], 3);
    EXPECT_EQ(session->makeMission().status(),
              "Nothing written: targets.dat holds records 0 to 9: the start-up home base 95 is "
              "none of them");
    // No pick mode is selected here because the successful target pick has already switched the
    // mode to the home base. Row 10 is record 9, the last one in the list, and after it no pick is
    // missing.
    session->mapPage().setCurrentRow(10);
    ASSERT_TRUE(session->pickOnMap());
    EXPECT_FALSE(session->missingPick());
    EXPECT_TRUE(session->makeMission().written);
    EXPECT_TRUE(fs::exists(dir / "Savedata" / "MyNewMission.msn"));
}

// A damaged MyWorld.bmp the user made read-only (as a read-only game folder
// would be): start-up draws the map, keeps it in memory, says once why it
// was not saved, and missions are written as ever.
TEST_F(SessionTest, aTerrainPictureThatCannotBeSavedIsKeptInMemory) {
    const std::vector<std::uint8_t> damaged(100, 7);
    fixture::WriteFile(dir / "MyWorld.bmp", damaged);
    fs::permissions(dir / "MyWorld.bmp", fs::perms::owner_read | fs::perms::group_read);
    auto session = start();
    // Made writable again before the first assertion that can end the test, so a failed start
    // leaves no read-only file in the temporary folder. Start-up has already met the read-only
    // file by now.
    fs::permissions(dir / "MyWorld.bmp", fs::perms::owner_all);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->terrainRebuiltBecause().empty());
    EXPECT_EQ(session->terrainNotSaved().english(),
              (dir / "MyWorld.bmp").string() +
                  " is read-only; the map is shown from memory and drawn anew at the next start");
    ASSERT_TRUE(session->builtTerrain().has_value());
    EXPECT_EQ(session->builtTerrain()->width, map::world::kPictureWidth);
    // The damaged bytes are still on disk exactly as planted, so the full-width picture checked
    // just before can have come only from memory.
    EXPECT_EQ(fixture::ReadFile(dir / "MyWorld.bmp"), damaged);
    EXPECT_TRUE(session->makeMission().written);
    EXPECT_TRUE(fs::exists(dir / "Savedata" / "MyNewMission.msn"));

    // Written where it can be: nothing to say.
    fs::remove(dir / "MyWorld.bmp");
    auto again = start();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->terrainNotSaved().empty());
}

// Each start takes away what killed writers left where the window writes,
// whatever its target, once no write can still be at it.
TEST_F(SessionTest, startUpSweepsOldLeftoversFromWhereItWrites) {
    // Ages are counted back from one moment taken before the start. The files are 11 and 9 minutes
    // old, so the age limit is tested from both sides with about a minute to spare for a slow run.
    const auto now = fs::file_time_type::clock::now();
    const fs::path planted[] = {dir / ".MyWorld.bmp.sortie-77-0", dir / ".Gone.bmp.sortie-77-1",
                                dir / "Savedata" / ".Old.msn.sortie-77-2",
                                dir / "Savedata" / ".Young.msn.sortie-77-3"};
    for (const fs::path& p : planted) {
        fixture::WriteFile(p, std::string("left"));
        fs::last_write_time(p, now - std::chrono::minutes(11));
    }
    // Overrides the age the loop gave to the last file. At 9 minutes its writer might still be
    // busy, so the sweep must leave it, while the three at 11 minutes go, including one whose
    // target was never there.
    fs::last_write_time(planted[3], now - std::chrono::minutes(9));
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_FALSE(fs::exists(planted[0]));
    EXPECT_FALSE(fs::exists(planted[1]));
    EXPECT_FALSE(fs::exists(planted[2]));
    EXPECT_TRUE(fs::exists(planted[3]));
}

TEST_F(SessionTest, startUpSetsTheDefaultsAndEncodesThem) {
    auto session = start();
    ASSERT_TRUE(session);
    const auto& s = session->mission().selections;
    const auto& lists = session->data().lists;
    EXPECT_EQ(s.aircraftNames[0], lists.aircraftList[9]);
    EXPECT_EQ(s.aircraftNames[3], lists.aircraftList[19]);
    EXPECT_EQ(s.placeNames[0], lists.targetList[127]);
    EXPECT_EQ(s.placeNames[1], lists.targetList[95]);
    EXPECT_EQ(s.nation, 1);
    const auto& image = session->mission().image;
    // The selections must also have reached the mission image: byte 289 holds the target 127, byte
    // 301 the home base 95 and byte 357 the aircraft 9. Byte 1 is 0 because the CRC goes in when a
    // mission is written, and nothing has been written yet.
    EXPECT_EQ(image[289], 127);
    EXPECT_EQ(image[301], 95);
    EXPECT_EQ(image[357], 9);
    EXPECT_EQ(image[1], 0);
    // The carriage return is part of the text looked for, so the place name must end there. A
    // longer name that merely begins the same way would not match.
    EXPECT_NE(session->mission().text.summary.find("My home base: " + lists.targetList[95] + "\r"),
              std::string::npos);
    EXPECT_FALSE(session->aircraftPage().picture().has_value());
}

// The game's files read ahead by the window are the ones start-up uses, taken
// once; a failure there stops start-up before the terrain, as a missing file
// read here would.
TEST_F(SessionTest, theGameDataReadAheadIsTakenOnceAndItsFailureStopsStartUp) {
    int taken = 0;
    // Read while every file is still present. pnames.str is then removed and the data read again,
    // which gives one good and one failed result from the same folder for the two starts below.
    Result<gamedata::GameData> ahead = gamedata::LoadGameData(folders);
    ASSERT_TRUE(ahead);
    // Copied now because the second hook moves the game data out of ahead, after which ahead can
    // no longer be compared with.
    const std::string ninth = ahead->lists.aircraftList[9];
    fs::remove(dir / "pnames.str");
    Result<gamedata::GameData> failed = gamedata::LoadGameData(folders);
    ASSERT_FALSE(failed);

    StartUpHooks hooks;
    hooks.gameData = [&]() -> Result<gamedata::GameData> {
        ++taken;
        return failed;
    };
    auto stopped = Session::StartUp(folders, hooks);
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error().describe(), failed.error().describe());
    // The picture is what the terrain step leaves on disk. Its absence shows that start-up stopped
    // at the game data and did not go on to draw.
    EXPECT_FALSE(fs::exists(dir / "MyWorld.bmp"));

    // The file is still gone: what was read before it went is what is used.
    hooks.gameData = [&]() -> Result<gamedata::GameData> {
        ++taken;
        // Hands the data over by moving it, so this hook is good for one call. The count of 2 at
        // the end covers both starts and shows that each of them asked exactly once.
        return std::move(ahead);
    };
    auto session = start(hooks);
    ASSERT_TRUE(session);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(session->data().lists.aircraftList[9], ninth);
    EXPECT_EQ(session->mission().selections.aircraftNames[0], ninth);
}

TEST_F(SessionTest, aKeptTerrainPictureMeansNoMapFileIsRead) {
    // This first start draws and saves the picture, and its session ends with the statement. The
    // map files are removed only afterwards, so a later start that tried to read them would fail.
    ASSERT_TRUE(start());
    fs::remove(dir / "eaw16.hm");
    fs::remove(dir / "eaw.tm");
    // Shared by both later starts and never reset, so it must still be 0 after the second one.
    int reports = 0;
    auto count = [&](int) { ++reports; };
    StartUpHooks hooks;
    hooks.terrainProgress = map::ProgressCallback::Of(count);
    const std::vector<std::uint8_t> kept = fixture::ReadFile(dir / "MyWorld.bmp");
    auto again = start(hooks);
    ASSERT_TRUE(again);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(again->builtTerrain().has_value());
    EXPECT_EQ(again->terrainMapPath(), dir / "MyWorld.bmp");
    EXPECT_EQ(fixture::ReadFile(dir / "MyWorld.bmp"), kept);

    // Copied from Windows in capitals, it is still the picture to load. (Made
    // anew rather than renamed: wine keeps a file's letter case on a rename.)
    fs::remove(dir / "MyWorld.bmp");
    fixture::WriteFile(dir / "MYWORLD.BMP", kept);
    auto capitals = start(hooks);
    ASSERT_TRUE(capitals);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(capitals->builtTerrain().has_value());
    // The path keeps the spelling found on disk and not the usual MyWorld.bmp, because later
    // writes have to go to that same file.
    EXPECT_EQ(capitals->terrainMapPath(), dir / "MYWORLD.BMP");
}

TEST_F(SessionTest, aTerrainPictureOnlyInTheDataFolderIsBuiltAnewInTheGameFolder) {
    // A decoy in the data folder. If start-up looked there, it would either take this text for the
    // picture or replace it. The checks expect a new picture in the game folder and a decoy of
    // unchanged length.
    fixture::WriteFile(dir / "ZOT" / "MyWorld.bmp", std::string("not looked for here"));
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->builtTerrain().has_value());
    EXPECT_EQ(session->terrainMapPath(), dir / "MyWorld.bmp");
    EXPECT_TRUE(gamedata::FileExists(dir / "MyWorld.bmp"));
    EXPECT_EQ(fixture::ReadFile(dir / "ZOT" / "MyWorld.bmp").size(),
              std::string("not looked for here").size());
}

// A kept MyWorld.bmp whose header, size and pixels disagree is a damaged
// cache: start-up draws it anew from the maps, as for a missing one.
struct DamagedTerrainCase {
    const char* name;
    // Changes the bytes of a whole picture in place. It may also change their number, as cutToHalf
    // does.
    std::function<void(std::vector<std::uint8_t>& bmp)> damage;
    // GoogleTest prints a parameter through this operator, so a failure shows the name of the
    // case. Without it the parameter would be printed as raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const DamagedTerrainCase& c) {
        return os << c.name;
    }
};

// Takes the game folder and start() from SessionTest and adds only GetParam(). WithParamInterface
// is used because SessionTest already derives from ::testing::Test, which TestWithParam would
// bring in a second time.
class DamagedTerrainTest : public SessionTest,
                           public ::testing::WithParamInterface<DamagedTerrainCase> {};

TEST_P(DamagedTerrainTest, isBuiltAnewAtStartUp) {
    ASSERT_TRUE(start());
    // The picture of the first start is the reference. Drawing from the same maps must give the
    // same bytes, so comparing the rebuilt file with this copy checks the whole drawing and not
    // just the header.
    const std::vector<std::uint8_t> whole = fixture::ReadFile(dir / "MyWorld.bmp");
    std::vector<std::uint8_t> damaged = whole;
    GetParam().damage(damaged);
    fixture::WriteFile(dir / "MyWorld.bmp", damaged);

    int reports = 0;
    auto count = [&](int) { ++reports; };
    StartUpHooks hooks;
    hooks.terrainProgress = map::ProgressCallback::Of(count);
    auto session = start(hooks);
    ASSERT_TRUE(session);
    // One report per tile means that the whole map was drawn again and no part of the damaged file
    // was reused.
    EXPECT_EQ(reports, map::world::kTiles);
    EXPECT_TRUE(session->builtTerrain().has_value());
    EXPECT_EQ(session->terrainMapPath(), dir / "MyWorld.bmp");
    EXPECT_EQ(fixture::ReadFile(dir / "MyWorld.bmp"), whole);
    EXPECT_TRUE(map::CheckTerrainBitmap(dir / "MyWorld.bmp"));
}

TEST_P(DamagedTerrainTest, saysWhyBeforeTheProgress) {
    ASSERT_TRUE(start());
    std::vector<std::uint8_t> damaged = fixture::ReadFile(dir / "MyWorld.bmp");
    GetParam().damage(damaged);
    fixture::WriteFile(dir / "MyWorld.bmp", damaged);

    std::vector<std::string> events;
    auto count = [&](int n) {
        // Only the first tile is recorded, so a complete run gives exactly two events: the reason,
        // then the progress. If the reason came late, the two would be swapped and the checks on
        // their order would fail.
        if (n == 1) {
            events.push_back("progress");
        }
    };
    StartUpHooks hooks;
    hooks.terrainProgress = map::ProgressCallback::Of(count);
    hooks.terrainDamaged = [&](const Phrase& why) { events.push_back(why.english()); };
    auto session = start(hooks);
    ASSERT_TRUE(session);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "progress");
    EXPECT_EQ(events[0], session->terrainRebuiltBecause().english());
    EXPECT_NE(events[0].find((dir / "MyWorld.bmp").string()), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("drawn anew from the maps"), std::string::npos) << events[0];

    // The next start finds the new picture whole and says nothing.
    hooks.terrainDamaged = [&](const Phrase& why) { ADD_FAILURE() << why.english(); };
    auto again = start(hooks);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->terrainRebuiltBecause().empty());
    EXPECT_FALSE(again->builtTerrain().has_value());
}

TEST_P(DamagedTerrainTest, makeNewMapReplacesItWhole) {
    auto session = start();
    ASSERT_TRUE(session);
    const std::vector<std::uint8_t> whole = fixture::ReadFile(dir / "MyWorld.bmp");
    std::vector<std::uint8_t> damaged = whole;
    GetParam().damage(damaged);
    // The damage is done while the session is running, after its start-up check has passed.
    // makeNewMap must therefore draw from the maps and replace the file whatever it now holds.
    fixture::WriteFile(dir / "MyWorld.bmp", damaged);
    auto built = session->makeNewMap();
    ASSERT_TRUE(built) << built.error().describe();
    EXPECT_EQ(fixture::ReadFile(dir / "MyWorld.bmp"), whole);
}

TEST_F(SessionTest, aDamagedPictureInCapitalsIsBuiltAnewUnderItsOwnName) {
    ASSERT_TRUE(start());
    fs::remove(dir / "MyWorld.bmp");
    fixture::WriteFile(dir / "MYWORLD.BMP", std::string("not a bitmap"));
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->builtTerrain().has_value());
    // The new picture goes over the damaged file under the name found on disk. Writing MyWorld.bmp
    // instead would leave two pictures side by side where letter case counts.
    EXPECT_EQ(session->terrainMapPath(), dir / "MYWORLD.BMP");
    EXPECT_TRUE(map::CheckTerrainBitmap(dir / "MYWORLD.BMP"));
    EXPECT_NE(session->terrainRebuiltBecause().english().find("MYWORLD.BMP"), std::string::npos);
}

// Writes the lowest bytes of v, least significant first, which is the byte order of BMP headers.
// For example, v = 32 with bytes = 2 at 28 stores 32 at 28 and 0 at 29. The range from at to at +
// bytes must lie inside b, and bytes may be at most 4.
void PutLittleEndian(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
}

// Each case breaks a different agreement. Half a file keeps a good header but has too few pixels,
// a size of one by one leaves far more bytes than the header accounts for, and a changed bit depth
// makes the header disagree with the stored pixels.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedTerrainTest,
    ::testing::Values(DamagedTerrainCase{"cutToHalf", [](auto& b) { b.resize(b.size() / 2); }},
                      DamagedTerrainCase{"headerClaimsOneByOne",
                                         [](auto& b) {
                                             // A BMP file header takes 14 bytes. In the info
                                             // header that follows, the width is at byte 4 and the
                                             // height at byte 8, which gives 18 and 22 from the
                                             // start of the file. Both are four bytes long.
                                             PutLittleEndian(b, 18, 1, 4);
                                             PutLittleEndian(b, 22, 1, 4);
                                         }},
                      DamagedTerrainCase{"wrongBitDepth",
                                         [](auto& b) { PutLittleEndian(b, 28, 32, 2); }}));

// One way to make start-up fail, with the words its error must contain. The damage is done to the
// finished demo game before any session exists.
struct StartUpFailureCase {
    const char* name;
    std::function<void(const fs::path& game)> damage;
    std::vector<std::string> mentions;  // besides the game folder
    friend std::ostream& operator<<(std::ostream& os, const StartUpFailureCase& c) {
        return os << c.name;
    }
};

class StartUpFailureTest : public SessionTest,
                           public ::testing::WithParamInterface<StartUpFailureCase> {};

TEST_P(StartUpFailureTest, namesTheFileAndStops) {
    GetParam().damage(dir.path());
    // Called without start(), because here a failure is the expected result and its error text is
    // what gets checked.
    auto session = Session::StartUp(folders);
    ASSERT_FALSE(session);
    std::string message = session.error().describe();
    for (const auto& text : GetParam().mentions) {
        EXPECT_NE(message.find(text), std::string::npos) << message;
    }
}

// For a missing game file the message must name the file and also ZOT, so the user learns that the
// data folder was searched too. For a short height map it must give both sizes, the 1000 bytes
// found and the 409600 needed.
INSTANTIATE_TEST_SUITE_P(
    Files, StartUpFailureTest,
    ::testing::Values(
        StartUpFailureCase{"pnames_missing",
                           [](const fs::path& g) { fs::remove(g / "pnames.str"); },
                           {"pnames.str", "ZOT"}},
        StartUpFailureCase{"targets_missing",
                           [](const fs::path& g) { fs::remove(g / "targets.dat"); },
                           {"targets.dat", "ZOT"}},
        StartUpFailureCase{"airfields_missing",
                           [](const fs::path& g) { fs::remove(g / "Airfield.dat"); },
                           {"Airfield.dat", "ZOT"}},
        StartUpFailureCase{"height_map_missing",
                           [](const fs::path& g) { fs::remove(g / "eaw16.hm"); },
                           {"eaw16.hm", "ZOT"}},
        StartUpFailureCase{"tile_map_missing",
                           [](const fs::path& g) { fs::remove(g / "eaw.tm"); },
                           {"eaw.tm", "ZOT"}},
        StartUpFailureCase{"string_table_damaged",
                           [](const fs::path& g) {
                               // The length is passed explicitly because the second byte is zero.
                               // Built from the literal alone, the string would end before it and
                               // the file would be one byte long instead of two.
                               fixture::WriteFile(g / "tarnames.str", std::string("\x10\x00", 2));
                           },
                           {"tarnames.str", "offset"}},
        StartUpFailureCase{
            "height_map_short",
            [](const fs::path& g) { fixture::WriteFile(g / "eaw16.hm", std::string(1000, '\0')); },
            {"eaw16.hm", "1000", "409600"}},
        StartUpFailureCase{"picture_list_missing",
                           [](const fs::path& g) { fs::remove(g / "ZOT" / "ZotPic.txt"); },
                           {"ZotPic.txt"}},
        StartUpFailureCase{"picture_list_short",
                           [](const fs::path& g) {
                               fixture::WriteFile(g / "ZOT" / "ZotPic.txt",
                                                  std::string("a=1\r\nb=2\r\n"));
                           },
                           {"ZotPic.txt"}}));

TEST_F(SessionTest, titleAndGroundStartRebuildButTheFileNameDoesNot) {
    auto session = start();
    ASSERT_TRUE(session);
    // Writing a mission puts its CRC into bytes 1 to 4; only a rebuild
    // clears them again.
    ASSERT_TRUE(session->makeMission().written);
    // Reads the image anew on each call, so the same lambda shows the CRC before and after the
    // edits. It captures the session and not a value.
    const auto crcBytes = [&] { return session->mission().image.field(1); };
    ASSERT_NE(crcBytes(), 0);
    // The file name is not part of the 400 bytes, so changing it needs no rebuild, and the CRC of
    // the last write stays in the image.
    session->setFileName("Other.msn");
    EXPECT_NE(crcBytes(), 0);
    session->setGroundStart(true);
    EXPECT_EQ(crcBytes(), 0);
    EXPECT_EQ(session->mission().image[10], 0);
    // The title is cut to 260 characters, so 40 of the 300 letters and the accented one after them
    // are dropped. Byte 272 still holds title text while byte 273 holds 1, which shows that a
    // title of full length does not run into the byte after its room.
    session->setTitle(std::string(300, 'x') + "\u00e9");
    EXPECT_EQ(session->mission().selections.title, std::string(260, 'x'));
    EXPECT_EQ(session->mission().image[272], 'x');
    EXPECT_EQ(session->mission().image[273], 1);
}

TEST_F(SessionTest, makeMissionReportsWhatHappened) {
    auto session = start();
    ASSERT_TRUE(session);
    MissionWrite written = session->makeMission();
    EXPECT_TRUE(written.written);
    EXPECT_NE(written.status().find((dir / "Savedata" / "MyNewMission.msn").string()),
              std::string::npos);
    EXPECT_EQ(fixture::ReadFile(dir / "Savedata" / "MyNewMission.msn").size(), 400u);

    // Seen from Savedata, this name would land in the game folder itself, which is why the check
    // below looks for Escape.msn there. The name is refused before any file is made.
    session->setFileName("../Escape.msn");
    MissionWrite refused = session->makeMission();
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.status(), "Enter a file name without folders, for example MyNewMission.msn");
    EXPECT_FALSE(fs::exists(dir / "Escape.msn"));

    // The file name is valid again, so the missing folder is the only thing left to fail on. The
    // write reports it and does not create the folder.
    fs::remove_all(dir / "Savedata");
    session->setFileName("MyNewMission.msn");
    MissionWrite failed = session->makeMission();
    EXPECT_FALSE(failed.written);
    EXPECT_NE(failed.status().find("Savedata"), std::string::npos) << failed.status();
}

// The status in its parts, for a window that shows it in its own language:
// patterns, with the path and the system's reason as parts said as they are.
TEST_F(SessionTest, theStatusOfAWriteIsSaidInItsParts) {
    auto session = start();
    ASSERT_TRUE(session);
    MissionWrite written = session->makeMission();
    EXPECT_EQ(written.said.pattern, "Written %1");
    ASSERT_EQ(written.said.parts.size(), 1u);
    EXPECT_EQ(written.said.parts[0].text, written.path);
    session->setFileName("../Escape.msn");
    MissionWrite refused = session->makeMission();
    EXPECT_EQ(refused.said.pattern, mission::kFileNameRefusal);
    fs::remove_all(dir / "Savedata");
    session->setFileName("MyNewMission.msn");
    MissionWrite failed = session->makeMission();
    EXPECT_EQ(failed.said.pattern, "Nothing written: %1");
    ASSERT_EQ(failed.said.parts.size(), 1u);
    // The reason is itself a phrase with parts, so a window can translate at each level. Outermost
    // is "Nothing written: %1", whose part is "%1: %2" with the path first, and the second part of
    // that is "the folder %1 does not exist".
    const Phrase& why = failed.said.parts[0];  // "<path>: the folder <folder> does not exist"
    EXPECT_EQ(why.pattern, "%1: %2");
    EXPECT_EQ(why.parts.at(1).pattern, "the folder %1 does not exist");
    // Filling in the patterns must give the same English as status() for all three outcomes, so
    // the two forms of the message cannot drift apart.
    for (const MissionWrite& w : {written, refused, failed})
        EXPECT_EQ(w.said.english(), w.status());
}

TEST_F(SessionTest, aMapClickPicksTheTargetUnderThePointerAndRebuilds) {
    auto session = start();
    ASSERT_TRUE(session);
    const auto& target = session->data().targets.targets[40];
    // A float holds whole numbers exactly only up to 16777216, so a larger coordinate may arrive
    // slightly rounded. The pick must still find target 40.
    session->mapPage().pointerMoved(static_cast<float>(target.X), static_cast<float>(target.Z));
    ASSERT_TRUE(session->pickOnMap());
    // No mode was selected, so the pick lands in places[1]: a new session starts by picking the
    // home base. Byte 301 is the image's copy of that choice.
    EXPECT_EQ(session->mission().selections.places[1], 40);
    EXPECT_EQ(session->mission().selections.placeNames[1], target.name + " (Airfield)");
    EXPECT_EQ(session->mission().image[301], 40);
}

TEST_F(SessionTest, aFailedNewMapKeepsThePictureAndTheSelections) {
    auto session = start();
    ASSERT_TRUE(session);
    auto before = fixture::ReadFile(dir / "MyWorld.bmp");
    // Despite its name this is a copy of the mission image, which is compared after the failure to
    // show that nothing was rebuilt or cleared.
    auto selections = session->mission().image;
    // Removed after start-up, so the session itself is sound and only drawing a new map can fail.
    // The old picture must survive, which means it may not be deleted or overwritten before the
    // map files have been read.
    fs::remove(dir / "eaw.tm");
    auto built = session->makeNewMap();
    ASSERT_FALSE(built);
    EXPECT_NE(built.error().describe().find("eaw.tm"), std::string::npos);
    EXPECT_EQ(fixture::ReadFile(dir / "MyWorld.bmp"), before);
    EXPECT_EQ(session->mission().image, selections);
    EXPECT_EQ(session->mapPage().targets().size(), session->data().targets.targets.size());
}

TEST_F(SessionTest, lastMissionReportNeedsResultsInTheGameFolder) {
    auto session = start();
    ASSERT_TRUE(session);
    fs::rename(dir / "results.txt", dir / "ZOT" / "results.txt");
    auto nothing = session->showLastMission();
    // A missing results.txt is no error. The call succeeds with nothing to show, and the page
    // keeps the text it had. The copy moved to ZOT must not be picked up.
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(nothing->any());
    EXPECT_EQ(session->aircraftPage().report(), "MSN file filename");

    fs::rename(dir / "ZOT" / "results.txt", dir / "results.txt");
    auto shown = session->showLastMission();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->report);
    // rfind with a start position of 0 can match only at the very beginning, so this checks that
    // the report starts with the heading.
    EXPECT_EQ(session->aircraftPage().report().rfind("THE RESULTS OF THE LAST MISSION\r\r", 0), 0u);
    EXPECT_EQ(session->aircraftPage().picture(), 0);
}

// Takes the lists from the session so that the names belong to this demo game. The accented letter
// in the title shows whether text outside ASCII survives being written to a mission file and read
// back.
mission::MissionSelections EverythingChanged(const Session& session) {
    return fixture::EverythingChanged(session.data().lists, "Dawn raid \u00e9");
}

// The 400 bytes Sortie writes for the selections, as Savedata/name.
std::vector<std::uint8_t> WriteMission(const Session& session, const mission::MissionSelections& s,
                                       const std::string& name) {
    // Works on an image of its own. The session's mission, its undo history and its record of
    // files written stay as they were, so the session meets the result as a file from elsewhere.
    mission::MissionImage image;
    mission::ChoiceText text;
    // The image is set up first and the selections are put into it afterwards. The CRC belongs to
    // the writing step, which is why the bytes returned are read back from disk and not taken from
    // this image.
    mission::InitMissionImage(image);
    mission::ShowChoice(s, session.data().lists.aircraftList, image, text);
    auto written = mission::WriteMissionFile(image, session.folders(), name);
    EXPECT_TRUE(written) << written.error().describe();
    return fixture::ReadFile(session.folders().gameDir / "Savedata" / name);
}

TEST_F(SessionTest, anOpenedFileBecomesTheMissionAndIsWrittenBackByteForByte) {
    auto session = start();
    ASSERT_TRUE(session);
    const mission::MissionSelections wanted = EverythingChanged(*session);
    const std::vector<std::uint8_t> bytes = WriteMission(*session, wanted, "Everything.msn");
    // The selector stays where the user left it.
    session->releaseAircraftCell(0, Button::Right);
    ASSERT_EQ(session->mission().selections.flight, 1);

    auto opened = session->openMission(dir / "Savedata" / "Everything.msn");
    ASSERT_TRUE(opened) << opened.error().describe();
    EXPECT_TRUE(opened->notKept.empty());
    EXPECT_TRUE(opened->changes.summary);
    EXPECT_TRUE(opened->changes.nation);
    EXPECT_NE(opened->status().find("Everything.msn"), std::string::npos) << opened->status();
    // What the session should hold is the file's content plus two things the file does not carry:
    // the selector, which stays where it was, and the file name, which comes from the path opened.
    mission::MissionSelections expected = wanted;
    expected.flight = 1;
    expected.fileName = "Everything.msn";
    EXPECT_EQ(session->mission().selections, expected);
    EXPECT_NE(session->mission().text.summary.find(expected.placeNames[0]), std::string::npos);

    // Without this the final comparison could pass on the old file even if makeMission had written
    // somewhere else.
    fs::remove(dir / "Savedata" / "Everything.msn");
    ASSERT_TRUE(session->makeMission().written);
    EXPECT_EQ(fixture::ReadFile(dir / "Savedata" / "Everything.msn"), bytes);
}

TEST_F(SessionTest, whatAnOpenedFileCannotKeepIsPassedOnAndTheRestTaken) {
    auto session = start();
    ASSERT_TRUE(session);
    std::vector<std::uint8_t> bytes =
        WriteMission(*session, EverythingChanged(*session), "Odd.msn");
    mission::MissionImage image;
    std::copy(bytes.begin(), bytes.end(), image.bytes().begin());
    // A number of planes that cannot be kept. It has to be changed before the CRC is computed,
    // since the CRC must match the altered bytes.
    image[mission::layout::kPlanesByte] = 40;
    // With the old CRC the file would be refused as damaged, as in aRefusedFileChangesNothing, and
    // the odd value would not be looked at.
    image.setField(mission::layout::kCrcByte,
                   static_cast<std::int32_t>(mission::MissionCrc(image)));
    fixture::WriteFile(dir / "Odd.msn", image.bytes());

    auto opened = session->openMission(dir / "Odd.msn");
    ASSERT_TRUE(opened) << opened.error().describe();
    ASSERT_EQ(opened->notKept.size(), 1u);
    EXPECT_NE(opened->status().find(opened->notKept[0].english()), std::string::npos)
        << opened->status();
    EXPECT_EQ(opened->said.pattern, "Opened %1; not kept: %2");
    EXPECT_EQ(session->mission().selections.planes, 4) << "the start-up default stays";
    // The start-up value is false, so true here shows that the other contents of the file were
    // taken although one value was not.
    EXPECT_TRUE(session->mission().selections.groundStart);
    EXPECT_EQ(session->mission().selections.fileName, "Odd.msn");
}

// Files that are no mission: each is refused, named, and changes nothing.
TEST_F(SessionTest, aRefusedFileChangesNothing) {
    auto session = start();
    ASSERT_TRUE(session);
    std::vector<std::uint8_t> good = WriteMission(*session, EverythingChanged(*session), "G.msn");
    std::vector<std::uint8_t> badCrc = good;
    // Flips one bit and leaves the stored CRC as it was, so the length is right and only the CRC
    // check can refuse the file.
    badCrc[100] ^= 1;
    fixture::WriteFile(dir / "short.msn", std::string(399, 'x'));
    fixture::WriteFile(dir / "crc.msn", badCrc);
    fixture::WriteFile(dir / "huge.msn", std::string("x"));
    // The shift is done in 64 bits because 34 is more than a 32-bit int can be shifted by. The
    // result, 17179869184, is the size the error must give. resize_file needs an existing file,
    // hence the single byte written first.
    fs::resize_file(dir / "huge.msn", std::uint64_t{1} << 34);  // sparse: never read
    fs::create_directories(dir / "folder.msn");
    // Gives the session a title of its own and one undo step, so a refused file that reset the
    // mission to its defaults or touched the history would be noticed.
    session->setTitle("Kept");
    const mission::MissionSelections before = session->mission().selections;
    const mission::MissionImage image = session->mission().image;
    const std::size_t steps = session->history().steps();

    struct Case {
        const char* file;
        ErrorKind kind;
        const char* says;
    };
    for (const Case& c : {Case{"short.msn", ErrorKind::Damaged, "399 bytes"},
                          Case{"crc.msn", ErrorKind::Damaged, "CRC"},
                          Case{"huge.msn", ErrorKind::Damaged, "17179869184 bytes"},
                          Case{"none.msn", ErrorKind::Missing, "no such"},
                          Case{"folder.msn", ErrorKind::Missing, "folder.msn is a folder"}}) {
        auto opened = session->openMission(dir / c.file);
        ASSERT_FALSE(opened) << c.file;
        EXPECT_EQ(opened.error().kind, c.kind) << c.file;
        EXPECT_NE(opened.error().describe().find(c.file), std::string::npos)
            << opened.error().describe();
        EXPECT_NE(opened.error().describe().find(c.says), std::string::npos)
            << opened.error().describe();
        // Checked after every refusal and not just at the end, so the file that caused a change is
        // named in the failure.
        EXPECT_EQ(session->mission().selections, before) << c.file;
        EXPECT_EQ(session->mission().image, image) << c.file;
        EXPECT_EQ(session->history().steps(), steps) << c.file;
    }
}

TEST_F(SessionTest, everyChangeIsAStepThatUndoAndRedoWalkThrough) {
    auto session = start();
    ASSERT_TRUE(session);
    const mission::MissionSelections startUp = session->mission().selections;
    AircraftPage& page = session->aircraftPage();

    session->releaseAircraftCell(2, Button::Left);  // own aircraft
    const mission::MissionSelections picked = session->mission().selections;
    session->releaseOptionCell(Button::Left);  // planes, row 0
    ASSERT_EQ(session->mission().selections.planes, 5);
    session->setGroundStart(true);
    // Row 41 is record 40. The pick changes the home base and switches the mode to the target, and
    // undo must take back both as one step.
    session->mapPage().setCurrentRow(41);
    ASSERT_TRUE(session->pickOnMap());  // the home base; the mode flips
    ASSERT_EQ(session->mapPage().pickMode(), kMissionTargetMode);
    session->selectPickMode(kHomeBaseMode);
    // Hovering and the selector alone are no steps.
    page.pointerMoved(1000, 1000);
    session->releaseAircraftCell(5, Button::Right);
    // The five steps are the aircraft, the planes, the ground start, the map pick with its change
    // of mode, and the mode chosen by hand. They are undone below in the opposite order.
    EXPECT_EQ(session->history().steps(), 5u);

    ASSERT_TRUE(session->undo());
    EXPECT_EQ(session->mapPage().pickMode(), kMissionTargetMode);
    ASSERT_TRUE(session->undo());
    EXPECT_EQ(session->mission().selections.places[1], startUp.places[1]);
    EXPECT_EQ(session->mapPage().pickMode(), kHomeBaseMode);
    EXPECT_EQ(session->mission().image[301], startUp.places[1]);
    ASSERT_TRUE(session->undo());
    EXPECT_FALSE(session->mission().selections.groundStart);
    ASSERT_TRUE(session->undo());
    EXPECT_EQ(session->mission().selections.planes, 4);
    auto last = session->undo();
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->summary);
    // All aircraft cells are reported as changed, so the window redraws them all, including those
    // whose captions belonged to the state just left.
    EXPECT_EQ(last->aircraftCells, kAllAircraftCells);
    EXPECT_EQ(page.visibleAircraftCells(), 0u) << "no cell keeps a caption of the state left";
    mission::MissionSelections back = startUp;
    // The right click above moved the selector, and undo does not move it back, so it is taken
    // from the present state before comparing.
    back.flight = session->mission().selections.flight;  // the selector stays
    EXPECT_EQ(session->mission().selections, back);
    EXPECT_EQ(session->mission().image[357], 9);
    EXPECT_FALSE(session->undo()) << "past the start";

    ASSERT_TRUE(session->redo());
    EXPECT_EQ(session->mission().selections.aircraft, picked.aircraft);
    EXPECT_EQ(session->mission().image[357], 2);
    ASSERT_TRUE(session->redo());
    EXPECT_EQ(session->mission().selections.planes, 5);
    // A new change drops what could have been redone.
    session->setTitle("Other");
    EXPECT_FALSE(session->redo());
    ASSERT_TRUE(session->undo());
    EXPECT_EQ(session->mission().selections.title, startUp.title);
    EXPECT_EQ(session->mission().selections.planes, 5);
}

TEST_F(SessionTest, anOpenedFileIsOneStepAndTypingIsOneStepUntilAPause) {
    auto session = start();
    ASSERT_TRUE(session);
    const mission::MissionSelections startUp = session->mission().selections;
    WriteMission(*session, EverythingChanged(*session), "Whole.msn");
    // Successive titles run together into one step until pauseTyping is called, so undoing takes
    // back what was typed as a whole and not letter by letter.
    for (const char* typed : {"N", "Ne", "Nex"})
        session->setTitle(typed);
    EXPECT_EQ(session->history().steps(), 1u);
    session->pauseTyping();
    session->setTitle("Next");
    EXPECT_EQ(session->history().steps(), 2u);
    // The other box is a step of its own, however quick.
    session->setFileName("Next.msn");
    EXPECT_EQ(session->history().steps(), 3u);

    ASSERT_TRUE(session->openMission(dir / "Savedata" / "Whole.msn"));
    EXPECT_EQ(session->history().steps(), 4u);
    ASSERT_TRUE(session->undo());
    EXPECT_EQ(session->mission().selections.title, "Next");
    EXPECT_EQ(session->mission().selections.fileName, "Next.msn");
    EXPECT_EQ(session->mission().selections.planes, startUp.planes);
    // The history held four steps: "Nex", "Next", the file name and the opened file. The last is
    // already undone. These two calls take back the file name and then "Next", so the title is
    // "Nex" again.
    session->undo();
    session->undo();
    EXPECT_EQ(session->mission().selections.title, "Nex");
    session->undo();
    EXPECT_EQ(session->mission().selections, startUp);
}

TEST_F(SessionTest, theHistoryHoldsAHundredStepsAndMore) {
    auto session = start();
    ASSERT_TRUE(session);
    // The values alternate starting with true, while a new session has false, so each of the 150
    // calls is a real change. The limit itself is left open: at least 100 steps must be undoable.
    for (int k = 0; k < 150; ++k)
        session->setGroundStart(k % 2 == 0);
    int undone = 0;
    while (session->undo())
        ++undone;
    EXPECT_GE(undone, 100);
}

TEST_F(SessionTest, eachEditMethodMakesExactlyOneUndoStep) {
    auto session = start();
    ASSERT_TRUE(session);
    const std::vector<std::uint8_t> file =
        WriteMission(*session, EverythingChanged(*session), "Everything.msn");
    ASSERT_FALSE(file.empty());
    // An edit as the user would make it, with a name for the failure message. The edits run one
    // after another on the same session, so each starts from the state the previous one left.
    struct Edit {
        const char* name;
        std::function<void(Session&)> run;
    };
    const Edit edits[] = {
        {"aircraft cell", [](Session& s) { s.releaseAircraftCell(2, Button::Left); }},
        {"option cell", [](Session& s) { s.releaseOptionCell(Button::Left); }},
        {"picture click", [](Session& s) { s.releasePicture(Button::Right); }},
        {"keyboard click",
         [](Session& s) {
             // The click needs a cursor to act on, so one is placed first. Placing it must not add
             // a step of its own, or the count below would be two.
             s.aircraftPage().placeCursor();
             s.clickAtCursor(Button::Left);
         }},
        {"nation", [](Session& s) { s.chooseNation((s.mission().selections.nation + 1) % 3); }},
        {"ground start", [](Session& s) { s.setGroundStart(true); }},
        {"title", [](Session& s) { s.setTitle("Dawn"); }},
        {"file name", [](Session& s) { s.setFileName("Dawn.msn"); }},
        {"pick mode", [](Session& s) { s.selectPickMode(kMissionTargetMode); }},
        {"map pick",
         [](Session& s) {
             // Comes after the edit that chose the target mode, so record 40 becomes the target. A
             // failed ASSERT inside a lambda leaves only the lambda, and the checks in the loop
             // still run.
             s.mapPage().setCurrentRow(41);
             ASSERT_TRUE(s.pickOnMap());
         }},
        {"opened file",
         [this](Session& s) { ASSERT_TRUE(s.openMission(dir / "Savedata" / "Everything.msn")); }},
        {"quick mission", [](Session& s) { s.quickMission(7); }},
    };
    // What undo is answerable for: the selections and the pick mode. The selector is set to 0 in
    // this copy because undo leaves it where the user put it, and a difference there would be no
    // error.
    auto state = [&session] {
        EditState now{session->mission().selections, session->mapPage().pickMode()};
        now.selections.flight = 0;
        return now;
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const EditState before = state();
        const std::size_t steps = session->history().steps();
        // Ends any typing step still open, so the title and the file name are counted as new steps
        // and are not joined to an earlier one.
        session->pauseTyping();
        edit.run(*session);
        const EditState after = state();
        // An edit that left everything as it was would make the undo and redo comparisons
        // meaningless, so each edit must first be shown to change something.
        ASSERT_NE(after, before) << "the edit changed nothing";
        EXPECT_EQ(session->history().steps(), steps + 1);
        ASSERT_TRUE(session->undo());
        EXPECT_EQ(state(), before);
        // Besides testing redo, this puts the edit back in place for the next one to build on.
        ASSERT_TRUE(session->redo());
        EXPECT_EQ(state(), after);
    }
}

TEST_F(SessionTest, knowsWhatAWriteWouldReplaceAndWhatQuittingWouldLose) {
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->hasUnwrittenChanges()) << "the start-up mission is nothing to lose";
    EXPECT_FALSE(session->missionToReplace()) << "no such file yet";

    // Puts a file of another origin under the very name the session would write to. The title
    // reported is the one inside that file, so the user can tell what would be lost.
    WriteMission(*session, EverythingChanged(*session), "MyNewMission.msn");
    std::optional<MissionToReplace> older = session->missionToReplace();
    ASSERT_TRUE(older);
    EXPECT_EQ(older->path.filename(), "MyNewMission.msn");
    EXPECT_EQ(older->title, "Dawn raid \u00e9");

    session->setGroundStart(true);
    EXPECT_TRUE(session->hasUnwrittenChanges());
    ASSERT_TRUE(session->makeMission().written);
    EXPECT_FALSE(session->hasUnwrittenChanges());
    // Replacing a file this session wrote itself needs no question, although the file exists.
    EXPECT_FALSE(session->missionToReplace()) << "this run's own file";
    session->setGroundStart(false);
    EXPECT_TRUE(session->hasUnwrittenChanges());
    // Undoing back to the written state counts as having no changes. The answer depends on
    // comparing with what was written and not on whether an edit has happened since.
    session->undo();
    EXPECT_FALSE(session->hasUnwrittenChanges()) << "back to what is written";

    session->setFileName("Opened.msn");
    WriteMission(*session, EverythingChanged(*session), "Opened.msn");
    ASSERT_TRUE(session->openMission(dir / "Savedata" / "Opened.msn"));
    EXPECT_FALSE(session->hasUnwrittenChanges()) << "an opened file is on disk";
}

// The mission made last, renamed in Savedata: Text3, the mission the next
// flight is logged with and this run's own files follow it; another file's
// rename changes nothing of them.
TEST_F(SessionTest, aRenamedMissionIsFollowedByWhatNamedIt) {
    auto session = start();
    ASSERT_TRUE(session);
    session->setFileName("Alpha.msn");
    ASSERT_TRUE(session->makeMission().written);
    const fs::path savedata = dir / "Savedata";
    // Renames on disk only, without telling the session, which therefore goes on using Alpha.msn.
    // The next makeMission creates that file anew, so Beta.msn is then a separate file that is not
    // followed.
    Result<fs::path> other = mission::RenameMission(session->folders(), "Alpha.msn", "Beta.msn");
    ASSERT_TRUE(other) << other.error().describe();
    // Not this run's file now: another name, and another file under the old one.
    ASSERT_TRUE(session->makeMission().written);
    ASSERT_TRUE(mission::RenameMission(session->folders(), "Beta.msn", "Other.msn"));
    EXPECT_FALSE(session->missionRenamed(savedata / "Beta.msn", savedata / "Other.msn"));
    EXPECT_EQ(session->mission().selections.fileName, "Alpha.msn");

    Result<fs::path> moved = mission::RenameMission(session->folders(), "Alpha.msn", "Omega.msn");
    ASSERT_TRUE(moved) << moved.error().describe();
    // This time the session is told. The new path is the one RenameMission returned, and the file
    // name, the last mission and the list of this run's own files must all move to it together.
    EXPECT_TRUE(session->missionRenamed(savedata / "Alpha.msn", *moved));
    EXPECT_EQ(session->mission().selections.fileName, "Omega.msn");
    ASSERT_TRUE(session->lastMission());
    EXPECT_EQ(session->lastMission()->file, "Omega.msn");
    EXPECT_FALSE(session->missionToReplace()) << "still this run's own file";
    ASSERT_TRUE(session->makeMission().written);
    EXPECT_TRUE(fs::exists(savedata / "Omega.msn"));
    EXPECT_FALSE(fs::exists(savedata / "Alpha.msn")) << "nothing written under the old name";
}

TEST_F(SessionTest, aBareFileNameGetsTheMissionExtension) {
    // The extension is added only where there is none. Another one, such as .bak, is kept, and an
    // empty name stays empty and does not turn into a bare ".msn".
    EXPECT_EQ(mission::WithMissionExtension("Raid"), "Raid.msn");
    EXPECT_EQ(mission::WithMissionExtension("Raid.msn"), "Raid.msn");
    EXPECT_EQ(mission::WithMissionExtension("Raid.bak"), "Raid.bak");
    EXPECT_EQ(mission::WithMissionExtension(""), "");
}

TEST_F(SessionTest, theCommandLineNamesTheGameFolderAndWhatDiffers) {
    auto session = start();
    ASSERT_TRUE(session);
    session->releaseOptionCell(Button::Left);
    session->setTitle("It's late");
    const std::string line = session->missionCommandLine();
    EXPECT_EQ(line.rfind("sortie-cli mission ", 0), 0u) << line;
    EXPECT_NE(line.find("--game-dir=" + dir.path().string()), std::string::npos) << line;
    EXPECT_NE(line.find("--planes=5"), std::string::npos) << line;
    // The shell form of a single quote inside single quotes: close the quoted text, add an escaped
    // quote, open it again. The shell then passes It's late as one word.
    EXPECT_NE(line.find("'--title=It'\\''s late'"), std::string::npos) << line;
    EXPECT_NE(line.find("--file=MyNewMission.msn"), std::string::npos) << line;
}

TEST_F(SessionTest, newResultsAreShownWhenTheReportIsShownElseAnnounced) {
    auto session = start();
    ASSERT_TRUE(session);
    // The results present at start-up are the baseline. From there each change is reported once,
    // in one of two ways: as fresh while the report is not on show, or by refreshing the page when
    // it is.
    EXPECT_FALSE(session->resultsChanged().fresh) << "the results at start are no news";
    fixture::WriteFile(dir / "results.txt", std::string("1\r\n2\r\n3\r\n"));
    ResultsNews news = session->resultsChanged();
    EXPECT_TRUE(news.fresh);
    EXPECT_FALSE(news.refreshed);
    EXPECT_EQ(session->aircraftPage().report(), "MSN file filename");
    EXPECT_FALSE(session->resultsChanged().fresh) << "told once";

    ASSERT_TRUE(session->showLastMission());
    const std::string shown = session->aircraftPage().report();
    fixture::WriteFile(dir / "results.txt", std::string("4\r\n5\r\n6\r\n"));
    // The report is now on show, so the same kind of change renews the page at once and is not
    // announced as well.
    news = session->resultsChanged();
    EXPECT_FALSE(news.fresh);
    ASSERT_TRUE(news.refreshed);
    EXPECT_TRUE(news.refreshed->report);
    EXPECT_NE(session->aircraftPage().report(), shown);
    EXPECT_FALSE(session->resultsChanged().refreshed) << "the same report again";
    fs::remove(dir / "results.txt");
    news = session->resultsChanged();
    EXPECT_FALSE(news.fresh || news.refreshed) << "a report gone is no news";
}

// The flight of a report is logged with the mission made last, once, and a
// second start finds it logged.
TEST_F(SessionTest, aFlightIsLoggedWithTheMissionMadeLastAndOnceAcrossTwoStarts) {
    // Sets the first flight two hours back, so that the results written later in the test are
    // clearly newer than the flight already logged.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(2);
    fs::last_write_time(dir / "results.txt", earlier);
    {
        auto session = start();
        ASSERT_TRUE(session);
        EXPECT_FALSE(session->lastMission());
        // A flight made while Sortie was closed, before any mission.
        Result<gamedata::LogOutcome> caught =
            session->logFlight(gamedata::LogWhen::NewerThanLastFlight);
        ASSERT_TRUE(caught) << caught.error().describe();
        EXPECT_EQ(caught->what, gamedata::LogOutcome::What::Logged);
        // No mission had been made or opened yet, so the flight is logged with an empty mission
        // and not with the start-up choices.
        EXPECT_EQ(caught->flight.mission, gamedata::LoggedMission{});

        // The comma and the double quotes must come through the logging unchanged, which the
        // comparison of the logged title checks.
        session->setTitle("Dawn, over \"Dover\"");
        ASSERT_TRUE(session->makeMission().written);
        ASSERT_TRUE(session->lastMission());
        EXPECT_EQ(session->lastMission()->file, "MyNewMission.msn");
        fixture::WriteFile(dir / "results.txt", "1500\r\n4\r\n0\r\n4\r\n1\r\n");
        ASSERT_TRUE(session->resultsChanged().fresh);
        Result<gamedata::LogOutcome> logged = session->logFlight(gamedata::LogWhen::Changed);
        ASSERT_TRUE(logged) << logged.error().describe();
        EXPECT_EQ(logged->what, gamedata::LogOutcome::What::Logged);
        const gamedata::LoggedMission& mission = logged->flight.mission;
        EXPECT_EQ(mission.title, "Dawn, over \"Dover\"");
        const auto& s = session->mission().selections;
        EXPECT_EQ(mission.aircraft, s.aircraftNames[0]);
        EXPECT_EQ(mission.planes, s.planes);
        EXPECT_EQ(mission.target, session->data().lists.targetList[s.places[0]]);
        EXPECT_EQ(mission.homeBase, session->data().lists.targetList[s.places[1]]);
    }
    // The first session ended with its block, so this one knows of the earlier flights only from
    // the logbook on disk. It must find the flight there and not log it a second time.
    auto again = start();
    ASSERT_TRUE(again);
    Result<gamedata::LogOutcome> caught = again->logFlight(gamedata::LogWhen::NewerThanLastFlight);
    ASSERT_TRUE(caught) << caught.error().describe();
    EXPECT_EQ(caught->what, gamedata::LogOutcome::What::AlreadyLogged);
    Result<gamedata::Logbook> book = gamedata::ReadLogbook(dir.path());
    ASSERT_TRUE(book);
    // The first entry is the flight caught before any mission was made, the second the one flown
    // with MyNewMission.msn. The third attempt added nothing.
    ASSERT_EQ(book->flights.size(), 2u);
    EXPECT_EQ(book->flights[1].score, "1500");
    EXPECT_EQ(book->flights[1].mission.file, "MyNewMission.msn");
}

// Opened from elsewhere, a mission is named by its whole path.
TEST_F(SessionTest, aMissionOpenedIsTheLastMissionAsTheLogbookNamesIt) {
    auto session = start();
    ASSERT_TRUE(session);
    session->setTitle("Opened one");
    ASSERT_TRUE(session->makeMission().written);
    fs::create_directory(dir / "elsewhere");
    // The copy has the same content as the mission just made, so only its place and name differ.
    // Opening it must replace MyNewMission.msn as the last mission.
    fs::copy_file(dir / "Savedata" / "MyNewMission.msn", dir / "elsewhere" / "Away.msn");
    ASSERT_TRUE(session->openMission(dir / "elsewhere" / "Away.msn"));
    ASSERT_TRUE(session->lastMission());
    EXPECT_EQ(session->lastMission()->file, gamedata::PathToUtf8(dir / "elsewhere" / "Away.msn"));
    EXPECT_EQ(session->lastMission()->title, "Opened one");
}

// The window's quick mission and sortie-cli's are one: the same seed writes
// the same file, whatever the window showed before; the seed is said.
TEST_F(SessionTest, aQuickMissionOfASeedIsTheCommandLinesByteForByte) {
    // Takes in both ends of the 32-bit range, 0 and 4294967295, as well as an ordinary seed. A
    // seed read as a signed number on either side would show at the upper end.
    for (std::uint32_t seed : {0u, 4242u, 4294967295u}) {
        SCOPED_TRACE(seed);
        auto session = start();
        ASSERT_TRUE(session);
        QuickMissionMade made = session->quickMission(seed);
        EXPECT_EQ(made.seed, seed);
        EXPECT_EQ(made.said.english(), "Quick mission, seed " + std::to_string(seed));
        EXPECT_TRUE(made.changes.summary && made.changes.nation);
        EXPECT_FALSE(fs::exists(dir / "Savedata" / "MyNewMission.msn")) << "shown, not written";
        // The two missions are written under different names so that neither overwrites the other.
        // They can still match byte for byte because the name is not part of the file's content.
        session->setFileName("Window.msn");
        ASSERT_TRUE(session->makeMission().written);

        const std::string args[] = {"--game-dir", gamedata::PathToUtf8(dir.path()),
                                    "mission",    "--random",
                                    "--seed",     std::to_string(seed),
                                    "--file",     "Cli.msn"};
        std::ostringstream out, err;
        // Runs the command line inside the test process, with the arguments given without a
        // program name. Its error output is caught and shown only if the result is not 0.
        ASSERT_EQ(cli::RunCli(args, out, err, cli::Environment{dir.path()}), 0) << err.str();
        EXPECT_EQ(fixture::ReadFile(dir / "Savedata" / "Window.msn"),
                  fixture::ReadFile(dir / "Savedata" / "Cli.msn"));

        // Over a mission already changed, the choices are the same again.
        session->releaseOptionCell(Button::Left);
        // Moves to a different one of the three nations, so the second quick mission starts from
        // changed choices. A choice the seed did not set anew would then show as a difference in
        // the file.
        session->chooseNation((session->mission().selections.nation + 1) % 3);
        session->quickMission(seed);
        ASSERT_TRUE(session->makeMission().written);
        EXPECT_EQ(fixture::ReadFile(dir / "Savedata" / "Window.msn"),
                  fixture::ReadFile(dir / "Savedata" / "Cli.msn"));
    }
}

}  // namespace
}  // namespace sortie::app
