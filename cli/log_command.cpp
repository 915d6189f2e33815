/*
 * Prints the pilot's logbook as a table with career totals or as CSV, or adds the latest results
 * report to it. LogCommand::run finds the folders and then takes one of two ways: add joins
 * results.txt with the mission saved before it and logs the pair, while the rest reads the logbook
 * and prints it. Notes on what was set aside go to the error stream, which leaves the output free
 * for the flights.
 */
#include <cmath>
#include <string>

#include "cli/commands.h"
#include "gamedata/csv.h"
#include "gamedata/logbook.h"
#include "gamedata/results_report.h"
#include "gamedata/visible_text.h"
#include "mission/mission_library.h"

namespace sortie::cli {

namespace {

void printSetAside(const Io& io, const std::vector<Phrase>& setAside) {
    for (const Phrase& said : setAside)
        io.err << "sortie-cli: " << said.english() << '\n';
}

// The rate is a fraction, shown in percent with one decimal: 2 of 3 is 0.6667, times 1000 and
// rounded 667, divided by 10 gives 66.7%. A career without a rate shows "-".
void printTotals(const Io& io, const gamedata::CareerTotals& totals) {
    io.out << "Flights: " << totals.flights << '\n'
           << "Total score: " << gamedata::ShortestDecimal(totals.score) << '\n'
           << "Destroyed: " << gamedata::ShortestDecimal(totals.destroyed) << '\n'
           << "Survival rate: "
           << (totals.survivalRate
                   ? gamedata::ShortestDecimal(std::round(*totals.survivalRate * 1000) / 10) + "%"
                   : std::string("-"))
           << '\n'
           << "Missions accomplished: " << totals.accomplished << '\n'
           << "Promotions: " << totals.promotions << '\n'
           << "Medals: " << totals.medals << '\n';
}

}  // namespace

LogCommand::LogCommand(CLI::App& parent, OptionValues& values) {
    command_ = parent.add_subcommand(
        "log",
        "Prints the pilot's logbook, DIR/Savedata/Sortie logbook.csv: one flight a line, "
        "tab-separated under the names of its columns, then the career's totals.");
    AddGameDirOption(*command_, gameDir_, values);
    // Kept so that --add can exclude it: the parser turns down the two together, and run need not
    // decide between them.
    CLI::Option* csv =
        command_->add_flag("--csv", csv_, "Print the flights as CSV (RFC 4180), without totals");
    command_
        ->add_flag("--add", add_,
                   "Log DIR/results.txt as a flight, as the window does when the game writes "
                   "it, with the mission file of DIR/Savedata written last before it; a report "
                   "logged already is not logged again")
        ->excludes(csv);
}

// The report's time is taken first, since it decides which mission belongs to the flight. Each
// step that fails ends the command before LogResults is called, so nothing is logged for half the
// facts.
int LogCommand::add(const Io& io, const gamedata::GameFolders& folders) const {
    std::optional<std::chrono::system_clock::time_point> written =
        gamedata::ResultsWritten(folders.gameDir);
    if (!written) {
        return io.fail("no results.txt in " + gamedata::PathToUtf8(folders.gameDir));
    }
    Result<gamedata::GameData> game = gamedata::LoadGameData(folders);
    if (!game) {
        return io.fail(game.error().describe());
    }
    // The time of the report is the limit here, not the present: a mission saved after the flight
    // must not be taken for the one that was flown.
    const gamedata::LoggedMission mission = mission::LastMissionBefore(
        folders, game->lists.aircraftList, game->lists.targetList, *written);
    Result<gamedata::LogOutcome> outcome =
        gamedata::LogResults(folders.gameDir, mission, gamedata::LogWhen::Changed);
    if (!outcome) {
        return io.fail("nothing logged: " + outcome.error().describe());
    }
    // Printed before the outcome is looked at, so the notes appear even when there turns out to be
    // no report.
    printSetAside(io, outcome->setAside);
    // LogResults does not count a missing report as an error, but the command does. Other outcomes
    // are told on the output and end with success.
    if (outcome->what == gamedata::LogOutcome::What::NoReport) {
        return io.fail(outcome->said.english());
    }
    io.out << outcome->said.english() << '\n';
    return kExitOk;
}

int LogCommand::run(const Io& io) const {
    // Only the folders are needed to read the logbook; the game data is loaded in add, so printing
    // works without it.
    Result<gamedata::GameFolders> folders = io.folders(gameDir_);
    if (!folders) {
        return io.fail(folders.error().describe());
    }
    if (add_) {
        return add(io, *folders);
    }
    Result<gamedata::Logbook> book = gamedata::ReadLogbook(folders->gameDir);
    if (!book) {
        return io.fail(book.error().describe());
    }
    printSetAside(io, book->setAside);
    // Copied into a record because CsvLine takes one; the table's header is made from the same
    // names.
    const gamedata::CsvRecord columns(gamedata::kLogbookColumns.begin(),
                                      gamedata::kLogbookColumns.end());
    // The header line is written even when there are no flights. No totals follow, as they would
    // not be CSV records.
    if (csv_) {
        io.out << gamedata::CsvLine(columns);
        // The controls of a title made visible here too: the file keeps it as
        // it came, the terminal is not to obey it.
        for (const gamedata::Flight& flight : book->flights) {
            // The fields are a copy made for printing, so changing them leaves the flights in the
            // book as they were read.
            std::vector<std::string> fields = gamedata::FlightFields(flight);
            for (std::string& f : fields)
                f = gamedata::MakeControlsVisible(f);
            io.out << gamedata::CsvLine(fields);
        }
        return kExitOk;
    }
    std::string header;
    for (const std::string& name : columns)
        header += (header.empty() ? "" : "\t") + name;
    io.out << header << '\n';
    for (const gamedata::Flight& flight : book->flights) {
        std::string line;
        // TabField keeps a tab or line break inside a field from splitting the row.
        for (const std::string& text : gamedata::FlightFields(flight))
            line += (line.empty() ? "" : "\t") + TabField(text);
        io.out << line << '\n';
    }
    // The empty line marks where the flights end and the totals begin.
    io.out << '\n';
    printTotals(io, gamedata::TotalsOf(book->flights));
    return kExitOk;
}

}  // namespace sortie::cli
