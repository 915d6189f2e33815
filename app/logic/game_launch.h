#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"

namespace sortie::app {

inline constexpr std::string_view kGameProgram = "eaw.exe";

// One way to start the game: a program with its arguments, run in GameDir.
struct LaunchCommand {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path workingDirectory;

    friend bool operator==(const LaunchCommand&, const LaunchCommand&) = default;
};

// The ways to start GameDir/eaw.exe, in the order to try them: the program
// itself with no arguments, then (off Windows) through the first `wine` found
// on searchPath (a PATH-style list). Empty when GameDir holds no file of that
// name in any letter case (a folder does not count; DataDir is never
// consulted).
std::vector<LaunchCommand> LaunchGame(const gamedata::GameFolders& folders,
                                      std::string_view searchPath);

// The first executable file called name in a PATH-style list, or empty.
std::filesystem::path FindOnPath(std::string_view name, std::string_view searchPath);

}  // namespace sortie::app
