#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/result.h"

namespace sortie::gamedata {

// The strings of a string-table (.str) file, in file order, decoded from
// Windows-1252 to UTF-8. fileName is used in errors only. A file too short for
// its 8-byte header or for its offset table is an Error naming fileName and
// the offset; a string that runs past the end of the file ends there, one that
// starts past it is empty, and a count of 0 gives no strings.
Result<std::vector<std::string>> ParseStringTable(std::span<const std::uint8_t> bytes,
                                                  const std::string& fileName);

// Reads the string table name, found with DataFilePath when it is opened.
// A file in neither folder is an Error naming the file and both folders; a
// damaged one is ParseStringTable's Error with the file's path.
Result<std::vector<std::string>> LoadStringList(const GameFolders& folders, std::string_view name);

}  // namespace sortie::gamedata
