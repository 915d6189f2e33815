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
#include "gamedata/platform.h"

namespace sortie::gamedata {

namespace {

Error missingError(const GameFolders& folders, std::string_view name) {
    std::string file(name);
    return Error{file, std::nullopt,
                 "\"" + file + "\" was found in neither " + PathToUtf8(folders.gameDir) + " nor " +
                     PathToUtf8(folders.dataDir),
                 ErrorKind::Missing};
}

Error ioError(const std::filesystem::path& path) {
    return Error{PathToUtf8(path), std::nullopt, platform::LastFailureText(), ErrorKind::Io};
}

Error tooLong(const std::filesystem::path& path, std::uint64_t size, std::uint64_t largest,
              bool atLeast) {
    return Error{PathToUtf8(path), std::nullopt,
                 std::string("is ") + (atLeast ? "at least " : "") + std::to_string(size) +
                     " bytes long; no game holds one longer than " + std::to_string(largest) +
                     " bytes",
                 ErrorKind::Damaged};
}

// Reads at most limit bytes of the file at path, its size asked first.
Result<DataFile> readStart(std::filesystem::path path, std::uint64_t limit) {
    std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size) {
        return ioError(path);
    }
    const std::size_t count = static_cast<std::size_t>(
        std::min<std::uint64_t>(limit, std::numeric_limits<std::size_t>::max()));
    DataFile file{std::move(path), {}, *size};
    try {
        std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(file.path, count);
        if (!bytes) {
            return ioError(file.path);
        }
        file.bytes = std::move(*bytes);
    } catch (const std::bad_alloc&) {
        return TooLargeToHold(file);
    }
    return file;
}

}  // namespace

Result<DataFile> ReadDataFile(const GameFolders& folders, std::string_view name,
                              std::uint64_t largest) {
    std::filesystem::path path = DataFilePath(folders, name);
    if (!FileExists(path)) {
        return missingError(folders, name);
    }
    if (std::optional<std::uint64_t> size = platform::FileSize(path); size && *size > largest) {
        return tooLong(path, *size, largest, false);
    }
    // One byte more than fits tells a file that grew meanwhile.
    Result<DataFile> file = readStart(std::move(path), largest + 1);
    if (file && file->bytes.size() > largest) {
        return tooLong(file->path, file->bytes.size(), largest, true);
    }
    return file;
}

Result<DataFile> ReadDataFileStart(const GameFolders& folders, std::string_view name,
                                   std::size_t count) {
    std::filesystem::path path = DataFilePath(folders, name);
    if (!FileExists(path)) {
        return missingError(folders, name);
    }
    return readStart(std::move(path), count);
}

Error TooLargeToHold(const DataFile& file) {
    return Error{
        PathToUtf8(file.path), std::nullopt,
        "is too large to read: " + std::to_string(file.size) + " bytes do not fit in memory",
        ErrorKind::Damaged};
}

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
