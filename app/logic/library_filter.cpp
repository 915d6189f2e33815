/*
 * Matches library rows by substring over folded text and returns the indexes of those that pass,
 * leaving the entries uncopied.
 */
#include "app/logic/library_filter.h"

#include <string>

#include "app/logic/target_search.h"

namespace sortie::app {

bool LibraryEntryMatches(const mission::LibraryEntry& entry, std::string_view filter) {
    // Folded once for all the fields of the row.
    const std::string folded = FoldForSearch(filter);
    auto has = [&folded](std::string_view field) {
        return FoldForSearch(field).find(folded) != std::string::npos;
    };
    // A filter that folds to nothing is found at position 0, even in an empty name, so every row
    // passes here.
    if (has(entry.fileName)) {
        return true;
    }
    // Guards the dereference below.
    if (!entry.mission) {
        return false;
    }
    const gamedata::LoggedMission& m = *entry.mission;
    return has(m.title) || has(m.aircraft) || has(m.target) || has(m.homeBase);
}

std::vector<std::size_t> FilterLibrary(const std::vector<mission::LibraryEntry>& entries,
                                       std::string_view filter) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (LibraryEntryMatches(entries[i], filter)) {
            // Matches at 0 and 2 give {0, 2}: indexes into entries, stale once it is reordered.
            shown.push_back(i);
        }
    }
    return shown;
}

}  // namespace sortie::app
