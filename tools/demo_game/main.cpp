// make-demo-game DIR [--data DATA] [--targets N]: writes a complete demo game folder.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "gamedata/path_text.h"
#include "gamedata/platform.h"
#include "tools/demo_game/demo_game.h"

// Exits with 0 once the folder is written or help was asked for, and with 1 on a bad command line
// or a failed build; errors go to stderr, the summary to stdout.
int main(int argc, char** argv) {
    namespace gamedata = sortie::gamedata;
    gamedata::platform::UseUtf8StandardStreams();
    // CLI11 takes the words last first.
    const std::vector<std::string> args = gamedata::platform::ProgramArguments(argc, argv);
    std::vector<std::string> words(args.rbegin(), args.rend());
    CLI::App app{"Writes a complete demo game folder, made from nothing.", "make-demo-game"};
    std::string dir;
    // Set before the option is added, because capture_default_str copies the value held at that
    // moment into the help text.
    std::string data = SORTIE_DEMO_DATA_DIR;
    app.add_option("DIR", dir, "The game folder to write (made when missing)")->required();
    app.add_option("--data", data, "The program's data folder, copied to DIR/ZOT when it exists")
        ->capture_default_str();
    // The default is also the lower bound of the range check, so parsing rejects a smaller count
    // before anything is written.
    int targets = sortie::tools::kDemoTargetCount;
    app.add_option("--targets", targets,
                   "Targets in all, the demo's own and more: the rest are plain sites over the "
                   "land")
        ->check(CLI::Range(sortie::tools::kDemoTargetCount, sortie::tools::kMostDemoTargets))
        ->capture_default_str();
    try {
        app.parse(words);
    } catch (const CLI::CallForHelp& help) {
        // CallForHelp derives from ParseError, so it must be caught first; in the other order a
        // help request would be reported as an error with status 1.
        return app.exit(help);
    } catch (const CLI::ParseError& e) {
        std::cerr << "make-demo-game: " << e.what() << " (see --help)\n";
        return 1;
    }

    const sortie::Result<sortie::tools::DemoGameReport> made = sortie::tools::MakeDemoGame(
        gamedata::PathFromUtf8(dir), gamedata::PathFromUtf8(data), targets);
    if (!made) {
        std::cerr << "make-demo-game: " << made.error().describe() << '\n';
        return 1;
    }
    // Refers into made, so it is valid only while made lives.
    const sortie::tools::DemoGameReport& r = *made;
    std::cout << "Wrote the demo game folder " << dir << ": " << r.aircraft << " aircraft, "
              << r.targets << " targets, " << r.airfields << " airfields, "
              << (r.zotCopied ? "ZOT from " + data : "no ZOT (" + data + " not found)")
              << (r.staleMapRemoved ? "; removed the old MyWorld.bmp" : "") << '\n';
    return 0;
}
