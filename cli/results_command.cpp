/*
 * Registers the `results` subcommand and runs it: resolve the folders, load the report, print its
 * caption. Each step that fails ends the run through io.fail.
 */
#include "cli/commands.h"
#include "gamedata/results_report.h"

namespace sortie::cli {

ResultsCommand::ResultsCommand(CLI::App& parent, OptionValues& values) {
    command_ = parent.add_subcommand(
        "results",
        "Prints the report of the last mission from DIR/results.txt, one sentence a line.");
    AddGameDirOption(*command_, gameDir_, values);
}

int ResultsCommand::run(const Io& io) const {
    Result<gamedata::GameFolders> folders = io.folders(gameDir_);
    if (!folders) {
        return io.fail(folders.error().describe());
    }
    // GameDir only: the report never looks in DataDir.
    Result<std::optional<gamedata::ResultsReport>> report =
        gamedata::LoadResultsReport(folders->gameDir);
    if (!report) {
        return io.fail(report.error().describe());
    }
    // An absent file is not a load error: the Result succeeds around an empty optional, so it
    // needs a message of its own.
    if (!report->has_value()) {
        return io.fail("no results.txt in " + gamedata::PathToUtf8(folders->gameDir));
    }
    io.printCaption((*report)->caption);
    return kExitOk;
}

}  // namespace sortie::cli
