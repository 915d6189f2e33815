/*
 * Tests how a folder is recognised as a game folder and how one is picked among several
 * candidates. The tests build small trees in a TempDir, where names and places of files count and
 * contents do not. ChooseGameFolder takes the argument, current folder, kept folder and optionally
 * a mission file, and reports the folder, its source and whether to keep it. If no folder is
 * chosen, whyAsk holds the reason and ChooseGameFolderCaption puts the complaint, if there is one,
 * before the plain dialog caption.
 */
#include "app/logic/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/temp_dir.h"

namespace sortie::app {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;
using fixture::WriteFile;

// Which single file, laid where, makes a folder a game folder.
struct Holding {
    const char* path;  // below the folder
    bool gameFolder;
};

// googletest prints the parameter of a failing case through this. It is found by
// argument-dependent look-up, so it has to stay in the namespace of Holding.
std::ostream& operator<<(std::ostream& os, const Holding& h) {
    return os << h.path << (h.gameFolder ? " makes a game folder" : " makes none");
}

// The plain TESTs below share this suite name without using this fixture. That is allowed because
// the parameterised suite is registered as Files/IsGameFolderTest.
class IsGameFolderTest : public ::testing::TestWithParam<Holding> {};

TEST_P(IsGameFolderTest, oneDataFileAnywhereTheLookUpReachesIsEnough) {
    TempDir dir;
    const fs::path file = dir / GetParam().path;
    fs::create_directories(file.parent_path());
    WriteFile(file, std::string("x"));
    EXPECT_EQ(IsGameFolder(dir.path()), GetParam().gameFolder) << GetParam().path;
    // Both functions must agree: a reason exists exactly when the folder is refused.
    EXPECT_EQ(WhyNotAGameFolder(dir.path()).has_value(), !GetParam().gameFolder);
}

// The mixed spellings require a look-up that ignores letter case, in the folder and in ZOT.
// Savedata/targets.dat has a right name in a subfolder that does not count.
INSTANTIATE_TEST_SUITE_P(
    Files, IsGameFolderTest,
    ::testing::Values(Holding{"pnames.str", true}, Holding{"tarnames.str", true},
                      Holding{"targets.dat", true}, Holding{"Airfield.dat", true},
                      Holding{"eaw16.hm", true}, Holding{"eaw.tm", true},
                      Holding{"PNAMES.STR", true}, Holding{"ZOT/airfield.DAT", true},
                      Holding{"zot/eaw.tm", true},
                      // Only the game's data files tell a game folder.
                      Holding{"eaw.exe", false}, Holding{"ZOT/ZotPic.txt", false},
                      Holding{"Savedata/targets.dat", false}, Holding{"readme.txt", false}));

TEST(IsGameFolderTest, aFolderBearingADataFileNameOrNoFolderAtAllIsNone) {
    TempDir dir;
    // A bare existence check would accept this folder, so the look-up has to ask for a file.
    fs::create_directories(dir / "pnames.str");
    EXPECT_FALSE(IsGameFolder(dir.path()));
    EXPECT_FALSE(IsGameFolder(dir / "missing"));
    WriteFile(dir / "file", std::string("x"));
    EXPECT_FALSE(IsGameFolder(dir / "file"));
    EXPECT_NE(WhyNotAGameFolder(dir / "missing")->english().find("no such folder"),
              std::string::npos);
}

TEST(IsGameFolderTest, theReasonNamesTheFolderAndTheFilesLookedFor) {
    TempDir dir;
    const std::string why = WhyNotAGameFolder(dir.path()).value().english();
    EXPECT_NE(why.find(dir.path().string()), std::string::npos) << why;
    EXPECT_NE(why.find("is not a game folder"), std::string::npos) << why;
    // Going through the list itself means that a name added to kGameDataFiles must turn up in the
    // message too.
    for (std::string_view name : kGameDataFiles) {
        EXPECT_NE(why.find(name), std::string::npos) << name;
    }
}

class ChooseGameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(gameA / "pnames.str", std::string("x"));
        WriteFile(gameB / "pnames.str", std::string("x"));
        fs::create_directories(elsewhere);
    }
    // Declared first because the paths below are initialised from it.
    TempDir dir;
    fs::path gameA = dir / "A";
    fs::path gameB = dir / "B";
    fs::path elsewhere = dir / "elsewhere";
};

TEST_F(ChooseGameFolderTest, theArgumentComesFirst) {
    // All three candidates are game folders, so precedence alone decides. keep() is true because
    // an argument replaces the kept folder.
    GameFolderChoice c = ChooseGameFolder({gameB, gameA, gameA});
    EXPECT_EQ(c.folder, gameB);
    EXPECT_EQ(c.source, GameFolderSource::Argument);
    EXPECT_TRUE(c.keep());
}

TEST_F(ChooseGameFolderTest, aRelativeArgumentStandsInTheCurrentFolder) {
    // Taken from elsewhere, each spelling leads to B. Paths compare element by element, so the
    // result must be normalised and lose its trailing slash: "/t/B/" does not equal "/t/B".
    for (const char* typed : {"../B", "../B/", "../B/.", "./../B"}) {
        GameFolderChoice c = ChooseGameFolder({fs::path(typed), elsewhere, std::nullopt});
        EXPECT_EQ(c.folder, gameB) << typed;
    }
    EXPECT_EQ(ChooseGameFolder({fs::path("."), gameA, std::nullopt}).folder, gameA);
}

TEST_F(ChooseGameFolderTest, anArgumentThatIsNoGameFolderAsksEvenWhenOthersWould) {
    GameFolderChoice c = ChooseGameFolder({elsewhere, gameA, gameB});
    EXPECT_FALSE(c.folder);
    EXPECT_FALSE(c.keep());
    const std::string why = c.whyAsk.english();
    EXPECT_NE(why.find(elsewhere.string() + " is not a game folder"), std::string::npos) << why;
    // The dialog says what was wrong before what it looks for.
    const std::string caption = ChooseGameFolderCaption(c.complaint).english();
    EXPECT_EQ(caption.find(c.complaint.english()), 0u);
    EXPECT_NE(caption.find(kChooseGameFolderCaption), std::string::npos);
}

TEST_F(ChooseGameFolderTest, thenTheCurrentFolderWhenItIsAGameFolder) {
    GameFolderChoice c = ChooseGameFolder({std::nullopt, gameA, gameB});
    EXPECT_EQ(c.folder, gameA);
    EXPECT_EQ(c.source, GameFolderSource::CurrentFolder);
    EXPECT_FALSE(c.keep()) << "the current folder does not replace the kept one";
}

TEST_F(ChooseGameFolderTest, thenTheKeptFolder) {
    GameFolderChoice c = ChooseGameFolder({std::nullopt, elsewhere, gameB});
    EXPECT_EQ(c.folder, gameB);
    EXPECT_EQ(c.source, GameFolderSource::KeptFolder);
    EXPECT_FALSE(c.keep());
}

TEST_F(ChooseGameFolderTest, elseTheUserIsAskedWithThePlainCaption) {
    fs::remove_all(gameB);
    // No kept folder, and a kept one that has since been deleted. Neither counts as a complaint,
    // so the caption stays plain while whyAsk still names the current folder.
    for (const std::optional<fs::path>& kept : {std::optional<fs::path>(), std::optional(gameB)}) {
        GameFolderChoice c = ChooseGameFolder({std::nullopt, elsewhere, kept});
        EXPECT_FALSE(c.folder);
        EXPECT_NE(c.whyAsk.english().find(elsewhere.string()), std::string::npos);
        EXPECT_TRUE(c.complaint.empty());
        EXPECT_EQ(ChooseGameFolderCaption(c.complaint).english(), kChooseGameFolderCaption);
    }
    EXPECT_NE(std::string(kChooseGameFolderCaption)
                  .find("the folder that holds eaw.exe, pnames.str, targets.dat ..."),
              std::string::npos);
}

// A game folder that lacks files is still the game folder: start-up then
// says which file is missing, rather than the dialog hiding it.
TEST_F(ChooseGameFolderTest, aBrokenGameFolderIsStillChosen) {
    // This one file in ZOT is enough, whatever it contains, and elsewhere wins over the intact
    // gameA both as argument and as current folder.
    WriteFile(elsewhere / "ZOT" / "eaw.tm", std::string("damaged"));
    EXPECT_EQ(ChooseGameFolder({elsewhere, gameA, std::nullopt}).folder, elsewhere);
    EXPECT_EQ(ChooseGameFolder({std::nullopt, elsewhere, gameA}).folder, elsewhere);
}

// A mission file in a Savedata folder names the game folder above it, after
// an argument and before the current and kept folders.
TEST_F(ChooseGameFolderTest, aMissionInSavedataNamesTheFolderAboveIt) {
    struct Case {
        std::optional<fs::path> argument;
        fs::path mission;
        fs::path current;
        std::optional<fs::path> folder;
        GameFolderSource source;
    };
    fs::create_directories(elsewhere / "Savedata");
    // The x.msn files are not written; the path alone counts. From elsewhere,
    // "../B/Savedata/x.msn" leads to B. In the last case the folder above Savedata has no data
    // file, so nothing is chosen and the source stays CurrentFolder.
    const Case cases[] = {
        {std::nullopt, gameB / "Savedata" / "x.msn", gameA, gameB, GameFolderSource::MissionFile},
        {std::nullopt, gameB / "SAVEDATA" / "x.msn", gameA, gameB, GameFolderSource::MissionFile},
        {std::nullopt, "../B/Savedata/x.msn", elsewhere, gameB, GameFolderSource::MissionFile},
        {gameA, gameB / "Savedata" / "x.msn", elsewhere, gameA, GameFolderSource::Argument},
        // In no Savedata folder, or above no game folder: the usual rule.
        {std::nullopt, gameB / "x.msn", gameA, gameA, GameFolderSource::CurrentFolder},
        {std::nullopt, elsewhere / "Savedata" / "x.msn", gameA, gameA,
         GameFolderSource::CurrentFolder},
        {std::nullopt, "Savedata/x.msn", elsewhere, std::nullopt, GameFolderSource::CurrentFolder},
    };
    for (const Case& c : cases) {
        GameFolderChoice choice =
            ChooseGameFolder({c.argument, c.current, std::nullopt, c.mission});
        EXPECT_EQ(choice.folder, c.folder) << c.mission;
        EXPECT_EQ(choice.source, c.source) << c.mission;
    }
    // Like an argument, a mission file's folder is to be kept.
    EXPECT_TRUE(
        ChooseGameFolder({std::nullopt, elsewhere, std::nullopt, gameB / "Savedata" / "x.msn"})
            .keep());
    // A bare file name works too: Savedata then comes from the current folder, not from what was
    // typed.
    EXPECT_EQ(GameFolderOfMission("x.msn", gameB / "Savedata"), gameB);
}

}  // namespace
}  // namespace sortie::app
