/*
 * Runs the inspect command on sound, damaged, huge and missing mission files and compares its
 * report, error stream and exit status with fixed sentences. The fixture has the mission command
 * write a file and keeps those bytes; the damage cases change a copy, and the inspect helper
 * stores it and reads it back from a folder that supplies no names. A change that is meant to pass
 * as sound needs its checksum stored anew after the last edit. The later tests cover memory use
 * and paths outside ASCII.
 */
#include <gtest/gtest.h>

#include <zlib.h>
#include <chrono>
#include <optional>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/path_text.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/peak_memory.h"
#include "tools/demo_game/demo_game.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// Compares whole lines, not substrings. That lets a test tell "My aircraft (byte 357): 9" from the
// same line with a name behind it, which a plain find would accept as well.
bool HasLine(const std::string& out, const std::string& line) {
    std::vector<std::string> lines = Lines(out);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The checksum covers bytes 5 to 400: it skips the four bytes that hold it, hence offset 4 and
// length 396. The caller must pass at least 400 bytes, as nothing here checks the size.
void StoreZlibCrc(std::vector<std::uint8_t>& file) {
    auto crc = static_cast<std::uint32_t>(crc32(0L, file.data() + 4, 396));
    // Lowest byte first, whatever the machine's own order: 0x11223344 is stored as 44 33 22 11.
    for (int k = 0; k < 4; ++k)
        file[k] = static_cast<std::uint8_t>(crc >> (8 * k));
}

class InspectCommandTest : public DemoGameTest {
protected:
    // The base class comes first because savedata() and run need its demo game. If an assertion
    // here fails, GoogleTest skips the test body, so no test works on an empty sound. None and
    // Random are chosen to put the negative values -2 and -1 into the file.
    void SetUp() override {
        DemoGameTest::SetUp();
        CliRun made = run({"mission", "--support", "None", "--enemy", "Random"});
        ASSERT_EQ(made.status, cli::kExitOk) << made.err;
        sound = ReadFile(savedata());
    }

    // Run from Savedata, which is no game folder: the numbers stand alone.
    CliRun inspect(const std::vector<std::uint8_t>& bytes) const {
        WriteFile(dir / "Check.msn", bytes);
        return RunCli({"inspect", (dir / "Check.msn").string()}, dir / "Savedata");
    }

    // The file as the mission command wrote it. Tests that damage it work on a copy or on the file
    // written from one.
    std::vector<std::uint8_t> sound;
};

TEST_F(InspectCommandTest, aSoundFileIsDescribedFieldByFieldWithNames) {
    CliRun cli = run({"inspect", savedata().string()});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    EXPECT_EQ(cli.err, "");
    // The names come from the demo game's own table, while the record numbers 127 and 95 are
    // written out below. Moving either record therefore fails the test.
    std::string target = tools::DemoTargets()[tools::kDemoTargetRecord].name;
    std::string home = tools::DemoTargets()[tools::kDemoHomeBaseRecord].name;
    // The report counts bytes from 1, so byte 357 is index 356 of the vector.
    for (const std::string& line : std::vector<std::string>{
             "Size: 400 bytes",
             "Fixed bytes (bytes 5-8): 101 2 0 170",
             "Start (byte 10): air (128)",
             "Title (bytes 13-272): \"New Mission\"",
             "Year (bytes 273-276): 1 \"1940\"",
             "Mission type (bytes 285-288): 1 \"Sweep\"",
             "AAA (bytes 333-336): 0 \"Random\"",
             "Target (bytes 289-292): 127 \"" + target + "\"",
             "Home base (bytes 301-304): 95 \"" + home + "\"",
             "Number of aircraft (bytes 293-296): 4",
             "My support aircraft (bytes 305-308): -2 \"None\"",
             "Enemy aircraft (bytes 321-324): -1 \"Random\"",
             "Enemy support aircraft (bytes 325-328): 19 \"Bf 110C\"",
             "My aircraft (byte 357): 9 \"Spitfire Mk I\"",
             "Non-zero bytes outside the fields: none",
             "Sound mission file",
         }) {
        EXPECT_TRUE(HasLine(cli.out, line)) << "missing: " << line << "\n" << cli.out;
    }
    // Only the end of the checksum line is compared, as its value depends on the bytes the mission
    // command wrote.
    EXPECT_NE(cli.out.find(", matches bytes 5-400"), std::string::npos) << cli.out;
}

TEST_F(InspectCommandTest, withoutAGameFolderShowsNumbersAlone) {
    CliRun cli = inspect(sound);
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    EXPECT_TRUE(HasLine(cli.out, "Target (bytes 289-292): 127")) << cli.out;
    EXPECT_TRUE(HasLine(cli.out, "My aircraft (byte 357): 9")) << cli.out;
}

TEST_F(InspectCommandTest, theCurrentFolderNamesTheFieldsWhenItIsAGameFolder) {
    CliRun here = RunCli({"inspect", "Savedata/MyNewMission.msn"}, dir.path());
    ASSERT_EQ(here.status, cli::kExitOk) << here.err;
    EXPECT_EQ(here.err, "");
    EXPECT_TRUE(HasLine(here.out, "My aircraft (byte 357): 9 \"Spitfire Mk I\"")) << here.out;
    // Naming the current folder with --game-dir must change nothing in the report.
    EXPECT_EQ(here.out,
              RunCli({"inspect", "Savedata/MyNewMission.msn", "--game-dir", dir.path().string()},
                     dir.path())
                  .out);

    // A current folder that cannot be read as one leaves the numbers alone,
    // while a --game-dir that cannot is an error.
    fs::rename(dir / "targets.dat", dir / "targets.away");
    // Only targets.dat is gone, yet the aircraft loses its name too: the folder is taken as a
    // whole or not at all.
    CliRun unread = RunCli({"inspect", "Savedata/MyNewMission.msn"}, dir.path());
    ASSERT_EQ(unread.status, cli::kExitOk) << unread.err;
    EXPECT_EQ(unread.err, "");
    EXPECT_TRUE(HasLine(unread.out, "My aircraft (byte 357): 9")) << unread.out;
    ExpectErrorLine(run({"inspect", savedata().string()}), "targets.dat");
}

// One way to change a sound file and what inspect must then answer. The change is made in place
// and may alter the length.
struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    int status;
    const char* line;  // a whole line of the report
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// WithParamInterface is added because the fixture already brings in the Test base; TestWithParam
// would bring in a second one.
class InspectDamageTest : public InspectCommandTest,
                          public ::testing::WithParamInterface<Damage> {};

// The status decides what the error stream must hold: exactly one line for a damaged file, nothing
// for one that passes, however odd its values.
TEST_P(InspectDamageTest, isReportedAndSetsTheStatus) {
    std::vector<std::uint8_t> bytes = sound;
    GetParam().apply(bytes);
    CliRun cli = inspect(bytes);
    EXPECT_EQ(cli.status, GetParam().status) << cli.out;
    EXPECT_TRUE(HasLine(cli.out, GetParam().line)) << cli.out;
    if (GetParam().status == cli::kExitDamaged) {
        std::vector<std::string> err = Lines(cli.err);
        ASSERT_EQ(err.size(), 1u) << cli.err;
        EXPECT_EQ(err[0].rfind("sortie-cli: ", 0), 0u);
        EXPECT_NE(err[0].find("is damaged"), std::string::npos);
    } else {
        EXPECT_EQ(cli.err, "");
    }
}

// wrongCrc changes one bit and leaves the checksum as it was. With 399 bytes the aircraft at byte
// 357 can still be read; cut to 3 bytes, the file ends before the year.
INSTANTIATE_TEST_SUITE_P(
    Cases, InspectDamageTest,
    ::testing::Values(
        Damage{"wrongCrc", [](auto& b) { b[199] ^= 1; }, cli::kExitDamaged,
               "Damaged mission file: wrong CRC"},
        Damage{"tooShort", [](auto& b) { b.pop_back(); }, cli::kExitDamaged,
               "Size: 399 bytes (a mission file has 400)"},
        // What the file holds is still described.
        Damage{"tooShortStillShowsItsFields", [](auto& b) { b.pop_back(); }, cli::kExitDamaged,
               "My aircraft (byte 357): 9"},
        Damage{"tooLong", [](auto& b) { b.push_back(0); }, cli::kExitDamaged,
               "Damaged mission file: wrong size"},
        Damage{"cutInsideTheHeader", [](auto& b) { b.resize(3); }, cli::kExitDamaged,
               "Year (bytes 273-276): past the end of the file"},
        Damage{"strayBytesAreListed",
               [](auto& b) {
                   b[8] = 7;    // byte 9
                   // Inside the title's bytes 13-272 but behind its text: "New Mission" has 11
                   // letters and ends at byte 23. The report counts such leftovers as outside the
                   // fields.
                   b[99] = 65;  // byte 100, after the title's end
                   b[379] = 1;  // byte 380
                   // Without a fresh checksum the file would be reported as damaged, and the
                   // expected status is kExitOk.
                   StoreZlibCrc(b);
               },
               cli::kExitOk,
               "Non-zero bytes outside the fields: byte 9 = 7, byte 100 = 65, byte 380 = 1"},
        Damage{"valueOutsideItsGroup",
               [](auto& b) {
                   // The lowest byte of the four at 281-284, so the field reads 7, beyond the five
                   // weather captions.
                   b[280] = 7;  // weather
                   StoreZlibCrc(b);
               },
               cli::kExitOk, "Weather (bytes 281-284): 7 (not an option of this group)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file far larger than a mission is refused by its size alone.
TEST_F(InspectCommandTest, aOneGigabyteFileIsRefusedUnreadFastAndInLittleMemory) {
    const std::filesystem::path huge = dir / "Huge.msn";
    WriteFile(huge, std::string());
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: no disk used
    // Taken before the run, so that what the test program used earlier is not charged to inspect.
    const std::optional<long> before = fixture::PeakMemoryKib();
    const auto start = std::chrono::steady_clock::now();
    CliRun cli = RunCli({"inspect", huge.string()}, dir.path());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(cli.status, cli::kExitDamaged) << cli.err;
    EXPECT_NE(cli.out.find("Size: 1073741824 bytes"), std::string::npos) << cli.out;
    EXPECT_NE(cli.out.find("Damaged mission file: wrong size"), std::string::npos) << cli.out;
    EXPECT_LT(took.count(), 1.0);
    const std::optional<long> after = fixture::PeakMemoryKib();
    // The skip stands after the checks of status, text and time, so those still count where the
    // memory cannot be measured.
    if (!before || !after) {
        GTEST_SKIP() << "this system does not tell a process's peak memory";
    }
    // 50 MiB, against the 1048576 KiB that holding the whole file would take.
    EXPECT_LT(*after - *before, 50 * 1024) << "KiB more at the peak";
}

TEST_F(InspectCommandTest, aMissingFileIsAnError) {
    // The relative name is looked up in the folder given to RunCli, and the message shows the
    // joined path.
    ExpectErrorLine(RunCli({"inspect", "nothing.msn"}, dir.path()),
                    "no mission file " + (dir / "nothing.msn").string());
}

// Paths come in and go out as UTF-8 on every system: a folder name outside
// ASCII is neither lost nor changed on its way through the commands.
TEST_F(InspectCommandTest, pathsOutsideAsciiAreTakenAndShownAsUtf8) {
    // Accented Latin, a space and Cyrillic in one name: a one-byte encoding such as Windows-1252,
    // which has no Cyrillic, would lose part of it.
    const std::string name = "Jeux-\u00e9 \u0418\u0433\u0440\u044b";
    const fs::path game = dir.path() / gamedata::PathFromUtf8(name);
    auto made = tools::MakeDemoGame(game, dir / "no-data-folder");
    ASSERT_TRUE(made) << made.error().describe();
    const std::string written = gamedata::PathToUtf8(game / "Savedata" / "MyNewMission.msn");
    const char separator = static_cast<char>(fs::path::preferred_separator);
    // The later checks compare with written, so its own spelling is settled first, piece by piece.
    ASSERT_EQ(written, gamedata::PathToUtf8(dir.path()) + separator + name + separator +
                           "Savedata" + separator + "MyNewMission.msn");

    CliRun mission = RunCli({"mission", "--game-dir", name}, dir.path());
    ASSERT_EQ(mission.status, cli::kExitOk) << mission.err;
    EXPECT_EQ(Lines(mission.out).at(0), written);

    CliRun shown = RunCli(
        {"inspect", name + separator + "Savedata" + separator + "MyNewMission.msn"}, dir.path());
    ASSERT_EQ(shown.status, cli::kExitOk) << shown.err;
    EXPECT_TRUE(HasLine(shown.out, "File: " + written)) << shown.out;

    ExpectErrorLine(RunCli({"inspect", name + separator + "nothing.msn"}, dir.path()),
                    "no mission file " + gamedata::PathToUtf8(game / "nothing.msn"));
    // This folder does not exist, yet the message must still show its full path with the letters
    // intact.
    ExpectErrorLine(
        RunCli({"targets", "--game-dir", name + "-missing"}, dir.path()),
        "no game folder " + gamedata::PathToUtf8(dir.path()) + separator + name + "-missing");
}

}  // namespace
}  // namespace sortie::fixture
