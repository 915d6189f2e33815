/*
 * Runs the built sortie-cli as a child process, for what an in-process call can't show: the real
 * command line, the working folder, the exit status and the raw bytes on stdout and stderr.
 * runBinary turns one run into the same CliRun that the in-process run() gives, so the two can be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "tests/support/child_process.h"

#include <zlib.h>

namespace sortie::fixture {
namespace {

// The CRC-32 of all 400 bytes of the mission that
// aMissionInAFolderWithAnyNameHasTheSameBytesEverywhere writes.
constexpr std::uint32_t kSameEverywhereCrc = 0x76BF282C;

// The real program, run in the game folder with stdout and stderr in files.
class BinaryTest : public DemoGameTest {
protected:
    // The two streams go to files in a folder of their own, outside the game folder, and are read
    // only after wait() has returned, when the child has written all it will. Arguments go
    // unchanged, without the --game-dir that run() adds.
    CliRun runBinary(const std::vector<std::string>& args) const {
        std::vector<std::string> words = {SORTIE_CLI_PATH};
        words.insert(words.end(), args.begin(), args.end());
        CliRun run;
        run.status = ChildProcess(words, output / "out", output / "err", dir.path()).wait();
        std::vector<std::uint8_t> out = ReadFile(output / "out");
        std::vector<std::uint8_t> err = ReadFile(output / "err");
        run.out.assign(out.begin(), out.end());
        run.err.assign(err.begin(), err.end());
        return run;
    }

    TempDir output;
};

TEST_F(BinaryTest, missionInTheCurrentFolderWritesTheDefaultMission) {
    CliRun binary = runBinary({"mission", "--file", "Binary.msn"});
    ASSERT_EQ(binary.status, 0) << binary.err;
    CliRun inProcess = run({"mission"});
    ASSERT_EQ(inProcess.status, 0) << inProcess.err;
    // With no --game-dir the child took its working folder as the game folder; its file must equal
    // the in-process one under the default name.
    EXPECT_EQ(ReadFile(savedata("Binary.msn")), ReadFile(savedata()));
    std::vector<std::string> lines = Lines(binary.out);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], savedata("Binary.msn").string());
}

TEST_F(BinaryTest, errorsAreOneLineAndAFailingStatus) {
    // 13 is one above the range of 1 to 12.
    CliRun binary = runBinary({"mission", "--planes", "13"});
    EXPECT_EQ(binary.status, cli::kExitError);
    EXPECT_EQ(binary.out, "");
    ASSERT_EQ(Lines(binary.err).size(), 1u) << binary.err;
    EXPECT_EQ(binary.err.rfind("sortie-cli: --planes", 0), 0u) << binary.err;
}

TEST_F(BinaryTest, inspectOfADamagedFileExitsWithOne) {
    ASSERT_EQ(runBinary({"mission"}).status, 0);
    std::vector<std::uint8_t> bytes = ReadFile(savedata());
    // Changes byte 300 and leaves the stored CRC as it was, so the two no longer agree.
    bytes[299] ^= 0x40;
    WriteFile(savedata("Bad.msn"), bytes);
    EXPECT_EQ(runBinary({"inspect", "Savedata/MyNewMission.msn"}).status, cli::kExitOk);
    EXPECT_EQ(runBinary({"inspect", "Savedata/Bad.msn"}).status, cli::kExitDamaged);
}

TEST_F(BinaryTest, helpListsTheAllowedValues) {
    CliRun help = runBinary({"mission", "--help"});
    ASSERT_EQ(help.status, 0);
    for (const char* text : {"--weather", "Broken clouds", "Overcast", "--planes 1..12",
                             "--my-aircraft", "None (30) or Random (31)", "--aaa"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
    }
    CliRun top = runBinary({"--help"});
    ASSERT_EQ(top.status, 0);
    for (const char* command : {"mission", "targets", "inspect", "map", "results"}) {
        EXPECT_NE(top.out.find(command), std::string::npos) << command;
    }
}

TEST_F(BinaryTest, mapOffATerminalWritesOneProgressLine) {
    CliRun binary = runBinary({"map"});
    ASSERT_EQ(binary.status, 0) << binary.err;
    // Stderr is a file here, so the running counts are left out and only the final one is written.
    EXPECT_EQ(binary.err, "Reading the tilemap: 204800 out of 204800 tiles!\n");
}

// The same command line writes the same bytes on every system: a game folder
// whose name is not ASCII, and a title outside ASCII that reaches the program
// through the system's command line.
TEST_F(BinaryTest, aMissionInAFolderWithAnyNameHasTheSameBytesEverywhere) {
    const std::filesystem::path game = dir.path() / std::filesystem::path(u8"Jeux-é Игры");
    auto made = tools::MakeDemoGame(game, dir / "no-data-folder");
    ASSERT_TRUE(made) << made.error().describe();
    const std::string gameDir(reinterpret_cast<const char*>(u8"Jeux-é Игры"));
    const std::string title(reinterpret_cast<const char*>(u8"Café €"));
    // The --game-dir is relative, so it is resolved against the child's working folder.
    CliRun binary = runBinary({"mission", "--game-dir", gameDir, "--title", title, "--planes", "8",
                               "--my-aircraft", "3", "--support", "None", "--weather", "Overcast",
                               "--year", "1943", "--ground-start", "--home", "40"});
    ASSERT_EQ(binary.status, 0) << binary.err;

    const std::vector<std::uint8_t> file = ReadFile(game / "Savedata" / "MyNewMission.msn");
    ASSERT_EQ(file.size(), 400u);
    // The title starts at byte 13. In Windows-1252 its six characters take one byte each, é as E9
    // and € as 80, then a zero ends it.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 12, file.begin() + 19),
              (std::vector<std::uint8_t>{0x43, 0x61, 0x66, 0xE9, 0x20, 0x80, 0x00}))
        << "\"Caf\xC3\xA9 \xE2\x82\xAC\" in Windows-1252";
    // The CRC covers the whole file, so a change to the options above calls for a new constant.
    EXPECT_EQ(static_cast<std::uint32_t>(crc32(0L, file.data(), 400)), kSameEverywhereCrc)
        << "the whole file, as the Linux build writes it";

    // The summary comes back as UTF-8, with LF line ends.
    EXPECT_NE(binary.out.find("Number of aircraft: 8\n"), std::string::npos) << binary.out;
    EXPECT_EQ(binary.out.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace sortie::fixture
