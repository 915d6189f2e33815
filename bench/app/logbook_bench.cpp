// The logbook's window over a long career, on the offscreen platform: from
// the command to the window painted, its table and both charts, for a
// logbook of N flights (a flight a day for half a year, and for fifty years).
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QTableView>
#include <cstdio>
#include <string>

#include "app/widgets/start_up.h"
#include "gamedata/csv.h"
#include "gamedata/logbook.h"
#include "tests/support/temp_dir.h"
#include "tools/demo_game/demo_game.h"

namespace {

using namespace sortie;

// A logbook of n flights of the demo's report, each of its own day and score.
std::string Career(int n) {
    std::string bytes = gamedata::LogbookHeader();
    for (int k = 0; k < n; ++k) {
        gamedata::Flight f;
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02dT12:00:00+00:00", 1950 + k / 252,
                      k / 28 % 9 + 1, k % 28 + 1);
        f.date = date;
        f.mission = {"Career.msn", "Dawn raid", "Spitfire Mk I", 4, "Dover", "Hawkinge"};
        f.score = std::to_string(k * 37 % 2000 - 100);
        f.destroyed = std::to_string(k % 4);
        f.fate = {"1", "You landed your plane"};
        f.rating = {"3", "Mission rating: GOOD"};
        f.state = {"1", "The mission was accomplished"};
        f.squadronKills = "3";
        f.squadronLosses = "1";
        f.groundTargetsHit = "0";
        f.promotion = "-1";
        f.medal = "-1";
        f.report = std::to_string(k);
        bytes += gamedata::CsvLine(gamedata::FlightFields(f));
    }
    return bytes;
}

void BM_LogbookWindowShown(benchmark::State& state) {
    fixture::TempDir dir;
    if (!tools::MakeDemoGame(dir.path(), SORTIE_ZOT_DIR)) {
        state.SkipWithError("no demo game");
        return;
    }
    std::filesystem::create_directories(dir / "Savedata");
    fixture::WriteFile(dir / "Savedata" / std::string(gamedata::kLogbookFileName),
                       Career(static_cast<int>(state.range(0))));
    app::SplashWindow splash;
    auto window = app::StartProgram(gamedata::FoldersFor(dir.path()), splash,
                                    [](const QString&) { std::abort(); });
    QApplication::processEvents();
    for (auto _ : state) {
        window->commands().logbook->trigger();
        window->logbookWindow()->repaint();
        state.PauseTiming();
        window->logbookWindow()->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = window->logbookWindow()->table->model()->rowCount();
}
BENCHMARK(BM_LogbookWindowShown)->Arg(180)->Arg(18000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
