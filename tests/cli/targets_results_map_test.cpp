/*
 * Runs the targets, results and map commands against a demo game folder and checks exit status,
 * standard output and standard error separately. Results belong on standard output, while progress
 * and errors go to standard error, so output can be piped without stray text. The map tests cover
 * plain and terminal progress as well as failures, and the last tests drive ProgressBar directly,
 * without a game folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cli/progress_bar.h"
#include "tests/cli/cli_fixture.h"
#include "tools/demo_game/demo_game.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

using TargetsCommandTest = DemoGameTest;

TEST_F(TargetsCommandTest, listsOneTabSeparatedRowATarget) {
    CliRun cli = run({"targets"});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    std::vector<std::string> lines = Lines(cli.out);
    std::vector<tools::DemoTarget> targets = tools::DemoTargets();
    // One header line stands before the rows, so record r is found at lines[r + 1]. The size is
    // asserted first because the indexing below relies on it.
    ASSERT_EQ(lines.size(), targets.size() + 1);
    EXPECT_EQ(lines[0], "record\tname\tX\tZ\tairfield");
    // Samples the first two records and the last one, which catches a row shifted by one at either
    // end.
    for (std::size_t r : {std::size_t{0}, std::size_t{1}, targets.size() - 1}) {
        const tools::DemoTarget& t = targets[r];
        std::string airfield = t.kind == tools::DemoTargetKind::Airfield ? "yes" : "no";
        EXPECT_EQ(lines[r + 1], std::to_string(r) + "\t" + t.name + "\t" + std::to_string(t.X) +
                                    "\t" + std::to_string(t.Z) + "\t" + airfield);
    }
    // Counting starts after the header. The strict size comparison demands some text before the
    // ending, so a line made of the ending alone does not count.
    auto rowsEndingWith = [&](const std::string& end) {
        return std::count_if(lines.begin() + 1, lines.end(), [&](const std::string& line) {
            return line.size() > end.size() && line.ends_with(end);
        });
    };
    EXPECT_GT(rowsEndingWith("\tyes"), 0);
    EXPECT_GT(rowsEndingWith("\tno"), 0);
}

using ResultsCommandTest = DemoGameTest;

TEST_F(ResultsCommandTest, printsTheReportOneSentenceALine) {
    // The values are read by position: 1250 becomes the score, the first 3 the number destroyed,
    // and 12, 2 and 4 the squadron's kills, losses and ground targets hit.
    WriteFile(dir / "results.txt", "1250\r\n3\r\n1\r\n3\r\n1\r\n0\r\n12\r\n2\r\n4\r\n-1\r\n0\r\n");
    CliRun cli = run({"results"});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    EXPECT_EQ(Lines(cli.out),
              (std::vector<std::string>{
                  "THE RESULTS OF THE LAST MISSION", "", "Player's point score = 1250",
                  "Number of aircraft/ground objects destroyed = 3", "You landed your plane",
                  "Mission rating: GOOD", "The mission was accomplished", "", "Squadron kills: 12",
                  "Squadron losses: 2", "Squadron ground targets hit: 4", "",
                  "Congratulations! You have been awarded a medal"}));
}

TEST_F(ResultsCommandTest, noResultsInTheGameFolderIsAnError) {
    fs::create_directories(dir / "ZOT");
    fs::rename(dir / "results.txt", dir / "ZOT" / "results.txt");  // never looked for there
    ExpectErrorLine(run({"results"}), "no results.txt in " + dir.path().string());
}

using MapCommandTest = DemoGameTest;

TEST_F(MapCommandTest, writesMyWorldAndOneFinalProgressLine) {
    CliRun cli = run({"map"});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    std::vector<std::string> lines = Lines(cli.out);
    ASSERT_EQ(lines.size(), 2u) << cli.out;
    EXPECT_EQ(lines[0], (dir / "MyWorld.bmp").string());
    EXPECT_EQ(lines[1].rfind("Built in ", 0), 0u);
    // Without a terminal there is no carriage return and no bar, just the final count for all 640
    // x 320 = 204800 tiles.
    EXPECT_EQ(cli.err, "Reading the tilemap: 204800 out of 204800 tiles!\n");
    std::vector<std::uint8_t> bitmap = ReadFile(dir / "MyWorld.bmp");
    // A BMP starts with a 14-byte file header and a 40-byte info header, so more than 54 bytes
    // means that pixel data follows. The assertion also guards the two index reads below.
    ASSERT_GT(bitmap.size(), 54u);
    EXPECT_EQ(bitmap[0], 'B');
    EXPECT_EQ(bitmap[1], 'M');
}

TEST_F(MapCommandTest, drawsABarOnATerminal) {
    // The clock starts before the command, so the measured time covers the whole run and the
    // redraw allowance below is never too small for it.
    auto start = std::chrono::steady_clock::now();
    // Wide enough for the whole bar.
    CliRun cli = RunCli({"map", "--game-dir", dir.path().string()}, dir.path(), true, 120);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    ASSERT_FALSE(cli.err.empty());
    EXPECT_EQ(cli.err.front(), '\r');
    std::string last = "\r" + cli::ProgressBar::Bar(204800, 204800, 120) + "\n";
    EXPECT_TRUE(cli.err.ends_with(last)) << cli.err.substr(cli.err.size() - 100);
    EXPECT_NE(last.find("[##############################] 100% Reading the tilemap: 204800"),
              std::string::npos);
    // The first and last tiles, and no more than 30 redraws a second between them.
    long redraws = std::count(cli.err.begin(), cli.err.end(), '\r');
    // Each redraw begins with a carriage return, so counting those counts redraws. A run of 0.5
    // seconds may have 2 + 15 + 1 = 18; the extra one makes up for the fraction cut off by the
    // cast.
    EXPECT_LE(redraws, 2 + static_cast<long>(took.count() * 30) + 1);
}

// The window keeps such a map in memory; the command that is asked to write
// it fails, with the reason.
TEST_F(MapCommandTest, aMapThatCannotBeWrittenFailsWithTheReason) {
    WriteFile(dir / "MyWorld.bmp", "old");
    fs::permissions(dir / "MyWorld.bmp", fs::perms::owner_read);
    CliRun cli = run({"map"});
    // Write permission comes back right after the run, before the checks, so the file does not
    // stay read-only in the temporary folder.
    fs::permissions(dir / "MyWorld.bmp", fs::perms::owner_all);
    EXPECT_EQ(cli.status, cli::kExitError);
    // Only the last line is compared, since progress text may stand before the error.
    EXPECT_EQ(Lines(cli.err).back(),
              "sortie-cli: no map built: " + (dir / "MyWorld.bmp").string() + " is read-only");
    EXPECT_EQ(cli.out, "");
}

TEST_F(MapCommandTest, aMissingTileMapIsNamedAndNothingIsWritten) {
    fs::remove(dir / "eaw.tm");
    ExpectErrorLine(run({"map"}), "eaw.tm");
    EXPECT_FALSE(fs::exists(dir / "MyWorld.bmp"));
}

TEST(ProgressBarTest, offATerminalOnlyTheLastTextIsWritten) {
    std::ostringstream err;
    cli::ProgressBar bar(err, false, 204800);
    for (int n = 1; n <= 1000; ++n)
        bar.update(n);
    EXPECT_EQ(err.str(), "");
    bar.finish();
    // The line shows the latest count given to update, 1000, not the total. Finishing does not
    // pretend that the work was completed.
    EXPECT_EQ(err.str(), "Reading the tilemap: 1000 out of 204800 tiles!\n");
}

TEST(ProgressBarTest, barFillsWithTheTileCount) {
    EXPECT_EQ(cli::ProgressBar::Bar(0, 204800, 120),
              "[------------------------------]   0% Reading the tilemap: 0 out of 204800 tiles!");
    // Half of the tiles fill 15 of the 30 cells. The 37 characters are 30 cells, two brackets and
    // five for the padded percentage, which keeps the text after it in place as the number grows.
    EXPECT_EQ(cli::ProgressBar::Bar(102400, 204800, 120).substr(0, 37),
              "[###############---------------]  50%");
}

}  // namespace
}  // namespace sortie::fixture
