#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>

namespace sortie::cli {

// Exit statuses of sortie-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDamaged = 1;  // inspect: a mission file of the wrong size or CRC
inline constexpr int kExitError = 2;    // one "sortie-cli: ..." line went to err

// The width a terminal is taken to have when it will not say.
inline constexpr int kDefaultColumns = 80;

// What a command line runs against besides its words.
struct Environment {
    // The folder that relative paths, and a missing --game-dir, stand for.
    std::filesystem::path currentDir;
    // Whether err is a terminal: the map command then redraws a progress bar.
    bool errIsTerminal = false;
    // The width of that terminal, in columns.
    int errColumns = kDefaultColumns;
};

// Runs one sortie-cli command line: args are the words after the program's
// name ("mission", "--planes", "6", ...). Results go to out; every failure is
// one line on err starting with "sortie-cli: ". Returns the exit status
// (kExitOk, kExitDamaged or kExitError); --help prints to out and returns 0.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const Environment& env);

}  // namespace sortie::cli
