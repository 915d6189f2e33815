/*
 * Finds a named data file in the game folder or the data folder and reads it whole or only its
 * start. Both public readers run the same two steps: findDataFile settles the path and the size,
 * then readStart fills in the bytes, the DataFile being moved from one to the other. Failures come
 * back as Error values; running out of memory during the read is turned into one as well.
 */
#include "gamedata/data_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "gamedata/byte_reader.h"
#include "gamedata/path_text.h"
#include "gamedata/plain_file.h"
#include "gamedata/platform.h"

namespace sortie::gamedata {

namespace {

Error missingError(const GameFolders& folders, std::string_view name) {
    std::string file(name);
    return MakeError(file, std::nullopt, ErrorKind::Missing,
                     Say("\"%1\" was found in neither %2 nor %3", file, PathToUtf8(folders.gameDir),
                         PathToUtf8(folders.dataDir)));
}

Error ioError(const std::filesystem::path& path) {
    return ReadFailure(path);
}

// A file found in neither folder: said as what stands under its name instead
// (a folder, a pipe) when something does, the game folder's first.
Error notFound(const GameFolders& folders, std::string_view name) {
    for (const std::filesystem::path* folder : {&folders.gameDir, &folders.dataDir}) {
        std::filesystem::path there = *folder / "";
        there += PathFromUtf8(name).native();  // as text: see LocateFile
        if (std::optional<Phrase> kind = NotAPlainFile(there)) {
            return MakeError("", std::nullopt, ErrorKind::Missing, std::move(*kind));
        }
    }
    return missingError(folders, name);
}

Error tooLong(const std::filesystem::path& path, std::uint64_t size, std::uint64_t largest,
              bool atLeast) {
    return MakeError(PathToUtf8(path), std::nullopt, ErrorKind::Damaged,
                     atLeast
                         ? Say("is at least %1 bytes long; no game holds one longer than %2 bytes",
                               std::to_string(size), std::to_string(largest))
                         : Say("is %1 bytes long; no game holds one longer than %2 bytes",
                               std::to_string(size), std::to_string(largest)));
}

// The file called name where DataFilePath finds it, and its size; no bytes
// read yet.
Result<DataFile> findDataFile(const GameFolders& folders, std::string_view name) {
    std::filesystem::path path = DataFilePath(folders, name);
    // DataFilePath gives a path in the data folder even when nothing is there, so the file is
    // tested before its size is asked.
    if (!FileExists(path)) {
        return notFound(folders, name);
    }
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size) {
        return ioError(path);
    }
    return DataFile{std::move(path), {}, *size};
}

// Reads at most limit bytes of the file found.
Result<DataFile> readStart(DataFile file, std::uint64_t limit) {
    // Where size_t is narrower than 64 bits, a plain cast could turn a large limit into a small
    // one; the limit is cut to the largest size_t instead.
    const std::size_t count = static_cast<std::size_t>(
        std::min<std::uint64_t>(limit, std::numeric_limits<std::size_t>::max()));
    try {
        std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(file.path, count);
        if (!bytes) {
            return ioError(file.path);
        }
        // size keeps the length asked before the read, so it may differ from bytes.size().
        file.bytes = std::move(*bytes);
    } catch (const std::bad_alloc&) {
        return TooLargeToHold(file);
    }
    return file;
}

}  // namespace

Result<DataFile> ReadDataFile(const GameFolders& folders, std::string_view name,
                              std::uint64_t largest) {
    Result<DataFile> found = findDataFile(folders, name);
    if (!found) {
        return found;
    }
    if (found->size > largest) {
        return tooLong(found->path, found->size, largest, false);
    }
    // One byte more than fits tells a file that grew meanwhile.
    Result<DataFile> file = readStart(std::move(found).value(), largest + 1);
    // With largest 100, a file that had 100 bytes when asked and has 150 now is read up to 101
    // bytes; 101 is over 100, so it is refused as at least 101 bytes long, its real length not
    // being known.
    if (file && file->bytes.size() > largest) {
        return tooLong(file->path, file->bytes.size(), largest, true);
    }
    return file;
}

Result<DataFile> ReadDataFileStart(const GameFolders& folders, std::string_view name,
                                   std::size_t count) {
    Result<DataFile> found = findDataFile(folders, name);
    if (!found) {
        return found;
    }
    // No size limit applies here: a longer file is cut at count, and comparing size with
    // bytes.size() shows it.
    return readStart(std::move(found).value(), count);
}

Error TooLargeToHold(const DataFile& file) {
    return MakeError(
        PathToUtf8(file.path), std::nullopt, ErrorKind::Damaged,
        Say("is too large to read: %1 bytes do not fit in memory", std::to_string(file.size)));
}

// The 256 texts are made once, at the first call, and later calls return references into that
// array, so a caller need not copy the text. Each value of a std::uint8_t is a valid index.
const std::string& ByteText(std::uint8_t value) {
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> all;
        for (int i = 0; i < 256; ++i) {
            all[i] = std::to_string(i);
        }
        return all;
    }();
    return texts[value];
}

}  // namespace sortie::gamedata
