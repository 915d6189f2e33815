#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "gamedata/visible_text.h"
#include "mission/mission_library.h"

namespace sortie::cli {

namespace {

// A text as a JSON string, quotes included: its controls made visible first,
// as everything printed from a file is (which also leaves it valid UTF-8);
// then the quote, the backslash and the line ends are escaped.
std::string jsonString(std::string_view raw) {
    const std::string text = gamedata::MakeControlsVisible(raw);
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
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
        io.out << (i == 0 ? "\n" : ",\n") << "  {\"file\": " << jsonString(e.fileName)
               << ", \"date\": " << jsonString(e.date);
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
    Result<gamedata::GameFolders> folders = io.folders(gameDir_);
    if (!folders) {
        return io.fail(folders.error().describe());
    }
    Result<gamedata::GameData> game = gamedata::LoadGameData(*folders);
    if (!game) {
        return io.fail(game.error().describe());
    }
    const std::vector<mission::LibraryEntry> entries =
        mission::ListMissionLibrary(*folders, game->lists.aircraftList, game->lists.targetList);
    if (json_) {
        printJson(io, entries);
        return kExitOk;
    }
    io.out << "file\ttitle\taircraft\tplanes\ttarget\thome base\tdate\tproblem\n";
    for (const mission::LibraryEntry& e : entries) {
        io.out << TabField(e.fileName) << '\t';
        if (e.mission) {
            const gamedata::LoggedMission& m = *e.mission;
            io.out << TabField(m.title) << '\t' << TabField(m.aircraft) << '\t' << m.planes << '\t'
                   << TabField(m.target) << '\t' << TabField(m.homeBase) << '\t' << e.date
                   << "\t\n";
        } else {
            io.out << "\t\t\t\t\t" << e.date << '\t' << TabField(problemOf(e)) << '\n';
        }
    }
    return kExitOk;
}

}  // namespace sortie::cli
