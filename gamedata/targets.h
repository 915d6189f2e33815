#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/grid.h"
#include "gamedata/result.h"

namespace sortie::gamedata {

inline constexpr int kTargetRecordSize = 32;

// One record of targets.dat, typed.
struct Target {
    int record = 0;                                       // counted from 0 in file order
    std::array<std::uint8_t, kTargetRecordSize> bytes{};  // 0 where the file ends inside it
    std::int32_t X = 0;                                   // bytes 1-4, world units
    std::int32_t Z = 0;                                   // bytes 5-8 ("Y"), plotted on the Z axis
    std::uint16_t nameIndex = 0;                          // bytes 17-18, into tarnames.str
    std::string name;                                     // targetList entry of the record
    bool airfield = false;                                // some airfield names this target
};

// The target table: the records typed, shown as Tg (34 columns; row 0 the
// headers, row r record r - 1: its number, its 32 bytes, its name).
struct TargetTable final : Grid {
    std::vector<Target> targets;

    int rows() const override { return static_cast<int>(targets.size()) + 1; }
    int columns() const override;
    int columnWidth(int column) const override;
    std::string cellText(int row, int column) const override;
};

// targetList: the name of each record of targets.dat, looked up by its name index
// (read unsigned) in the target names, empty past the end of that list.
// targets.dat is found with DataFilePath when it is opened; a file in neither
// folder, or one that cannot be read, is an Error.
Result<std::vector<std::string>> LoadTargetNames(const GameFolders& folders,
                                                 const std::vector<std::string>& targetNames);

// Parses the bytes of targets.dat with the names of targetList (empty past its
// end). Any bytes give a table: a file shorter than its 4-byte header has no
// records, a last record cut short reads 0 for its missing bytes.
TargetTable ParseTargets(std::span<const std::uint8_t> bytes,
                         const std::vector<std::string>& targetList);

// Reads targets.dat (found with DataFilePath when it is opened) into the
// target table. A file in neither folder, or one that cannot be read, is an
// Error.
Result<TargetTable> ReadTargetTable(const GameFolders& folders,
                                    const std::vector<std::string>& targetList);

}  // namespace sortie::gamedata
