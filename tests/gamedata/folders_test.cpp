/*
 * Checks how a game folder and a program's path lead to the folders and files that are read.
 * FoldersFor settles gameDir and dataDir once; ResolveDataFile and DataFilePath then look on disk
 * for each name, gameDir before dataDir. LocateFile and LocateFolder match names without regard to
 * ASCII letter case and return the stored spelling. The second half lays out installs and builds
 * in a temporary folder to see which ZOT folder becomes dataDir. Path text is converted from and
 * to UTF-8 on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "gamedata/platform.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;
using fixture::WriteFile;

class FoldersTest : public ::testing::Test {
protected:
    // Must stay declared before folders: members are initialized in the order of their
    // declaration, and FoldersFor needs the path of the finished directory.
    TempDir dir;
    GameFolders folders = FoldersFor(dir.path());
};

// The test creates no ZOT folder, so dataDir is named even when it does not exist on disk.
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

// A name found in neither folder still resolves to DataDir, so callers get a path to try and to
// name in a message, not an empty one.
TEST_F(FoldersTest, fileOnlyInDataDirOrNowhereResolvesToDataDir) {
    WriteFile(dir / "ZOT" / "targets.dat", std::string("data"));
    EXPECT_EQ(ResolveDataFile(folders, "targets.dat"), folders.dataDir);
    EXPECT_EQ(ResolveDataFile(folders, "Airfield.dat"), folders.dataDir);
    EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "ZOT" / "Airfield.dat");
}

// The folder stands in GameDir under the very name looked for. If it counted as a file, it would
// hide the copy in DataDir.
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
    // Where names ignore letter case this write opens the existing AIRFIELD.DAT and replaces its
    // "x" with "y". Elsewhere it makes a second file, and the exact spelling then wins over the
    // other one.
    WriteFile(dir / "Airfield.dat", std::string("y"));
    if (platform::NamesIgnoreLetterCase()) {
        // The same file, written through another spelling, keeps its own.
        EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "AIRFIELD.DAT");
        EXPECT_EQ(fixture::ReadFile(dir / "AIRFIELD.DAT"), std::vector<std::uint8_t>{'y'});
    } else {
        EXPECT_EQ(DataFilePath(folders, "Airfield.dat"), dir / "Airfield.dat");
    }
}

TEST_F(FoldersTest, aFolderIsFoundInAnyLetterCaseAndNamedAsStored) {
    fs::create_directories(dir / "SAVEDATA");
    WriteFile(dir / "savedata.txt", std::string("a file is no folder"));
    EXPECT_EQ(LocateFolder(dir.path(), "Savedata"), dir / "SAVEDATA");
    // The folder SAVEDATA matches in all but kind, so it is passed over. With no match the name
    // comes back joined to the folder as it was asked for.
    EXPECT_EQ(LocateFile(dir.path(), "Savedata"), dir / "Savedata") << "no file of that name";
    EXPECT_EQ(LocateFolder(dir.path(), "missing"), dir / "missing");
}

// Names outside ASCII are matched as they are; only ASCII letters differ in
// case. The name is UTF-8 on every system.
TEST_F(FoldersTest, aNameOutsideAsciiIsFoundAndNamedAsStored) {
    const fs::path stored = dir.path() / PathFromUtf8("\u00c9T\u00c9.JPG");
    WriteFile(stored, std::string("x"));
    EXPECT_EQ(LocateFile(dir.path(), "\u00c9T\u00c9.JPG"), stored);
    // Only the "t" and "jpg" differ from the stored name. The accented letters are the same on
    // both sides, since their case is not folded.
    EXPECT_EQ(LocateFile(dir.path(), "\u00c9t\u00c9.jpg"), stored);
    EXPECT_EQ(PathToUtf8(LocateFile(dir.path(), "\u00c9t\u00c9.jpg").filename()),
              "\u00c9T\u00c9.JPG");
}

// A name with a drive or a root in it is joined as text: it stays in the
// folder, and names nothing there.
TEST_F(FoldersTest, aNameIsAlwaysLookedForInsideTheFolder) {
    // The file stands one level above the folder searched, where a name that escaped from ZOT
    // could reach it.
    WriteFile(dir / "present", std::string("x"));
    // Joining these with the path operator would not do: a right side with a root replaces the
    // left side, and on Windows so does one with another drive.
    for (const char* name : {"/present", "C:present"}) {
        SCOPED_TRACE(name);
        const fs::path found = LocateFile(dir.path() / "ZOT", name);
        EXPECT_FALSE(FileExists(found)) << found;
        // rfind with position 0 can match only at the very start, so this asks whether the result
        // begins with the folder's path.
        EXPECT_EQ(PathToUtf8(found).rfind(PathToUtf8(dir.path() / "ZOT"), 0), 0u) << found;
    }
}

TEST(PathTextTest, pathsAreMadeFromUtf8AndGiveUtf8Back) {
    const std::string texts[] = {"Jeux-\u00e9", "\u0418\u0433\u0440\u044b", "\u20ac \U0001F6E9",
                                 "plain"};
    // UTF-16 is what Windows stores; the C++ library converts it the same
    // way on every system, whatever the locale.
    const std::u16string utf16[] = {u"Jeux-\u00e9", u"\u0418\u0433\u0440\u044b",
                                    u"\u20ac \U0001F6E9", u"plain"};
    for (std::size_t k = 0; k < std::size(texts); ++k) {
        SCOPED_TRACE(texts[k]);
        const fs::path path = PathFromUtf8(texts[k]);
        EXPECT_TRUE(path.u16string() == utf16[k]);
        EXPECT_EQ(PathToUtf8(path), texts[k]);
        // A path built straight from UTF-16 must give the same UTF-8 as one that came through
        // PathFromUtf8.
        EXPECT_EQ(PathToUtf8(fs::path(utf16[k])), texts[k]);
    }
    // The join inserts the system's own separator, a backslash on Windows, and PathToUtf8 leaves
    // it as it is. The expected text therefore can't be written with a fixed slash.
    EXPECT_EQ(
        PathToUtf8(PathFromUtf8("Jeux-\u00e9") / "ZOT"),
        std::string("Jeux-\u00e9") + static_cast<char>(fs::path::preferred_separator) + "ZOT");
    EXPECT_EQ(PathFromUtf8(""), fs::path());
}

// The same GameFolders value gives two answers, so a look-up must go to the disk each time and may
// not remember an earlier result.
TEST_F(FoldersTest, fileCopiedInLaterIsSeenByTheNextLookUp) {
    EXPECT_EQ(ResolveDataFile(folders, "eaw16.hm"), folders.dataDir);
    WriteFile(dir / "eaw16.hm", std::string("x"));
    EXPECT_EQ(ResolveDataFile(folders, "eaw16.hm"), folders.gameDir);
}

}  // namespace
}  // namespace sortie::gamedata

namespace sortie::gamedata {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;
using fixture::WriteFile;

// Where the pictures come from for a program laid out as an install, a game
// folder install or a build leaves it.
struct Layout {
    const char* name;
    const char* program;   // below the temporary folder
    const char* pictures;  // the folder made there and expected as DataDir
};

// Runs once for each Layout. The plain tests below can share the name because the parameterized
// ones are registered under the prefix "Layouts/".
class InstalledDataDirTest : public ::testing::TestWithParam<Layout> {};

// The folder "game" is created without a ZOT of its own, which is what lets the program's location
// decide.
TEST_P(InstalledDataDirTest, aGameFolderWithoutZotTakesTheInstalledPictures) {
    TempDir dir;
    const Layout& layout = GetParam();
    fs::create_directories(dir / layout.pictures);
    fs::create_directories(dir / "game");
    const fs::path program = dir / layout.program;
    GameFolders folders = FoldersFor(dir / "game", program);
    EXPECT_EQ(folders.gameDir, dir / "game");
    // Paths are compared element by element as text, not by what they lead to on disk, so the
    // expected path is put in its normal form first.
    EXPECT_EQ(folders.dataDir, (dir / layout.pictures).lexically_normal());
    const std::vector<fs::path> candidates = InstalledDataDirs(program);
    // The folder chosen must also be one that InstalledDataDirs offers for this program, which
    // ties the two functions together.
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), folders.dataDir), candidates.end());
}

// The folder is found from the program's own place: share/sortie/ZOT next to bin for an install,
// ZOT beside the program for a game folder install, and ZOT at the top of the build. For
// build/app/widgets/sortie that top is two levels above the program's folder, for
// build/cli/sortie-cli one. The last argument names each case, since test names must be unique and
// may not hold path characters.
INSTANTIATE_TEST_SUITE_P(
    Layouts, InstalledDataDirTest,
    ::testing::Values(Layout{"install", "usr/bin/sortie", "usr/share/sortie/ZOT"},
                      Layout{"installCli", "opt/x/bin/sortie-cli", "opt/x/share/sortie/ZOT"},
                      Layout{"gameFolderInstall", "eaw/sortie.exe", "eaw/ZOT"},
                      Layout{"buildProgram", "build/app/widgets/sortie", "build/ZOT"},
                      Layout{"buildCli", "build/cli/sortie-cli", "build/ZOT"}),
    [](const auto& info) { return std::string(info.param.name); });

// An installed ZOT exists as well, so this shows the order of preference and not just the search.
// The path returned keeps the stored spelling "Zot".
TEST(InstalledDataDirTest, theGameFoldersOwnZotWinsInAnyLetterCase) {
    TempDir dir;
    fs::create_directories(dir / "usr" / "share" / "sortie" / "ZOT");
    fs::create_directories(dir / "game" / "Zot");
    GameFolders folders = FoldersFor(dir / "game", dir / "usr" / "bin" / "sortie");
    EXPECT_EQ(folders.dataDir, dir / "game" / "Zot");
}

// Both folders exist for the first call, and the one beside the program is taken. After it is
// removed, the same call falls through to share/sortie/ZOT.
TEST(InstalledDataDirTest, anInstallBeatsTheFolderBesideTheProgramOnlyWhenThatIsMissing) {
    TempDir dir;
    fs::create_directories(dir / "bin" / "ZOT");
    fs::create_directories(dir / "share" / "sortie" / "ZOT");
    EXPECT_EQ(FoldersFor(dir / "game", dir / "bin" / "sortie").dataDir, dir / "bin" / "ZOT");
    fs::remove_all(dir / "bin" / "ZOT");
    EXPECT_EQ(FoldersFor(dir / "game", dir / "bin" / "sortie").dataDir,
              dir / "share" / "sortie" / "ZOT");
}

// Only the build's own programs take the build's pictures: a test program
// deeper in the build, or a program elsewhere, keeps GameDir/ZOT, which the
// message for a file found nowhere then names.
TEST(InstalledDataDirTest, withNoPicturesFoundDataDirStaysBelowTheGameFolder) {
    TempDir dir;
    fs::create_directories(dir / "build" / "ZOT");
    for (const char* program :
         {"build/tests/gamedata/gamedata_tests", "build/tests/app/widgets/widget_tests",
          "build/tests/cli/cli_tests", "elsewhere/sortie"}) {
        EXPECT_EQ(FoldersFor(dir / "game", dir / program).dataDir, dir / "game" / "ZOT") << program;
    }
    // An empty program path, for a caller that does not know where it runs from, offers no
    // installed folder and gives the same fallback.
    EXPECT_EQ(FoldersFor(dir / "game", fs::path()).dataDir, dir / "game" / "ZOT");
}

// The look-up rule is unchanged: GameDir first, then the installed DataDir.
TEST(InstalledDataDirTest, dataFilesAreStillLookedForInGameDirFirst) {
    TempDir dir;
    WriteFile(dir / "share" / "sortie" / "ZOT" / "ZotPic.txt", std::string("installed"));
    WriteFile(dir / "share" / "sortie" / "ZOT" / "pnames.str", std::string("installed"));
    WriteFile(dir / "game" / "pnames.str", std::string("game"));
    // Neither game/ZOT nor bin/ZOT exists, so dataDir becomes share/sortie/ZOT. The name
    // pnames.str is then in both folders and ZotPic.txt only in the installed one.
    GameFolders folders = FoldersFor(dir / "game", dir / "bin" / "sortie");
    EXPECT_EQ(DataFilePath(folders, "pnames.str"), dir / "game" / "pnames.str");
    EXPECT_EQ(DataFilePath(folders, "ZotPic.txt"), dir / "share" / "sortie" / "ZOT" / "ZotPic.txt");
}

}  // namespace
}  // namespace sortie::gamedata
