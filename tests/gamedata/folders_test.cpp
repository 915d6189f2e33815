#include <gtest/gtest.h>

#include "gamedata/folders.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFile;

class FoldersTest : public ::testing::Test {
protected:
    TempDir dir;
    GameFolders folders = FoldersFor(dir.path());
};

TEST_F(FoldersTest, dataDirIsZotBelowTheGameFolder) {
    EXPECT_EQ(folders.GameDir, dir.path());
    EXPECT_EQ(folders.DataDir, dir.path() / "ZOT");
}

TEST_F(FoldersTest, copyInGameDirWins) {
    WriteFile(dir / "pnames.str", std::string("game"));
    WriteFile(dir / "ZOT" / "pnames.str", std::string("data"));
    EXPECT_EQ(ResolveDataFile(folders, "pnames.str"), folders.GameDir);
    EXPECT_EQ(DataFilePath(folders, "pnames.str"), dir / "pnames.str");
}

TEST_F(FoldersTest, fileOnlyInDataDirOrNowhereResolvesToDataDir) {
    WriteFile(dir / "ZOT" / "targets.dat", std::string("data"));
    EXPECT_EQ(ResolveDataFile(folders, "targets.dat"), folders.DataDir);
    EXPECT_EQ(ResolveDataFile(folders, "Airfield.dat"), folders.DataDir);
    EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "ZOT" / "Airfield.dat");
}

TEST_F(FoldersTest, aFolderBearingTheNameIsNoFile) {
    fs::create_directories(dir / "eaw.tm");
    EXPECT_FALSE(FileExists(dir / "eaw.tm"));
    EXPECT_EQ(ResolveDataFile(folders, "eaw.tm"), folders.DataDir);
    EXPECT_FALSE(FileExists(dir / "missing"));
}

TEST_F(FoldersTest, letterCaseIsMatchedWhenTheExactNameIsMissing) {
    WriteFile(dir / "AIRFIELD.DAT", std::string("x"));
    EXPECT_EQ(ResolveDataFile(folders, "Airfield.dat"), folders.GameDir);
    EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "AIRFIELD.DAT");
    WriteFile(dir / "Airfield.dat", std::string("y"));
    EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "Airfield.dat");
}

TEST_F(FoldersTest, fileCopiedInLaterIsSeenByTheNextLookUp) {
    EXPECT_EQ(ResolveDataFile(folders, "eaw16.hm"), folders.DataDir);
    WriteFile(dir / "eaw16.hm", std::string("x"));
    EXPECT_EQ(ResolveDataFile(folders, "eaw16.hm"), folders.GameDir);
}

}  // namespace
}  // namespace sortie::gamedata
