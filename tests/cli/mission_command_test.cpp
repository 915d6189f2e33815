/*
 * Runs the mission command of the command line tool against a small demo game in a folder of its
 * own, then checks the exit status, the printed lines and the bytes of the file written to
 * Savedata. Expected files are maps from byte number to value, compared by one helper that also
 * recomputes the CRC; the error cases check the error text and mostly that Savedata is left as it
 * was. Byte numbers in the maps and remarks count from 1, while the vectors read from disk count
 * from 0, so byte 10 is file[9]. Later tests damage or replace the game files, so they depend on
 * the fixture making a fresh folder for each test.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/byte_reader.h"
#include "gamedata/game_data.h"
#include "gamedata/path_text.h"
#include "mission/crc32.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "tests/cli/cli_fixture.h"
#include "tools/demo_game/demo_game.h"
#include "tools/game_file_builders.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// The first four bytes store the CRC itself, so the sum covers only the 396 after them. The length
// is fixed and not checked here: the caller must have made sure that the file holds 400 bytes.
std::uint32_t ZlibCrc(const std::vector<std::uint8_t>& file) {
    return static_cast<std::uint32_t>(crc32(0L, file.data() + 4, 396));
}

// Checks a written mission file against the bytes it should hold (1-based,
// all others 0), and its CRC against zlib's.
void ExpectImage(const std::vector<std::uint8_t>& file, std::map<int, std::uint8_t> bytes) {
    // This guards the reads below, which all assume 400 bytes. On failure it leaves only this
    // helper; the calling test goes on with its next line.
    ASSERT_EQ(file.size(), 400u);
    // Starts at 5 because bytes 1 to 4 are the CRC, which is compared separately at the end.
    for (int n = 5; n <= 400; ++n) {
        std::uint8_t expected = bytes.count(n) ? bytes[n] : 0;
        EXPECT_EQ(file[n - 1], expected) << "byte " << n;
    }
    // The stored CRC is read with the low byte first. Taking the expected value from zlib keeps
    // this check independent of the program's own CRC code.
    EXPECT_EQ(gamedata::LittleU32(file.data()), ZlibCrc(file));
}

// The file that results when no option is given. Byte 10 is 128 for an air start, 289 is target
// 127, 293 is four planes, 301 is home base 95, and 305, 321, 325 and 357 hold aircraft 10, 16, 19
// and 9. A changed start-up default has to be changed here too.
std::map<int, std::uint8_t> DefaultBytes() {
    std::map<int, std::uint8_t> bytes = {{5, 101},  {6, 2},    {7, 0},     {8, 170}, {10, 128},
                                         {273, 1},  {285, 1},  {289, 127}, {293, 4}, {301, 95},
                                         {305, 10}, {321, 16}, {325, 19},  {357, 9}};
    // The title starts at byte 13, so these 11 characters fill bytes 13 to 23; the rest of the
    // title area stays 0 by being absent from the map.
    std::string title = "New Mission";
    for (std::size_t j = 0; j < title.size(); ++j)
        bytes[13 + static_cast<int>(j)] = title[j];
    return bytes;
}

using MissionCommandTest = DemoGameTest;

TEST_F(MissionCommandTest, withNoOptionsWritesWhatStartUpAndMakeMissionWrite) {
    CliRun cli = run({"mission"});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    EXPECT_EQ(cli.err, "");
    std::vector<std::uint8_t> file = ReadFile(savedata());
    ExpectImage(file, DefaultBytes());

    // The same selections in-process: the start-up defaults, ShowChoice and the writer.
    gamedata::GameFolders folders = gamedata::FoldersFor(dir.path());
    auto game = gamedata::LoadGameData(folders);
    ASSERT_TRUE(game) << game.error().describe();
    // A default-constructed MissionSelections carries the start-up picks. The loops below turn
    // them into names by hand, since ShowChoice is given the aircraft list but not the target
    // list.
    mission::MissionSelections s;
    for (int k = 0; k < 4; ++k)
        s.aircraftNames[k] = game->lists.aircraftList[s.aircraft[k]];
    for (int k = 0; k < 2; ++k)
        s.placeNames[k] = game->lists.targetList[s.places[k]];
    mission::MissionImage image;
    mission::ChoiceText text;
    // The image is initialised before ShowChoice works on it, and written only after that.
    mission::InitMissionImage(image);
    mission::ShowChoice(s, game->lists.aircraftList, image, text);
    ASSERT_TRUE(mission::WriteMissionFile(image, folders, "InProcess.msn"));
    // Compares whole files, CRC included, so the command and the direct calls must agree on each
    // of the 400 bytes.
    EXPECT_EQ(file, ReadFile(savedata("InProcess.msn")));

    std::vector<std::string> lines = Lines(cli.out);
    // One line for the path of the written file, then the 18 lines of the summary.
    ASSERT_EQ(lines.size(), 19u) << cli.out;
    EXPECT_EQ(lines[0], savedata().string());
    std::vector<std::string> summary(lines.begin() + 1, lines.end());
    std::vector<std::string> expected;
    std::string line;
    // The summary text ends its lines with a carriage return, while the command prints ordinary
    // lines. Splitting at each return makes the two comparable.
    for (char c : text.summary) {
        if (c == '\r') {
            expected.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    EXPECT_EQ(summary, expected);
    EXPECT_EQ(summary[0], "My aircraft: Spitfire Mk I");
    EXPECT_EQ(summary[6], "My home base: " + game->lists.targetList[95]);  // no " (Airfield)"
    EXPECT_EQ(summary[7], "Year:1940");
    EXPECT_EQ(summary[17], "Air start");
}

TEST_F(MissionCommandTest, gameFolderDefaultsToTheCurrentFolder) {
    // Calls RunCli without --game-dir; the second argument is the folder that the command has to
    // fall back on.
    CliRun cli = RunCli({"mission", "--file", "Here.msn"}, dir.path());
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    ExpectImage(ReadFile(savedata("Here.msn")), DefaultBytes());
}

// A file opened with --from and written again with one change is the file
// those options write at once.
TEST_F(MissionCommandTest, fromStartsWithTheFilesSelectionsAndTheOptionsChangeThem) {
    // These use the joined --name=value form, where other tests pass the value as a separate
    // argument. The year is left out on purpose, as it is the one change made later through
    // --from.
    const std::vector<std::string> options = {
        "--support=30",   "--planes=9",   "--target=3",         "--home=250",
        "--ground-start", "--title=Dawn", "--weather=Overcast", "--aaa=3"};
    std::vector<std::string> args = {"mission", "--file=first.msn"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(run(args).status, cli::kExitOk);
    args = {"mission", "--file=direct.msn", "--year=1944"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(run(args).status, cli::kExitOk);

    // first.msn holds the eight options without the year, direct.msn holds them with it. Opening
    // first.msn and adding only the year must give direct.msn byte for byte, which fails if any of
    // the eight selections is lost on reading back.
    const std::string first = (dir / "Savedata" / "first.msn").string();
    CliRun again = run({"mission", "--from", first, "--year=1944", "--file=again.msn"});
    ASSERT_EQ(again.status, cli::kExitOk) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(ReadFile(savedata("again.msn")), ReadFile(savedata("direct.msn")));

    // Only an explicit --air-start takes the ground start back.
    ASSERT_EQ(run({"mission", "--from", first, "--air-start", "--file=air.msn"}).status,
              cli::kExitOk);
    // Index 9 is byte 10: 128 for an air start, 0 for a ground start. first.msn was written with
    // --ground-start.
    EXPECT_EQ(ReadFile(savedata("air.msn"))[9], 128);
}

TEST_F(MissionCommandTest, fromRefusesWhatIsNoMissionFileAndSaysWhatItCannotKeep) {
    ExpectErrorLine(run({"mission", "--from", (dir / "pnames.str").string()}),
                    "not a mission file: it holds");
    ExpectErrorLine(run({"mission", "--from", (dir / "none.msn").string()}),
                    "no such mission file");
    ASSERT_EQ(run({"mission"}).status, cli::kExitOk);
    std::vector<std::uint8_t> file = ReadFile(savedata());
    file[399] ^= 1;  // byte 400, which no field holds, and the CRC no longer fits
    WriteFile(dir / "odd.msn", file);
    // With the stale CRC the file is refused outright, before the stray byte matters. The steps
    // below repair the CRC so that only the stray byte is left to report.
    ExpectErrorLine(run({"mission", "--from", (dir / "odd.msn").string()}), "CRC");
    mission::MissionImage image;
    // The image is indexed from 1 and the vector from 0, hence the shift by one.
    for (int n = 1; n <= 400; ++n)
        image[n] = file[static_cast<std::size_t>(n - 1)];
    // The CRC is computed over the image with the changed byte 400 in it, so the file now passes
    // the check that refused it above.
    mission::StoreCrc(image, mission::MissionCrc(image));
    WriteFile(dir / "odd.msn", image.bytes());

    CliRun opened = run({"mission", "--from", (dir / "odd.msn").string(), "--file=kept.msn"});
    // Data that cannot be kept is only a warning: it goes to the error stream, but the mission is
    // still written and the status stays OK. The last check shows byte 400 back at 0.
    EXPECT_EQ(opened.status, cli::kExitOk);
    EXPECT_EQ(Lines(opened.err),
              std::vector<std::string>{"sortie-cli: --from: " + (dir / "odd.msn").string() +
                                       ": byte 400 holds data that Sortie does not write; it "
                                       "will not be kept"});
    ExpectImage(ReadFile(savedata("kept.msn")), DefaultBytes());
}

TEST_F(MissionCommandTest, everyOptionReachesItsBytes) {
    std::vector<std::string> aircraft = tools::DemoAircraftNames();
    std::vector<tools::DemoTarget> targets = tools::DemoTargets();
    // Record 299 is used as the home base below. It is chosen for being above 255, so that it
    // needs a second byte in the file.
    ASSERT_GE(targets.size(), 300u);
    std::string targetName = targets[1].name;
    // A name shared by two targets is refused with a request for the record number, so looking up
    // record 1 by name works only if no other record has it.
    for (std::size_t r = 0; r < targets.size(); ++r) {
        ASSERT_TRUE(r == 1 || targets[r].name != targetName) << "record 1's name is not unique";
    }
    // The target is given in capitals and the aircraft in small letters, to show that names are
    // matched without regard to case. The unsigned char casts are needed because toupper and
    // tolower are undefined for negative values.
    std::string shouted = targetName;
    for (char& c : shouted)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string quiet = aircraft[3];
    for (char& c : quiet)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    // Mixes the ways to give a value: names in various cases, plain indexes, and the words none
    // and random. The title is UTF-8, in which its first letter takes two bytes.
    CliRun cli = run({"mission",
                      "--file",
                      "Custom",
                      "--my-aircraft",
                      quiet,
                      "--support",
                      "none",
                      "--enemy",
                      "RANDOM",
                      "--enemy-support",
                      "29",
                      "--planes",
                      "12",
                      "--target",
                      shouted,
                      "--home",
                      "299",
                      "--ground-start",
                      "--title",
                      "\xC3\x9C"
                      "ber Calais",
                      "--year",
                      "1945",
                      "--time-of-day",
                      "NIGHT",
                      "--weather",
                      "broken clouds",
                      "--mission-type",
                      "0",
                      "--altitude",
                      "High",
                      "--formation-size",
                      "1",
                      "--friendly-skill",
                      "expert",
                      "--enemy-activity",
                      "Medium",
                      "--enemy-skill",
                      "green",
                      "--aaa",
                      "3"});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    // A name without an extension is used as it stands; no .msn is added to it.
    EXPECT_FALSE(fs::exists(savedata("Custom.msn")));

    // Numbers are stored with the low byte first: home base 299 is 1 * 256 + 43, so byte 301 is 43
    // and byte 302 is 1. None is -2, which gives 254, 255, 255, 255, and Random is -1, four times
    // 255. The year is stored as an index: 1945 gives 4 here, where the default 1940 gives 1.
    std::map<int, std::uint8_t> bytes = {
        {5, 101},   {6, 2},     {7, 0},           {8, 170},         {10, 0},  // ground start
        {273, 4},   {277, 4},   {281, 2},         {285, 0},         {297, 3},
        {309, 1},                                                    // option groups
        {313, 3},   {317, 2},   {329, 1},         {333, 3},          //
        {289, 1},   {293, 12},  {301, 299 % 256}, {302, 299 / 256},  // target, planes, home
        {305, 254}, {306, 255}, {307, 255},       {308, 255},        // None: -2
        {321, 255}, {322, 255}, {323, 255},       {324, 255},        // Random: -1
        {325, 29},  {357, 3}};
    // The literal is split after the escape because b and e are hex digits and would otherwise be
    // read as part of it.
    std::string title =
        "\xDC"
        "ber Calais";  // Windows-1252
    for (std::size_t j = 0; j < title.size(); ++j) {
        // The cast keeps the value 0xDC on platforms where char is signed.
        bytes[13 + static_cast<int>(j)] = static_cast<std::uint8_t>(title[j]);
    }
    ExpectImage(ReadFile(savedata("Custom")), bytes);

    std::vector<std::string> lines = Lines(cli.out);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], savedata("Custom").string());
    EXPECT_EQ(lines[1], "My aircraft: " + aircraft[3]);
    EXPECT_EQ(lines[2], "Number of aircraft: 12");
    EXPECT_EQ(lines[3], "My support aircraft: None");
    EXPECT_EQ(lines[4], "Enemy aircraft: Random");
    EXPECT_EQ(lines[5], "Enemy support aircraft: " + aircraft[29]);
    EXPECT_EQ(lines[6], "My current target: " + targetName);
    EXPECT_EQ(lines[7], "My home base: " + targets[299].name + " (Airfield)");
    EXPECT_EQ(lines[8], "Year:1945");
    EXPECT_EQ(lines[10], "Weather: Broken clouds");
    EXPECT_EQ(lines[18], "Ground start");
}

// The title area is bytes 13 to 272, which is 260 bytes. The argument is 261 bytes of UTF-8 but
// 260 characters, so this also shows that the limit counts characters and not the bytes typed. A
// full title leaves no room for a closing zero, and the year right after it must be untouched.
TEST_F(MissionCommandTest, titleOfExactly260CharactersFillsTheTitleArea) {
    std::string title(259, 'x');
    title += "\xC3\xA9";  // one character, one byte in the file
    CliRun cli = run({"mission", "--title", title});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    std::vector<std::uint8_t> file = ReadFile(savedata());
    EXPECT_EQ(file[271], 0xE9);
    EXPECT_EQ(file[272], 1);  // byte 273: the year
}

TEST_F(MissionCommandTest, malformedUtf8InTheTitleBecomesQuestionMarks) {
    // An overlong zero, a surrogate, a number past U+10FFFF and a character
    // cut short: none may put a zero byte, or anything but '?', in the title.
    CliRun cli = run({"mission", "--title",
                      "A\xC0\x80"
                      "B\xED\xA0\x80"
                      "C\xF4\x90\x80\x80"
                      "D\xE2\x82"});
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    std::vector<std::uint8_t> file = ReadFile(savedata());
    // Bytes that cannot belong together are replaced one by one: two marks after A, three after B,
    // four after C. The two bytes after D are a proper beginning of a three-byte character, so
    // they give a single mark together.
    const std::string title = "A??B???C????D?";
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 12 + title.size()), title);
    EXPECT_EQ(file[12 + title.size()], 0);  // the title's end, nothing more
}

// One refused command line. The name becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct BadInput {
    const char* name;
    std::vector<std::string> args;
    const char* said;  // part of the error line
};

// googletest finds this overload through the namespace of BadInput and uses it in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const BadInput& input, std::ostream* os) {
    *os << input.name;
}

class MissionBadInputTest : public DemoGameTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(MissionBadInputTest, isOneErrorLineAndWritesNothing) {
    std::vector<std::string> args = {"mission"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    ExpectErrorLine(run(args), GetParam().said);
    // Savedata starts out empty in the demo game, so one leftover file of any name fails this.
    EXPECT_TRUE(fs::is_empty(dir / "Savedata"));
}

// Several cases sit just outside a limit: 0 and 13 planes, aircraft entry 32 where 31 is the last,
// a title of 261 characters where 260 fit. Entries 30 (None) and 31 (Random) exist but are refused
// for one's own flight. Record 65535 fits the number range but is not in the table, whereas 65536
// is above the range, so the two get different messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionBadInputTest,
    ::testing::Values(
        BadInput{"unknownOptionCaption", {"--weather", "sunny"}, "Overcast, or an index 0 to 4"},
        BadInput{"optionIndexPastTheGroup", {"--altitude", "4"}, "--altitude"},
        BadInput{"unknownCommandOption", {"--wind", "3"}, "--wind"},
        BadInput{"ownFlightNone", {"--my-aircraft", "30"}, "my aircraft cannot be entry 30"},
        BadInput{"ownFlightRandomByName", {"--my-aircraft", "random"}, "entry 31 (Random)"},
        BadInput{"aircraftIndexPastTheCells", {"--support", "32"}, "out of range 0 to 31"},
        BadInput{"unknownAircraft", {"--enemy", "spitfire"}, "9 \"Spitfire Mk I\""},
        BadInput{"noPlanes", {"--planes", "0"}, "--planes"},
        BadInput{"thirteenPlanes", {"--planes", "13"}, "--planes"},
        BadInput{"recordPastTheTable", {"--target", "65535"}, "no target record 65535"},
        BadInput{"recordPast16Bits", {"--home", "65536"}, "above 65535"},
        BadInput{"unknownTargetWithoutCloseMatch", {"--target", "Zzyzx Qwv"}, "none has a name"},
        BadInput{"fileNameWithAFolder", {"--file", "sub/x.msn"}, "without folders"},
        BadInput{"emptyFileName", {"--file", ""}, "without folders"},
        BadInput{"titleTooLong", {"--title", std::string(261, 'x')}, "261 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every file below folder with its size and time, by its path there.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Tree(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).generic_string();
        // Folders are listed too, with size 0 because file_size is not meant for them. Their times
        // help as well, since adding or removing an entry normally changes the time of the folder
        // around it.
        files[name] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    }
    return files;
}

// The parameter pairs a name given to --file with the reason expected after it in the error line.
class MissionFileNameTest
    : public DemoGameTest,
      public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

// Names Windows would take for another folder, a device or no name at all.
TEST_P(MissionFileNameTest, isRefusedAndNothingIsWrittenAnywhere) {
    const auto& [name, reason] = GetParam();
    // Windows reads C:escape.msn as escape.msn in the current folder of drive C, while elsewhere
    // the colon is an ordinary character. A file that got out could therefore have either
    // spelling, so both are looked for in the root and in the current folder.
    const fs::path root = dir.path().root_path();
    const fs::path current = fs::current_path();
    auto before = Tree(dir.path());
    CliRun cli = run({"mission", "--file", name});
    ExpectErrorLine(cli, "--file \"" + name + "\": " + reason);
    EXPECT_EQ(cli.out, "");
    // Sizes and times are compared along with the names, so a file that was overwritten in place
    // shows up too.
    EXPECT_EQ(Tree(dir.path()), before);
    for (const fs::path& folder : {root, current}) {
        for (const char* written : {"escape.msn", "C:escape.msn"}) {
            EXPECT_FALSE(fs::exists(folder / written)) << folder / written;
        }
    }
}

const std::string kDevice =
    " is a device name of Windows, not a file name; enter another, for example MyNewMission.msn";

// A device name is refused in either case and with an extension, and the message gives it in
// capitals without the extension: nul.msn is reported as NUL. A name that merely ends in a dot has
// its own message, but one made only of dots gets the general one.
INSTANTIATE_TEST_SUITE_P(
    Names, MissionFileNameTest,
    ::testing::Values(std::pair{"C:escape.msn", std::string(mission::kFileNameRefusal)},
                      std::pair{"CON", "CON" + kDevice}, std::pair{"nul.msn", "NUL" + kDevice},
                      std::pair{"NUL.msn", "NUL" + kDevice},
                      std::pair{"what?.msn", std::string(mission::kFileNameRefusal)},
                      std::pair{"a|b.msn", std::string(mission::kFileNameRefusal)},
                      std::pair{"x.msn.", std::string(mission::kNameEndRefusal)},
                      std::pair{"...", std::string(mission::kFileNameRefusal)}));

// The name differs from a file of Savedata in letter case only: that file is
// written, as the game's system would, and named as it is spelt.
TEST_F(MissionCommandTest, aNameDifferingInLetterCaseOnlyWritesThatFile) {
    // The first run creates MyNewMission.msn under its default name; the second asks for the same
    // letters in lower case.
    ASSERT_EQ(run({"mission"}).status, cli::kExitOk);
    CliRun again = run({"mission", "--file", "mynewmission.msn", "--title", "Again"});
    ASSERT_EQ(again.status, cli::kExitOk) << again.err;
    EXPECT_EQ(Lines(again.out).at(0), gamedata::PathToUtf8(savedata()));
    // A count of one shows that no second file appeared beside the first, which a file system that
    // tells case apart would allow.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Savedata"), fs::directory_iterator()), 1);
}

TEST_F(MissionCommandTest, unknownTargetListsCloseMatches) {
    std::string name = tools::DemoTargets()[tools::kDemoTargetRecord].name;
    std::string typo = name;
    // Puts q in place of the second letter, or w if it is q already, so the typo differs from the
    // name whatever the name is.
    typo[1] = typo[1] == 'q' ? 'w' : 'q';
    ExpectErrorLine(
        run({"mission", "--target", typo}),
        "--target: no target is called \"" + typo + "\"; close matches: 127 \"" + name + "\"");
}

TEST_F(MissionCommandTest, missingGameFilesAreNamed) {
    fs::remove(dir / "pnames.str");
    ExpectErrorLine(run({"mission"}), "pnames.str");
}

// What stands in the place of a file or folder is named by its kind.
TEST_F(MissionCommandTest, whatIsThereInsteadIsNamed) {
    fs::remove(dir / "targets.dat");
    fs::create_directory(dir / "targets.dat");
    ExpectErrorLine(run({"mission"}), (dir / "targets.dat").string() + " is a folder");
    // The folder has to go before the demo game is made again, which puts targets.dat back.
    // Otherwise the next run would stop at targets.dat and never reach Savedata.
    fs::remove(dir / "targets.dat");
    ASSERT_TRUE(tools::MakeDemoGame(dir.path(), dir / "no-data-folder"));

    fs::remove_all(dir / "Savedata");
    WriteFile(dir / "Savedata", "x");
    ExpectErrorLine(run({"mission"}), "no mission written: " + (dir / "Savedata").string() +
                                          " is a file, not a folder");
#ifndef _WIN32
    // /dev/zero never ends, so a command that began to read it to its end would not return. The
    // kind of file has to be found out before reading.
    ExpectErrorLine(run({"mission", "--from", "/dev/zero"}),
                    "--from: /dev/zero is not a plain file");
    ExpectErrorLine(run({"inspect", "/dev/zero"}), "/dev/zero is not a plain file");
#endif
}

// Short lists: the start-up picks past their ends are refused, each named
// with the option that chooses another; nothing is written.
TEST_F(MissionCommandTest, aStartUpPickPastItsListIsRefusedWithHowToChoose) {
    // Ten targets are too few for the start-up target 127 and home base 95. The target is reported
    // first; once --target gives a valid one, the home base is reported next.
    tools::TargetsBuilder ten;
    for (int k = 0; k < 10; ++k)
        ten.add(k * 262144, -400000000, static_cast<std::uint16_t>(k));
    WriteFile(dir / "targets.dat", ten.bytes());
    ExpectErrorLine(run({"mission"}),
                    "targets.dat holds records 0 to 9: the start-up target 127 is none of them; "
                    "choose one with --target");
    ExpectErrorLine(run({"mission", "--target", "3"}),
                    "targets.dat holds records 0 to 9: the start-up home base 95 is none of "
                    "them; choose one with --home");
    EXPECT_TRUE(fs::is_empty(dir / "Savedata"));

    // With no aircraft at all, even the explicit --my-aircraft 1 is refused. With two, entry 1 is
    // valid, and None (30) and Random (31) need no entry in the list, so the first pick left to
    // refuse is the start-up 19 of the enemy's support.
    for (int count : {0, 2}) {
        tools::StringTableBuilder aircraft;
        for (int k = 0; k < count; ++k)
            aircraft.add("Aircraft " + std::to_string(k));
        WriteFile(dir / "pnames.str", aircraft.bytes());
        CliRun refused = run({"mission", "--target", "3", "--home", "9"});
        ExpectErrorLine(refused,
                        "the start-up aircraft 9 of My Aircraft is none of them; choose "
                        "one with --my-aircraft");
        ExpectErrorLine(run({"mission", "--target", "3", "--home", "9", "--my-aircraft", "1",
                             "--support", "30", "--enemy", "31"}),
                        count == 2 ? "the start-up aircraft 19 of Enemy secondary aircraft is "
                                     "none of them; choose one with --enemy-support"
                                   : "--my-aircraft");
    }
    EXPECT_TRUE(fs::is_empty(dir / "Savedata"));
    // Picks that exist write the mission.
    CliRun written = run({"mission", "--target", "3", "--home", "9", "--my-aircraft", "1",
                          "--support", "0", "--enemy", "31", "--enemy-support", "30"});
    EXPECT_EQ(written.status, cli::kExitOk) << written.err;
}

TEST_F(MissionCommandTest, missingSavedataFolderWritesNothing) {
    // This removes only an empty folder, which Savedata still is at this point. The command must
    // report the missing folder and not create it.
    fs::remove(dir / "Savedata");
    ExpectErrorLine(run({"mission"}), "no mission written");
    EXPECT_FALSE(fs::exists(dir / "Savedata"));
}

TEST_F(MissionCommandTest, aReadOnlyMissionFileIsKeptAndSaysSo) {
    const std::vector<std::uint8_t> old(400, 0x5A);
    WriteFile(savedata(), old);
    fs::permissions(savedata(), fs::perms::owner_read | fs::perms::group_read);
    // The permissions are read back instead of being assumed, because a platform may not keep
    // exactly the bits that were asked for.
    const fs::perms before = fs::status(savedata()).permissions();
    CliRun cli = run({"mission", "--title", "Replacement"});
    const fs::perms after = fs::status(savedata()).permissions();
    // Write permission is restored before any check can fail, so that the folder can be cleaned up
    // afterwards. The value for the later comparison has already been taken.
    fs::permissions(savedata(), fs::perms::owner_all);
    EXPECT_EQ(cli.err, "sortie-cli: no mission written: " + gamedata::PathToUtf8(savedata()) +
                           " is read-only\n");
    EXPECT_EQ(cli.status, cli::kExitError);
    EXPECT_EQ(ReadFile(savedata()), old);
    EXPECT_EQ(after, before);
    // The count also shows that the refused write left no extra file next to the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Savedata"), fs::directory_iterator()), 1);
}

TEST(MissionCommandFolderTest, aGameFolderThatIsNoFolderIsAnError) {
    TempDir dir;
    ExpectErrorLine(RunCli({"mission", "--game-dir", (dir / "missing").string()}, dir.path()),
                    "no game folder");
    // An existing but empty folder gets past the folder check and fails at a missing game file
    // instead.
    ExpectErrorLine(RunCli({"mission"}, dir.path()), "tarnames.str");
}

// A folder whose targets 0 and 2 share a name.
TEST(MissionCommandNamesTest, aSharedTargetNameAsksForTheRecordNumber) {
    TempDir dir;
    fs::create_directories(dir / "Savedata");
    // Thirty aircraft are enough for the start-up picks 9, 10, 16 and 19, so only the targets
    // matter in this test.
    tools::StringTableBuilder planes;
    for (int i = 0; i < 30; ++i)
        planes.add("Plane " + std::to_string(i));
    WriteFile(dir / "pnames.str", planes.bytes());
    WriteFile(dir / "tarnames.str", tools::StringTableBuilder().add("Bridge").add("Depot").bytes());
    tools::TargetsBuilder targets;
    // The third argument picks the name from tarnames.str: records 0 and 2 are both Bridge, record
    // 1 is Depot.
    targets.add(0, 0, 0);
    targets.add(0, 0, 1);
    targets.add(0, 0, 0);
    WriteFile(dir / "targets.dat", targets.bytes());
    tools::AirfieldsBuilder airfields;
    airfields.add(1);
    WriteFile(dir / "Airfield.dat", airfields.bytes());

    ExpectErrorLine(
        RunCli({"mission", "--target", "BRIDGE"}, dir.path()),
        "\"BRIDGE\" names 2 targets: 0 \"Bridge\", 2 \"Bridge\"; give its record number");

    // The record number settles which Bridge is meant, while Depot is unique and can be given by
    // name. The summary shows the same name for either Bridge, so bytes 289 and 301 are checked
    // for the records 2 and 1.
    CliRun cli = RunCli({"mission", "--target", "2", "--home", "depot"}, dir.path());
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    std::vector<std::uint8_t> file = ReadFile(dir / "Savedata" / "MyNewMission.msn");
    EXPECT_EQ(file[288], 2);
    EXPECT_EQ(file[300], 1);
    std::vector<std::string> lines = Lines(cli.out);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[6], "My current target: Bridge");
    EXPECT_EQ(lines[7], "My home base: Depot (Airfield)");
}

}  // namespace
}  // namespace sortie::fixture
