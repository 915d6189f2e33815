#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/result.h"

namespace sortie::gamedata {

// The whole contents of one of the game's data files and where it was read.
struct DataFile {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

// Reads the file called name from where DataFilePath finds it at this moment.
// A file found in neither folder is an Error naming the file and both folders;
// a file that cannot be read is an Error naming its path and the reason.
Result<DataFile> ReadDataFile(const GameFolders& folders, std::string_view name);

// The number of fixed-size records of a file laid out as a header and then
// records without gaps: one record starts at every header + recordSize * n
// that lies before the end of the file, so a last record may be cut short.
inline std::size_t RecordCount(std::size_t fileSize, std::size_t headerSize,
                               std::size_t recordSize) {
    return fileSize > headerSize ? (fileSize - headerSize + recordSize - 1) / recordSize : 0;
}

// A byte as the tables show it: its unsigned decimal text, "0" to "255".
const std::string& ByteText(std::uint8_t value);

}  // namespace sortie::gamedata
