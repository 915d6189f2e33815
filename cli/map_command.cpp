/*
 * Adds the map subcommand and runs it: the game folders are found, the terrain map is built under
 * a progress bar, and its path and build time go to io.out. Notes go to io.err instead, so a
 * script can take the path from the first output line.
 */
#include <chrono>
#include <cstdio>

#include "cli/commands.h"
#include "cli/progress_bar.h"
#include "gamedata/visible_text.h"
#include "map/terrain_map.h"
#include "map/world.h"

namespace sortie::cli {

MapCommand::MapCommand(CLI::App& parent, OptionValues& values) {
    command_ = parent.add_subcommand(
        "map",
        "Builds MyWorld.bmp in DIR from eaw16.hm and eaw.tm as \"Make a new map\" does; prints "
        "its path and the build time.");
    AddGameDirOption(*command_, gameDir_, values);
}

int MapCommand::run(const Io& io) const {
    Result<gamedata::GameFolders> folders = io.folders(gameDir_);
    if (!folders) {
        return io.fail(folders.error().describe());
    }
    ProgressBar bar(io.err, io.env.errIsTerminal, map::world::kTiles, io.env.errColumns);
    auto report = [&bar](int n) { bar.update(n); };
    auto start = std::chrono::steady_clock::now();
    Result<map::BuiltTerrainMap> built =
        map::BuildTerrainMap(*folders, map::ProgressCallback::Of(report));
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The bar shares io.err with the notes below, so it is finished before one of them is printed.
    bar.finish();
    if (!built) {
        return io.fail("no map built: " + built.error().describe());
    }
    for (const Phrase& note : built->notes) {
        io.err << "sortie-cli: note: " << gamedata::MakeControlsVisible(note.english()) << '\n';
    }
    char seconds[32];
    // Rounds to two decimals, so 3.14159 s prints as 3.14; snprintf cuts the text at the buffer
    // size.
    std::snprintf(seconds, sizeof seconds, "%.2f", took.count());
    io.out << gamedata::PathToUtf8(built->path) << '\n' << "Built in " << seconds << " s\n";
    return kExitOk;
}

}  // namespace sortie::cli
