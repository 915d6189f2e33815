/*
 * Turns the words after the program's name into a CommandLine by way of Qt's parser. The options
 * and the folder are declared first, then the help text is taken, and only then are the words
 * parsed and copied field by field. A failure puts its message into error and returns at once, so
 * fields read before it keep their values and later ones their defaults.
 */
#include "app/widgets/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "app/widgets/path_text.h"

namespace sortie::app {

CommandLine ParseCommandLine(const QStringList& words) {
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
    // The value name in the last argument is what makes the option take a value; without it the
    // file would be read as GAMEDIR.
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
    // This only feeds the help text. The parser takes as many folders as are given, so their
    // number is checked below.
    parser.addPositionalArgument(
        "GAMEDIR",
        QCoreApplication::translate("CommandLine",
                                    "The game folder, which holds eaw.exe, pnames.str, "
                                    "targets.dat ..."),
        "[GAMEDIR]");
    // The help text is filled in before parsing, so that a line returned with an error carries it
    // too.
    CommandLine line;
    // Made before any application object, which would name the program.
    line.helpText = parser.helpText().replace("<executable_name>", "sortie");
    // parse() skips the first word as the program's name, and words has none; without "sortie" in
    // front, the first real word would be lost. Unlike process(), it neither prints nor ends the
    // program.
    if (!parser.parse(QStringList("sortie") + words)) {
        line.error = parser.errorText();
        return line;
    }
    line.help = parser.isSet(help);
    line.version = parser.isSet(version);
    if (parser.isSet(open))
        line.mission = PathFromText(parser.value(open));
    if (parser.isSet(lang))
        line.language = parser.value(lang);
    if (parser.isSet(scale)) {
        bool number = false;
        const double factor = parser.value(scale).toDouble(&number);
        // Asked as "not within the range", so that "nan", which fails every comparison, is refused
        // too; 0.25 and 8 themselves pass.
        if (!number || !(factor >= kSmallestScale && factor <= kLargestScale)) {
            // The limits are written out in this text and must change together with kSmallestScale
            // and kLargestScale.
            line.error = QCoreApplication::translate(
                             "CommandLine",
                             "--scale takes a factor from 0.25 to 8, such as 1, 1.5 or 2, not %1")
                             .arg(parser.value(scale));
            return line;
        }
        line.scale = factor;
    }
    const QStringList folders = parser.positionalArguments();
    // A path with an unquoted space arrives as two words and ends here with "not 2"; without a
    // folder, gameDir stays empty.
    if (folders.size() > 1) {
        line.error = QCoreApplication::translate("CommandLine", "one game folder at most, not %1")
                         .arg(folders.size());
    } else if (!folders.isEmpty()) {
        line.gameDir = PathFromText(folders.front());
    }
    return line;
}

}  // namespace sortie::app
