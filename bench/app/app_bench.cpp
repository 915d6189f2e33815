// The program's own speed: start-up with MyWorld.bmp present, PicShow of a
// picture already decoded, and one pointer move over each page through the
// widgets. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <random>

#include "app/widgets/form_units.h"
#include "app/widgets/main_window.h"
#include "tools/demo_game/demo_game.h"

namespace {

namespace fs = std::filesystem;
using namespace sortie;

// A demo game folder with MyWorld.bmp already built, made once.
const gamedata::GameFolders& DemoFolders() {
    static const gamedata::GameFolders folders = [] {
        fs::path dir = fs::temp_directory_path() / "sortie-app-bench";
        fs::remove_all(dir);
        if (!tools::MakeDemoGame(dir, SORTIE_ZOT_DIR))
            std::abort();
        auto made = app::Session::StartUp(gamedata::FoldersFor(dir));
        if (!made)
            std::abort();
        return gamedata::FoldersFor(dir);
    }();
    return folders;
}

std::unique_ptr<app::MainWindow> Start(app::SplashWindow& splash) {
    return app::StartProgram(DemoFolders(), splash, [](const QString&) { std::abort(); });
}

// From the splash window to the main window shown, MyWorld.bmp present.
void BM_StartUpToMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        app::SplashWindow splash;
        auto window = Start(splash);
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.SetLabel("goal under 0.5 s");
}
BENCHMARK(BM_StartUpToMainWindow)->Unit(benchmark::kMillisecond);

// Moves over the zones of the aircraft page in turn: a different cell or row
// each time, so the picture changes on every move (decoded once, then cached)
// and the panel is painted anew: the worst case.
void BM_AircraftPagePointerMove(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    auto* page = window->Frame2;
    std::vector<QPoint> points;
    for (int m = 0; m < 11; ++m)
        points.emplace_back(app::Px(10000), app::Px(973 * m + 400));
    for (int n = 0; n < 32; n += 5) {
        points.emplace_back(app::Px(2316 * (n % 4) + 1158), app::Px(1338 * (n / 4) + 1300));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        QTest::mouseMove(page->Image2, points[i++ % points.size()]);
        QApplication::processEvents();  // the repaint that follows the move
    }
    state.SetLabel("goal under 0.2 ms");
}
BENCHMARK(BM_AircraftPagePointerMove)->Unit(benchmark::kMicrosecond);

// Moves inside one zone: the common case while the pointer crosses a zone.
void BM_AircraftPagePointerMoveInsideAZone(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    auto* page = window->Frame2;
    int i = 0;
    for (auto _ : state) {
        QTest::mouseMove(page->Image2, QPoint(app::Px(10000) + (i++ % 8), app::Px(973 * 3 + 400)));
        QApplication::processEvents();
    }
    state.SetLabel("goal under 0.2 ms");
}
BENCHMARK(BM_AircraftPagePointerMoveInsideAZone)->Unit(benchmark::kMicrosecond);

// PicShow of a picture already decoded: the existence test and the cache.
void BM_PicShowCached(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    app::PictureCache cache;
    fs::path path = window->session().picturePath(4);
    QSize size = window->Frame2->Image2->size();
    cache.get(path, size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.get(window->session().picturePath(4), size));
    }
}
BENCHMARK(BM_PicShowCached)->Unit(benchmark::kMicrosecond);

// One pointer move over the map with its 300 targets, through the widget.
void BM_MapPagePointerMove(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    window->showMapPage();
    auto* picture = window->Frame4->Picture1;
    std::mt19937 random(7);
    std::vector<QPoint> points;
    for (int k = 0; k < 64; ++k)
        points.emplace_back(random() % 960, random() % 480);
    std::size_t i = 0;
    for (auto _ : state) {
        QTest::mouseMove(picture, points[i++ % points.size()]);
        QApplication::processEvents();
    }
    state.SetLabel("goal under 0.2 ms");
}
BENCHMARK(BM_MapPagePointerMove)->Unit(benchmark::kMicrosecond);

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
