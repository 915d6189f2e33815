#include "gamedata/targets.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "gamedata/byte_reader.h"
#include "gamedata/data_file.h"
#include "gamedata/path_text.h"

namespace sortie::gamedata {

// targets.dat, little-endian:
//   0        4 bytes   header, not interpreted
//   4 + 32n  32 bytes  record n, for every such offset before the end of the file
// A record, bytes numbered 1 to 32 as the columns of Tg number them:
//   1-4    i32  X in world units      5-8    i32  second coordinate (Z on the map)
//   9-16   not interpreted            17-18  u16  name index into tarnames.str
//   19-32  not interpreted (headed "#Recs", "StRecL/H", "BaseL/H" in Tg)
// A last record that the file ends inside reads 0 for its missing bytes.
namespace {

constexpr const char* kTargetsFile = "targets.dat";
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kXAt = 0;
constexpr std::size_t kZAt = 4;
constexpr std::size_t kNameIndexAt = 16;

constexpr int kTgColumns = 34;
constexpr int kNameColumn = 33;
constexpr int kNarrowWidth = 360;  // columns 1 to 16
constexpr int kWideWidth = 480;    // columns 17 to 33

// A record number is 16 bits wide (an airfield names its target by one).
constexpr std::uint64_t kLargestFile = kHeaderSize + kTargetRecordSize * std::uint64_t{65536};

std::size_t recordOffset(std::size_t n) {
    return kHeaderSize + kTargetRecordSize * n;
}

std::string_view nameAt(const std::vector<std::string>& names, std::size_t index) {
    return index < names.size() ? std::string_view(names[index]) : std::string_view();
}

// Names are mostly short: a block holds some thousands.
constexpr std::size_t kNameBlock = 16 * 1024;

// Row 0 of Tg; the bytes without a heading have an empty one.
constexpr std::array<std::string_view, kTgColumns> kTgHeaders = {
    kTargetsFile, "X1", "X2",    "X3",     "X4",     "Y1", "Y2", "Y3",    "Y4",
    "",           "",   "",      "",       "",       "",   "",   "",      "TstrL",
    "TstrH",      "",   "#Recs", "StRecL", "StRecH", "",   "",   "BaseL", "BaseH",
    "",           "",   "",      "",       "",       "",   ""};

}  // namespace

TargetName NameStore::keep(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    bytes_ += name.size();
    if (name.size() > kNameBlock / 4) {
        // A long name gets a block of its own; the current block keeps its room.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(name.size()));
        std::memcpy(blocks_.back().get(), name.data(), name.size());
        return TargetName(std::string_view(blocks_.back().get(), name.size()));
    }
    if (name.size() > free_) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kNameBlock));
        next_ = blocks_.back().get();
        free_ = kNameBlock;
    }
    char* place = next_;
    std::memcpy(place, name.data(), name.size());
    next_ += name.size();
    free_ -= name.size();
    return TargetName(std::string_view(place, name.size()));
}

NameStore& TargetTable::store() {
    if (!names_) {
        names_ = std::make_shared<NameStore>();
    }
    return *names_;
}

Target& TargetTable::add(std::string_view name) {
    const TargetName kept = store().keep(name);
    Target& target = targets.emplace_back();
    target.record = static_cast<int>(targets.size()) - 1;
    target.name = kept;
    return target;
}

int TargetTable::columns() const {
    return kTgColumns;
}

int TargetTable::columnWidth(int column) const {
    if (column == 0) {
        return 0;
    }
    return column <= 16 ? kNarrowWidth : kWideWidth;
}

std::string TargetTable::cellText(int row, int column) const {
    if (row == 0) {
        return std::string(kTgHeaders[column]);
    }
    const Target& target = targets[row - 1];
    if (column == 0) {
        return std::to_string(target.record);
    }
    if (column == kNameColumn) {
        return std::string(target.name);
    }
    return ByteText(target.bytes[column - 1]);
}

Result<std::vector<std::string>> LoadTargetNames(const GameFolders& folders,
                                                 const std::vector<std::string>& targetNames) {
    Result<DataFile> file = ReadDataFile(folders, kTargetsFile, kLargestFile);
    if (!file) {
        return file.error();
    }
    try {
        ByteReader reader(file->bytes, PathToUtf8(file->path));
        const std::size_t count = RecordCount(reader.size(), kHeaderSize, kTargetRecordSize);
        std::vector<std::string> targetList;
        targetList.reserve(count);
        for (std::size_t n = 0; n < count; ++n) {
            targetList.emplace_back(
                nameAt(targetNames, reader.u16OrZero(recordOffset(n) + kNameIndexAt)));
        }
        return targetList;
    } catch (const std::bad_alloc&) {
        return TooLargeToHold(*file);
    }
}

TargetTable ParseTargets(std::span<const std::uint8_t> bytes,
                         const std::vector<std::string>& targetList) {
    ByteReader reader(bytes, kTargetsFile);
    const std::size_t count = RecordCount(reader.size(), kHeaderSize, kTargetRecordSize);

    TargetTable table;
    table.targets.reserve(count);
    NameStore& store = table.store();
    // Records that share a name index mostly share the name: kept once.
    std::vector<TargetName> keptByIndex;
    for (std::size_t n = 0; n < count; ++n) {
        Target& target = table.targets.emplace_back();
        target.record = static_cast<int>(n);
        reader.copyPadded(recordOffset(n), target.bytes);
        target.X = LittleI32(target.bytes.data() + kXAt);
        target.Z = LittleI32(target.bytes.data() + kZAt);
        target.nameIndex = LittleU16(target.bytes.data() + kNameIndexAt);
        const std::string_view name = nameAt(targetList, n);
        if (target.nameIndex >= keptByIndex.size()) {
            keptByIndex.resize(std::size_t{target.nameIndex} + 1);
        }
        TargetName& kept = keptByIndex[target.nameIndex];
        if (kept != name) {
            kept = store.keep(name);
        }
        target.name = kept;
    }
    return table;
}

Result<TargetTable> ReadTargetTable(const GameFolders& folders,
                                    const std::vector<std::string>& targetList) {
    Result<DataFile> file = ReadDataFile(folders, kTargetsFile, kLargestFile);
    if (!file) {
        return file.error();
    }
    try {
        return ParseTargets(file->bytes, targetList);
    } catch (const std::bad_alloc&) {
        return TooLargeToHold(*file);
    }
}

}  // namespace sortie::gamedata
