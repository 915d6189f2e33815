/*
 * Checks the words that turn a set of mission selections into a command line. The fixture loads
 * the demo game's lists, the words are built from selections, and the program is run with them;
 * the file it writes must match the bytes built directly from the same selections. A last test
 * hands quoted words to a real shell and expects them back unchanged.
 */
#include "cli/mission_command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gamedata/game_data.h"
#include "mission/crc32.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "tests/cli/cli_fixture.h"
#include "tools/game_file_builders.h"

namespace sortie::fixture {
namespace {

// The 400 bytes the window writes for the selections.
std::vector<std::uint8_t> WindowBytes(const mission::MissionSelections& s,
                                      const std::vector<std::string>& aircraftList) {
    mission::MissionImage image;
    mission::ChoiceText text;
    mission::ShowChoice(s, aircraftList, image, text);
    // The checksum is computed from the image, so it goes in last, after ShowChoice has filled the
    // rest.
    mission::StoreCrc(image, mission::MissionCrc(image));
    return {image.bytes().begin(), image.bytes().end()};
}

class MissionCommandLineTest : public DemoGameTest {
protected:
    // A failed load ends the set-up with a fatal assertion, so no test runs on empty lists.
    void SetUp() override {
        DemoGameTest::SetUp();
        auto loaded = gamedata::LoadGameData(gamedata::FoldersFor(dir.path()));
        ASSERT_TRUE(loaded) << loaded.error().describe();
        game = std::move(loaded).value();
    }

    mission::MissionSelections startUp() const {
        return mission::StartUpSelections(game.lists.aircraftList, game.lists.targetList);
    }
    std::vector<std::string> words(const mission::MissionSelections& s) const {
        return cli::MissionCommandWords(s, game.lists.aircraftList, game.lists.targetList,
                                        game.targets.targets, dir.path());
    }

    gamedata::GameData game;
};

TEST_F(MissionCommandLineTest, namesOnlyWhatDiffersFromTheStartUpSelections) {
    mission::MissionSelections s = startUp();
    // The game folder and the file name are given even when nothing else differs.
    EXPECT_EQ(words(s), (std::vector<std::string>{"mission", "--game-dir=" + dir.path().string(),
                                                  "--file=MyNewMission.msn"}));
    mission::PickAircraft(s, 2, mission::kRandomEntry, game.lists.aircraftList);
    s.options[static_cast<int>(mission::Group::Weather)] = 2;
    s.groundStart = true;
    s.title = "Don't stop";
    s.fileName = "Dawn raid.msn";
    const std::vector<std::string> w = words(s);
    const std::string weather(mission::GroupInfo(mission::Group::Weather).captions[2]);
    // The words come in a fixed order, not the order of the changes: the title was set after the
    // weather, yet stands before it.
    EXPECT_EQ(w, (std::vector<std::string>{"mission", "--game-dir=" + dir.path().string(),
                                           "--enemy=Random", "--ground-start", "--title=Don't stop",
                                           "--weather=" + weather, "--file=Dawn raid.msn"}));
    // The first two words are dropped because the folder's path varies. An apostrophe inside
    // single quotes closes them, adds an escaped one and opens them again: Don'\''t.
    EXPECT_EQ(cli::ShellCommandLine(std::vector<std::string>(w.begin() + 2, w.end())),
              "sortie-cli --enemy=Random --ground-start '--title=Don'\\''t stop' " +
                  cli::ShellQuote("--weather=" + weather) + " '--file=Dawn raid.msn'");
}

// Random selections as the window can make them: the command line, run by
// the CLI's own parser, writes the window's bytes.
TEST_F(MissionCommandLineTest, writesTheWindowsBytesForRandomSelections) {
    std::mt19937 random(20261222);
    // The fixed seed repeats the same picks from run to run, and the trace names the failing
    // round.
    const auto& aircraft = game.lists.aircraftList;
    const int records = static_cast<int>(game.targets.targets.size());
    // Titles that strain the quoting or the parser: empty, starting like an option, with quotes
    // and a dollar sign, non-ASCII, and 300 characters long.
    const std::vector<std::string> titles = {
        "", "New Mission", "-x", "It's \"here\" $HOME", "Café €", std::string(300, 'T')};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        mission::MissionSelections s = startUp();
        for (int f = 3; f >= 0; --f) {
            // The distribution includes both ends, hence the - 1: slot 0 draws only entries below
            // kNoneEntry, the others go up to kRandomEntry.
            const int most = f == 0 ? mission::kNoneEntry - 1 : mission::kRandomEntry;
            mission::PickAircraft(s, f, std::uniform_int_distribution(0, most)(random), aircraft);
        }
        s.planes = std::uniform_int_distribution(1, mission::kMaxPlanes)(random);
        for (int p = 0; p < 2; ++p) {
            const int record = std::uniform_int_distribution(0, records - 1)(random);
            mission::PickPlace(s, p, record, mission::EntryOrEmpty(game.lists.targetList, record));
        }
        s.groundStart = random() % 2 == 0;
        s.title = titles[random() % titles.size()];
        for (std::size_t g = 0; g < mission::kGroupCount; ++g)
            s.options[g] = static_cast<int>(random() % mission::kOptionGroups[g].count);
        // A name of its own for each round, so no round can pass on a file left by an earlier one.
        s.fileName = "round " + std::to_string(round) + ".msn";

        std::vector<std::string> args = words(s);
        // The current folder does not exist, so the words alone have to lead to the game folder.
        CliRun cli = RunCli(args, "/nonexistent-current-folder");
        ASSERT_EQ(cli.status, cli::kExitOk) << cli.err << cli::ShellCommandLine(args);
        EXPECT_EQ(ReadFile(savedata(s.fileName)), WindowBytes(s, aircraft))
            << cli::ShellCommandLine(args);
    }
}

#ifndef _WIN32
// What a POSIX shell makes of the quoted words is the words.
TEST(ShellQuoteTest, aShellReadsTheWordsBack) {
    const std::vector<std::string> words = {"plain", "two words",   "it's",   "'",     "",  "$HOME",
                                            "a\"b",  "back\\slash", "Café €", "*.msn", "-x"};
    // printf repeats its format for each argument, so each word comes back on a line of its own,
    // the empty one as a blank line.
    std::string command = "printf '%s\\n'";
    for (const std::string& word : words)
        (command += ' ') += cli::ShellQuote(word);
    FILE* shell = popen(command.c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string out;
    char buffer[256];
    // A line longer than the buffer arrives in pieces, which are simply joined.
    while (std::fgets(buffer, sizeof buffer, shell))
        out += buffer;
    // pclose waits for the shell and returns its status; a quoting error that breaks the command
    // shows up here.
    ASSERT_EQ(pclose(shell), 0);
    std::string expected;
    for (const std::string& word : words)
        expected += word + "\n";
    EXPECT_EQ(out, expected);
}
#endif

}  // namespace
}  // namespace sortie::fixture
