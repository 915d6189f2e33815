#include <gtest/gtest.h>

#include "gamedata/folders.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;
using fixture::WriteFile;

class FoldersTest : public ::testing::Test {
protected:
    TempDir dir;
    GameFolders folders = FoldersFor(dir.path());
};

TEST_F(FoldersTest, dataDirIsZotBelowTheGameFolder) {
    EXPECT_EQ(folders.gameDir, dir.path());
    EXPECT_EQ(folders.dataDir, dir.path() / "ZOT");
}

TEST_F(FoldersTest, copyInGameDirWins) {
    WriteFile(dir / "pnames.str", std::string("game"));
    WriteFile(dir / "ZOT" / "pnames.str", std::string("data"));
    EXPECT_EQ(ResolveDataFile(folders, "pnames.str"), folders.gameDir);
    EXPECT_EQ(DataFilePath(folders, "pnames.str"), dir / "pnames.str");
}

TEST_F(FoldersTest, fileOnlyInDataDirOrNowhereResolvesToDataDir) {
    WriteFile(dir / "ZOT" / "targets.dat", std::string("data"));
    EXPECT_EQ(ResolveDataFile(folders, "targets.dat"), folders.dataDir);
    EXPECT_EQ(ResolveDataFile(folders, "Airfield.dat"), folders.dataDir);
    EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "ZOT" / "Airfield.dat");
}

TEST_F(FoldersTest, aFolderBearingTheNameIsNoFile) {
    fs::create_directories(dir / "eaw.tm");
    EXPECT_FALSE(FileExists(dir / "eaw.tm"));
    EXPECT_EQ(ResolveDataFile(folders, "eaw.tm"), folders.dataDir);
    EXPECT_FALSE(FileExists(dir / "missing"));
}

TEST_F(FoldersTest, letterCaseIsMatchedWhenTheExactNameIsMissing) {
    WriteFile(dir / "AIRFIELD.DAT", std::string("x"));
    EXPECT_EQ(ResolveDataFile(folders, "Airfield.dat"), folders.gameDir);
    EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "AIRFIELD.DAT");
    WriteFile(dir / "Airfield.dat", std::string("y"));
    EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "Airfield.dat");
}

TEST_F(FoldersTest, fileCopiedInLaterIsSeenByTheNextLookUp) {
    EXPECT_EQ(ResolveDataFile(folders, "eaw16.hm"), folders.dataDir);
    WriteFile(dir / "eaw16.hm", std::string("x"));
    EXPECT_EQ(ResolveDataFile(folders, "eaw16.hm"), folders.gameDir);
}

}  // namespace
}  // namespace sortie::gamedata
