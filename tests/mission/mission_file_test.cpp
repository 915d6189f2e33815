#include <gtest/gtest.h>
#include <zlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "gamedata/byte_reader.h"
#include "mission/mission_file.h"
#include "tests/mission/mission_fixture.h"
#include "tests/support/temp_dir.h"

namespace sortie::mission {
namespace {

namespace fs = std::filesystem;
using fixture::ReadFile;
using fixture::TempDir;

class MissionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "Savedata");
        auto aircraftList = fixture::SampleAircraftList();
        ChoiceText text;
        ShowChoice(fixture::StartUpSelections(aircraftList), aircraftList, image, text);
    }

    TempDir dir;
    gamedata::GameFolders folders = gamedata::FoldersFor(dir.path());
    MissionImage image;
};

TEST_F(MissionFileTest, writesFourHundredBytesWithZlibsCrcFirst) {
    auto written = WriteMissionFile(image, folders, "MyNewMission.msn");
    ASSERT_TRUE(written) << written.error().describe();
    EXPECT_EQ(written->path, dir / "Savedata" / "MyNewMission.msn");

    std::vector<std::uint8_t> file = ReadFile(written->path);
    ASSERT_EQ(file.size(), 400u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 4, file.begin() + 8),
              (std::vector<std::uint8_t>{101, 2, 0, 170}));
    auto expected = static_cast<std::uint32_t>(crc32(0L, file.data() + 4, 396));
    EXPECT_EQ(gamedata::LittleU32(file.data()), expected);
    EXPECT_EQ(written->crc, expected);
    // The CRC stays in the image until the next rebuild.
    EXPECT_TRUE(std::equal(file.begin(), file.end(), image.bytes().begin()));
}

TEST_F(MissionFileTest, writingTwiceGivesTheSameFile) {
    ASSERT_TRUE(WriteMissionFile(image, folders, "a.msn"));
    ASSERT_TRUE(WriteMissionFile(image, folders, "b.msn"));
    EXPECT_EQ(ReadFile(dir / "Savedata" / "a.msn"), ReadFile(dir / "Savedata" / "b.msn"));
}

TEST_F(MissionFileTest, nameIsUsedAsTypedAndALongerFileIsReplacedWhole) {
    fixture::WriteFile(dir / "Savedata" / "Mission", std::string(1000, 'x'));
    ASSERT_TRUE(WriteMissionFile(image, folders, "Mission"));
    EXPECT_EQ(ReadFile(dir / "Savedata" / "Mission").size(), 400u);
    EXPECT_FALSE(fs::exists(dir / "Savedata" / "Mission.msn"));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Savedata"), fs::directory_iterator()), 1);
}

TEST(StoreCrcTest, isLittleEndian) {
    MissionImage image;
    StoreCrc(image, 0x0ABCDEF1u);
    EXPECT_EQ(image[1], 241);
    EXPECT_EQ(image[2], 222);
    EXPECT_EQ(image[3], 188);
    EXPECT_EQ(image[4], 10);
}

class RefusedNameTest : public MissionFileTest,
                        public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedNameTest, writesNothingAndSaysWhy) {
    MissionImage before = image;
    auto written = WriteMissionFile(image, folders, GetParam());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, kFileNameRefusal);
    EXPECT_EQ(image, before);
    EXPECT_TRUE(fs::is_empty(dir / "Savedata"));
    EXPECT_FALSE(fs::exists(dir / "escape.msn"));
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("", ".", "..", "../escape.msn", "sub/escape.msn",
                                           "..\\escape.msn", "/tmp/escape.msn",
                                           std::string("a\0b", 3)));

TEST_F(MissionFileTest, missingSavedataIsAnErrorNamingThePath) {
    fs::remove_all(dir / "Savedata");
    auto written = WriteMissionFile(image, folders, "MyNewMission.msn");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().describe().find((dir / "Savedata").string()), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "Savedata"));
}

TEST_F(MissionFileTest, unwritableFolderIsAnErrorAndKeepsTheOldFile) {
    fixture::WriteFile(dir / "Savedata" / "Old.msn", std::string("old"));
    fs::permissions(dir / "Savedata", fs::perms::owner_read | fs::perms::owner_exec);
    if (::access((dir / "Savedata").c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    auto written = WriteMissionFile(image, folders, "Old.msn");
    EXPECT_FALSE(written);
    fs::permissions(dir / "Savedata", fs::perms::owner_all);
    EXPECT_EQ(ReadFile(dir / "Savedata" / "Old.msn").size(), 3u);
}

}  // namespace
}  // namespace sortie::mission

namespace sortie::mission {
namespace {

TEST_F(MissionFileTest, aFolderInTheWayIsAnErrorAndIsLeftAlone) {
    fs::create_directories(dir / "Savedata" / "Busy.msn" / "inside");
    auto written = WriteMissionFile(image, folders, "Busy.msn");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().describe().find("Busy.msn"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "Savedata" / "Busy.msn" / "inside"));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Savedata"), fs::directory_iterator()), 1);
}

TEST_F(MissionFileTest, aFailedWriteGivesTheSystemsReason) {
    fs::create_directories(dir / "Savedata" / "Busy.msn" / "inside");
    auto written = WriteMissionFile(image, folders, "Busy.msn");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().file, (dir / "Savedata" / "Busy.msn").string());
    // The rename's own reason, not that of the clean-up after it.
    EXPECT_EQ(written.error().message, std::system_category().message(EISDIR));
    EXPECT_EQ(written.error().describe().find("Success"), std::string::npos);
}

}  // namespace
}  // namespace sortie::mission

namespace sortie::mission {
namespace {

TEST_F(MissionFileTest, savedataMayUseOtherLetterCase) {
    fs::rename(dir / "Savedata", dir / "SAVEDATA");
    auto written = WriteMissionFile(image, folders, "MyNewMission.msn");
    ASSERT_TRUE(written) << written.error().describe();
    EXPECT_EQ(ReadFile(dir / "SAVEDATA" / "MyNewMission.msn").size(), 400u);
}

TEST_F(MissionFileTest, theLongestNameTheFolderTakesIsWritten) {
    std::string name(251, 'm');
    name += ".msn";
    auto written = WriteMissionFile(image, folders, name);
    ASSERT_TRUE(written) << written.error().describe();
    EXPECT_EQ(ReadFile(dir / "Savedata" / name).size(), 400u);
}

TEST_F(MissionFileTest, anUnreachableSavedataIsAnErrorNotAnException) {
    fs::remove_all(dir / "Savedata");
    fs::create_directory_symlink(dir / "Savedata", dir / "Savedata");  // a loop
    auto written = WriteMissionFile(image, folders, "MyNewMission.msn");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().describe().find("Savedata"), std::string::npos);
}

}  // namespace
}  // namespace sortie::mission
