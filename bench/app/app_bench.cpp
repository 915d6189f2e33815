// The program's own speed through the widgets, on the offscreen platform with
// a 1920 x 1080 screen (the pages unscaled): start-up with MyWorld.bmp
// present, pointer moves over each page as the window system hands them in,
// the first move onto each option row, and the decoded pictures held. Every
// move goes through the main window's QWindow, as a real pointer's does.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/logic/map_page.h"
#include "app/widgets/form_units.h"
#include "app/widgets/start_up.h"
#include "map/world.h"
#include "tests/support/temp_dir.h"
#include "tools/demo_game/demo_game.h"

namespace {

namespace fs = std::filesystem;
using namespace sortie;

constexpr int kCrowd = tools::kMostDemoTargets;

// A game folder as a player has it, its folders written long ago: a folder
// changed in the last moments makes the page choose its pictures anew.
void Age(const fs::path& dir) {
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(dir, then);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_directory())
            fs::last_write_time(entry.path(), then);
    }
}

// The demo game folders, made once each with MyWorld.bmp already built and
// removed when the program ends.
class Games {
public:
    gamedata::GameFolders with(int targets) {
        auto [found, made] = dirs_.try_emplace(targets);
        const fs::path& dir = found->second.path();
        if (made) {
            if (!tools::MakeDemoGame(dir, SORTIE_ZOT_DIR, targets))
                std::abort();
            if (!app::Session::StartUp(gamedata::FoldersFor(dir)))
                std::abort();
            Age(dir);
        }
        return gamedata::FoldersFor(dir);
    }

private:
    std::map<int, fixture::TempDir> dirs_;
};

Games& TheGames() {
    static Games games;
    return games;
}

std::unique_ptr<app::MainWindow> Start(app::SplashWindow& splash,
                                       int targets = tools::kDemoTargetCount) {
    auto window =
        app::StartProgram(TheGames().with(targets), splash, [](const QString&) { std::abort(); });
    QApplication::processEvents();
    // The picture thread decodes PicFiles once the window is shown; the
    // pointer's figures are those of a page that has them.
    if (!QTest::qWaitFor([&] { return window->aircraftPage->picturesReady(); }, 30000))
        std::abort();
    return window;
}

// A pointer move to a point of widget, handed to its window as the window
// system does, and the repaint that follows it.
void MoveTo(QWidget* widget, QPoint at) {
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseMove(window, window->mapFromGlobal(widget->mapToGlobal(at)));
    QApplication::processEvents();
}

bool Unscaled(benchmark::State& state, const app::MainWindow& window) {
    if (window.pageScale() != 1.0) {
        state.SkipWithError("the pages are scaled: the screen is too small");
        return false;
    }
    return true;
}

// The pixel of Picture1 whose move the map page reads as (X, Z), and what the
// page's own rule finds under it.
QPoint MapPixel(double X, double Z) {
    using namespace map::world;
    return QPoint(static_cast<int>(std::floor(PixelX(X, kPictureWidth))),
                  static_cast<int>(std::floor(PixelY(Z, kPictureHeight))));
}

void PointAt(app::TargetMapPage& page, QPoint p) {
    using namespace map::world;
    page.pointerMoved(static_cast<float>(WorldX(p.x(), kPictureWidth)),
                      static_cast<float>(WorldZ(p.y(), kPictureHeight)));
}

bool InsideMap(QPoint p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < map::world::kPictureWidth &&
           p.y() < map::world::kPictureHeight;
}

// Every stride-th target's pixel in record order, kept only where the map
// page names a target other than the one before: each move of the walk
// lands on a new target.
std::vector<QPoint> TargetWalk(const gamedata::TargetTable& table, int stride) {
    app::TargetMapPage page;
    page.TargShow(table);
    std::vector<QPoint> walk;
    int last = 0;
    for (std::size_t i = 0; i < table.targets.size(); i += static_cast<std::size_t>(stride)) {
        const QPoint p = MapPixel(table.targets[i].X, table.targets[i].Z);
        if (!InsideMap(p))
            continue;
        PointAt(page, p);
        if (!page.pointedName().empty() && page.currentRow() != last) {
            walk.push_back(p);
            last = page.currentRow();
        }
    }
    return walk;
}

// Points of the map that no target is under, by the map page's own rule.
std::vector<QPoint> ClearPoints(const gamedata::TargetTable& table, std::size_t count) {
    app::TargetMapPage page;
    page.TargShow(table);
    std::mt19937 random(11);
    std::vector<QPoint> points;
    for (int tries = 0; points.size() < count && tries < 100000; ++tries) {
        const QPoint p(static_cast<int>(random() % map::world::kPictureWidth),
                       static_cast<int>(random() % map::world::kPictureHeight));
        PointAt(page, p);
        if (page.pointedName().empty())
            points.push_back(p);
    }
    return points;
}

// From the splash window to the main window shown, MyWorld.bmp present.
void BM_StartUpToMainWindow(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    TheGames().with(targets);
    for (auto _ : state) {
        app::SplashWindow splash;
        auto window = Start(splash, targets);
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainWindow)
    ->Arg(tools::kDemoTargetCount)
    ->Arg(kCrowd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Moves over the zones of the aircraft page in turn: a different cell or row
// each time, so the picture changes on every move (decoded once, then cached)
// and the panel is painted anew: the worst case.
void BM_AircraftPagePointerMove(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    if (!Unscaled(state, *window))
        return;
    auto* page = window->aircraftPage;
    std::vector<QPoint> points;
    for (int m = 0; m < 11; ++m)
        points.emplace_back(app::Px(10000), app::Px(973 * m + 400));
    for (int n = 0; n < 32; n += 5) {
        points.emplace_back(app::Px(2316 * (n % 4) + 1158), app::Px(1338 * (n / 4) + 1300));
    }
    std::size_t i = 0;
    for (auto _ : state)
        MoveTo(page->picture, points[i++ % points.size()]);
}
BENCHMARK(BM_AircraftPagePointerMove)->Unit(benchmark::kMicrosecond);

// Moves inside one zone: the common case while the pointer crosses a zone.
void BM_AircraftPagePointerMoveInsideAZone(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    if (!Unscaled(state, *window))
        return;
    auto* page = window->aircraftPage;
    int i = 0;
    for (auto _ : state)
        MoveTo(page->picture, QPoint(app::Px(10000) + (i++ % 8), app::Px(973 * 3 + 400)));
}
BENCHMARK(BM_AircraftPagePointerMoveInsideAZone)->Unit(benchmark::kMicrosecond);

// PicShow of a picture already decoded: the existence test and the cache.
void BM_PicShowCached(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    app::PictureCache& cache = window->aircraftPage->pictureCache();
    QSize size = window->aircraftPage->picture->size();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.find(window->session().picturePath(4), size));
    }
}
BENCHMARK(BM_PicShowCached)->Unit(benchmark::kMicrosecond);

// Image2's zones: the eleven option rows, then the 32 aircraft cells.
std::vector<QPoint> ZonePoints() {
    std::vector<QPoint> points;
    for (int m = 0; m < 11; ++m)
        points.emplace_back(app::Px(10000), app::Px(973 * m + 400));
    for (int n = 0; n < 32; ++n)
        points.emplace_back(app::Px(2316 * (n % 4) + 1158), app::Px(1338 * (n / 4) + 1300));
    return points;
}

// The file the aircraft page shows now.
fs::path ShownPicture(app::MainWindow& window) {
    const std::optional<int> entry = window.session().aircraftPage().picture();
    return entry ? window.session().lastPicturePath(*entry) : fs::path();
}

// Moves that each show another picture, every one decoded already: what the
// page adds over a bare swap of two pixmaps (BM_BarePixmapSwap).
void BM_AircraftPictureChange(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    if (!Unscaled(state, *window))
        return;
    QWidget* panel = window->aircraftPage->picture;
    std::vector<QPoint> changing;
    fs::path last;
    for (QPoint p : ZonePoints()) {
        MoveTo(panel, p);
        if (fs::path shown = ShownPicture(*window); !shown.empty() && shown != last) {
            changing.push_back(p);
            last = shown;
        }
    }
    if (changing.size() < 2) {
        state.SkipWithError("the zones show fewer than two pictures");
        return;
    }
    // Two neighbouring zones, whose pictures the page holds decoded side by
    // side: every move changes the picture and decodes nothing.
    changing.resize(2);
    for (QPoint p : changing) {
        MoveTo(panel, p);
        if (!QTest::qWaitFor([&] { return window->aircraftPage->picturesReady(); }, 10000))
            std::abort();
    }
    std::size_t i = 0;
    int changes = 0;
    int empty = 0;
    for (auto _ : state) {
        MoveTo(panel, changing[i++ % changing.size()]);
        fs::path shown = ShownPicture(*window);
        changes += shown != last;
        empty += window->aircraftPage->picture->picture().isNull();
        last = std::move(shown);
    }
    state.counters["changed"] = benchmark::Counter(changes, benchmark::Counter::kAvgIterations);
    // Moves that found their picture not decoded yet: none, or the figure
    // is not that of a picture change.
    state.counters["not_ready"] = empty;
}
BENCHMARK(BM_AircraftPictureChange)->Unit(benchmark::kMicrosecond);

// A bare widget of Image2's size that shows one of two pixmaps and swaps
// them on every pointer move.
class PixmapSwap : public QWidget {
public:
    explicit PixmapSwap(QSize size) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(size);
        for (int k = 0; k < 2; ++k) {
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient shade(0, 0, size.width(), size.height());
            shade.setColorAt(0, k ? Qt::darkGreen : Qt::darkBlue);
            shade.setColorAt(1, k ? Qt::yellow : Qt::cyan);
            painter.fillRect(image.rect(), shade);
            painter.end();
            pixmaps_[k] = QPixmap::fromImage(image);
        }
    }
    int swaps = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawPixmap(event->rect(), pixmaps_[shown_], event->rect());
    }
    void mouseMoveEvent(QMouseEvent*) override {
        shown_ = 1 - shown_;
        ++swaps;
        update();
    }

private:
    QPixmap pixmaps_[2];
    int shown_ = 0;
};

// Swaps of the bare widget on every pointer move, shown in a window of
// window's size at place, or alone in a window of its own size.
void SwapPixmaps(benchmark::State& state, QSize window, QRect place) {
    QWidget top;
    top.setFixedSize(window);
    auto* widget = new PixmapSwap(place.size());
    widget->setParent(&top);
    widget->move(place.topLeft());
    top.move(0, 0);
    top.show();
    if (!QTest::qWaitForWindowExposed(&top)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    const QPoint points[] = {QPoint(300, 200), QPoint(320, 240)};
    std::size_t i = 0;
    for (auto _ : state)
        MoveTo(widget, points[i++ % 2]);
    state.counters["changed"] =
        benchmark::Counter(widget->swaps, benchmark::Counter::kAvgIterations);
}

// The floor under a picture change: the bare widget at Image2's place in a
// window of the main window's size. Copying a picture into a full-screen
// window's buffer costs more than into one of the picture's size, whatever
// paints it; that is the window's, not the page's.
void BM_BarePixmapSwap(benchmark::State& state) {
    QSize window;
    QRect place;
    {
        app::SplashWindow splash;
        auto main = Start(splash);
        QWidget* picture = main->aircraftPage->picture;
        window = main->size();
        place = QRect(picture->mapTo(main.get(), QPoint(0, 0)), picture->size());
    }
    QApplication::processEvents();
    SwapPixmaps(state, window, place);
}
BENCHMARK(BM_BarePixmapSwap)->Unit(benchmark::kMicrosecond);

// The same alone in a window of its own size: a figure beside the floor.
void BM_BarePixmapSwapAlone(benchmark::State& state) {
    const QSize size(app::Px(app::kAircraftPictureWidth), app::Px(app::kAircraftPictureHeight));
    SwapPixmaps(state, size, QRect(QPoint(0, 0), size));
}
BENCHMARK(BM_BarePixmapSwapAlone)->Unit(benchmark::kMicrosecond);

// Every cache of the processor filled with other memory, as a start-up leaves
// them: the first and the later sweeps over the option rows start alike.
// Twice the size of a large last-level cache.
void ColdCaches() {
    static std::vector<unsigned char> other(64u << 20);
    for (std::size_t i = 0; i < other.size(); i += 64)
        ++other[i];
    benchmark::DoNotOptimize(other.data());
    benchmark::ClobberMemory();
}

// One move onto each option row in turn, each move timed. With a pace, the
// events of that many milliseconds are handled, untimed, before the next
// move: a pointer at 125 Hz leaves 8 ms between its moves, in which the
// picture thread decodes what the last move asked for. Back to back (pace
// 0), a move comes as soon as the last one is painted, which no pointer does,
// and what each move finds decoded is a race with the picture thread.
void SweepOptionRows(benchmark::State& state, QWidget* panel) {
    const int pace = static_cast<int>(state.range(0));
    std::vector<QPoint> rows = ZonePoints();
    rows.resize(app::kOptionRows);
    for (QPoint p : rows) {
        MoveTo(panel, p);
        if (pace > 0) {
            state.PauseTiming();
            QTest::qWait(pace);
            state.ResumeTiming();
        }
    }
}

// The first move onto each option row of a window just started, one row
// after the other, once the window has had the moment a user's first move
// takes to come (the pictures are decoded in that time, or up to 2 s). Time
// per window of eleven moves; ready_ms says how long the decoding took.
void BM_OptionRowsFirstMoves(benchmark::State& state) {
    double readyMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto splash = std::make_unique<app::SplashWindow>();
        auto window = Start(*splash);
        QWidget* panel = window->aircraftPage->picture;
        QElapsedTimer waited;
        waited.start();
        while (!window->aircraftPage->picturesReady() && waited.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        readyMs += static_cast<double>(waited.nsecsElapsed()) / 1e6;
        MoveTo(panel, QPoint(2, 2));  // the margin: no zone
        ColdCaches();
        state.ResumeTiming();
        SweepOptionRows(state, panel);
        state.PauseTiming();
        window.reset();
        splash.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["moves"] = app::kOptionRows;
    state.counters["ready_ms"] = readyMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OptionRowsFirstMoves)
    ->ArgName("pace_ms")
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(12);

// The same eleven moves again in a window that has shown every row once,
// from caches as cold.
void BM_OptionRowsLaterMoves(benchmark::State& state) {
    app::SplashWindow splash;
    auto window = Start(splash);
    QWidget* panel = window->aircraftPage->picture;
    std::vector<QPoint> rows = ZonePoints();
    rows.resize(app::kOptionRows);
    for (QPoint p : rows)
        MoveTo(panel, p);
    for (auto _ : state) {
        state.PauseTiming();
        MoveTo(panel, QPoint(2, 2));
        ColdCaches();
        state.ResumeTiming();
        SweepOptionRows(state, panel);
    }
    state.counters["moves"] = app::kOptionRows;
}
BENCHMARK(BM_OptionRowsLaterMoves)
    ->ArgName("pace_ms")
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);
BENCHMARK(BM_OptionRowsLaterMoves)
    ->ArgName("pace_ms")
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The decoded pictures the aircraft page holds once every zone has been
// shown in a new window, by the cache's own count of its bytes. The growth of
// the resident set over the same sweep (freed heap handed back first) is
// kept beside it: it includes whatever else the sweep keeps.
void BM_DecodedPicturesHeld(benchmark::State& state) {
    double held = 0;
    double grown = 0;
    std::set<fs::path> shown;
    for (auto _ : state) {
        app::SplashWindow splash;
        auto window = Start(splash);
        QWidget* panel = window->aircraftPage->picture;
        MoveTo(panel, QPoint(2, 2));
        ::malloc_trim(0);
        const double before = ResidentMiB();
        for (QPoint p : ZonePoints()) {
            MoveTo(panel, p);
            shown.insert(ShownPicture(*window));
        }
        ::malloc_trim(0);
        grown = ResidentMiB() - before;
        held = static_cast<double>(window->aircraftPage->pictureCache().bytesHeld()) /
               (1024.0 * 1024.0);
    }
    const QSize size(app::Px(app::kAircraftPictureWidth), app::Px(app::kAircraftPictureHeight));
    state.counters["held_MiB"] = held;
    state.counters["rss_growth_MiB"] = grown;
    state.counters["pictures"] = static_cast<double>(shown.size());
    // Each shown once and kept decoded at the panel's size, 4 bytes a pixel.
    state.counters["pictures_MiB"] =
        static_cast<double>(shown.size()) * size.width() * size.height() * 4 / (1024.0 * 1024.0);
}
BENCHMARK(BM_DecodedPicturesHeld)->Unit(benchmark::kMillisecond)->Iterations(1);

// The window on the map page, with the number of targets asked for; none
// (and the benchmark skipped) when the pages would be scaled.
std::unique_ptr<app::MainWindow> StartOnMapPage(benchmark::State& state, app::SplashWindow& splash,
                                                int targets) {
    auto window = Start(splash, targets);
    if (!Unscaled(state, *window))
        return nullptr;
    window->showMapPage();
    QApplication::processEvents();
    return window;
}

// A walk over the map from target to target: every move lands on a target
// other than the last, whose name the page shows and whose row of Tg becomes
// current.
void BM_MapMoveOntoNewTarget(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    app::SplashWindow splash;
    auto window = StartOnMapPage(state, splash, targets);
    if (!window)
        return;
    auto* frame = window->mapPage;
    const std::vector<QPoint> walk =
        TargetWalk(window->session().data().targets, targets > 4096 ? targets / 4096 : 1);
    if (walk.size() < 2) {
        state.SkipWithError("no walk from target to target");
        return;
    }
    // Sites share names: a new target is told by its row.
    const app::TargetMapPage& page = window->session().mapPage();
    std::size_t i = 0;
    int named = 0;
    int last = page.currentRow();
    for (auto _ : state) {
        MoveTo(frame->mapPicture, walk[i++ % walk.size()]);
        named += !frame->pointedName->text().isEmpty() && page.currentRow() != last;
        last = page.currentRow();
    }
    state.counters["new_target"] = benchmark::Counter(named, benchmark::Counter::kAvgIterations);
    state.counters["walk"] = static_cast<double>(walk.size());
}
BENCHMARK(BM_MapMoveOntoNewTarget)
    ->Arg(tools::kDemoTargetCount)
    ->Arg(kCrowd)
    ->Unit(benchmark::kMicrosecond);

// Moves within the map over no target, the map full of targets elsewhere:
// the names stay empty, nothing but the hover test runs.
void BM_MapMoveOverNoTarget(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    app::SplashWindow splash;
    auto window = StartOnMapPage(state, splash, targets);
    if (!window)
        return;
    auto* frame = window->mapPage;
    const std::vector<QPoint> points = ClearPoints(window->session().data().targets, 256);
    if (points.size() < 2) {
        state.SkipWithError("no point of the map is clear of targets");
        return;
    }
    MoveTo(frame->mapPicture, points.back());
    std::size_t i = 0;
    int named = 0;
    for (auto _ : state) {
        MoveTo(frame->mapPicture, points[i++ % points.size()]);
        named += !frame->pointedName->text().isEmpty();
    }
    state.counters["named"] = benchmark::Counter(named, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapMoveOverNoTarget)->Arg(kCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen screen of a common desktop, large enough for the pages
    // unscaled.
    QTemporaryDir config;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString file = config.filePath("screen.json");
        QFile json(file);
        if (json.open(QIODevice::WriteOnly)) {
            json.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,
                           "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            json.close();
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toLocal8Bit());
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
