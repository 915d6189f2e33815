/*
 * Decides which folder holds the game's files, or explains why the user must be asked.
 * ChooseGameFolder tries its clues in a fixed order and takes the first that IsGameFolder accepts,
 * but a wrong argument ends the search at once. The folders are only looked at, not changed.
 */
#include "app/logic/game_folder.h"

#include <system_error>

#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "mission/mission_file.h"

namespace sortie::app {

namespace fs = std::filesystem;

namespace {

bool holdsAGameFile(const fs::path& folder) {
    for (std::string_view name : kGameDataFiles) {
        if (gamedata::FileExists(gamedata::LocateFile(folder, name))) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsGameFolder(const fs::path& folder) {
    std::error_code ec;
    // With the error code, a folder that is missing or cannot be examined gives false instead of
    // an exception.
    if (!fs::is_directory(folder, ec)) {
        return false;
    }
    return holdsAGameFile(folder) || holdsAGameFile(gamedata::LocateFolder(folder, "ZOT"));
}

std::optional<Phrase> WhyNotAGameFolder(const fs::path& folder) {
    if (IsGameFolder(folder)) {
        return std::nullopt;
    }
    std::error_code ec;
    const std::string name = gamedata::PathToUtf8(folder);
    // Tested again only to choose between the two explanations, no such folder or no game files.
    if (!fs::is_directory(folder, ec)) {
        return Say("%1 is not a game folder: there is no such folder", name);
    }
    std::string files;
    for (std::string_view file : kGameDataFiles) {
        files += (files.empty() ? "" : ", ") + std::string(file);
    }
    return Say("%1 is not a game folder: it holds none of %2, nor does its ZOT", name, files);
}

GameFolderChoice ChooseGameFolder(const GameFolderClues& clues) {
    if (clues.argument) {
        fs::path named =
            clues.argument->is_absolute() ? *clues.argument : clues.currentDir / *clues.argument;
        named = named.lexically_normal();
        // "sortie ." and "sortie dir/" name the folder, not an empty last name.
        if (!named.has_filename() && named.has_parent_path() && named != named.root_path()) {
            named = named.parent_path();
        }
        if (std::optional<Phrase> why = WhyNotAGameFolder(named)) {
            // The reason is given twice, since it also serves as the complaint in the dialog's
            // caption.
            return {std::nullopt, GameFolderSource::Argument, *why, *why};
        }
        return {named, GameFolderSource::Argument, {}, {}};
    }
    if (clues.mission) {
        std::optional<fs::path> above = GameFolderOfMission(*clues.mission, clues.currentDir);
        // A mission file that leads to no game folder raises no complaint; the search goes on to
        // the current folder.
        if (above && IsGameFolder(*above)) {
            return {*above, GameFolderSource::MissionFile, {}, {}};
        }
    }
    if (IsGameFolder(clues.currentDir)) {
        return {clues.currentDir, GameFolderSource::CurrentFolder, {}, {}};
    }
    // A kept folder that has gone or been emptied is asked for again, quietly.
    if (clues.kept && IsGameFolder(*clues.kept)) {
        return {*clues.kept, GameFolderSource::KeptFolder, {}, {}};
    }
    Phrase why = Say("%1 is not a game folder and no game folder was chosen before",
                     gamedata::PathToUtf8(clues.currentDir));
    return {std::nullopt, GameFolderSource::CurrentFolder, why, {}};
}

std::optional<fs::path> GameFolderOfMission(const fs::path& mission, const fs::path& currentDir) {
    const fs::path file =
        (mission.is_absolute() ? mission : currentDir / mission).lexically_normal();
    const fs::path folder = file.parent_path();
    // "/games/eaw/Savedata/a.msn" passes and yields "/games/eaw". A path ending in a separator
    // names no file, and a file directly under the root has no folder name to compare.
    if (!file.has_filename() || folder.empty() || !folder.has_parent_path() ||
        folder == folder.root_path()) {
        return std::nullopt;
    }
    if (!gamedata::SameNameIgnoringCase(gamedata::PathToUtf8(folder.filename()),
                                        mission::kSaveFolder)) {
        return std::nullopt;
    }
    return folder.parent_path();
}

Phrase ChooseGameFolderCaption(const Phrase& complaint) {
    // Without this test an empty complaint would leave a stray full stop before the caption.
    if (complaint.empty()) {
        return Say(kChooseGameFolderCaption);
    }
    return Say("%1. %2", complaint, Say(kChooseGameFolderCaption));
}

}  // namespace sortie::app
