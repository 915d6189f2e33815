#pragma once

#include <cstdint>
#include <vector>

namespace sortie::tools {

// The demo world on the game's tile grid: 640 columns by 320 rows, row 0 at
// the top, tile k in column k % 640 and row k / 640.
inline constexpr int kDemoColumns = 640;
inline constexpr int kDemoRows = 320;
inline constexpr int kDemoTiles = kDemoColumns * kDemoRows;

// The tile type of sea (the low six bits of a tile byte).
inline constexpr std::uint8_t kSeaType = 2;

// Which land a tile belongs to: the island in the north-west or the continent
// to its south and east.
enum class Land : std::uint8_t { Sea, Island, Continent };

struct DemoTerrain {
    std::vector<std::uint16_t> heights;   // per tile as written, 1 to 255; 0 at sea
    std::vector<std::uint16_t> relief;    // per tile, unscaled: types and targets follow it
    std::vector<std::uint8_t> tiles;      // tile bytes: type in the low six bits
    std::vector<Land> land;               // per tile
    std::vector<std::uint16_t> seaSteps;  // steps to the nearest sea tile; 0 at sea
};

// The generated world; the same every time.
DemoTerrain BuildDemoTerrain();

}  // namespace sortie::tools
