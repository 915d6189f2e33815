#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "tools/demo_game/demo_game.h"
#include "tools/game_file_builders.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

bool HasLine(const std::string& out, const std::string& line) {
    const std::vector<std::string> lines = Lines(out);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What a hostile file may hold to drive the terminal: a clipboard write, a
// screen clear, a line moved up and rewritten, the bytes Windows-1252 leaves
// to the C1 controls.
const std::vector<std::string> kHostile = {"\x1b]52;c;ZWNobyBvd25lZA==\x07", "\x1b[2J\x1b[H",
                                           "\x1b[1A\x1b[2KSound mission file", "\x8f", "\x9d"};

// Nothing that a terminal obeys: no ESC, BEL, C1 control (as UTF-8) or
// right-to-left override.
void ExpectNothingObeyed(const std::string& text) {
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
    EXPECT_EQ(text.find("\xc2\x8f"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xc2\x9d"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xe2\x80\xae"), std::string::npos) << text;
}

class HostileTextTest : public DemoGameTest {
protected:
    // The game's names, each with a hostile start.
    void SetUp() override {
        DemoGameTest::SetUp();
        tools::StringTableBuilder aircraft;
        const std::vector<std::string> names = tools::DemoAircraftNames();
        for (std::size_t k = 0; k < names.size(); ++k)
            aircraft.add(kHostile[k % kHostile.size()] + names[k]);
        WriteFile(dir / "pnames.str", aircraft.bytes());
        tools::StringTableBuilder targets;
        for (std::size_t k = 0; k < tools::DemoTargets().size(); ++k)
            targets.add(kHostile[k % kHostile.size()] + "Target " + std::to_string(k));
        WriteFile(dir / "tarnames.str", targets.bytes());
    }
};

TEST_F(HostileTextTest, everyCommandShowsTheControlsOfNamesAndTitles) {
    const std::string title = "\x1b]52;c;ZWNobyBvd25lZA==\x07\x1b[2J\nSound mission file";
    CliRun mission = run({"mission", "--title", title});
    ASSERT_EQ(mission.status, cli::kExitOk) << mission.err;
    ExpectNothingObeyed(mission.out);
    EXPECT_NE(mission.out.find("\\x1b"), std::string::npos) << mission.out;

    CliRun inspect = run({"inspect", (dir / "Savedata" / "MyNewMission.msn").string()});
    ASSERT_EQ(inspect.status, cli::kExitOk) << inspect.err;
    ExpectNothingObeyed(inspect.out);
    EXPECT_TRUE(HasLine(inspect.out,
                        "Title (bytes 13-272): \"\\x1b]52;c;ZWNobyBvd25lZA==\\x07"
                        "\\x1b[2J\\x0aSound mission file\""))
        << inspect.out;
    // The one verdict line is the program's own.
    std::vector<std::string> lines = Lines(inspect.out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sound mission file"), 1);

    CliRun targets = run({"targets"});
    ASSERT_EQ(targets.status, cli::kExitOk) << targets.err;
    ExpectNothingObeyed(targets.out);
    EXPECT_NE(targets.out.find("\\x1b[2J\\x1b[HTarget 1\t"), std::string::npos);
    EXPECT_NE(targets.out.find("\\x8fTarget 3\t"), std::string::npos);

    // A name in an error line is shown the same way.
    CliRun refused = run({"mission", "--target", "\x1b[2JTarget 1x"});
    ExpectNothingObeyed(refused.err);

    WriteFile(dir / "results.txt", "\x1b[2J1250\r\n3\x1b]52;c;eA==\x07\r\n1\r\n");
    CliRun results = run({"results"});
    ASSERT_EQ(results.status, cli::kExitOk) << results.err;
    ExpectNothingObeyed(results.out);

    // The library and the logbook print the title and names of the mission
    // written above, in every form.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list"},
                                                 {"list", "--json"},
                                                 {"log", "--add"},
                                                 {"log"},
                                                 {"log", "--csv"}}) {
        CliRun listed = run(args);
        ASSERT_EQ(listed.status, cli::kExitOk) << args[0] << " " << listed.err;
        ExpectNothingObeyed(listed.out);
        ExpectNothingObeyed(listed.err);
    }
    EXPECT_NE(run({"list"}).out.find("\\x1b]52;c;ZWNobyBvd25lZA==\\x07"), std::string::npos);
}

// Bytes of the mission file are the title's own, controls and all.
TEST_F(HostileTextTest, theMissionFileKeepsTheTitlesBytes) {
    ASSERT_EQ(run({"mission", "--title", "\x1b[2JT"}).status, cli::kExitOk);
    std::vector<std::uint8_t> file = ReadFile(dir / "Savedata" / "MyNewMission.msn");
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 17), "\x1b[2JT");
}

}  // namespace
}  // namespace sortie::fixture
