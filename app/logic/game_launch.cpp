#include "app/logic/game_launch.h"

#include <array>
#include <system_error>

#include "gamedata/byte_reader.h"
#include "gamedata/path_text.h"
#include "gamedata/platform.h"

namespace sortie::app {

namespace fs = std::filesystem;

namespace {

bool anyPlaceUnder(const fs::path& prefix, std::span<const fs::path> places) {
    for (const fs::path& place : places) {
        std::error_code ec;
        if (fs::exists(prefix / place, ec)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::span<const fs::path> Wine32Places() {
    static const std::array<fs::path, 3> places = {
        // Debian's wine32: the 32-bit loader. /usr/bin/wine runs it when it is
        // there, else wine64's loader, which runs no 32-bit program.
        "lib/wine/wine",
        // The 32-bit Windows half of wine, in Debian's folders (a wine that
        // runs it through its 64-bit side; Debian's wine64 leaves this folder
        // empty) and in wine's own (WineHQ's packages in /opt, a wine built
        // from its sources).
        "lib/x86_64-linux-gnu/wine/i386-windows/ntdll.dll",
        "lib/wine/i386-windows/ntdll.dll",
    };
    return places;
}

bool WineRuns32Bit(const fs::path& wine, std::span<const fs::path> places) {
    if (anyPlaceUnder(wine.parent_path().parent_path(), places)) {
        return true;
    }
    // /usr/bin/wine is a link through /etc/alternatives; a link from a folder
    // of the user's own leads to the wine that runs.
    std::error_code ec;
    fs::path target = fs::canonical(wine, ec);
    return !ec && target.parent_path() != wine.parent_path() &&
           anyPlaceUnder(target.parent_path().parent_path(), places);
}

fs::path FindOnPath(std::string_view name, std::string_view searchPath) {
    const char separator = gamedata::platform::PathListSeparator();
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(separator, start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        std::string_view folder = searchPath.substr(start, end - start);
        if (!folder.empty()) {
            fs::path candidate = gamedata::PathFromUtf8(folder) / gamedata::PathFromUtf8(name);
            if (gamedata::platform::IsExecutableFile(candidate)) {
                // The game runs in GameDir: a folder named relatively on the
                // path means the current one.
                std::error_code ec;
                fs::path absolute = fs::absolute(candidate, ec);
                return ec ? candidate : absolute;
            }
        }
        start = end + 1;
    }
    return {};
}

LaunchPlan LaunchGame(const gamedata::GameFolders& folders, std::string_view searchPath,
                      std::span<const fs::path> wine32Places) {
    fs::path game = gamedata::LocateFile(folders.gameDir, kGameProgram);
    if (!gamedata::FileExists(game)) {
        return {{}, LaunchPlan::Reason::NoGame, folders.gameDir};
    }
    // The way runs in GameDir, where a path relative to the current folder
    // would name another file.
    std::error_code ec;
    if (fs::path absolute = fs::absolute(game, ec); !ec) {
        game = absolute;
    }
    LaunchCommand itself{game, {}, folders.gameDir};
#ifdef _WIN32
    (void)searchPath;
    (void)wine32Places;
    return {{itself}, LaunchPlan::Reason::None, {}};
#else
    using gamedata::ProgramKind;
    const ProgramKind kind = gamedata::ReadProgramFileKind(game);
    if (kind == ProgramKind::NotWindows) {
        if (gamedata::platform::IsExecutableFile(game)) {
            return {{itself}, LaunchPlan::Reason::None, {}};
        }
        return {{}, LaunchPlan::Reason::NotAProgram, game};
    }
    // A Windows program is never started directly here, even when the file
    // has the right to be run (a folder copied from Windows often gives every
    // file that right).
    fs::path wine = FindOnPath("wine", searchPath);
    if (wine.empty()) {
        return {{}, LaunchPlan::Reason::NoWine, game};
    }
    if (kind == ProgramKind::Windows32 && !WineRuns32Bit(wine, wine32Places)) {
        return {{}, LaunchPlan::Reason::NoWine32, game};
    }
    return {{{wine, {gamedata::PathToUtf8(game)}, folders.gameDir}}, LaunchPlan::Reason::None, {}};
#endif
}

Phrase LaunchPlan::why() const {
    switch (reason) {
        case Reason::NoGame:
            return Say(kNoGame, gamedata::PathToUtf8(program));
        case Reason::NotAProgram:
            return Say(kNotAProgram, gamedata::PathToUtf8(program));
        case Reason::NoWine:
            return Say(kNoWine);
        case Reason::NoWine32:
            return Say(kNoWine32);
        case Reason::None:
            break;
    }
    return {};
}

}  // namespace sortie::app
