/*
 * Lists the saved missions of a game folder as a tab-separated table or a JSON array.
 * ListCommand::run loads the folder, has the mission library read the files, and gives the same
 * entries to either form. An entry holds a mission or a refusal; a file that does not open keeps
 * its place in the list, with the reason in place of the details.
 */
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "gamedata/visible_text.h"
#include "mission/mission_library.h"

namespace sortie::cli {

namespace {

// A text as a JSON string, quotes included. The text is UTF-8, which JSON
// takes as it is; the quote, the backslash and every character a terminal
// would obey (C0 and C1 controls, DEL, bidirectional controls) are escaped,
// so the string reads back as the same text. A byte that is no UTF-8 (a file
// name on a system that keeps any bytes) has no JSON form: U+FFFD stands
// for it.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    // The loop has no step of its own: at moves on by the length of the character just read, so
    // that length must be at least 1 for a bad byte too.
    for (std::size_t at = 0; at < text.size();) {
        const gamedata::Utf8Character c = gamedata::NextUtf8Character(text, at);
        const char32_t cp = c.codePoint;
        // Tested first, so that the code point of a byte that is no UTF-8 plays no part in the
        // comparisons below.
        if (!c.valid) {
            out += "\\ufffd";
        } else if (cp == '"') {
            out += "\\\"";
        } else if (cp == '\\') {
            out += "\\\\";
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) ||
                   gamedata::IsBidirectionalControl(cp)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(cp));
            out += escaped;
        } else {
            out += text.substr(at, c.length);
        }
        at += c.length;
    }
    return out + "\"";
}

std::string problemOf(const mission::LibraryEntry& entry) {
    return entry.refusal.english();
}

void printJson(const Io& io, const std::vector<mission::LibraryEntry>& entries) {
    io.out << "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const mission::LibraryEntry& e = entries[i];
        // The comma goes in front of each object but the first, since JSON allows none after the
        // last.
        io.out << (i == 0 ? "\n" : ",\n") << "  {\"file\": " << jsonString(e.fileName)
               << ", \"date\": " << jsonString(e.date);
        // An object has either the mission's fields or "error", so a reader can tell the two apart
        // by the key. planes is written as a number, without quotes.
        if (e.mission) {
            const gamedata::LoggedMission& m = *e.mission;
            io.out << ", \"title\": " << jsonString(m.title)
                   << ", \"aircraft\": " << jsonString(m.aircraft) << ", \"planes\": " << m.planes
                   << ", \"target\": " << jsonString(m.target)
                   << ", \"homeBase\": " << jsonString(m.homeBase);
        } else {
            io.out << ", \"error\": " << jsonString(problemOf(e));
        }
        io.out << "}";
    }
    // With no entries the opening bracket is still on its line, and the output is [] and a line
    // break.
    io.out << (entries.empty() ? "]\n" : "\n]\n");
}

}  // namespace

ListCommand::ListCommand(CLI::App& parent, OptionValues& values) {
    command_ = parent.add_subcommand(
        "list",
        "Lists the mission files of DIR/Savedata, tab-separated: file, title, my aircraft, number "
        "of aircraft, target, home base, date written and, for a file that does not open, why.");
    AddGameDirOption(*command_, gameDir_, values);
    command_->add_flag("--json", json_,
                       "Print a JSON array of objects instead (file, date, and title, aircraft, "
                       "planes, target, homeBase or error)");
}

int ListCommand::run(const Io& io) const {
    // Gives the folders together with the loaded data, as the library needs both: the folders to
    // find the files, the lists to name aircraft and targets.
    Result<Io::GameAt> game = io.gameAt(gameDir_);
    if (!game) {
        return io.fail(game.error().describe());
    }
    const std::vector<mission::LibraryEntry> entries = mission::ListMissionLibrary(
        game->folders, game->data.lists.aircraftList, game->data.lists.targetList);
    // The JSON form returns before the header line, which would make the output invalid JSON.
    if (json_) {
        printJson(io, entries);
        return kExitOk;
    }
    // Eight columns; both kinds of row below must write seven tabs to stay under them.
    io.out << "file\ttitle\taircraft\tplanes\ttarget\thome base\tdate\tproblem\n";
    for (const mission::LibraryEntry& e : entries) {
        // Text goes through TabField, because a tab or line break inside a title would shift the
        // columns.
        io.out << TabField(e.fileName) << '\t';
        if (e.mission) {
            const gamedata::LoggedMission& m = *e.mission;
            io.out << TabField(m.title) << '\t' << TabField(m.aircraft) << '\t' << m.planes << '\t'
                   << TabField(m.target) << '\t' << TabField(m.homeBase) << '\t' << e.date
                   << "\t\n";
        } else {
            // After the file name's own tab, these five skip title, aircraft, planes, target and
            // home base, so the date lands in the seventh column as it does for a good file. A
            // good file leaves the eighth empty instead.
            io.out << "\t\t\t\t\t" << e.date << '\t' << TabField(problemOf(e)) << '\n';
        }
    }
    return kExitOk;
}

}  // namespace sortie::cli
