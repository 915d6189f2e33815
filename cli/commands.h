#pragma once

// The commands of sortie-cli; each adds its sub-command to the parser and runs
// once the command line is parsed.

#include <CLI/CLI.hpp>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli.h"
#include "gamedata/folders.h"
#include "gamedata/game_data.h"
#include "gamedata/path_text.h"
#include "gamedata/result.h"
#include "mission/option_groups.h"

namespace sortie::cli {

// The streams and environment of one run.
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
};

// The --game-dir option of every command.
CLI::Option* AddGameDirOption(CLI::App& command, std::string& gameDir);

class MissionCommand {
public:
    explicit MissionCommand(CLI::App& parent);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string gameDir_;
    std::string file_ = "MyNewMission.msn";
    std::array<std::string, 4> aircraft_;
    std::array<CLI::Option*, 4> aircraftOption_{};
    int planes_ = 0;
    CLI::Option* planesOption_ = nullptr;
    std::array<std::string, 2> places_;  // target, home base
    std::array<CLI::Option*, 2> placeOption_{};
    bool groundStart_ = false;
    std::string title_;
    CLI::Option* titleOption_ = nullptr;
    std::array<std::string, mission::kGroupCount> options_;
    std::array<CLI::Option*, mission::kGroupCount> optionOption_{};
};

class TargetsCommand {
public:
    explicit TargetsCommand(CLI::App& parent);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string gameDir_;
};

class InspectCommand {
public:
    explicit InspectCommand(CLI::App& parent);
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
    explicit MapCommand(CLI::App& parent);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string gameDir_;
};

class ResultsCommand {
public:
    explicit ResultsCommand(CLI::App& parent);
    bool chosen() const { return command_->parsed(); }
    int run(const Io& io) const;

private:
    CLI::App* command_;
    std::string gameDir_;
};

}  // namespace sortie::cli
