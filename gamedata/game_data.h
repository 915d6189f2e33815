#pragma once

#include <string>
#include <vector>

#include "gamedata/airfields.h"
#include "gamedata/folders.h"
#include "gamedata/result.h"
#include "gamedata/targets.h"

namespace sortie::gamedata {

inline constexpr const char* kNoneName = "None";
inline constexpr const char* kRandomName = "Random";

struct NameLists {
    std::vector<std::string> aircraftList;  // PList: aircraft names, then "None" and "Random"
    std::vector<std::string> targetList;    // TList: the name of each target record
};

// tarnames.str, then the target names of targets.dat, then pnames.str with
// "None" and "Random" appended. The first failure is returned.
Result<NameLists> LoadNameLists(const GameFolders& folders);

// Everything start-up reads from the game's files, in start-up order:
// LoadNameLists, TargDat, AFShow. The first failure is returned.
struct GameData {
    NameLists lists;
    TargetTable targets;
    AirfieldTable airfields;
};
Result<GameData> LoadGameData(const GameFolders& folders);

}  // namespace sortie::gamedata
