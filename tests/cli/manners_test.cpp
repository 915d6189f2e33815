/*
 * Checks how the command line behaves as a whole: its refusals, help texts, number formats, line
 * widths, completion script and manual text. Most tests pass arguments to RunCli with a chosen
 * current folder and compare the status and both streams, while the width tests call the library
 * functions directly. The bash tests go further: they save the generated script, source it in a
 * real bash and read back COMPREPLY. The command names are shared by the help, error, script and
 * manual tests, so a new command has to appear in all of those texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/progress_bar.h"
#include "gamedata/name_folding.h"
#include "mission/option_groups.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/child_process.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// The order counts: the bash test compares its reply with this list as it stands, and the error
// for an unknown command spells the same sequence.
const std::vector<std::string> kCommands = {"mission", "targets", "inspect", "map",
                                            "results", "list",    "log",     "completion"};

TEST(CliMannersTest, versionNamesTheProgramAndItsVersion) {
    // The current folder does not exist, which shows that the version is printed without a look at
    // any game folder.
    CliRun run = RunCli({"--version"}, "/nonexistent-current-folder");
    EXPECT_EQ(run.status, cli::kExitOk);
    // SORTIE_VERSION is a string literal, joined with its neighbours by the compiler.
    EXPECT_EQ(run.out, "sortie-cli " SORTIE_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(CliMannersTest, anUnknownOrMissingCommandListsTheCommands) {
    // The last entry is the empty command line. Just the first needs its type spelled out, as the
    // list takes its element type from it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"bogus"}, {"bogus", "--game-dir", "x"}, {}}) {
        CliRun run = RunCli(args, "/nonexistent-current-folder");
        std::string words;
        for (const std::string& w : args)
            words += w + " ";
        SCOPED_TRACE(words);
        ExpectErrorLine(run, "sortie-cli: ");
        for (const std::string& command : kCommands)
            EXPECT_NE(run.err.find(command), std::string::npos) << command << ": " << run.err;
        // The hidden helpers of the completion script are no user's commands.
        EXPECT_EQ(run.err.find("complete,"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("manual"), std::string::npos) << run.err;
    }
    // The full sentence once, so that its wording and order are fixed and not only the presence of
    // the names.
    EXPECT_EQ(RunCli({"bogus"}, "/").err,
              "sortie-cli: unknown command 'bogus'; the commands are mission, targets, inspect, "
              "map, results, list, log, completion\n");
}

TEST(CliMannersTest, topLevelHelpNamesEveryCommandAndHowToGetItsOptions) {
    CliRun run = RunCli({"--help"}, "/");
    ASSERT_EQ(run.status, cli::kExitOk);
    // The blanks on both sides match an entry of the command list, so that "map" is not found
    // inside a longer word or an option.
    for (const std::string& command : kCommands)
        EXPECT_NE(run.out.find("  " + command + " "), std::string::npos) << command;
    EXPECT_NE(run.out.find("sortie-cli COMMAND --help"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--version"), std::string::npos);
    EXPECT_EQ(run.out.find("complete "), std::string::npos) << run.out;
}

// Every refusal of the command line is Sortie's own sentence, one line,
// naming what is wrong; none is the parser library's wording.
TEST(CliMannersTest, commandLineRefusalsAreSortiesOwnWords) {
    // The message need not be the whole sentence. One case stops at "the commands are mission,"
    // and leaves the remaining commands to the test above.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The numbers 0 and 13 lie just outside 1 to 12. 99999999999 does not fit a 32-bit int, yet it
    // must get the same range message with its digits unchanged. --title is given once with = and
    // once without, and still counts as twice.
    const std::vector<Case> cases = {
        {{"mission", "--title"}, "--title needs a value: TEXT"},
        {{"mission", "--weather"}, "--weather needs a value: CAPTION|INDEX"},
        {{"targets", "--game-dir"}, "--game-dir needs a value: DIR"},
        {{"inspect"}, "inspect needs FILE (the mission file): sortie-cli inspect FILE"},
        {{"completion"}, "completion needs SHELL (the shell: bash): sortie-cli completion SHELL"},
        {{"completion", "zsh"}, "SHELL: \"zsh\" is not a shell that sortie-cli completes: bash"},
        {{"mission", "--planes", "13"}, "--planes: 13 is not 1 to 12"},
        {{"mission", "--planes", "0"}, "--planes: 0 is not 1 to 12"},
        {{"mission", "--planes", "99999999999"}, "--planes: 99999999999 is not 1 to 12"},
        {{"mission", "--planes", "4", "--planes", "5"}, "--planes is given twice; give it once"},
        {{"mission", "--title=a", "--title", "b"}, "--title is given twice; give it once"},
        {{"mission", "--ground-start", "--air-start"},
         "--ground-start and --air-start exclude each other"},
        {{"mission", "--ground-start=maybe"}, "--ground-start takes no value: write it alone"},
        {{"mission", "--bogus"},
         "mission has no option --bogus (sortie-cli mission --help lists "
         "them)"},
        {{"mission", "-x"}, "mission has no option -x"},
        {{"targets", "--file", "x.msn"}, "--file is an option of mission, not of targets"},
        {{"mission", "extra"}, "mission takes no argument, only options: \"extra\" is none"},
        {{"inspect", "a.msn", "b.msn"}, "inspect takes one FILE: \"b.msn\" is one word too many"},
        {{"--bogus"},
         "unknown option --bogus; before the command sortie-cli takes --help, "
         "--version and --game-dir DIR"},
        {{"--planes", "4", "mission"},
         "--planes is an option of mission: write it after the command (sortie-cli mission "
         "--planes ...)"},
        {{"--game-dir"}, "--game-dir needs a value: the game folder"},
        {{"--game-dir", "."}, "--game-dir needs a command after it; the commands are mission,"},
        {{"--game-dir", ".", "completion", "bash"}, "completion takes no --game-dir"},
        {{"--game-dir", ".", "bogus"}, "unknown command 'bogus'"},
    };
    for (const Case& c : cases) {
        std::string words;
        for (const std::string& w : c.args)
            words += w + " ";
        SCOPED_TRACE(words);
        CliRun run = RunCli(c.args, "/nonexistent-current-folder");
        ExpectErrorLine(run, std::string("sortie-cli: ") + c.message);
        // CLI11's own phrases.
        for (const char* library : {"required", "not expected", "At Most", "excludes", "not in {",
                                    "Could not convert", "missing"}) {
            // The words are searched for in the whole error text, so a new message of Sortie's own
            // that uses "missing" or "required" fails here too and has to be worded differently.
            EXPECT_EQ(run.err.find(library), std::string::npos) << run.err;
        }
    }
    // Asked for, the help is printed whatever else the line holds.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"mission", "--bogus", "--help"},
          {"mission", "-h", "--planes"},
          {"--help", "mission", "extra"}}) {
        CliRun help = RunCli(args, "/nonexistent-current-folder");
        // Both args[0] and args[1] are printed on failure, so a line added to this list needs at
        // least two words.
        EXPECT_EQ(help.status, cli::kExitOk) << args[0] << " " << args[1] << ": " << help.err;
        EXPECT_NE(help.out.find("Usage: sortie-cli"), std::string::npos) << help.out;
    }
}

class GlobalOptionsTest : public DemoGameTest {};

// --game-dir may stand before the command, as it does after it.
TEST_F(GlobalOptionsTest, theGameFolderBeforeTheCommandIsTheCommandsOwn) {
    const std::string game = dir.path().string();
    // Run from the root folder, so the file can reach the demo game's Savedata only through
    // --game-dir.
    CliRun after = RunCli({"mission", "--game-dir", game, "--file", "After.msn"}, "/");
    ASSERT_EQ(after.status, cli::kExitOk) << after.err;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--game-dir", game, "mission", "--file", "Before.msn"},
          {"--game-dir=" + game, "mission", "--file=Before.msn"}}) {
        // Takes away the file of the round before. Otherwise a second spelling that wrote nothing
        // would be compared with the old file and pass.
        fs::remove(savedata("Before.msn"));
        CliRun before = RunCli(args, "/");
        ASSERT_EQ(before.status, cli::kExitOk) << before.err;
        EXPECT_EQ(ReadFile(savedata("Before.msn")), ReadFile(savedata("After.msn")));
    }
    // Relative to the current folder, as after the command.
    CliRun here = RunCli({"--game-dir", ".", "targets"}, dir.path());
    ASSERT_EQ(here.status, cli::kExitOk) << here.err;
    // The listing must be the same as the one the fixture's run gives for this game.
    EXPECT_EQ(here.out, run({"targets"}).out);
    // Given on both sides, it is given twice.
    ExpectErrorLine(RunCli({"--game-dir", game, "targets", "--game-dir", game}, "/"),
                    "--game-dir is given twice");
}

// The help names the defaults from the game folder: the current one, or the
// --game-dir on the line, before or after the command.
TEST_F(GlobalOptionsTest, helpNamesTheDefaultsByNameAndNumber) {
    const std::vector<tools::DemoTarget> targets = tools::DemoTargets();
    // The name is looked up in the demo table, but 127 is written out, so the test notices if the
    // default record moves.
    const std::string target = "default: " + targets[tools::kDemoTargetRecord].name + " (127)";
    // All three runs take place before the first check, since the list is built before the loop
    // starts.
    for (const CliRun& help :
         {RunCli({"mission", "--help"}, dir.path()),
          RunCli({"mission", "--help", "--game-dir", dir.path().string()}, "/"),
          RunCli({"--game-dir", dir.path().string(), "mission", "-h"}, "/")}) {
        ASSERT_EQ(help.status, cli::kExitOk) << help.err;
        for (const std::string& text :
             {std::string("default: Spitfire Mk I (9)"),
              std::string("default: Hurricane Mk I (10)"), std::string("default: Bf 109E (16)"),
              std::string("default: Bf 110C (19)"), target, std::string("default: Sweep (1)"),
              std::string("The defaults are named from")}) {
            EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
        }
        // The unnamed form of the default must not stand beside the named one.
        EXPECT_EQ(help.out.find("default 9"), std::string::npos) << help.out;
    }
    // Without a game folder, numbers, and the help says why.
    CliRun bare = RunCli({"mission", "--help"}, dir / "Savedata");
    ASSERT_EQ(bare.status, cli::kExitOk) << bare.err;
    for (const char* text : {"default: aircraft 9", "default: aircraft 19", "default: record 127",
                             "default: record 95", "No game folder could be read"}) {
        EXPECT_NE(bare.out.find(text), std::string::npos) << text << "\n" << bare.out;
    }
}

// Numbers are decimal only: CLI11 alone reads 0x5 as 5 and 010 as 8.
class DecimalNumbersTest : public DemoGameTest {};

TEST_F(DecimalNumbersTest, numbersWrittenOtherThanInDecimalAreRefused) {
    struct Case {
        const char* option;
        const char* value;
    };
    // Base prefixes, an exponent, a sign, blanks, a decimal point and an empty value. The options
    // that also take a name are included: there "0x10" must be neither number 16 nor a name.
    for (Case c : std::vector<Case>{{"--planes", "0x5"},
                                    {"--planes", "0X5"},
                                    {"--planes", "0b101"},
                                    {"--planes", "0o5"},
                                    {"--planes", "1e1"},
                                    {"--planes", "+5"},
                                    {"--planes", " 5"},
                                    {"--planes", "5 "},
                                    {"--planes", "5.0"},
                                    {"--planes", "-1"},
                                    {"--planes", ""},
                                    {"--target", "0x10"},
                                    {"--target", "1e1"},
                                    {"--home", "+40"},
                                    {"--my-aircraft", "0x3"},
                                    {"--support", "0b1"},
                                    {"--weather", "0x1"},
                                    {"--year", "1e0"}}) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
        ExpectErrorLine(run({"mission", c.option, c.value}), c.option);
        // The refusal has to come before anything is written. The default file stays absent
        // through all rounds, so one that slips through is noticed at once.
        EXPECT_FALSE(fs::exists(savedata()));
    }
}

TEST_F(DecimalNumbersTest, leadingZerosAreDecimalNotOctal) {
    // Read as octal, 010 would be 8. 007 is 7 either way and shows only that the zeros are
    // accepted.
    CliRun written = run({"mission", "--planes", "010", "--target", "010", "--my-aircraft", "007"});
    ASSERT_EQ(written.status, cli::kExitOk) << written.err;
    EXPECT_NE(written.out.find("Number of aircraft: 10\n"), std::string::npos) << written.out;
    std::vector<std::uint8_t> file = ReadFile(savedata());
    ASSERT_EQ(file.size(), 400u);
    CliRun plain = run({"mission", "--file", "Plain.msn", "--planes", "10", "--target", "10",
                        "--my-aircraft", "7"});
    ASSERT_EQ(plain.status, cli::kExitOk) << plain.err;
    // Comparing the whole file covers the target and the aircraft as well, which the printed line
    // above does not.
    EXPECT_EQ(ReadFile(savedata("Plain.msn")), file);
}

// A COLUMNS value counts only if the whole text is a positive number, otherwise the terminal's
// width is used if it is above zero, and 80 comes last. So "40x" with a terminal of 50 gives 50
// and not 40, and "-5" without a terminal gives 80.
TEST(TerminalWidthTest, columnsWinsThenTheTerminalThenEighty) {
    struct Case {
        // Unset and empty are separate cases with the same result: both fall through to the
        // terminal.
        std::optional<std::string_view> columns;
        std::optional<int> terminal;
        int width;
    };
    for (Case c : std::vector<Case>{{std::nullopt, std::nullopt, 80},
                                    {std::nullopt, 132, 132},
                                    {"100", 132, 100},
                                    {"100", std::nullopt, 100},
                                    {"", 132, 132},
                                    {"wide", 132, 132},
                                    {"0", 132, 132},
                                    {"-5", std::nullopt, 80},
                                    {"40x", 50, 50},
                                    {std::nullopt, 0, 80}}) {
        EXPECT_EQ(cli::TerminalWidth(c.columns, c.terminal), c.width)
            << (c.columns ? std::string(*c.columns) : "unset") << " / "
            << (c.terminal ? std::to_string(*c.terminal) : "none");
    }
}

// A character in the last column can make a terminal wrap, and a carriage return would then go
// back to the start of the wrong line. The limit is therefore one less than the width.
TEST(ProgressBarWidthTest, theLineNeverReachesTheLastColumn) {
    const int total = 204800;
    for (int columns = 0; columns <= 200; ++columns) {
        // Both ends and numbers of one, five and six digits, since the length of the text changes
        // with them.
        for (int n : {0, 1, 99999, total}) {
            std::string line = cli::ProgressBar::Bar(n, total, columns);
            // At 0 columns the difference would be -1; max turns it into 0, so the line has to be
            // empty.
            ASSERT_LE(static_cast<int>(line.size()), std::max(0, columns - 1))
                << columns << " columns, tile " << n << ": " << line;
            // At the last tile whatever is left of the bar is full.
            if (line.starts_with("[") && n == total) {
                EXPECT_EQ(line.find('-'), std::string::npos) << line;
            }
        }
    }
}

TEST(ProgressBarWidthTest, theBarGivesWayBeforeTheText) {
    const int total = 204800;
    const std::string text = "Reading the tilemap: 204800 out of 204800 tiles!";
    // At 80 columns the whole text fits beside a shorter bar.
    std::string at80 = cli::ProgressBar::Bar(total, total, 80);
    // The whole text takes 48 characters, and the brackets, blanks and percentage take 8. Of the
    // 79 usable columns 23 are left for the bar.
    EXPECT_EQ(at80.size(), 79u) << at80;
    EXPECT_TRUE(at80.ends_with("] 100% " + text)) << at80;
    EXPECT_TRUE(at80.starts_with("[#####")) << at80;
    // A wide terminal gets the full bar and nothing more.
    EXPECT_EQ(cli::ProgressBar::Bar(total, total, 200),
              "[##############################] 100% " + text);
    // Narrower, the text is cut and says so.
    std::string at50 = cli::ProgressBar::Bar(total, total, 50);
    // Again one less than the width: 18 characters up to the blank after 100%, and 31 of cut text
    // with its three dots, 49 in all.
    EXPECT_EQ(at50, "[##########] 100% Reading the tilemap: 204800 ...");
    // Narrower still, only the bar and the percentage are left.
    EXPECT_EQ(cli::ProgressBar::Bar(total / 2, total, 20), "[######------]  50%");
    EXPECT_EQ(cli::ProgressBar::Bar(total, total, 5), "100%");
}

// The place of the closing bracket at the last tile is the measure for the earlier ones. If the
// bar were sized by the current text, it would shrink as 0 grows to 204800, and the line would
// jitter while it is redrawn.
TEST(ProgressBarWidthTest, theBarKeepsItsLengthWhileTheNumbersGrow) {
    const int total = 204800;
    for (int columns : {60, 80, 100}) {
        std::size_t bar = cli::ProgressBar::Bar(total, total, columns).find(']');
        for (int n : {0, 5, 12345}) {
            EXPECT_EQ(cli::ProgressBar::Bar(n, total, columns).find(']'), bar) << columns << n;
        }
    }
}

class MapWidthTest : public DemoGameTest {};

// The progress line is written to the error stream and redrawn with carriage returns. The 40
// passed to RunCli is the width, so each piece between two returns may hold 39 characters.
TEST_F(MapWidthTest, everyRedrawFitsTheTerminal) {
    CliRun cli = RunCli({"map", "--game-dir", dir.path().string()}, dir.path(), true, 40);
    ASSERT_EQ(cli.status, cli::kExitOk) << cli.err;
    ASSERT_TRUE(cli.err.starts_with("\r")) << cli.err;
    // The scan below relies on this: with a line break at the very end, find_first_of finds an end
    // for each piece and end is never npos.
    ASSERT_TRUE(cli.err.ends_with("\n"));
    // Starts behind the opening carriage return, which would otherwise count as an empty piece.
    std::size_t start = 1;
    while (start < cli.err.size()) {
        std::size_t end = cli.err.find_first_of("\r\n", start);
        EXPECT_LE(end - start, 39u) << cli.err.substr(start, end - start);
        start = end + 1;
    }
    // One line break, at the end: the redraws stay on a single line of the terminal.
    EXPECT_EQ(std::count(cli.err.begin(), cli.err.end(), '\n'), 1);
}

// The completion script is made from the parser: every command, every
// option, every caption of the option groups.
TEST(CompletionScriptTest, holdsTheParsersWords) {
    CliRun run = RunCli({"completion", "bash"}, "/");
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    const std::string& script = run.out;
    // complete -F is the bash builtin that ties the function to the program name. Without this
    // line the script would define functions that bash does not call.
    EXPECT_NE(script.find("complete -F _sortie_cli sortie-cli"), std::string::npos);
    for (const std::string& command : kCommands)
        EXPECT_NE(script.find("'" + command + "')"), std::string::npos) << command;
    // These names are written out by hand, so an option dropped from the parser is noticed. A new
    // option is covered once it is added here.
    for (const char* option : {"--game-dir",       "--file",           "--my-aircraft",
                               "--support",        "--enemy",          "--enemy-support",
                               "--planes",         "--target",         "--home",
                               "--ground-start",   "--title",          "--year",
                               "--time-of-day",    "--weather",        "--mission-type",
                               "--altitude",       "--formation-size", "--friendly-skill",
                               "--enemy-activity", "--enemy-skill",    "--aaa",
                               "--version"}) {
        EXPECT_NE(script.find("'" + std::string(option) + "'"), std::string::npos) << option;
    }
    // The captions come from the program's own table, so a new caption is covered without a change
    // here. The blank and the quotes make sure it stands as a word of its own.
    for (std::size_t g = 0; g < mission::kGroupCount; ++g) {
        const mission::OptionGroup& group = mission::GroupInfo(static_cast<mission::Group>(g));
        for (int i = 0; i < group.count; ++i) {
            EXPECT_NE(script.find(" '" + std::string(group.captions[i]) + "'"), std::string::npos)
                << group.captions[i];
        }
    }
    // Aircraft and target names depend on the game folder, so the script holds calls that fetch
    // them at completion time instead of the names themselves.
    EXPECT_NE(script.find("_sortie_cli_live own-aircraft"), std::string::npos);
    EXPECT_NE(script.find("_sortie_cli_live targets"), std::string::npos);
    EXPECT_EQ(RunCli({"completion", "zsh"}, "/").status, cli::kExitError);
}

// The names the script is offered are names the mission command takes.
class CompleteNamesTest : public DemoGameTest {};

// Offers the names and feeds them back to the mission command, which must accept each one it gets.
// The two lists differ: None and Random belong to the other aircraft, while the player's own list
// must not hold None.
TEST_F(CompleteNamesTest, everyOfferedNameIsTakenBack) {
    CliRun own = run({"complete", "own-aircraft"});
    ASSERT_EQ(own.status, cli::kExitOk) << own.err;
    std::vector<std::string> ownNames = Lines(own.out);
    ASSERT_FALSE(ownNames.empty());
    CliRun other = run({"complete", "aircraft"});
    std::vector<std::string> otherNames = Lines(other.out);
    EXPECT_NE(std::find(otherNames.begin(), otherNames.end(), "None"), otherNames.end());
    EXPECT_NE(std::find(otherNames.begin(), otherNames.end(), "Random"), otherNames.end());
    EXPECT_EQ(std::find(ownNames.begin(), ownNames.end(), "None"), ownNames.end());
    for (const std::string& name : ownNames)
        ASSERT_EQ(run({"mission", "--my-aircraft", name}).status, cli::kExitOk) << name;
    for (const std::string& name : otherNames)
        ASSERT_EQ(run({"mission", "--enemy", name}).status, cli::kExitOk) << name;

    CliRun targets = run({"complete", "targets"});
    std::vector<std::string> targetNames = Lines(targets.out);
    ASSERT_GT(targetNames.size(), 10u);
    // Every seventh name, starting with the first, as each one costs a full run of the mission
    // command.
    for (std::size_t k = 0; k < targetNames.size(); k += 7)
        ASSERT_EQ(run({"mission", "--target", targetNames[k]}).status, cli::kExitOk)
            << targetNames[k];
    // Weather is no list that complete knows; its captions stand in the script.
    EXPECT_EQ(run({"complete", "weather"}).status, cli::kExitError);
}

// The game folder's names are completed ignoring letter case and accents, as
// the window's target search finds them: those that start with the word, or
// else those that contain it.
TEST_F(CompleteNamesTest, namesAreMatchedIgnoringCaseAndAccents) {
    std::vector<std::string> all = Lines(run({"complete", "targets"}).out);
    // Works out the right answer from the full list and keeps its order. Name and word are folded
    // alike, then the place of the match decides: 0 means the name starts with the word, a later
    // place that it contains it. A name that does both counts as starting, because find reports
    // the first match.
    auto expected = [&](std::string_view word, bool starting) {
        std::vector<std::string> found;
        const std::string folded = gamedata::FoldForSearch(word);
        for (const std::string& name : all) {
            const std::size_t at = gamedata::FoldForSearch(name).find(folded);
            if (starting ? at == 0 : at != std::string::npos && at > 0)
                found.push_back(name);
        }
        return found;
    };
    const std::vector<std::string> schon = expected("schon", true);
    // An empty or tiny list would let the comparisons below pass without showing much.
    ASSERT_GT(schon.size(), 2u);
    for (const std::string& name : schon)
        EXPECT_TRUE(name.starts_with("Sch\xC3\xB6n")) << name;
    EXPECT_EQ(Lines(run({"complete", "targets", "schon"}).out), schon);
    // The bytes C3 96 are a capital Ö in UTF-8, so case and accent are folded together here.
    EXPECT_EQ(Lines(run({"complete", "targets", "SCH\xC3\x96N"}).out), schon);
    // No name starts with "berg": the ones that hold it are offered.
    ASSERT_TRUE(expected("berg", true).empty());
    ASSERT_FALSE(expected("berg", false).empty());
    EXPECT_EQ(Lines(run({"complete", "targets", "berg"}).out), expected("berg", false));
    // Both Spitfires are offered, in the order of the game's list.
    EXPECT_EQ(Lines(run({"complete", "own-aircraft", "SPIT"}).out),
              (std::vector<std::string>{"Spitfire Mk I", "Spitfire Mk IX"}));
    // After -- the -x is a word to be completed and no option. No target matches it, so nothing is
    // printed.
    EXPECT_EQ(run({"complete", "targets", "--", "-x"}).out, "");
}

// The script itself, run by bash as completion runs it.
class BashCompletionTest : public DemoGameTest {
protected:
    // A skip or failed assertion here keeps the test body from running, so the tests can rely on
    // the script being in place.
    void SetUp() override {
        DemoGameTest::SetUp();
#ifdef _WIN32
        GTEST_SKIP() << "bash completion is for bash's systems";
#else
        if (!fs::exists("/bin/bash"))
            GTEST_SKIP() << "no bash here";
#endif
        CliRun made = RunCli({"completion", "bash"}, "/");
        ASSERT_EQ(made.status, cli::kExitOk);
        WriteFile(output / "sortie-cli.bash",
                  std::vector<std::uint8_t>(made.out.begin(), made.out.end()));
    }

    // COMPREPLY for the words, the last being the one completed, the program
    // standing first as a user types it.
    std::vector<std::string> complete(std::vector<std::string> words) {
        words.insert(words.begin(), SORTIE_CLI_PATH);
        // In bash -c the word after the script text becomes $0 and the script's path $1. shift
        // drops the path, and what is left is the command line. For complete({"ma"}) COMP_WORDS
        // holds the program and "ma", and COMP_CWORD is 1, the last word. --norc and --noprofile
        // keep the user's own settings out.
        std::vector<std::string> args = {
            "/bin/bash",
            "--norc",
            "--noprofile",
            "-c",
            "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _sortie_cli; "
            "printf '%s\\n' \"${COMPREPLY[@]}\"",
            "bash",
            (output / "sortie-cli.bash").string()};
        args.insert(args.end(), words.begin(), words.end());
        // bash runs in the demo game's folder, so relative names and live lists come from there.
        // The output files are complete only after wait returns.
        int status = ChildProcess(args, output / "out", output / "err", dir.path()).wait();
        std::vector<std::uint8_t> out = ReadFile(output / "out");
        std::vector<std::uint8_t> err = ReadFile(output / "err");
        EXPECT_EQ(status, 0) << std::string(err.begin(), err.end());
        // Anything on the error stream would land in the middle of the user's command line, so
        // completion has to stay silent.
        EXPECT_TRUE(err.empty()) << std::string(err.begin(), err.end());
        std::vector<std::string> reply = Lines(std::string(out.begin(), out.end()));
        // printf prints its format once even for an empty array, so an empty COMPREPLY arrives as
        // one blank line.
        if (reply.size() == 1 && reply[0].empty())
            reply.clear();
        return reply;
    }

    // Kept apart from the game folder, so that the script and the output files do not turn up
    // among the completed file names.
    TempDir output;
};

TEST_F(BashCompletionTest, offersCommandsOptionsAndCaptions) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(complete({""}), kCommands);
    EXPECT_EQ(complete({"ma"}), (Words{"map"}));
    EXPECT_EQ(complete({"--v"}), (Words{"--version"}));
    EXPECT_EQ(complete({"mission", "--ti"}), (Words{"--title", "--time-of-day"}));
    // A caption with a blank is offered with a backslash before it, or the shell would split it
    // into two words on the command line.
    EXPECT_EQ(complete({"mission", "--weather", ""}),
              (Words{"Random", "Clear", "Broken\\ clouds", "Heavy\\ cloud", "Overcast"}));
    EXPECT_EQ(complete({"mission", "--weather", "b"}), (Words{"Broken\\ clouds"}));
    // bash splits --weather=OV at the equals sign, so the function sees three words and has to
    // skip the middle one.
    EXPECT_EQ(complete({"mission", "--weather", "=", "OV"}), (Words{"Overcast"}));
    EXPECT_EQ(complete({"mission", "--mission-type", "g"}), (Words{"Ground\\ Attack"}));
    // A value of the user's own: nothing to offer.
    EXPECT_EQ(complete({"mission", "--title", ""}), Words{});
    EXPECT_EQ(complete({"mission", "--planes", ""}), Words{});
    // After a flag comes the next option.
    EXPECT_EQ(complete({"mission", "--ground-start", "--gr"}), (Words{"--ground-start"}));
}

TEST_F(BashCompletionTest, offersTheGameFoldersNames) {
    using Words = std::vector<std::string>;
    // The current folder is the game folder.
    Words own = complete({"mission", "--my-aircraft", ""});
    CliRun names = run({"complete", "own-aircraft"});
    // One reply for each name: a blank left unquoted would not change this count, which is why the
    // next line looks at the spelling.
    ASSERT_EQ(own.size(), Lines(names.out).size());
    EXPECT_NE(std::find(own.begin(), own.end(), "Spitfire\\ Mk\\ I"), own.end());
    EXPECT_EQ(complete({"mission", "--my-aircraft", "p-51"}),
              (Words{"P-51B\\ Mustang", "P-51D\\ Mustang"}));
    EXPECT_EQ(complete({"mission", "--support", "no"}), (Words{"None"}));
    // Accents and case as the window's search takes them; a name is quoted
    // for the line.
    Words schon = complete({"mission", "--target", "schon"});
    ASSERT_FALSE(schon.empty());
    for (const std::string& name : schon)
        EXPECT_TRUE(name.starts_with("Sch\xC3\xB6n")) << name;
    // The user may have opened a quote already. It must not take part in the match, and the
    // replies stay the same.
    EXPECT_EQ(complete({"mission", "--target", "'SCHON"}), schon);
    // Backslashes typed so far are removed before the match, otherwise the words could not equal
    // the name.
    EXPECT_EQ(complete({"mission", "--my-aircraft", "spitfire\\ mk\\ ix"}),
              (Words{"Spitfire\\ Mk\\ IX"}));

    // --game-dir earlier on the line names another one.
    const fs::path other = output / "Other game";
    auto made = tools::MakeDemoGame(other, output / "no-data-folder");
    ASSERT_TRUE(made) << made.error().describe();
    // Without targets.dat the current folder has no targets to offer. Those found below must
    // therefore come from the folder on the line, and the empty reply in between must come without
    // an error message.
    fs::rename(dir / "targets.dat", dir / "targets.dat.away");
    EXPECT_TRUE(complete({"mission", "--target", ""}).empty());
    Words targets = complete({"mission", "--game-dir", other.string(), "--target", ""});
    EXPECT_EQ(targets.size(),
              Lines(RunCli({"complete", "targets", "--game-dir", other.string()}, "/").out).size());
    EXPECT_GT(targets.size(), 10u);
    // The split at the equals sign again, this time for --game-dir. --home draws on the same list
    // as --target, hence the same count.
    EXPECT_EQ(complete({"mission", "--game-dir", "=", other.string(), "--home", ""}).size(),
              targets.size());
}

TEST_F(BashCompletionTest, offersFoldersAndFiles) {
    using Words = std::vector<std::string>;
    fs::create_directories(dir / "Savedata");
    // The content does not matter here, as completion goes by the file's name.
    WriteFile(dir / "Savedata" / "One.msn", std::vector<std::uint8_t>(400));
    // --game-dir offers folders and inspect offers files. Savedata holds no folder, so the last
    // case finds nothing although One.msn lies in it.
    EXPECT_EQ(complete({"mission", "--game-dir", "Saved"}), (Words{"Savedata"}));
    EXPECT_EQ(complete({"inspect", "Savedata/On"}), (Words{"Savedata/One.msn"}));
    EXPECT_EQ(complete({"inspect", "--game-dir", "Savedata/"}), (Words{}));
}

// help2man reads only the top-level --help: the rest of the manual page comes
// from the parser as well.
TEST(ManualSectionsTest, holdEveryCommandWithItsOptionsAndTheExitStatuses) {
    // Runs from the root folder, as the text needs no game data.
    CliRun run = RunCli({"manual"}, "/");
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    const std::string& text = run.out;
    EXPECT_TRUE(text.starts_with("[COMMANDS]\n")) << text;
    // In roff \- is a real minus sign; a bare hyphen may be set as another character, and a copied
    // option would then not work.
    for (const std::string& command : kCommands)
        EXPECT_NE(text.find(".SS \"sortie\\-cli " + command), std::string::npos) << command;
    EXPECT_NE(text.find(".SS \"sortie\\-cli inspect FILE\""), std::string::npos);
    // An option's value follows in italics, while a flag ends its line at once. The \n after
    // --ground-start checks that no value is shown for it.
    for (const char* option : {"\\-\\-weather\\fR \\fICAPTION|INDEX", "\\-\\-ground\\-start\\fR\n",
                               "\\-\\-planes\\fR \\fI1..12"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    EXPECT_NE(text.find("[EXIT STATUS]\n"), std::string::npos);
    // No line of the text starts a roff request by accident.
    for (const std::string& line : Lines(text)) {
        // roff takes a line that begins with a dot as a request, and an unknown one would vanish
        // from the page. Only the headings and the tagged paragraphs may start that way.
        if (!line.empty() && line[0] == '.') {
            EXPECT_TRUE(line.starts_with(".SS ") || line == ".TP") << line;
        }
    }
}

}  // namespace
}  // namespace sortie::fixture
