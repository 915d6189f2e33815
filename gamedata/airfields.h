#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/grid.h"
#include "gamedata/result.h"
#include "gamedata/targets.h"

namespace sortie::gamedata {

inline constexpr int kAirfieldRecordSize = 44;

// ADat in the shape the map page shows (45 columns; row r holds airfield
// record r - 1, named after its target when the target exists) and the
// target record number of each airfield.
struct AirfieldTable {
    Grid ADat;
    std::vector<int> targetRecords;
};

// Parses Airfield.dat and marks the targets that an airfield names.
AirfieldTable ParseAirfields(std::span<const std::uint8_t> bytes, TargetTable& targets);

// Reads Airfield.dat (found with ResolveDataFile); runs after TargDat.
Result<AirfieldTable> AFShow(const GameFolders& folders, TargetTable& targets);

}  // namespace sortie::gamedata
