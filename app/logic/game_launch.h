#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/phrase.h"
#include "gamedata/program_header.h"

namespace sortie::app {

inline constexpr std::string_view kGameProgram = "eaw.exe";

// What the user is told when no way to start the game can be tried.
inline constexpr std::string_view kNoWine =
    "The game is a Windows program; install wine to start it from here";
inline constexpr std::string_view kNoWine32 =
    "The game is a 32-bit Windows program and this wine runs only 64-bit programs; install "
    "32-bit wine (on Debian: dpkg --add-architecture i386, apt-get update, apt-get install "
    "wine32:i386)";
// %1 is the game folder.
inline constexpr std::string_view kNoGame =
    "There is no eaw.exe in %1: the game cannot be started from here";
// %1 is the path of the game.
inline constexpr std::string_view kNotAProgram =
    "The game could not be started: %1 is no Windows program, and this system does not run it";

// One way to start the game: a program with its arguments, run in GameDir.
struct LaunchCommand {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path workingDirectory;

    friend bool operator==(const LaunchCommand&, const LaunchCommand&) = default;
};

// What "FLY!" can do: the ways to start the game, in the order to try them,
// or why none can be tried.
struct LaunchPlan {
    std::vector<LaunchCommand> ways;
    // Why no way can be tried, and the program (or, for NoGame, the game
    // folder) that it names; None whenever ways is not empty.
    enum class Reason { None, NoGame, NotAProgram, NoWine, NoWine32 };
    Reason reason = Reason::None;
    std::filesystem::path program;

    // The reason for the user, in its parts; empty for None.
    Phrase why() const;
    // The same in English.
    std::string whyNot() const { return why().english(); }
};

// Places whose presence means that a wine runs 32-bit programs, each relative
// to the folder above the one that holds wine (/usr for /usr/bin/wine): the
// 32-bit loader of Debian's wine32, or the 32-bit Windows half of wine.
std::span<const std::filesystem::path> Wine32Places();

// True when one of places stands beside this wine, found either where it was
// found on the path or where its links lead. An absolute place stands for
// itself.
bool WineRuns32Bit(const std::filesystem::path& wine,
                   std::span<const std::filesystem::path> places = Wine32Places());

// How to start GameDir/eaw.exe (any letter case; a folder does not count;
// DataDir is never consulted). On Windows: the program itself, with no
// arguments. Elsewhere: the program itself when this system runs it and it is
// no Windows program; else through the first `wine` on searchPath (a
// PATH-style list), unless the game is 32-bit and that wine runs only 64-bit
// programs (wine32Places as for WineRuns32Bit).
LaunchPlan LaunchGame(const gamedata::GameFolders& folders, std::string_view searchPath,
                      std::span<const std::filesystem::path> wine32Places = Wine32Places());

// The first executable file called name in a PATH-style list, as an absolute
// path, or empty. Empty entries are passed over.
std::filesystem::path FindOnPath(std::string_view name, std::string_view searchPath);

}  // namespace sortie::app
