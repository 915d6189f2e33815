#include "gamedata/string_table.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "gamedata/byte_reader.h"
#include "gamedata/data_file.h"
#include "gamedata/path_text.h"
#include "gamedata/windows1252.h"

namespace sortie::gamedata {

// String-table (.str) file, little-endian, every 16-bit field read unsigned:
//   0   u16  S, the number of bytes after the 8-byte header
//   2   u16  not read
//   4   u16  N, the number of strings
//   6   u16  not read
//   8   N entries of 4 bytes: u16 offset(k) counted from byte 8, u16 not read
//   8 + offset(k)  the bytes of string k, then one terminator byte
// String k spans offset(k) to offset(k + 1), the last one to S; the last byte
// of a span is the terminator and is dropped whatever its value.
namespace {

constexpr std::size_t kAreaSizeAt = 0;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kOffsetTableAt = 8;
constexpr std::size_t kOffsetEntrySize = 4;
// The offsets count from byte 8 and reach no further than 8 + 65535, which
// lies inside the longest offset table: no field reaches past its end.
constexpr std::uint64_t kLargestFile = kOffsetTableAt + kOffsetEntrySize * 65535;  // 262148

}  // namespace

Result<std::vector<std::string>> ParseStringTable(std::span<const std::uint8_t> bytes,
                                                  const std::string& fileName) {
    ByteReader reader(bytes, fileName);
    if (!reader.hasAt(0, kHeaderSize)) {
        return reader.errorAt(0, Say("file ends inside its 8-byte header"));
    }
    const std::uint8_t* data = bytes.data();
    const long area = LittleU16(data + kAreaSizeAt);
    const std::size_t count = LittleU16(data + kCountAt);
    if (!reader.hasAt(kOffsetTableAt, kOffsetEntrySize * count)) {
        // Name the first entry that the file does not hold in full.
        std::size_t held = (bytes.size() - kOffsetTableAt) / kOffsetEntrySize;
        return reader.errorAt(
            kOffsetTableAt + kOffsetEntrySize * held,
            Say("file ends inside its offset table of %1 entries", std::to_string(count)));
    }
    auto offsetOf = [&](std::size_t k) -> long {
        return LittleU16(data + kOffsetTableAt + kOffsetEntrySize * k);
    };

    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const long start = offsetOf(k);
        const long end = k + 1 < count ? offsetOf(k + 1) : area;
        const long span = end - start;
        if (span <= 1) {
            strings.emplace_back();  // still takes its position
            continue;
        }
        // A span that runs past the end of the file ends there.
        strings.push_back(DecodeWindows1252(reader.clampedSpan(
            kHeaderSize + static_cast<std::size_t>(start), static_cast<std::size_t>(span - 1))));
    }
    return strings;
}

Result<std::vector<std::string>> LoadStringList(const GameFolders& folders, std::string_view name) {
    Result<DataFile> file = ReadDataFile(folders, name, kLargestFile);
    if (!file) {
        return file.error();
    }
    try {
        return ParseStringTable(file->bytes, PathToUtf8(file->path));
    } catch (const std::bad_alloc&) {
        return TooLargeToHold(*file);
    }
}

}  // namespace sortie::gamedata
