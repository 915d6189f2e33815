#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/grid.h"
#include "gamedata/result.h"

namespace sortie::gamedata {

inline constexpr int kTargetRecordSize = 32;

class NameStore;

// A target's name: a view of the names its table keeps (NameStore), valid
// while that store lives; a string literal lasts as long. A view of a string
// of the caller's could outlive it, so none is taken: a name that is not
// literal is kept by TargetTable::add.
class TargetName : public std::string_view {
public:
    constexpr TargetName() = default;
    constexpr TargetName(const char* literal) : std::string_view(literal) {}
    TargetName(const std::string&) = delete;
    TargetName(std::string&&) = delete;

    friend std::string operator+(const TargetName& name, std::string_view after) {
        return std::string(name).append(after);
    }
    friend std::string operator+(std::string_view before, const TargetName& name) {
        return std::string(before).append(name);
    }

private:
    friend class NameStore;
    constexpr explicit TargetName(std::string_view kept) : std::string_view(kept) {}
};

// The names of a target table, each copied once into blocks that never move,
// so that every TargetName taken from it stays valid while the store lives:
// the table and whatever keeps its names (the map page) share it.
class NameStore {
public:
    TargetName keep(std::string_view name);
    // The characters held, for the benchmarks.
    std::size_t bytes() const { return bytes_; }

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;  // the room left in the block being filled
    std::size_t free_ = 0;
    std::size_t bytes_ = 0;
};

// One record of targets.dat, typed: 64 bytes, the name a view.
struct Target {
    int record = 0;                                       // counted from 0 in file order
    std::array<std::uint8_t, kTargetRecordSize> bytes{};  // 0 where the file ends inside it
    std::int32_t X = 0;                                   // bytes 1-4, world units
    std::int32_t Z = 0;                                   // bytes 5-8 ("Y"), plotted on the Z axis
    std::uint16_t nameIndex = 0;                          // bytes 17-18, into tarnames.str
    bool airfield = false;                                // some airfield names this target
    TargetName name;                                      // targetList entry of the record
};

// The target table: the records typed, shown as Tg (34 columns; row 0 the
// headers, row r record r - 1: its number, its 32 bytes, its name). Copies
// share the store of names.
struct TargetTable final : Grid {
    std::vector<Target> targets;

    int rows() const override { return static_cast<int>(targets.size()) + 1; }
    int columns() const override;
    int columnWidth(int column) const override;
    std::string cellText(int row, int column) const override;

    // A record after the last, numbered and named, the name kept in the
    // table's store; its place and bytes are the caller's to set.
    Target& add(std::string_view name);
    // The store of the names, to be kept by whoever keeps views of them.
    std::shared_ptr<const NameStore> names() const { return names_; }

private:
    friend TargetTable ParseTargets(std::span<const std::uint8_t>, const std::vector<std::string>&);
    NameStore& store();

    std::shared_ptr<NameStore> names_;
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
