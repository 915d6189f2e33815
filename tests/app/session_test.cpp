#include "app/logic/session.h"

#include <gtest/gtest.h>

#include "map/bitmap_header.h"
#include "map/world.h"
#include "tests/support/temp_dir.h"
#include "tools/demo_game/demo_game.h"

namespace sortie::app {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = tools::MakeDemoGame(dir.path(), SORTIE_SOURCE_DATA_DIR);
        ASSERT_TRUE(made) << made.error().describe();
    }

    std::unique_ptr<Session> start(const StartUpHooks& hooks = {}) {
        auto session = Session::StartUp(folders, hooks);
        EXPECT_TRUE(session) << session.error().describe();
        return session ? std::move(session).value() : nullptr;
    }

    TempDir dir;
    gamedata::GameFolders folders = gamedata::FoldersFor(dir.path());
};

TEST_F(SessionTest, firstStartBuildsTheTerrainThenHidesTheSplash) {
    std::vector<int> seen;
    int lastBeforeShown = 0;
    auto record = [&](int n) { seen.push_back(n); };
    StartUpHooks hooks;
    hooks.terrainProgress = map::ProgressCallback::Of(record);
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
    fs::resize_file(dir / "eaw.tm", 204800 + 10);
    auto session = start();
    ASSERT_TRUE(session);
    ASSERT_EQ(session->terrainNotes().size(), 1u);
    EXPECT_NE(session->terrainNotes()[0].find("eaw.tm"), std::string::npos)
        << session->terrainNotes()[0];
    EXPECT_TRUE(fs::exists(dir / "MyWorld.bmp"));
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
    EXPECT_EQ(image[289], 127);
    EXPECT_EQ(image[301], 95);
    EXPECT_EQ(image[357], 9);
    EXPECT_EQ(image[1], 0);
    EXPECT_NE(session->mission().text.summary.find("My home base: " + lists.targetList[95] + "\r"),
              std::string::npos);
    EXPECT_FALSE(session->aircraftPage().picture().has_value());
}

TEST_F(SessionTest, aKeptTerrainPictureMeansNoMapFileIsRead) {
    ASSERT_TRUE(start());
    fs::remove(dir / "eaw16.hm");
    fs::remove(dir / "eaw.tm");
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
    EXPECT_EQ(capitals->terrainMapPath(), dir / "MYWORLD.BMP");
}

TEST_F(SessionTest, aTerrainPictureOnlyInTheDataFolderIsBuiltAnewInTheGameFolder) {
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
    std::function<void(std::vector<std::uint8_t>& bmp)> damage;
    friend std::ostream& operator<<(std::ostream& os, const DamagedTerrainCase& c) {
        return os << c.name;
    }
};

class DamagedTerrainTest : public SessionTest,
                           public ::testing::WithParamInterface<DamagedTerrainCase> {};

TEST_P(DamagedTerrainTest, isBuiltAnewAtStartUp) {
    ASSERT_TRUE(start());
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
        if (n == 1) {
            events.push_back("progress");
        }
    };
    StartUpHooks hooks;
    hooks.terrainProgress = map::ProgressCallback::Of(count);
    hooks.terrainDamaged = [&](const std::string& why) { events.push_back(why); };
    auto session = start(hooks);
    ASSERT_TRUE(session);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "progress");
    EXPECT_EQ(events[0], session->terrainRebuiltBecause());
    EXPECT_NE(events[0].find((dir / "MyWorld.bmp").string()), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("drawn anew from the maps"), std::string::npos) << events[0];

    // The next start finds the new picture whole and says nothing.
    hooks.terrainDamaged = [&](const std::string& why) { ADD_FAILURE() << why; };
    auto again = start(hooks);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->terrainRebuiltBecause(), "");
    EXPECT_FALSE(again->builtTerrain().has_value());
}

TEST_P(DamagedTerrainTest, makeNewMapReplacesItWhole) {
    auto session = start();
    ASSERT_TRUE(session);
    const std::vector<std::uint8_t> whole = fixture::ReadFile(dir / "MyWorld.bmp");
    std::vector<std::uint8_t> damaged = whole;
    GetParam().damage(damaged);
    fixture::WriteFile(dir / "MyWorld.bmp", damaged);
    auto built = session->MakeNewMap();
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
    EXPECT_EQ(session->terrainMapPath(), dir / "MYWORLD.BMP");
    EXPECT_TRUE(map::CheckTerrainBitmap(dir / "MYWORLD.BMP"));
    EXPECT_NE(session->terrainRebuiltBecause().find("MYWORLD.BMP"), std::string::npos);
}

void PutLittleEndian(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedTerrainTest,
    ::testing::Values(DamagedTerrainCase{"cutToHalf", [](auto& b) { b.resize(b.size() / 2); }},
                      DamagedTerrainCase{"headerClaimsOneByOne",
                                         [](auto& b) {
                                             PutLittleEndian(b, 18, 1, 4);
                                             PutLittleEndian(b, 22, 1, 4);
                                         }},
                      DamagedTerrainCase{"wrongBitDepth",
                                         [](auto& b) { PutLittleEndian(b, 28, 32, 2); }}));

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
    auto session = Session::StartUp(folders);
    ASSERT_FALSE(session);
    std::string message = session.error().describe();
    for (const auto& text : GetParam().mentions) {
        EXPECT_NE(message.find(text), std::string::npos) << message;
    }
}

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
    ASSERT_TRUE(session->MakeMission().written);
    const auto crcBytes = [&] { return session->mission().image.field(1); };
    ASSERT_NE(crcBytes(), 0);
    session->setFileName("Other.msn");
    EXPECT_NE(crcBytes(), 0);
    session->setGroundStart(true);
    EXPECT_EQ(crcBytes(), 0);
    EXPECT_EQ(session->mission().image[10], 0);
    session->setTitle(std::string(300, 'x') + "\u00e9");
    EXPECT_EQ(session->mission().selections.title, std::string(260, 'x'));
    EXPECT_EQ(session->mission().image[272], 'x');
    EXPECT_EQ(session->mission().image[273], 1);
}

TEST_F(SessionTest, makeMissionReportsWhatHappened) {
    auto session = start();
    ASSERT_TRUE(session);
    MissionWrite written = session->MakeMission();
    EXPECT_TRUE(written.written);
    EXPECT_NE(written.status.find((dir / "Savedata" / "MyNewMission.msn").string()),
              std::string::npos);
    EXPECT_EQ(fixture::ReadFile(dir / "Savedata" / "MyNewMission.msn").size(), 400u);

    session->setFileName("../Escape.msn");
    MissionWrite refused = session->MakeMission();
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.status, "Enter a file name without folders, for example MyNewMission.msn");
    EXPECT_FALSE(fs::exists(dir / "Escape.msn"));

    fs::remove_all(dir / "Savedata");
    session->setFileName("MyNewMission.msn");
    MissionWrite failed = session->MakeMission();
    EXPECT_FALSE(failed.written);
    EXPECT_NE(failed.status.find("Savedata"), std::string::npos) << failed.status;
}

TEST_F(SessionTest, aMapClickPicksTheTargetUnderThePointerAndRebuilds) {
    auto session = start();
    ASSERT_TRUE(session);
    const auto& target = session->data().targets.targets[40];
    session->mapPage().pointerMoved(static_cast<float>(target.X), static_cast<float>(target.Z));
    ASSERT_TRUE(session->mapClicked());
    EXPECT_EQ(session->mission().selections.places[1], 40);
    EXPECT_EQ(session->mission().selections.placeNames[1], target.name + " (Airfield)");
    EXPECT_EQ(session->mission().image[301], 40);
}

TEST_F(SessionTest, aFailedNewMapKeepsThePictureAndTheSelections) {
    auto session = start();
    ASSERT_TRUE(session);
    auto before = fixture::ReadFile(dir / "MyWorld.bmp");
    auto selections = session->mission().image;
    fs::remove(dir / "eaw.tm");
    auto built = session->MakeNewMap();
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
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(nothing->any());
    EXPECT_EQ(session->aircraftPage().report(), "MSN file filename");

    fs::rename(dir / "ZOT" / "results.txt", dir / "results.txt");
    auto shown = session->showLastMission();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->report);
    EXPECT_EQ(session->aircraftPage().report().rfind("THE RESULTS OF THE LAST MISSION\r\r", 0), 0u);
    EXPECT_EQ(session->aircraftPage().picture(), 0);
}

}  // namespace
}  // namespace sortie::app
