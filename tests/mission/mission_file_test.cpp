/*
 * Checks how WriteMissionFile puts a mission image on disk as a 400-byte file, and which names and
 * folders it refuses. MissionFileTest gives each test a temporary game folder with Savedata in it
 * and an image of the start-up selections; the parameterized suites build on it to run one rule
 * over many names. The tests look at the returned result and also at what lies in Savedata, since
 * a failed write must leave no extra file. Tests that take rights away give them back before they
 * read the files again or the temporary folder is removed.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "gamedata/byte_reader.h"
#include "gamedata/path_text.h"
#include "mission/mission_file.h"
#include "tests/mission/mission_fixture.h"
#include "tests/support/links.h"
#include "tests/support/system_reason.h"
#include "tests/support/temp_dir.h"

namespace sortie::mission {
namespace {

namespace fs = std::filesystem;
using fixture::ReadFile;
using fixture::TempDir;
using fixture::WriteFile;

class MissionFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a CRC that one test's write stores in the
    // image does not reach the next test.
    void SetUp() override {
        fs::create_directories(dir / "Savedata");
        auto aircraftList = fixture::SampleAircraftList();
        ChoiceText text;
        ShowChoice(fixture::StartUpSelections(aircraftList), aircraftList, image, text);
    }

    // Has to stay above folders, which is made from its path: members are initialised in the order
    // of their declaration.
    TempDir dir;
    // Made before SetUp creates Savedata, and some tests later remove that folder or spell it in
    // another way, so a write cannot rely on how it looked at this point.
    gamedata::GameFolders folders = gamedata::FoldersFor(dir.path());
    // A successful write changes it by storing the CRC in bytes 1 to 4; a refused name must leave
    // it as it was.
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
    // The CRC covers the 396 bytes behind its own four, and the file holds it low byte first.
    // Calling zlib directly gives a second opinion, which has to match both the stored and the
    // returned number.
    auto expected = static_cast<std::uint32_t>(crc32(0L, file.data() + 4, 396));
    EXPECT_EQ(gamedata::LittleU32(file.data()), expected);
    EXPECT_EQ(written->crc, expected);
    // The CRC stays in the image until the next rebuild.
    EXPECT_TRUE(std::equal(file.begin(), file.end(), image.bytes().begin()));
}

TEST_F(MissionFileTest, writingTwiceGivesTheSameFile) {
    ASSERT_TRUE(WriteMissionFile(image, folders, "a.msn"));
    // The first write left its CRC in the image, so this one starts from other bytes. Equal files
    // show that the CRC is worked out without its own four bytes.
    ASSERT_TRUE(WriteMissionFile(image, folders, "b.msn"));
    EXPECT_EQ(ReadFile(dir / "Savedata" / "a.msn"), ReadFile(dir / "Savedata" / "b.msn"));
}

TEST_F(MissionFileTest, nameIsUsedAsTypedAndALongerFileIsReplacedWhole) {
    // Longer than a mission file on purpose: if the new bytes just went over the old ones, the
    // file would still be 1000 bytes long. The name has no extension, and none may be added.
    fixture::WriteFile(dir / "Savedata" / "Mission", std::string(1000, 'x'));
    ASSERT_TRUE(WriteMissionFile(image, folders, "Mission"));
    EXPECT_EQ(ReadFile(dir / "Savedata" / "Mission").size(), 400u);
    EXPECT_FALSE(fs::exists(dir / "Savedata" / "Mission.msn"));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Savedata"), fs::directory_iterator()), 1);
}

TEST(StoreCrcTest, isLittleEndian) {
    MissionImage image;
    // The lowest byte goes first: 0xF1 is 241, 0xDE is 222, 0xBC is 188 and 0x0A is 10.
    StoreCrc(image, 0x0ABCDEF1u);
    EXPECT_EQ(image[1], 241);
    EXPECT_EQ(image[2], 222);
    EXPECT_EQ(image[3], 188);
    EXPECT_EQ(image[4], 10);
}

// WithParamInterface is used because TestWithParam derives from testing::Test itself and would
// give the class two Test bases.
class RefusedNameTest : public MissionFileTest,
                        public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedNameTest, writesNothingAndSaysWhy) {
    // Storing the CRC would change the image, so comparing it with this copy shows that the name
    // is refused before that step.
    MissionImage before = image;
    auto written = WriteMissionFile(image, folders, GetParam());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, kFileNameRefusal);
    EXPECT_EQ(image, before);
    EXPECT_TRUE(fs::is_empty(dir / "Savedata"));
    // This is where "../escape.msn" would land, one level above Savedata.
    EXPECT_FALSE(fs::exists(dir / "escape.msn"));
}

// The absolute name is here because joining paths with / drops the folder in front of an absolute
// one. The last name needs its length given: made from the bare literal, the string would end at
// the NUL and hold just "a".
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("", ".", "..", "../escape.msn", "sub/escape.msn",
                                           "..\\escape.msn", "/tmp/escape.msn",
                                           std::string("a\0b", 3)));

// The game reads the file on Windows: a name that Windows forbids, or one that
// opens a device there, is refused on every system.
INSTANTIATE_TEST_SUITE_P(WindowsCharacters, RefusedNameTest,
                         ::testing::Values("C:escape.msn", "what?.msn", "a|b.msn", "a<b.msn",
                                           "a>b.msn", "say\"so\".msn", "any*.msn", "tab\tin.msn",
                                           "line\nbreak.msn", "\x1f.msn", "\x01"));

// A device name, and the name that says so.
class DeviceNameTest : public MissionFileTest,
                       public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(DeviceNameTest, isRefusedAsADeviceName) {
    const auto& [name, device] = GetParam();
    MissionImage before = image;
    auto written = WriteMissionFile(image, folders, name);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, ErrorKind::Refused);
    // The pattern shows which rule refused the name; the message also shows which device was
    // meant, in capitals however it was typed.
    EXPECT_EQ(written.error().phrase.pattern, kDeviceNameRefusal);
    EXPECT_EQ(written.error().message,
              device +
                  " is a device name of Windows, not a file name; enter another, for example "
                  "MyNewMission.msn");
    EXPECT_EQ(image, before);
    EXPECT_TRUE(fs::is_empty(dir / "Savedata"));
}

// The part before the first dot decides, not the last: "prn.tar.gz" is PRN. Spaces before that dot
// do not count, so "con .txt" is CON. The bytes C2 B9 and C2 B3 are the superscript digits 1 and
// 3, which count as port numbers; C2 B4, the next character after them, is an accent and passes in
// PlainNameTest, as do "com10" and "lpt".
INSTANTIATE_TEST_SUITE_P(
    WindowsDevices, DeviceNameTest,
    ::testing::Values(std::pair{"CON", "CON"}, std::pair{"con", "CON"}, std::pair{"Con.msn", "CON"},
                      std::pair{"nul.msn", "NUL"}, std::pair{"NUL.msn", "NUL"},
                      std::pair{"AUX.txt", "AUX"}, std::pair{"prn.tar.gz", "PRN"},
                      std::pair{"con .txt", "CON"}, std::pair{"NUL  .msn", "NUL"},
                      std::pair{"com1", "COM1"}, std::pair{"COM9.msn", "COM9"},
                      std::pair{"lpt1.msn", "LPT1"}, std::pair{"LPT9", "LPT9"},
                      std::pair{"com0.msn", "COM0"}, std::pair{"COM\xC2\xB9.msn", "COM\xC2\xB9"},
                      std::pair{"lpt\xC2\xB3", "LPT\xC2\xB3"}));

// Names Windows would keep under another name, or that show as another: the
// same rule on every system, each with its own reason.
struct StrictName {
    std::string name;
    // A view does not own its text, so what it is given has to outlive the test cases.
    std::string_view refusal;  // the pattern
};

class StrictNameTest : public MissionFileTest, public ::testing::WithParamInterface<StrictName> {};

TEST_P(StrictNameTest, isRefusedOnEverySystemWithItsReason) {
    const StrictName& c = GetParam();
    // The rule is asked first without touching the disk, then through a write, which has to apply
    // the same rule. Patterns are compared because the finished text can hold details of the name,
    // such as the code point it found.
    std::optional<Phrase> refusal = RefuseMissionFileName(c.name);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->pattern, c.refusal);
    auto written = WriteMissionFile(image, folders, c.name);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, ErrorKind::Refused);
    EXPECT_TRUE(fs::is_empty(dir / "Savedata"));
}

// Names of nothing but dots and spaces get the general refusal, although they also end in one; "a.
// ." has a letter and gets the one about the end. FF occurs nowhere in UTF-8, C3 lacks its second
// byte, and C0 AE is an overlong form of the dot. With U+202E in it, "nsm.exe" is shown turned
// around as "exe.msn". The cases are numbered because GoogleTest does not take dots or spaces in
// test names.
INSTANTIATE_TEST_SUITE_P(
    Names, StrictNameTest,
    ::testing::Values(
        StrictName{"x.msn.", kNameEndRefusal}, StrictName{"x.msn ", kNameEndRefusal},
        StrictName{"Mission.", kNameEndRefusal}, StrictName{"Mission.msn ", kNameEndRefusal},
        StrictName{"Mission..", kNameEndRefusal}, StrictName{"a. .", kNameEndRefusal},
        StrictName{" ", kFileNameRefusal}, StrictName{"...", kFileNameRefusal},
        StrictName{". .", kFileNameRefusal}, StrictName{"bad\xFFname.msn", kNotUtf8Refusal},
        StrictName{"cut\xC3", kNotUtf8Refusal}, StrictName{"over\xC0\xAE.msn", kNotUtf8Refusal},
        StrictName{"x\xE2\x80\xAEnsm.exe", kBidirectionalRefusal},
        StrictName{"\xE2\x81\xA6x.msn", kBidirectionalRefusal},
        StrictName{"x\xE2\x80\x8F.msn", kBidirectionalRefusal}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RefuseMissionFileNameTest, namesTheBidirectionalControl) {
    // The bytes E2 80 AE carry the bits 2, 00 and 2E, which together make U+202E.
    EXPECT_EQ(RefuseMissionFileName("x\xE2\x80\xAEnsm.exe").value().english(),
              "The file name holds U+202E, which turns the order it is shown in around; enter "
              "one like MyNewMission.msn");
}

// As on Windows, the file that differs in letter case only is the one
// written, and is named as it is spelt.
TEST_F(MissionFileTest, aFileDifferingInLetterCaseOnlyIsTheOneWritten) {
    WriteFile(dir / "Savedata" / "MyNewMission.msn", std::vector<std::uint8_t>(400, 1));
    auto written = WriteMissionFile(image, folders, "mynewmission.MSN");
    ASSERT_TRUE(written) << written.error().describe();
    EXPECT_EQ(written->path, dir / "Savedata" / "MyNewMission.msn");
    // On a file system that tells letter case apart, a second file could stand beside the first;
    // listing the folder shows that there is just one.
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir / "Savedata"))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<fs::path>{"MyNewMission.msn"});
    EXPECT_EQ(ReadFile(dir / "Savedata" / "MyNewMission.msn"),
              std::vector<std::uint8_t>(image.bytes().begin(), image.bytes().end()));
}

TEST_F(MissionFileTest, aSavedataThatIsAFileIsSaidAsOne) {
    fs::remove_all(dir / "Savedata");
    // A plain file now stands where the folder should be, and the error has to say so and not call
    // Savedata missing.
    WriteFile(dir / "Savedata", "x");
    auto written = WriteMissionFile(image, folders, "MyNewMission.msn");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().describe(),
              gamedata::PathToUtf8(dir / "Savedata") + " is a file, not a folder");
}

class PlainNameTest : public MissionFileTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlainNameTest, isWrittenUnderThatName) {
    // An accepted name gives an empty optional, the opposite of the suites above.
    EXPECT_FALSE(RefuseMissionFileName(GetParam()));
    auto written = WriteMissionFile(image, folders, GetParam());
    ASSERT_TRUE(written) << written.error().describe();
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir / "Savedata"))
        names.push_back(entry.path().filename());
    // The conversion matters on Windows, where a path made from a plain char string is read in the
    // system's code page and not as UTF-8.
    EXPECT_EQ(names, std::vector<fs::path>{gamedata::PathFromUtf8(GetParam())});
}

// Names that only look like a device, and characters Windows allows.
INSTANTIATE_TEST_SUITE_P(Names, PlainNameTest,
                         ::testing::Values("CONSOLE.msn", "xcon.msn", " con.msn", "con_1.msn",
                                           "NULL", "auxiliary.msn", "com10.msn", "lpt.msn",
                                           "COM\xC2\xB4.msn", "Mission 1 (v2) [a,b;c]=d+e.msn",
                                           "\xC3\x9C"
                                           "ber Calais.msn",
                                           "a.b.c", ".msn"));

TEST_F(MissionFileTest, missingSavedataIsAnErrorNamingThePath) {
    fs::remove_all(dir / "Savedata");
    auto written = WriteMissionFile(image, folders, "MyNewMission.msn");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().describe().find((dir / "Savedata").string()), std::string::npos);
    // A write must not make the folder by itself.
    EXPECT_FALSE(fs::exists(dir / "Savedata"));
}

// The user's protection holds, root's right to write anything aside.
TEST_F(MissionFileTest, aReadOnlyMissionFileIsNotReplaced) {
    const fs::path path = dir / "Savedata" / "Kept.msn";
    fixture::WriteFile(path, std::string(400, 'k'));
    // On POSIX systems a rename may replace a read-only file as long as the folder is writable, so
    // the write has to look at the file's own rights.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Read back, not taken from the line above, since a system need not keep each bit as it was
    // set.
    const fs::perms before = fs::status(path).permissions();
    auto written = WriteMissionFile(image, folders, "Kept.msn");
    const fs::perms after = fs::status(path).permissions();
    // Comes before the first ASSERT, which would leave the test early and keep the file read-only
    // while the temporary folder is removed.
    fs::permissions(path, fs::perms::owner_all);
    ASSERT_FALSE(written);
    // As the mission page's status shows it.
    EXPECT_EQ("Nothing written: " + written.error().describe(),
              "Nothing written: " + gamedata::PathToUtf8(path) + " is read-only");
    EXPECT_EQ(ReadFile(path), std::vector<std::uint8_t>(400, 'k'));
    EXPECT_EQ(after, before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Savedata"), fs::directory_iterator()), 1);
}

TEST_F(MissionFileTest, replacingAMissionFileKeepsItsPermissionBits) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files take their rights from the folder: no bits to keep";
#else
    const fs::path path = dir / "Savedata" / "Mine.msn";
    fixture::WriteFile(path, std::string("old"));
    // A new file renamed over the old one brings its own rights along, so the write has to carry
    // these over. Rights for the owner alone are tighter than what a new file commonly gets.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteMissionFile(image, folders, "Mine.msn"));
    EXPECT_EQ(ReadFile(path).size(), 400u);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
}

// What a mission write killed halfway left in Savedata goes with the next
// write of any mission once no write can still be at it.
TEST_F(MissionFileTest, aWriteTakesAwayTheOldLeftoversOfEveryMission) {
    const fs::path savedata = dir / "Savedata";
    const auto now = fs::file_time_type::clock::now();
    // A leftover is named with a dot, the mission's file name, ".sortie-" and two numbers. The
    // names differ in mission and last number, so that the age alone has to decide which of them
    // goes.
    const fs::path old = savedata / ".MyNewMission.msn.sortie-4242-0";
    const fs::path young = savedata / ".MyNewMission.msn.sortie-4242-1";
    const fs::path otherMission = savedata / ".Other.msn.sortie-4242-2";
    for (const fs::path& p : {old, young, otherMission}) {
        fixture::WriteFile(p, std::string(200, 'h'));
        fs::last_write_time(p, now - std::chrono::hours(2));
    }
    // One minute is young enough for a write still to be running, two hours is not; the limit lies
    // somewhere between the two.
    fs::last_write_time(young, now - std::chrono::minutes(1));

    ASSERT_TRUE(WriteMissionFile(image, folders, "MyNewMission.msn"));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
    EXPECT_FALSE(fs::exists(otherMission));
    EXPECT_EQ(ReadFile(savedata / "MyNewMission.msn").size(), 400u);
}

TEST_F(MissionFileTest, unwritableFolderIsAnErrorAndKeepsTheOldFile) {
    fixture::WriteFile(dir / "Savedata" / "Old.msn", std::string("old"));
    // Without the write right no file can be made in the folder, though it can still be entered
    // and listed.
    fs::permissions(dir / "Savedata", fs::perms::owner_read | fs::perms::owner_exec);
    // Rights do not bind every user, so a trial file tells whether they hold here. If it opens, it
    // is removed and the rights are put back before the test is skipped.
    if (std::ofstream(dir / "Savedata" / "probe").is_open()) {
        fs::remove(dir / "Savedata" / "probe");
        fs::permissions(dir / "Savedata", fs::perms::owner_all);
        GTEST_SKIP() << "running with rights that ignore folder permissions (root, or Windows)";
    }
    auto written = WriteMissionFile(image, folders, "Old.msn");
    // EXPECT and not ASSERT, so that the rights are given back below even when this fails.
    EXPECT_FALSE(written);
    fs::permissions(dir / "Savedata", fs::perms::owner_all);
    EXPECT_EQ(ReadFile(dir / "Savedata" / "Old.msn").size(), 3u);
}

}  // namespace
}  // namespace sortie::mission

namespace sortie::mission {
namespace {

TEST_F(MissionFileTest, aFolderInTheWayIsAnErrorAndIsLeftAlone) {
    // The folder inside makes Busy.msn non-empty, so its loss would show if the write cleared the
    // way for itself.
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
    // The error names the mission file itself, not the temporary file that was to be renamed to
    // it.
    EXPECT_EQ(written.error().file, gamedata::PathToUtf8(dir / "Savedata" / "Busy.msn"));
    // The rename's own reason, not that of the clean-up after it; Windows
    // refuses to replace a folder.
    EXPECT_PRED2(fixture::IsReasonFor, written.error().message,
                 (fixture::ExpectedFailure{EISDIR, {fixture::WinError::AccessDenied}}));
    // If a later call that succeeds overwrote the error code, the reason would read as success;
    // both the full text and the bare message are checked for that.
    EXPECT_EQ(written.error().describe().find("Success"), std::string::npos);
    EXPECT_NE(written.error().message, fixture::SuccessText());
}

}  // namespace
}  // namespace sortie::mission

namespace sortie::mission {
namespace {

TEST_F(MissionFileTest, savedataMayUseOtherLetterCase) {
    // Made anew rather than renamed: wine keeps a folder's letter case on a
    // rename.
    fs::remove_all(dir / "Savedata");
    // Where letter case counts, the path Savedata no longer exists now, so the write has to find
    // the folder by a search that ignores case.
    fs::create_directory(dir / "SAVEDATA");
    auto written = WriteMissionFile(image, folders, "MyNewMission.msn");
    ASSERT_TRUE(written) << written.error().describe();
    EXPECT_EQ(written->path, dir / "SAVEDATA" / "MyNewMission.msn") << "named as it is stored";
    EXPECT_EQ(ReadFile(dir / "SAVEDATA" / "MyNewMission.msn").size(), 400u);
}

TEST_F(MissionFileTest, theLongestNameTheFolderTakesIsWritten) {
    // 251 + 4 makes 255, the usual limit for one name. A temporary name built as a dot, this name
    // and a tail like ".sortie-4242-0" would take 1 + 255 + 14 = 270, so the write cannot simply
    // add to a name this long.
    std::string name(251, 'm');
    name += ".msn";
    auto written = WriteMissionFile(image, folders, name);
    ASSERT_TRUE(written) << written.error().describe();
    EXPECT_EQ(ReadFile(dir / "Savedata" / name).size(), 400u);
}

TEST_F(MissionFileTest, anUnreachableSavedataIsAnErrorNotAnException) {
    fs::remove_all(dir / "Savedata");
    // Savedata becomes a link to itself, which cannot be followed to a folder. The std::filesystem
    // calls that take no error_code throw then, while the write has to return an error.
    if (!fixture::MakeFolderLink(dir / "Savedata", dir / "Savedata")) {  // a loop
        GTEST_SKIP() << fixture::kNoLinksHere;
    }
    auto written = WriteMissionFile(image, folders, "MyNewMission.msn");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().describe().find("Savedata"), std::string::npos);
}

}  // namespace
}  // namespace sortie::mission
