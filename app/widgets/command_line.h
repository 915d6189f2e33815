#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

namespace sortie::app {

// The program's command line: sortie [--help] [--version] [--open FILE.msn]
// [--lang LANG] [--scale FACTOR] [GAMEDIR].
// The factors that --scale takes.
constexpr double kSmallestScale = 0.25;
constexpr double kLargestScale = 8;

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> gameDir;
    std::optional<std::filesystem::path> mission;  // --open
    QString language;  // --lang: "de", "en"; empty for the system's language
    // --scale: the largest factor the pages are shown at; without it, as
    // large as the screen allows.
    std::optional<double> scale;
    QString error;  // why the words make no sense, for one "sortie: ..." line
    QString helpText;
};

// Reads the words after the program's name. Needs no application object, so
// --help and --version answer without a screen.
CommandLine ParseCommandLine(const QStringList& words);

}  // namespace sortie::app
