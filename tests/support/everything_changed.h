#pragma once

#include <array>
#include <string>

#include "gamedata/game_data.h"
#include "mission/mission_selections.h"
#include "mission/option_groups.h"

namespace sortie::fixture {

// Selections unlike the start-up ones in every group: each flight's aircraft
// (with "None" and "Random"), planes, both places, the start, the title and
// all ten option groups. The game folder needs 13 aircraft and 41 targets.
inline mission::MissionSelections EverythingChanged(const gamedata::NameLists& lists,
                                                    std::string title) {
    mission::MissionSelections s = mission::StartUpSelections(lists.aircraftList, lists.targetList);
    const std::array<int, mission::kFlights> entries = {3, 12, mission::kNoneEntry,
                                                        mission::kRandomEntry};
    for (int f = 0; f < mission::kFlights; ++f)
        mission::PickAircraft(s, f, entries[f], lists.aircraftList);
    s.planes = 11;
    mission::PickPlace(s, mission::kTargetPlace, 40, lists.targetList[40]);
    mission::PickPlace(s, mission::kHomeBasePlace, 7, lists.targetList[7]);
    s.groundStart = true;
    s.title = std::move(title);
    for (std::size_t g = 0; g < mission::kGroupCount; ++g)
        s.options[g] = (s.options[g] + 1) % mission::kOptionGroups[g].count;
    return s;
}

}  // namespace sortie::fixture
