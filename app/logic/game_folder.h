#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/phrase.h"

namespace sortie::app {

// The game's data files: a folder that holds any of them, or whose ZOT does,
// is a game folder (perhaps a broken one, which start-up then reports).
inline constexpr std::array<std::string_view, 6> kGameDataFiles = {
    "pnames.str", "tarnames.str", "targets.dat", "Airfield.dat", "eaw16.hm", "eaw.tm"};

// The caption of the folder dialog: what the user is asked to find.
inline constexpr std::string_view kChooseGameFolderCaption =
    "Choose the game folder: the folder that holds eaw.exe, pnames.str, targets.dat ...";

// True when folder or its ZOT (any letter case) holds one of kGameDataFiles,
// in any letter case.
bool IsGameFolder(const std::filesystem::path& folder);

// Why folder cannot be the game folder ("... is not a game folder ..."), or
// nothing when it is one.
std::optional<Phrase> WhyNotAGameFolder(const std::filesystem::path& folder);

// What start-up knows before it looks for the game folder.
struct GameFolderClues {
    std::optional<std::filesystem::path> argument;      // sortie GAMEDIR, as typed
    std::filesystem::path currentDir;                   // relative arguments stand in it
    std::optional<std::filesystem::path> kept;          // the folder chosen last time
    std::optional<std::filesystem::path> mission = {};  // sortie --open FILE.msn, as typed
};

enum class GameFolderSource { Argument, MissionFile, CurrentFolder, KeptFolder };

// The game folder found without asking, or why the user must be asked.
struct GameFolderChoice {
    std::optional<std::filesystem::path> folder;
    GameFolderSource source = GameFolderSource::CurrentFolder;
    // Set when folder is not: why the user must be asked (the one line of a
    // program that cannot ask).
    Phrase whyAsk;
    // What the user named wrongly, for the dialog's caption; empty when there
    // was simply nothing to go by.
    Phrase complaint;
    // Whether the folder, once the game has started in it, is kept for the
    // next start: one the user named is; the current folder is not.
    bool keep() const {
        return folder &&
               (source == GameFolderSource::Argument || source == GameFolderSource::MissionFile);
    }
};

// The argument when given (a folder named that is not a game folder means
// asking, never a guess elsewhere); else, for a mission file that sits in a
// Savedata folder (any letter case), the folder above it when that is a game
// folder; else the current folder when it is a game folder; else the kept
// folder when it still is one; else the user is asked.
GameFolderChoice ChooseGameFolder(const GameFolderClues& clues);

// The game folder that a mission file names by its place: the folder above
// its Savedata folder (relative paths stand in currentDir), or nothing when
// it sits in no Savedata folder.
std::optional<std::filesystem::path> GameFolderOfMission(const std::filesystem::path& mission,
                                                         const std::filesystem::path& currentDir);

// The dialog's caption, after the complaint when there is one.
Phrase ChooseGameFolderCaption(const Phrase& complaint);

}  // namespace sortie::app
