/*
 * Checks the library of saved missions against real files in a temporary folder. The fixture makes
 * a Savedata folder and sample name lists, and its make() takes selections through a mission image
 * to disk, so what the tests read back has gone through the program's own writer. The tests then
 * list, rename, copy and look up missions, comparing files byte for byte where one must survive
 * untouched. Failures are told apart by kind: Exists for a taken name, Refused for a bad one,
 * Missing for an absent source.
 */
#include "mission/mission_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "gamedata/path_text.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "tests/mission/mission_fixture.h"
#include "tests/support/temp_dir.h"

namespace sortie::mission {
namespace {

namespace fs = std::filesystem;
using fixture::ReadFile;
using fixture::TempDir;
using fixture::WriteFile;

class MissionLibraryTest : public ::testing::Test {
protected:
    // Runs after the members are built, so folders is set before Savedata exists on disk; make()
    // and the direct writes need the folder.
    void SetUp() override { fs::create_directories(dir / "Savedata"); }

    // A mission written as "Make *.msn mission" writes it.
    void make(std::string_view fileName, const std::string& title, int ownAircraft, int planes,
              int target, int homeBase) {
        // Numbers index the sample lists, so aircraft 20 is later read back as "Plane 20" and
        // target 201 as "Target 201".
        MissionSelections s = fixture::StartUpSelections(aircraftList);
        s.title = title;
        PickAircraft(s, 0, ownAircraft, aircraftList);
        s.planes = planes;
        PickPlace(s, kTargetPlace, target, EntryOrEmpty(targetList, target));
        PickPlace(s, kHomeBasePlace, homeBase, EntryOrEmpty(targetList, homeBase));
        MissionImage image;
        ChoiceText text;
        ShowChoice(s, aircraftList, image, text);
        // ASSERT_TRUE leaves the function without a value, so make() has to return void.
        ASSERT_TRUE(WriteMissionFile(image, folders, fileName));
    }

    fs::path savedata(std::string_view name) const { return dir / "Savedata" / name; }

    // Must stay above folders: members are initialised in the order they are declared, and folders
    // is worked out from this path.
    TempDir dir;
    gamedata::GameFolders folders = gamedata::FoldersFor(dir.path());
    std::vector<std::string> aircraftList = fixture::SampleAircraftList();
    std::vector<std::string> targetList = fixture::SampleTargetList();
};

TEST_F(MissionLibraryTest, everyMsnFileIsARowAndOneThatDoesNotDecodeSaysWhy) {
    make("Ruhr.msn", "Ruhr, by night", 20, 12, 201, 95);
    make("channel.MSN", "Channel sweep", 9, 2, 17, 96);
    WriteFile(savedata("short.msn"), "not a mission");
    // Starts from a good file and flips one bit, so the length stays right and only the checksum
    // can give the file away.
    std::vector<std::uint8_t> bent = ReadFile(savedata("Ruhr.msn"));
    bent[200] ^= 1;
    WriteFile(savedata("bent.msn"), bent);
    WriteFile(savedata("notes.txt"), "not listed");
    fs::create_directory(savedata("folder.msn"));

    // Savedata now holds six entries. The text file and the folder are left out, though the
    // folder's name ends in .msn, and four rows remain.
    const std::vector<LibraryEntry> rows = ListMissionLibrary(folders, aircraftList, targetList);
    ASSERT_EQ(rows.size(), 4u);
    // The order ignores letter case: by plain character codes "Ruhr.msn" would come before
    // "bent.msn". The checks below rely on these positions.
    EXPECT_EQ(rows[0].fileName, "bent.msn");
    EXPECT_EQ(rows[1].fileName, "channel.MSN");
    EXPECT_EQ(rows[2].fileName, "Ruhr.msn");
    EXPECT_EQ(rows[3].fileName, "short.msn");

    // Stops the test here if the row has no mission, since the comparison below dereferences it.
    ASSERT_TRUE(rows[2].mission);
    const gamedata::LoggedMission ruhr = {"Ruhr.msn", "Ruhr, by night", "Plane 20",
                                          12,         "Target 201",     "Target 95"};
    EXPECT_EQ(*rows[2].mission, ruhr);
    EXPECT_TRUE(rows[2].refusal.empty());
    EXPECT_EQ(rows[2].date.size(), 25u) << rows[2].date;
    ASSERT_TRUE(rows[1].mission);
    EXPECT_EQ(rows[1].mission->homeBase, "Target 96");  // without " (Airfield)"

    EXPECT_FALSE(rows[0].mission);
    EXPECT_NE(rows[0].refusal.english().find("CRC"), std::string::npos)
        << rows[0].refusal.english();
    EXPECT_FALSE(rows[3].mission);
    // "not a mission" is 13 characters long, so this file is turned down for its size, unlike the
    // bent one.
    EXPECT_EQ(rows[3].refusal.english(),
              "not a mission file: it holds 13 bytes, a mission file 400");
}

TEST_F(MissionLibraryTest, noSavedataIsAnEmptyLibrary) {
    // fs::remove deletes a folder only when it is empty, which holds here because this test makes
    // no mission first.
    fs::remove(dir / "Savedata");
    EXPECT_TRUE(ListMissionLibrary(folders, aircraftList, targetList).empty());
}

TEST_F(MissionLibraryTest, aRenameOrACopyNeverReplacesAFile) {
    make("Ruhr.msn", "Ruhr", 20, 4, 201, 95);
    make("Dover.msn", "Dover", 9, 4, 17, 96);
    const std::vector<std::uint8_t> dover = ReadFile(savedata("Dover.msn"));
    const std::vector<std::uint8_t> ruhr = ReadFile(savedata("Ruhr.msn"));

    // The second name differs from the existing file in letter case alone and must count as taken
    // too, even where the file system would keep both.
    for (std::string_view taken : {"Dover.msn", "dover.MSN"}) {
        SCOPED_TRACE(taken);
        Result<fs::path> renamed = RenameMission(folders, "Ruhr.msn", taken);
        ASSERT_FALSE(renamed);
        EXPECT_EQ(renamed.error().kind, ErrorKind::Exists);
        Result<fs::path> copied = DuplicateMission(folders, "Ruhr.msn", taken);
        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.error().kind, ErrorKind::Exists);
        // Both files are read again after each attempt: a refusal must leave the source in place
        // as well as the file that has the name.
        EXPECT_EQ(ReadFile(savedata("Dover.msn")), dover);
        EXPECT_EQ(ReadFile(savedata("Ruhr.msn")), ruhr);
    }
    // A copy onto itself is a taken name as well, not a silent success.
    Result<fs::path> self = DuplicateMission(folders, "Ruhr.msn", "Ruhr.msn");
    ASSERT_FALSE(self);
    EXPECT_EQ(self.error().kind, ErrorKind::Exists);

    Result<fs::path> copied = DuplicateMission(folders, "Ruhr.msn", "Ruhr again.msn");
    ASSERT_TRUE(copied) << copied.error().describe();
    EXPECT_EQ(*copied, savedata("Ruhr again.msn"));
    EXPECT_EQ(ReadFile(savedata("Ruhr again.msn")), ruhr);

    Result<fs::path> renamed = RenameMission(folders, "Ruhr.msn", "Essen.msn");
    ASSERT_TRUE(renamed) << renamed.error().describe();
    EXPECT_FALSE(fs::exists(savedata("Ruhr.msn")));
    EXPECT_EQ(ReadFile(savedata("Essen.msn")), ruhr);
    // Only the letter case: the file itself takes the name.
    renamed = RenameMission(folders, "Essen.msn", "ESSEN.msn");
    ASSERT_TRUE(renamed) << renamed.error().describe();
    EXPECT_EQ(ReadFile(savedata("ESSEN.msn")), ruhr);
}

TEST_F(MissionLibraryTest, aNameTheFileNameBoxRefusesIsRefusedAndAMissingFileIsMissing) {
    make("Ruhr.msn", "Ruhr", 20, 4, 201, 95);
    // Covers an empty name, the parent folder, a path into a subfolder, a device name reserved by
    // Windows and a wildcard character. Ruhr.msn exists, so the refusal can only come from the new
    // name.
    for (std::string_view name : {"", "..", "sub/Ruhr.msn", "CON.msn", "a?.msn"}) {
        SCOPED_TRACE(name);
        Result<fs::path> renamed = RenameMission(folders, "Ruhr.msn", name);
        ASSERT_FALSE(renamed);
        EXPECT_EQ(renamed.error().kind, ErrorKind::Refused);
        EXPECT_EQ(renamed.error().message, kFileNameRefusal);
        Result<fs::path> copied = DuplicateMission(folders, "Ruhr.msn", name);
        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.error().kind, ErrorKind::Refused);
    }
    // Here the new name is a good one, so the error must come from the absent source, and no file
    // may appear under the new name.
    Result<fs::path> gone = RenameMission(folders, "Gone.msn", "Here.msn");
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().kind, ErrorKind::Missing);
    EXPECT_FALSE(fs::exists(savedata("Here.msn")));
}

TEST_F(MissionLibraryTest, aCopyIsOfferedTheFirstFreeNumberedName) {
    make("Ruhr.msn", "Ruhr", 20, 4, 201, 95);
    // The original counts as the first, so numbering starts at 2; once "Ruhr (2).msn" exists, the
    // next offer is 3.
    EXPECT_EQ(CopyName(folders, "Ruhr.msn"), "Ruhr (2).msn");
    ASSERT_TRUE(DuplicateMission(folders, "Ruhr.msn", "Ruhr (2).msn"));
    EXPECT_EQ(CopyName(folders, "Ruhr.msn"), "Ruhr (3).msn");
    // Without an extension the number goes at the very end, and the name is numbered although no
    // file called "plain" exists.
    EXPECT_EQ(CopyName(folders, "plain"), "plain (2)");
}

TEST_F(MissionLibraryTest, theMissionBeforeAFlightIsTheOneWrittenLastBeforeIt) {
    // File times and system time may use clocks with different epochs, so each moment is set back
    // from its own clock's now.
    const auto now = fs::file_time_type::clock::now();
    make("Old.msn", "Old", 20, 4, 201, 95);
    make("Flown.msn", "Flown", 9, 3, 17, 96);
    make("Later.msn", "Later", 9, 3, 17, 96);
    fs::last_write_time(savedata("Old.msn"), now - std::chrono::hours(3));
    fs::last_write_time(savedata("Flown.msn"), now - std::chrono::hours(2));
    fs::last_write_time(savedata("Later.msn"), now);
    // The flight lies 90 minutes back: Old (3 hours) and Flown (2 hours) were written before it,
    // Later after it, so the newest of the earlier two is wanted.
    const auto flight = std::chrono::system_clock::now() - std::chrono::minutes(90);

    const gamedata::LoggedMission flown =
        LastMissionBefore(folders, aircraftList, targetList, flight);
    EXPECT_EQ(flown.file, "Flown.msn");
    EXPECT_EQ(flown.title, "Flown");
    EXPECT_EQ(flown.planes, 3);
    // Five hours back is before all three files, which gives an empty record and not the nearest
    // mission.
    EXPECT_EQ(LastMissionBefore(folders, aircraftList, targetList,
                                std::chrono::system_clock::now() - std::chrono::hours(5)),
              gamedata::LoggedMission{});
}

TEST_F(MissionLibraryTest, aFileOfSavedataIsNamedByItsNameAndOneElsewhereByItsPath) {
    EXPECT_EQ(MissionFileField(folders, savedata("Ruhr.msn")), "Ruhr.msn");
    // Neither file is created: the two functions work on the path alone, and MissionFilePath must
    // undo what MissionFileField gives for both forms.
    const fs::path elsewhere = dir / "elsewhere" / "Ruhr.msn";
    const std::string field = MissionFileField(folders, elsewhere);
    EXPECT_EQ(field, gamedata::PathToUtf8(elsewhere));
    EXPECT_EQ(MissionFilePath(folders, "Ruhr.msn"), savedata("Ruhr.msn"));
    EXPECT_EQ(MissionFilePath(folders, field), elsewhere);
}

}  // namespace
}  // namespace sortie::mission
