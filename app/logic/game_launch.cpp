#include "app/logic/game_launch.h"

#include <unistd.h>

namespace sortie::app {

namespace fs = std::filesystem;

fs::path FindOnPath(std::string_view name, std::string_view searchPath) {
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        std::string_view folder = searchPath.substr(start, end - start);
        if (!folder.empty()) {
            fs::path candidate = fs::path(std::string(folder)) / std::string(name);
            if (gamedata::FileExists(candidate) && ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

std::vector<LaunchCommand> LaunchGame(const gamedata::GameFolders& folders,
                                      std::string_view searchPath) {
    fs::path game = gamedata::LocateFile(folders.gameDir, kGameProgram);
    if (!gamedata::FileExists(game)) {
        return {};
    }
    std::vector<LaunchCommand> ways = {{game, {}, folders.gameDir}};
#ifndef _WIN32
    // A Windows program starts directly only where the system runs such
    // files itself; otherwise wine starts it.
    if (fs::path wine = FindOnPath("wine", searchPath); !wine.empty()) {
        ways.push_back({wine, {game.string()}, folders.gameDir});
    }
#else
    (void)searchPath;
#endif
    return ways;
}

}  // namespace sortie::app
