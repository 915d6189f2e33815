/*
 * Loads the name lists and tables needed at start-up, stopping at the first Error. Each step feeds
 * the next: the target names label the target records, that list goes into the target table, and
 * the airfields are read against the table. The order of those calls therefore cannot change.
 */
#include "gamedata/game_data.h"

#include <utility>

#include "gamedata/string_table.h"

namespace sortie::gamedata {

Result<NameLists> LoadNameLists(const GameFolders& folders) {
    // The target names are needed only to name the records of targets.dat;
    // the aircraft names then take their place.
    Result<std::vector<std::string>> targetNames = LoadStringList(folders, "tarnames.str");
    if (!targetNames) {
        return targetNames.error();
    }
    Result<std::vector<std::string>> targetList = LoadTargetNames(folders, *targetNames);
    if (!targetList) {
        return targetList.error();
    }
    Result<std::vector<std::string>> aircraftList = LoadStringList(folders, "pnames.str");
    if (!aircraftList) {
        return aircraftList.error();
    }
    NameLists lists{std::move(aircraftList).value(), std::move(targetList).value()};
    // Appended last so that the file's names keep their indices: after 32 names, "None" is 32 and
    // "Random" 33.
    lists.aircraftList.emplace_back(kNoneName);
    lists.aircraftList.emplace_back(kRandomName);
    return lists;
}

Result<GameData> LoadGameData(const GameFolders& folders) {
    Result<NameLists> lists = LoadNameLists(folders);
    if (!lists) {
        return lists.error();
    }
    Result<TargetTable> targets = ReadTargetTable(folders, lists->targetList);
    if (!targets) {
        return targets.error();
    }
    // Also sets the airfield flag of the targets passed in, so it must run before they are moved
    // into the result.
    Result<AirfieldTable> airfields = ReadAirfieldTable(folders, *targets);
    if (!airfields) {
        return airfields.error();
    }
    return GameData{std::move(lists).value(), std::move(targets).value(),
                    std::move(airfields).value()};
}

}  // namespace sortie::gamedata
