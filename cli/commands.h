#pragma once

// The commands of sortie-cli; each adds its sub-command to the parser and runs
// once the command line is parsed.

#include <CLI/CLI.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "gamedata/folders.h"
#include "gamedata/game_data.h"
#include "gamedata/path_text.h"
#include "gamedata/result.h"
#include "mission/mission_selections.h"
#include "mission/option_groups.h"

namespace sortie::cli {

// The streams and environment of one run.
// A text from the game's or the player's files as one field of a
// tab-separated row: its controls made visible, as everything printed from
// a file is, and a tab or line end a blank, so that the row stays one row.
std::string TabField(std::string_view text);

struct Io {
    std::ostream& out;
    std::ostream& err;
    const Environment& env;

    // Prints "sortie-cli: message" as one line on err; returns kExitError.
    int fail(std::string_view message) const;

    // A caption whose lines end with character 13, one line a line on out.
    void printCaption(std::string_view caption) const;

    // path (UTF-8) as given, or relative to the environment's current folder.
    std::filesystem::path resolve(const std::string& path) const;

    // The folders of --game-dir (the current folder when empty), or an Error
    // when it is not a folder.
    Result<gamedata::GameFolders> folders(const std::string& gameDir) const;

    // The game data of that folder, read as start-up reads it, or the first
    // Error (the folder, or a file missing or damaged).
    Result<gamedata::GameData> game(const std::string& gameDir) const;

    // The same with the folders it was read from, for a command that also
    // reads or writes Savedata.
    struct GameAt {
        gamedata::GameFolders folders;
        gamedata::GameData data;
    };
    Result<GameAt> gameAt(const std::string& gameDir) const;
};

// What the value of an option (or a command's word without a dash) is, for
// the shell's completion: the parser holds the names, this the values.
enum class ValueKind {
    Text,   // the user's own: nothing to offer
    Words,  // one of a fixed list
    Folder,
    File,
    OwnAircraft,  // an aircraft name of the game folder that the own flight takes
    Aircraft,     // one that the other flights take, None and Random included
    Target,       // a target name of the game folder
};

struct OptionValue {
    ValueKind kind = ValueKind::Text;
    std::vector<std::string> words;  // for Words
};

// The values of the options that take one, by option.
class OptionValues {
public:
    void set(const CLI::Option* option, OptionValue value) { values_[option] = std::move(value); }
    // Text for an option that was never set.
    const OptionValue& of(const CLI::Option* option) const;

private:
    std::map<const CLI::Option*, OptionValue> values_;
};

// Refuses a number written other than in decimal digits ("0x10", "1e1",
// "+5") and drops leading zeros, which CLI11 would read as octal.
const CLI::Validator& DecimalNumber();

// Refuses a whole decimal number below low or above high, after DecimalNumber.
CLI::Validator NumberFromTo(std::int64_t low, std::int64_t high);

// Refuses a word that is none of words; what names what they are ("a shell").
CLI::Validator OneOf(std::vector<std::string> words, std::string what);

// The --game-dir option of every command.
CLI::Option* AddGameDirOption(CLI::App& command, std::string& gameDir, OptionValues& values);

// "completion bash": the shell's completion script, made from the parser.
class CompletionCommand {
public:
    CompletionCommand(CLI::App& parent, const OptionValues& values);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    const CLI::App& root_;
    const OptionValues& values_;
    std::string shell_;
};

// "complete KIND [WORD]": the names of the game folder that the completion
// script offers for WORD, one a line; hidden, since the script calls it, not
// the user.
class CompleteCommand {
public:
    CompleteCommand(CLI::App& parent, OptionValues& values);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string kind_;
    std::string word_;  // the word being completed: only names like it are printed
    std::string gameDir_;
};

// "manual": the sections of the manual page that help2man cannot read from
// the top-level --help (each command's options, the exit statuses); hidden.
class ManualCommand {
public:
    explicit ManualCommand(CLI::App& parent);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    const CLI::App& root_;
};

// The commands a user sees, in the order of the help.
std::vector<const CLI::App*> VisibleCommands(const CLI::App& root);

// The bash completion script for the parser root.
std::string BashCompletion(const CLI::App& root, const OptionValues& values);

// help2man's include text for the parser root: a section with every command's
// options, and the exit statuses.
std::string ManualSections(const CLI::App& root);

class MissionCommand {
public:
    // names, when a game folder gave them, name the defaults in the help.
    MissionCommand(CLI::App& parent, OptionValues& values, const gamedata::NameLists* names);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    // The selections of the --from file; what it holds beyond them is said on err.
    Result<mission::MissionSelections> openFrom(const Io& io,
                                                const std::vector<std::string>& aircraftList,
                                                const std::vector<std::string>& targetList) const;

    CLI::App* command_;
    std::string gameDir_;
    std::string file_ = "MyNewMission.msn";
    std::string from_;
    CLI::Option* fromOption_ = nullptr;
    std::array<std::string, 4> aircraft_;
    std::array<CLI::Option*, 4> aircraftOption_{};
    int planes_ = 0;
    CLI::Option* planesOption_ = nullptr;
    std::array<std::string, 2> places_;  // target, home base
    std::array<CLI::Option*, 2> placeOption_{};
    bool groundStart_ = false;
    bool airStart_ = false;
    std::string title_;
    CLI::Option* titleOption_ = nullptr;
    std::array<std::string, mission::kGroupCount> options_;
    std::array<CLI::Option*, mission::kGroupCount> optionOption_{};
    bool random_ = false;
    std::uint64_t seed_ = 0;
    CLI::Option* seedOption_ = nullptr;
};

class TargetsCommand {
public:
    TargetsCommand(CLI::App& parent, OptionValues& values);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string gameDir_;
};

class InspectCommand {
public:
    InspectCommand(CLI::App& parent, OptionValues& values);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string file_;
    std::string gameDir_;
    CLI::Option* gameDirOption_ = nullptr;
};

class MapCommand {
public:
    MapCommand(CLI::App& parent, OptionValues& values);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string gameDir_;
};

class ResultsCommand {
public:
    ResultsCommand(CLI::App& parent, OptionValues& values);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string gameDir_;
};

// "list": the mission library, the .msn files of Savedata with what they hold.
class ListCommand {
public:
    ListCommand(CLI::App& parent, OptionValues& values);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string gameDir_;
    bool json_ = false;
};

// "log": the pilot's logbook and the career's totals; --add logs results.txt.
class LogCommand {
public:
    LogCommand(CLI::App& parent, OptionValues& values);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    int add(const Io& io, const gamedata::GameFolders& folders) const;

    CLI::App* command_;
    std::string gameDir_;
    bool csv_ = false;
    bool add_ = false;
};

}  // namespace sortie::cli
