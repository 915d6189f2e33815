/*
 * Runs the mission command's random mode and the list and log commands on a demo game, and checks
 * both the printed text and the files left in Savedata. The random tests compare whole files, so a
 * seed has to settle each byte. The list and log tests first create missions, a broken file, a
 * report or a foreign logbook, then read the same facts back as tab-separated text, JSON or CSV.
 * In the log tests the mission is written before the report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/csv.h"
#include "gamedata/game_data.h"
#include "gamedata/logbook.h"
#include "gamedata/path_text.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "mission/quick_mission.h"
#include "tests/cli/cli_fixture.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

using QuickMissionCommandTest = DemoGameTest;

TEST_F(QuickMissionCommandTest, theSameSeedWritesTheSameBytesAsTheCoreMakesThem) {
    CliRun first = run({"mission", "--random", "--seed", "4242", "--file", "A.msn"});
    ASSERT_EQ(first.status, cli::kExitOk) << first.err;
    std::vector<std::string> lines = Lines(first.out);
    // Stops the test before lines[1] is read from output that is too short.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Quick mission, seed 4242");
    // The leading zero must not change the seed: read as octal, 04242 would be 2210 and the two
    // files would differ.
    CliRun second = run({"mission", "--random", "--seed", "04242", "--file", "B.msn"});
    ASSERT_EQ(second.status, cli::kExitOk) << second.err;
    EXPECT_EQ(ReadFile(savedata("A.msn")), ReadFile(savedata("B.msn")));

    // The window's quick mission is the same core function on the start-up
    // selections: its "Make *.msn mission" gives these bytes.
    Result<gamedata::GameData> game = gamedata::LoadGameData(gamedata::FoldersFor(dir.path()));
    ASSERT_TRUE(game);
    // The order matters: the seed's choices are made on top of the start-up selections,
    // InitMissionImage prepares the image, and ShowChoice then enters the selections. ShowChoice
    // also fills text, but only the image goes into the file.
    mission::MissionSelections s = mission::QuickMission(
        mission::StartUpSelections(game->lists.aircraftList, game->lists.targetList), 4242, *game);
    mission::MissionImage image;
    mission::ChoiceText text;
    mission::InitMissionImage(image);
    mission::ShowChoice(s, game->lists.aircraftList, image, text);
    ASSERT_TRUE(mission::WriteMissionFile(image, gamedata::FoldersFor(dir.path()), "Core.msn"));
    EXPECT_EQ(ReadFile(savedata("A.msn")), ReadFile(savedata("Core.msn")));

    CliRun other = run({"mission", "--random", "--seed", "4243", "--file", "C.msn"});
    ASSERT_EQ(other.status, cli::kExitOk) << other.err;
    // Guards against a seed that is printed but not used: the neighbouring number has to give
    // another file.
    EXPECT_NE(ReadFile(savedata("A.msn")), ReadFile(savedata("C.msn")));
}

TEST_F(QuickMissionCommandTest, withoutASeedOneIsChosenAndPrintedSoThatItRepeats) {
    CliRun chosen = run({"mission", "--random", "--file", "A.msn"});
    ASSERT_EQ(chosen.status, cli::kExitOk) << chosen.err;
    const std::string line = Lines(chosen.out).at(1);
    const std::string prefix = "Quick mission, seed ";
    // The seed is whatever follows this prefix, so the prefix must be certain before substr cuts
    // it off. The digits go back to the command exactly as printed.
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    CliRun repeated =
        run({"mission", "--random", "--seed", line.substr(prefix.size()), "--file", "B.msn"});
    ASSERT_EQ(repeated.status, cli::kExitOk) << repeated.err;
    EXPECT_EQ(ReadFile(savedata("A.msn")), ReadFile(savedata("B.msn")));
}

TEST_F(QuickMissionCommandTest, theOtherOptionsComeAfterTheRandomChoices) {
    CliRun cli = run({"mission", "--random", "--seed", "7", "--planes", "3", "--weather", "Clear"});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    const std::vector<std::uint8_t> file = ReadFile(savedata());
    // The file's bytes are numbered from 1, hence the - 1. Small values sit in the first byte of
    // their field, so one byte is enough to compare. Had the random choices been made after the
    // options, 3 and Clear (1) could have been overwritten.
    EXPECT_EQ(file[293 - 1], 3);  // planes
    EXPECT_EQ(file[281 - 1], 1);  // weather
}

// 4294967295 is the highest value of 32 bits and is taken; one more is refused, not wrapped round
// to 0.
TEST_F(QuickMissionCommandTest, aSeedNeedsRandomAndFitsThirtyTwoBits) {
    ExpectErrorLine(run({"mission", "--seed", "5"}), "--seed needs --random: write both");
    ExpectErrorLine(run({"mission", "--random", "--seed", "4294967296"}), "--seed");
    ExpectErrorLine(run({"mission", "--random", "--seed", "-1"}), "--seed");
    EXPECT_EQ(run({"mission", "--random", "--seed", "4294967295"}).status, cli::kExitOk);
}

using ListCommandTest = DemoGameTest;

// The title holds a comma, a tab and quotes to try both outputs. In the tab-separated list its tab
// becomes a space, as it would otherwise start a new column; in JSON it is kept and escaped.
TEST_F(ListCommandTest, listsEveryMissionFileAndWhyOneDoesNotOpen) {
    ASSERT_EQ(
        run({"mission", "--file", "Dover.msn", "--title", "Dover,\t\"dawn\"", "--planes", "6"})
            .status,
        cli::kExitOk);
    WriteFile(savedata("broken.msn"), "abc");
    CliRun cli = run({"list"});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    const std::vector<std::string> lines = Lines(cli.out);
    // The heading and two files. broken.msn comes ahead of Dover.msn, though plain byte order
    // would put the capital D (68) before b (98).
    ASSERT_EQ(lines.size(), 3u) << cli.out;
    EXPECT_EQ(lines[0], "file\ttitle\taircraft\tplanes\ttarget\thome base\tdate\tproblem");
    // Six tabs: the five columns from title to home base are empty and the date follows. The date
    // is left unchecked because it changes from run to run.
    EXPECT_EQ(lines[1].rfind("broken.msn\t\t\t\t\t\t", 0), 0u) << lines[1];
    EXPECT_TRUE(lines[1].ends_with("\tnot a mission file: it holds 3 bytes, a mission file 400"))
        << lines[1];
    EXPECT_EQ(lines[2].rfind("Dover.msn\tDover, \"dawn\"\t", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("\t6\t"), std::string::npos) << lines[2];

    CliRun json = run({"list", "--json"});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;
    // In JSON a file that does not open carries its name, its date and an error in place of the
    // mission's fields.
    EXPECT_NE(json.out.find("{\"file\": \"broken.msn\", \"date\": \""), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"error\": \"not a mission file: it holds 3 bytes, a mission file "
                            "400\"}"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"title\": \"Dover,\\t\\\"dawn\\\"\", "), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"planes\": 6, "), std::string::npos) << json.out;
    EXPECT_EQ(json.out.front(), '[');
    EXPECT_TRUE(json.out.ends_with("}\n]\n"));

    // The folder is made again because the case is an empty Savedata, not a missing one. It must
    // give a valid empty array.
    fs::remove_all(dir / "Savedata");
    fs::create_directory(dir / "Savedata");
    EXPECT_EQ(run({"list", "--json"}).out, "[]\n");
}

using LogCommandTest = DemoGameTest;

TEST_F(LogCommandTest, addLogsTheReportOnceWithTheMissionWrittenBeforeIt) {
    ASSERT_EQ(run({"mission", "--file", "Flown.msn", "--title", "Flown, at last"}).status,
              cli::kExitOk);
    // Written after Flown.msn, and the logged flight must name that mission. The lines end in CR
    // LF.
    WriteFile(dir / "results.txt", "800\r\n2\r\n6\r\n1\r\n2\r\n0\r\n1\r\n3\r\n0\r\n-1\r\n-1\r\n");
    CliRun added = run({"log", "--add"});
    ASSERT_EQ(added.status, cli::kExitOk) << added.err;
    EXPECT_NE(added.out.find("logged in "), std::string::npos) << added.out;
    // The same report a second time is no error, but it must not count twice: the totals below
    // still say one flight.
    CliRun again = run({"log", "--add"});
    ASSERT_EQ(again.status, cli::kExitOk) << again.err;
    EXPECT_NE(again.out.find("already"), std::string::npos) << again.out;

    CliRun shown = run({"log"});
    ASSERT_EQ(shown.status, cli::kExitOk) << shown.err;
    const std::vector<std::string> lines = Lines(shown.out);
    // A heading, one flight, an empty line and seven totals. The fixed count also makes the
    // indexes and begin() + 3 below valid.
    ASSERT_EQ(lines.size(), 10u) << shown.out;
    EXPECT_EQ(lines[0].rfind("Date\tMission file\tTitle\t", 0), 0u);
    EXPECT_NE(lines[1].find("\tFlown.msn\tFlown, at last\t"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\t6\tYou were killed\t"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "");
    const std::vector<std::string> totals(lines.begin() + 3, lines.end());
    const std::vector<std::string> expected = {
        "Flights: 1",        "Total score: 800",         "Destroyed: 2",
        "Survival rate: 0%", "Missions accomplished: 0", "Promotions: 0",
        "Medals: 0"};
    EXPECT_EQ(totals, expected);

    CliRun csv = run({"log", "--csv"});
    ASSERT_EQ(csv.status, cli::kExitOk) << csv.err;
    // ParseCsv takes bytes, so the captured text is viewed as such without a copy; csv must
    // outlive the call.
    Result<std::vector<gamedata::CsvRecord>> records = gamedata::ParseCsv(
        std::span(reinterpret_cast<const std::uint8_t*>(csv.out.data()), csv.out.size()), "out");
    ASSERT_TRUE(records) << records.error().describe();
    ASSERT_EQ(records->size(), 2u);
    // The comma in the title proves the quoting: left bare, it would split the title and this
    // field would hold just "Flown".
    EXPECT_EQ((*records)[1][2], "Flown, at last");
}

TEST_F(LogCommandTest, aDamagedLogbookIsNamedAndKeptWhileFlightsGoBesideIt) {
    // A CSV file with a heading that is not the logbook's. The command must warn, leave it alone
    // byte for byte and put the flight into a second file.
    WriteFile(savedata("Sortie logbook.csv"), "Pilot,Kills\r\nMe,12\r\n");
    CliRun added = run({"log", "--add"});
    ASSERT_EQ(added.status, cli::kExitOk) << added.err;
    EXPECT_NE(added.err.find("Sortie logbook.csv: is not a logbook of Sortie"), std::string::npos)
        << added.err;
    EXPECT_NE(added.out.find("Sortie logbook (2).csv"), std::string::npos) << added.out;
    EXPECT_EQ(ReadFile(savedata("Sortie logbook.csv")),
              std::vector<std::uint8_t>({'P', 'i',  'l',  'o', 't', ',', 'K', 'i', 'l',  'l',
                                         's', '\r', '\n', 'M', 'e', ',', '1', '2', '\r', '\n'}));
    CliRun shown = run({"log"});
    EXPECT_EQ(shown.status, cli::kExitOk);
    // Reading has to look past the foreign file as well and find the flight in the second logbook.
    EXPECT_NE(shown.out.find("Flights: 1\n"), std::string::npos) << shown.out;
}

TEST_F(LogCommandTest, addWithoutAReportFailsAndTheOptionsExcludeEachOther) {
    fs::remove(dir / "results.txt");
    ExpectErrorLine(run({"log", "--add"}), "no results.txt in");
    // The failed add must not leave an empty logbook behind.
    EXPECT_FALSE(fs::exists(savedata("Sortie logbook.csv")));
    ExpectErrorLine(run({"log", "--add", "--csv"}), "--add and --csv exclude each other");
}

}  // namespace
}  // namespace sortie::fixture
