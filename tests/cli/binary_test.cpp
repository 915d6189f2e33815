#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"

namespace sortie::fixture {
namespace {

// The real program, run by the shell in folder with stdout and stderr in files.
class BinaryTest : public DemoGameTest {
protected:
    CliRun runBinary(const std::vector<std::string>& args) const {
        std::string command = "cd " + quote(dir.path().string()) + " && " + quote(SORTIE_CLI_PATH);
        for (const std::string& arg : args)
            command += " " + quote(arg);
        command += " >" + quote((output / "out").string()) + " 2>" +
                   quote((output / "err").string()) + " </dev/null";
        int status = std::system(command.c_str());
        CliRun run;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::vector<std::uint8_t> out = ReadFile(output / "out");
        std::vector<std::uint8_t> err = ReadFile(output / "err");
        run.out.assign(out.begin(), out.end());
        run.err.assign(err.begin(), err.end());
        return run;
    }

    static std::string quote(const std::string& text) {
        std::string out = "'";
        for (char c : text)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    TempDir output;
};

TEST_F(BinaryTest, missionInTheCurrentFolderWritesTheDefaultMission) {
    CliRun binary = runBinary({"mission", "--file", "Binary.msn"});
    ASSERT_EQ(binary.status, 0) << binary.err;
    CliRun inProcess = run({"mission"});
    ASSERT_EQ(inProcess.status, 0) << inProcess.err;
    EXPECT_EQ(ReadFile(savedata("Binary.msn")), ReadFile(savedata()));
    std::vector<std::string> lines = Lines(binary.out);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], savedata("Binary.msn").string());
}

TEST_F(BinaryTest, errorsAreOneLineAndAFailingStatus) {
    CliRun binary = runBinary({"mission", "--planes", "13"});
    EXPECT_EQ(binary.status, cli::kExitError);
    EXPECT_EQ(binary.out, "");
    ASSERT_EQ(Lines(binary.err).size(), 1u) << binary.err;
    EXPECT_EQ(binary.err.rfind("sortie-cli: --planes", 0), 0u) << binary.err;
}

TEST_F(BinaryTest, inspectOfADamagedFileExitsWithOne) {
    ASSERT_EQ(runBinary({"mission"}).status, 0);
    std::vector<std::uint8_t> bytes = ReadFile(savedata());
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
    EXPECT_EQ(binary.err, "Reading the tilemap: 204800 out of 204800 tiles!\n");
}

}  // namespace
}  // namespace sortie::fixture
