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

// The contents of one of the game's data files, where it was read and how
// long the file is (more than bytes holds when only its start was read).
struct DataFile {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
};

// Reads the file called name from where DataFilePath finds it at this moment.
// Its size is asked first: a file longer than largest, which no game could
// hold, is a Damaged Error naming its path, its size and largest, and is not
// read; nor is a file that grows past largest while it is read. A file found
// in neither folder is an Error naming the file and both folders; a file that
// cannot be read is an Error naming its path and the reason; one too large to
// be held in memory is a Damaged Error that says so.
Result<DataFile> ReadDataFile(const GameFolders& folders, std::string_view name,
                              std::uint64_t largest);

// As ReadDataFile, for a file of which only the first count bytes are used:
// a longer one is read up to count, its size kept in the DataFile.
Result<DataFile> ReadDataFileStart(const GameFolders& folders, std::string_view name,
                                   std::size_t count);

// The Error for a data file that holds more than the program can keep in
// memory, raised as bad_alloc while its table is made.
Error TooLargeToHold(const DataFile& file);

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
