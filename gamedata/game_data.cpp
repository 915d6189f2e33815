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
    Result<std::vector<std::string>> TList = LoadTargetNames(folders, *targetNames);
    if (!TList) {
        return TList.error();
    }
    Result<std::vector<std::string>> PList = LoadStringList(folders, "pnames.str");
    if (!PList) {
        return PList.error();
    }
    NameLists lists{std::move(PList).value(), std::move(TList).value()};
    lists.PList.emplace_back(kNoneName);
    lists.PList.emplace_back(kRandomName);
    return lists;
}

Result<GameData> LoadGameData(const GameFolders& folders) {
    Result<NameLists> lists = LoadNameLists(folders);
    if (!lists) {
        return lists.error();
    }
    Result<TargetTable> targets = TargDat(folders, lists->TList);
    if (!targets) {
        return targets.error();
    }
    Result<AirfieldTable> airfields = AFShow(folders, *targets);
    if (!airfields) {
        return airfields.error();
    }
    return GameData{std::move(lists).value(), std::move(targets).value(),
                    std::move(airfields).value()};
}

}  // namespace sortie::gamedata
