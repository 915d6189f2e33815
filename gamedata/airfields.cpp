#include "gamedata/airfields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>

#include "gamedata/byte_reader.h"
#include "gamedata/data_file.h"

namespace sortie::gamedata {

// Airfield.dat, little-endian:
//   0        4 bytes   header, not interpreted
//   4 + 44n  44 bytes  record n, for every such offset before the end of the file
// A record, bytes numbered 1 to 44 as the columns of ADat number them:
//   1-36   not interpreted
//   37-38  u16  record number of the airfield's target in targets.dat
//   39-44  not interpreted
// A last record that the file ends inside reads 0 for its missing bytes.
namespace {

constexpr const char* kAirfieldsFile = "Airfield.dat";
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kTargetRecordAt = 36;
// Each airfield names its target by a 16-bit record number: no game has more.
constexpr std::uint64_t kLargestFile = kHeaderSize + kAirfieldRecordSize * std::uint64_t{65536};

constexpr int kADatColumns = kAirfieldRecordSize + 1;
constexpr int kByteWidth = 360;

}  // namespace

int AirfieldTable::columns() const {
    return kADatColumns;
}

int AirfieldTable::columnWidth(int column) const {
    return column == 0 ? 0 : kByteWidth;
}

std::string AirfieldTable::cellText(int row, int column) const {
    if (row == 0) {
        // The file's name, then the byte numbers 1 to 44.
        return column == 0 ? std::string(kAirfieldsFile) : std::to_string(column);
    }
    if (column == 0) {
        return names[row - 1];
    }
    return ByteText(records[row - 1][column - 1]);
}

bool NamesAnAirfield(const AirfieldTable& airfields, std::string_view name) {
    for (const std::string& own : airfields.names) {
        if (own == name) {
            return true;
        }
    }
    return false;
}

AirfieldTable ParseAirfields(std::span<const std::uint8_t> bytes, TargetTable& targets) {
    ByteReader reader(bytes, kAirfieldsFile);
    const std::size_t count = RecordCount(reader.size(), kHeaderSize, kAirfieldRecordSize);
    const std::size_t targetCount = targets.targets.size();

    AirfieldTable table;
    table.records.resize(count);
    table.names.reserve(count);
    table.targetRecords.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        auto& record = table.records[n];
        reader.copyPadded(kHeaderSize + kAirfieldRecordSize * n, record);
        const std::uint16_t t = LittleU16(record.data() + kTargetRecordAt);
        table.targetRecords.push_back(t);
        // Named after its target when that exists (strict bound), else its own
        // record number.
        table.names.push_back(t < targetCount ? std::string(targets.targets[t].name)
                                              : std::to_string(n));
    }

    // A target is an airbase when some airfield row carries its exact name,
    // whichever way that row got its text.
    const std::unordered_set<std::string_view> names(table.names.begin(), table.names.end());
    for (Target& target : targets.targets) {
        target.airfield = names.contains(target.name);
    }
    return table;
}

Result<AirfieldTable> ReadAirfieldTable(const GameFolders& folders, TargetTable& targets) {
    Result<DataFile> file = ReadDataFile(folders, kAirfieldsFile, kLargestFile);
    if (!file) {
        return file.error();
    }
    try {
        return ParseAirfields(file->bytes, targets);
    } catch (const std::bad_alloc&) {
        return TooLargeToHold(*file);
    }
}

}  // namespace sortie::gamedata
