/*
 * Prints the targets of the loaded game as tab-separated rows under one header line. The
 * constructor registers the subcommand and its folder option; run then loads the game data from
 * that folder.
 */
#include <string>

#include "cli/commands.h"
#include "gamedata/game_data.h"
#include "gamedata/visible_text.h"

namespace sortie::cli {

namespace {

// A name as one field of a tab-separated row, its controls made visible.
std::string field(std::string text) {
    text = gamedata::MakeControlsVisible(text);
    // A tab or line end inside a name would add a field or a row, so each becomes a space.
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

}  // namespace

TargetsCommand::TargetsCommand(CLI::App& parent, OptionValues& values) {
    command_ = parent.add_subcommand(
        "targets",
        "Lists the targets of targets.dat, tab-separated: record, name, X, Z (world units) and "
        "whether an airfield names it (yes/no).");
    AddGameDirOption(*command_, gameDir_, values);
}

int TargetsCommand::run(const Io& io) const {
    Result<gamedata::GameData> game = io.game(gameDir_);
    if (!game) {
        return io.fail(game.error().describe());
    }
    io.out << "record\tname\tX\tZ\tairfield\n";
    // ParseAirfields sets the airfield flag by name, so targets sharing a name agree.
    for (const gamedata::Target& t : game->targets.targets) {
        io.out << t.record << '\t' << field(std::string(t.name)) << '\t' << t.X << '\t' << t.Z
               << '\t' << (t.airfield ? "yes" : "no") << '\n';
    }
    return kExitOk;
}

}  // namespace sortie::cli
