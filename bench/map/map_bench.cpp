// The terrain build against loading its result, the map page's hover, and
// the markers of a map full of targets.
//   goal: BM_BuildTerrainMap <= 2 x BM_LoadTerrainMap; BM_PointerMove < 0.2 ms;
//   BM_DrawMarkers at 65,535 targets <= 10 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/logic/map_page.h"
#include "gamedata/byte_reader.h"
#include "map/markers.h"
#include "map/terrain_map.h"
#include "tests/support/bitmap_reader.h"
#include "tools/demo_game/demo_game.h"
#include "tools/demo_game/demo_targets.h"
#include "tools/demo_game/demo_terrain.h"

namespace {

namespace fs = std::filesystem;
using namespace sortie;

// The demo game folder in a temporary directory, made once for the program.
struct DemoFolder {
    fs::path dir;
    gamedata::GameFolders folders;
    bool ok = false;

    DemoFolder() {
        dir = fs::temp_directory_path() / ("sortie-map-bench-" + std::to_string(::getpid()));
        folders = gamedata::FoldersFor(dir);
        ok = tools::MakeDemoGame(dir, dir / "no data folder").ok() &&
             map::BuildTerrainMap(folders).ok();
    }
    ~DemoFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const DemoFolder& Demo() {
    static DemoFolder folder;
    return folder;
}

// The build at start-up: MyWorld.bmp is missing, which is when TargDisplay
// builds it.
void BM_BuildTerrainMap(benchmark::State& state) {
    const DemoFolder& demo = Demo();
    if (!demo.ok) {
        state.SkipWithError("the demo folder could not be made");
        return;
    }
    const fs::path bmp = map::TerrainMapPath(demo.folders);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(bmp);
        state.ResumeTiming();
        auto built = map::BuildTerrainMap(demo.folders);
        benchmark::DoNotOptimize(built);
    }
}
BENCHMARK(BM_BuildTerrainMap)->Unit(benchmark::kMillisecond);

// The same with a progress report for every tile, as the splash shows it.
void BM_BuildTerrainMapWithProgress(benchmark::State& state) {
    const DemoFolder& demo = Demo();
    const fs::path bmp = map::TerrainMapPath(demo.folders);
    int last = 0;
    auto note = [&last](int n) { last = n; };
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(bmp);
        state.ResumeTiming();
        auto built = map::BuildTerrainMap(demo.folders, map::ProgressCallback::Of(note));
        benchmark::DoNotOptimize(built);
    }
    benchmark::DoNotOptimize(last);
}
BENCHMARK(BM_BuildTerrainMapWithProgress)->Unit(benchmark::kMillisecond);

// "Make a new map": the new picture is renamed over the old one, which makes
// the file system write it out at once (ext4 does so for a replacing rename).
void BM_RebuildTerrainMap(benchmark::State& state) {
    const DemoFolder& demo = Demo();
    for (auto _ : state) {
        auto built = map::BuildTerrainMap(demo.folders);
        benchmark::DoNotOptimize(built);
    }
}
BENCHMARK(BM_RebuildTerrainMap)->Unit(benchmark::kMillisecond);

// The terrain alone, in memory: what the drawing costs.
void BM_DrawTerrain(benchmark::State& state) {
    const DemoFolder& demo = Demo();
    auto hm = gamedata::ReadWholeFile(gamedata::DataFilePath(demo.folders, map::kHeightMapName));
    auto tm = gamedata::ReadWholeFile(gamedata::DataFilePath(demo.folders, map::kTileMapName));
    auto heights = map::HeightMap::Parse(*hm, "eaw16.hm");
    auto tiles = map::TileMap::Parse(*tm, "eaw.tm");
    if (!heights || !tiles) {
        state.SkipWithError("the demo maps cannot be read");
        return;
    }
    for (auto _ : state) {
        map::Picture picture = map::DrawTerrain(*heights, *tiles);
        benchmark::DoNotOptimize(picture.rgb.data());
    }
}
BENCHMARK(BM_DrawTerrain)->Unit(benchmark::kMillisecond);

void BM_LoadTerrainMap(benchmark::State& state) {
    const DemoFolder& demo = Demo();
    const std::string path = map::TerrainMapPath(demo.folders).string();
    for (auto _ : state) {
        sortie::fixture::BitmapPixels pixels = sortie::fixture::LoadBitmapPixels(path);
        benchmark::DoNotOptimize(pixels.rgb.get());
    }
}
BENCHMARK(BM_LoadTerrainMap)->Unit(benchmark::kMillisecond);

// 350 targets over the world; the pointer sweeps it, mostly over no marker,
// which scans every row.
void BM_PointerMove(benchmark::State& state) {
    gamedata::TargetTable table;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> x(-41943040, 125829119);
    std::uniform_int_distribution<std::int32_t> z(-461373440, -377487361);
    for (int n = 0; n < 350; ++n) {
        gamedata::Target& t = table.add("Target number " + std::to_string(n));
        t.X = x(random);
        t.Z = z(random);
        t.airfield = n % 5 == 0;
    }
    app::TargetMapPage page;
    page.TargShow(table);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 1024; ++i) {
        points.push_back({static_cast<float>(x(random)), static_cast<float>(z(random))});
    }
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto [px, py] = points[i++ % points.size()];
        benchmark::DoNotOptimize(page.pointerMoved(px, py));
        hits += page.currentRow() != 0;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

// The demo's targets and plain sites over the land, count in all.
gamedata::TargetTable CrowdedTable(int count) {
    gamedata::TargetTable table;
    for (const tools::DemoTarget& d :
         tools::PlaceCrowdedDemoTargets(tools::BuildDemoTerrain(), count)) {
        gamedata::Target& t = table.add(d.name);
        t.X = d.X;
        t.Z = d.Z;
        t.airfield = d.kind == tools::DemoTargetKind::Airfield;
    }
    return table;
}

// The hover test alone among the demo's crowd: the pointer at random
// places over the world, and on a target every other move.
void BM_PointerMoveCrowded(benchmark::State& state) {
    const gamedata::TargetTable table = CrowdedTable(static_cast<int>(state.range(0)));
    app::TargetMapPage page;
    page.TargShow(table);
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> x(-41943040, 125829119);
    std::uniform_int_distribution<std::int32_t> z(-461373440, -377487361);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 1024; ++i) {
        const gamedata::Target& t = table.targets[random() % table.targets.size()];
        points.push_back({static_cast<float>(x(random)), static_cast<float>(z(random))});
        points.push_back({static_cast<float>(t.X), static_cast<float>(t.Z)});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto [px, py] = points[i++ % points.size()];
        benchmark::DoNotOptimize(page.pointerMoved(px, py));
    }
}
BENCHMARK(BM_PointerMoveCrowded)
    ->Arg(tools::kDemoTargetCount)
    ->Arg(tools::kMostDemoTargets)
    ->Unit(benchmark::kMicrosecond);

// The start-up's share of the map page's model: the targets taken in and
// indexed by cells.
void BM_TargShow(benchmark::State& state) {
    const gamedata::TargetTable table = CrowdedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        app::TargetMapPage page;
        page.TargShow(table);
        benchmark::DoNotOptimize(page.rows());
    }
}
BENCHMARK(BM_TargShow)
    ->Arg(tools::kDemoTargetCount)
    ->Arg(tools::kMostDemoTargets)
    ->Unit(benchmark::kMillisecond);

// The one drawing of the markers the map page lays over the terrain.
void BM_DrawMarkers(benchmark::State& state) {
    app::TargetMapPage page;
    page.TargShow(CrowdedTable(static_cast<int>(state.range(0))));
    const std::vector<map::PixelCircle> circles = page.MarkerCircles();
    for (auto _ : state) {
        map::Picture picture =
            map::DrawMarkers(circles, map::world::kPictureWidth, map::world::kPictureHeight);
        benchmark::DoNotOptimize(picture.rgb.data());
    }
    state.counters["circles"] = static_cast<double>(circles.size());
}
BENCHMARK(BM_DrawMarkers)
    ->Arg(tools::kDemoTargetCount)
    ->Arg(tools::kMostDemoTargets)
    ->Unit(benchmark::kMillisecond);

// The same from the targets: the circles decided, then drawn.
void BM_MarkerOverlay(benchmark::State& state) {
    app::TargetMapPage page;
    page.TargShow(CrowdedTable(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        map::Picture picture = page.MarkerOverlay();
        benchmark::DoNotOptimize(picture.rgb.data());
    }
}
BENCHMARK(BM_MarkerOverlay)
    ->Arg(tools::kDemoTargetCount)
    ->Arg(tools::kMostDemoTargets)
    ->Unit(benchmark::kMillisecond);

}  // namespace
