#pragma once

#include <string_view>
#include <vector>

#include "mission/mission_library.h"

namespace sortie::app {

// Whether a row of the mission library shows for the text typed in its
// filter: the text is found, ignoring letter case and accents as the target
// search does, in the file name, the title, my aircraft, the target or the
// home base. An empty filter shows every row; a file that does not decode is
// found by its name.
bool LibraryEntryMatches(const mission::LibraryEntry& entry, std::string_view filter);

// The positions in entries of the rows that show, in order.
std::vector<std::size_t> FilterLibrary(const std::vector<mission::LibraryEntry>& entries,
                                       std::string_view filter);

}  // namespace sortie::app
