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
// Windows-1252 to UTF-8. fileName is used in errors only.
Result<std::vector<std::string>> ParseStringTable(std::span<const std::uint8_t> bytes,
                                                  const std::string& fileName);

// Reads the string table name, found with ResolveDataFile when it is opened.
// A file in neither folder is an Error naming the file and both folders.
Result<std::vector<std::string>> LoadStringList(const GameFolders& folders,
                                                std::string_view name);

}  // namespace sortie::gamedata
