#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/grid.h"
#include "gamedata/result.h"
#include "gamedata/targets.h"

namespace sortie::gamedata {

inline constexpr int kAirfieldRecordSize = 44;

// The airfield records, shown as ADat (45 columns; row 0 the headers, row r
// airfield record r - 1: in column 0 the name of its target when the target
// exists, else its own record number, then its 44 bytes), and the target
// record number (bytes 37-38) of each airfield.
struct AirfieldTable final : Grid {
    std::vector<std::array<std::uint8_t, kAirfieldRecordSize>> records;  // 0 past the file's end
    std::vector<std::string> names;  // column 0 of each airfield row
    std::vector<int> targetRecords;

    int rows() const override { return static_cast<int>(records.size()) + 1; }
    int columns() const override;
    int columnWidth(int column) const override;
    std::string cellText(int row, int column) const override;
};

// Parses the bytes of Airfield.dat against the target table and sets
// Target::airfield of every target whose name NamesAnAirfield. Any bytes give
// a table: a file shorter than its header has no airfields.
AirfieldTable ParseAirfields(std::span<const std::uint8_t> bytes, TargetTable& targets);

// Reads Airfield.dat (found with DataFilePath when it is opened); runs after
// TargDat. A file in neither folder, or one that cannot be read, is an Error
// and leaves targets untouched.
Result<AirfieldTable> ReadAirfieldTable(const GameFolders& folders, TargetTable& targets);

// The valid-airbase test: true when column 0 of some airfield row is exactly
// name (case-sensitive), so an airfield whose record number is out of range
// matches a target named with those digits.
bool NamesAnAirfield(const AirfieldTable& airfields, std::string_view name);

}  // namespace sortie::gamedata
