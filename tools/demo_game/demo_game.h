#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/result.h"

namespace sortie::tools {

// A complete game folder made from nothing, for trying the program without
// the game. Everything is generated from fixed seeds: the same bytes on every
// run and every machine.

// The 30 aircraft names of pnames.str in the order the nation rule expects:
// entries 0-8 US, 9-15 British, 16-29 German. Entry 9 (Spitfire Mk I) and 10
// (Hurricane Mk I) are the start-up picks of the own flights, 16 (Bf 109E) and
// 19 (Bf 110C) those of the enemy.
std::vector<std::string> DemoAircraftNames();

// What each demo aircraft was built for, which its cell in the demo's
// pictures shows by its outline: single-engined fighters, twin-engined heavy
// fighters, and bombers (the dive bomber and the jet bomber among them).
enum class DemoAircraftRole : std::uint8_t { Fighter, HeavyFighter, Bomber };

// The role of each name of DemoAircraftNames, in the same order.
std::vector<DemoAircraftRole> DemoAircraftRoles();

// eaw16.hm: 409600 bytes, the 16-bit little-endian height of every tile.
std::vector<std::uint8_t> DemoHeightMap();

// eaw.tm: 204800 tile bytes, sea of type 2; a few tiles of every type carry
// bits in the two upper bits as well.
std::vector<std::uint8_t> DemoTileMap();

enum class DemoTargetKind : std::uint8_t { Town, Port, Bridge, Factory, Radar, Airfield };

struct DemoTarget {
    std::string name;  // raw Windows-1252 bytes
    DemoTargetKind kind = DemoTargetKind::Town;
    bool onIsland = false;  // the island in the north-west, else the continent
    int column = 0;         // the tile it stands on
    int row = 0;
    std::int32_t X = 0;  // world units
    std::int32_t Z = 0;
};

// The targets of targets.dat in record order, each on land of the demo maps.
// Record 95 (the start-up home base) is an airfield on the island near the
// strait, record 127 (the start-up target) a works on the continent across it.
std::vector<DemoTarget> DemoTargets();

inline constexpr int kDemoHomeBaseRecord = 95;
inline constexpr int kDemoTargetRecord = 127;

// The eleven lines of the sample results.txt (CR LF line ends).
std::string DemoResults();

struct DemoGameReport {
    int aircraft = 0;
    int targets = 0;
    int airfields = 0;
    bool zotCopied = false;        // dataFolder existed and was copied to ZOT/
    bool staleMapRemoved = false;  // MyWorld.bmp was removed because the maps changed
};

// Writes the demo game folder into dir, creating it when needed: pnames.str,
// tarnames.str, targets.dat, Airfield.dat, eaw16.hm, eaw.tm, results.txt, an
// empty Savedata/ and, when dataFolder exists, a copy of it as ZOT/. Each file
// is written whole under a temporary name and then renamed over the old one.
// Over an existing folder the generated files are replaced; Savedata/ and any
// other files are kept, and so is MyWorld.bmp unless the new maps differ from
// the ones it was drawn from. Returns an Error naming the path that could not
// be made or written (files written before it stay).
Result<DemoGameReport> MakeDemoGame(const std::filesystem::path& dir,
                                    const std::filesystem::path& dataFolder);

// The demo's own targets.
inline constexpr int kDemoTargetCount = 300;
// The most targets a mission can name: records 0 to 65534.
inline constexpr int kMostDemoTargets = 65535;

// The same folder with targets more than the demo's own (PlaceCrowdedDemoTargets),
// for trying the program on a crowded map. targets is at most kMostDemoTargets;
// kDemoTargetCount or fewer makes the demo folder itself.
Result<DemoGameReport> MakeDemoGame(const std::filesystem::path& dir,
                                    const std::filesystem::path& dataFolder, int targets);

}  // namespace sortie::tools
