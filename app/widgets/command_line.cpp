#include "app/widgets/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "gamedata/path_text.h"

namespace sortie::app {

namespace {

// Whether a word without an option names a mission file rather than a game
// folder: it ends in .msn, or a file stands there.
bool NamesAMissionFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".msn")
        return true;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& words) {
    std::vector<std::string> raw;
    for (const QString& word : words)
        raw.push_back(word.toStdString());
    return ParseProgramArguments(raw);
}

CommandLine ParseProgramArguments(const std::vector<std::string>& raw) {
    // The parser works on text; a path is taken back from the word it came
    // from, whose bytes Qt's text may not hold (a name that is no UTF-8).
    QStringList words;
    std::map<QString, std::string> bytesOf;
    for (const std::string& word : raw) {
        const QString text = QString::fromStdString(word);
        words << text;
        bytesOf.emplace(text, word);
        if (const std::size_t equals = word.find('=');
            word.starts_with("--") && equals != std::string::npos)
            bytesOf.emplace(QString::fromStdString(word.substr(equals + 1)),
                            word.substr(equals + 1));
    }
    auto path = [&bytesOf](const QString& text) {
        auto found = bytesOf.find(text);
        return gamedata::PathFromUtf8(found != bytesOf.end() ? found->second : text.toStdString());
    };

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Builds single missions for the flight simulation eaw.exe. The game folder is GAMEDIR, "
        "else the current folder when it holds the game's files, else the folder chosen last "
        "time, else the one chosen in a folder dialog."));
    const QCommandLineOption help(
        {"h", "help"}, QCoreApplication::translate("CommandLine", "Displays this help and ends."));
    const QCommandLineOption version(
        {"v", "version"},
        QCoreApplication::translate("CommandLine", "Displays the version and ends."));
    const QCommandLineOption open(
        "open",
        QCoreApplication::translate(
            "CommandLine",
            "Opens the mission file FILE.msn; without GAMEDIR, a file in a Savedata folder "
            "names the game folder above it."),
        "FILE.msn");
    const QCommandLineOption lang(
        "lang",
        QCoreApplication::translate(
            "CommandLine",
            "The window's language: de for German, en for English; without it, the system's "
            "language."),
        "LANG");
    const QCommandLineOption scale(
        "scale",
        QCoreApplication::translate(
            "CommandLine",
            "Shows the pages at most FACTOR times their size, smaller only where the screen is; "
            "1 keeps them 1:1. Without it, they fill as much of the screen as they can."),
        "FACTOR");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(open);
    parser.addOption(lang);
    parser.addOption(scale);
    parser.addPositionalArgument(
        "GAMEDIR",
        QCoreApplication::translate("CommandLine",
                                    "The game folder, which holds eaw.exe, pnames.str, "
                                    "targets.dat ..."),
        "[GAMEDIR]");
    parser.addPositionalArgument(
        "FILE.msn",
        QCoreApplication::translate("CommandLine", "A mission file to open, as with --open."),
        "[FILE.msn]");
    CommandLine line;
    // Made before any application object, which would name the program.
    line.helpText = parser.helpText().replace("<executable_name>", "sortie");
    if (!parser.parse(QStringList("sortie") + words)) {
        line.error = parser.errorText();
        return line;
    }
    line.help = parser.isSet(help);
    line.version = parser.isSet(version);
    if (parser.isSet(open))
        line.mission = path(parser.value(open));
    if (parser.isSet(lang))
        line.language = parser.value(lang);
    if (parser.isSet(scale)) {
        bool number = false;
        const double factor = parser.value(scale).toDouble(&number);
        if (!number || !(factor >= kSmallestScale && factor <= kLargestScale)) {
            line.error = QCoreApplication::translate(
                             "CommandLine",
                             "--scale takes a factor from 0.25 to 8, such as 1, 1.5 or 2, not %1")
                             .arg(parser.value(scale));
            return line;
        }
        line.scale = factor;
    }
    std::vector<std::filesystem::path> folders;
    for (const QString& word : parser.positionalArguments()) {
        std::filesystem::path named = path(word);
        if (!NamesAMissionFile(named)) {
            folders.push_back(std::move(named));
        } else if (line.mission) {
            line.error = QCoreApplication::translate("CommandLine", "one mission file at most");
            return line;
        } else {
            line.mission = std::move(named);
        }
    }
    if (folders.size() > 1) {
        line.error = QCoreApplication::translate("CommandLine", "one game folder at most, not %1")
                         .arg(folders.size());
    } else if (!folders.empty()) {
        line.gameDir = std::move(folders.front());
    }
    return line;
}

}  // namespace sortie::app
