/*
 * Applies picks to the mission selections, keeping each list index or record number together with
 * its name. StartUpSelections names the defaults; PickAircraft and PickPlace then change one entry
 * at a time. None of them touches the mission image, so it has to be rebuilt afterwards to show a
 * pick.
 */
#include "mission/mission_selections.h"

namespace sortie::mission {

const std::string& EntryOrEmpty(const std::vector<std::string>& list, long long position) {
    // The result is a reference, so the empty string has to outlive the call; a found entry stays
    // valid only as long as the list does.
    static const std::string empty;
    return position >= 0 && position < static_cast<long long>(list.size()) ? list[position] : empty;
}

MissionSelections StartUpSelections(const std::vector<std::string>& aircraftList,
                                    const std::vector<std::string>& targetNames) {
    MissionSelections s;
    s.nation = NationFor(s.aircraft[0]);
    for (int f = 0; f < kFlights; ++f) {
        s.aircraftNames[f] = EntryOrEmpty(aircraftList, s.aircraft[f]);
    }
    for (int p = 0; p < 2; ++p) {
        s.placeNames[p] = EntryOrEmpty(targetNames, s.places[p]);
    }
    return s;
}

bool PickAircraft(MissionSelections& s, int flight, int entry,
                  const std::vector<std::string>& aircraftList) {
    if (flight == 0 && entry >= kNoneEntry) {
        return false;
    }
    // Read before the overwrite, because the test below needs the old entry to tell a change from
    // a repeat.
    const int before = s.aircraft[flight];
    s.aircraft[flight] = entry;
    s.aircraftNames[flight] = EntryOrEmpty(aircraftList, entry);
    // The nation rule runs on a change of the own flight's aircraft only:
    // picking it again keeps a nation the user clicked since.
    if (flight != 0 || before == entry) {
        return false;
    }
    const int nation = NationFor(entry);
    const bool changed = nation != s.nation;
    s.nation = nation;
    return changed;
}

void PickPlace(MissionSelections& s, int place, int record, std::string_view name) {
    s.places[place] = record;
    s.placeNames[place] = name;
    if (place == kHomeBasePlace) {
        s.placeNames[place] += kAirfieldSuffix;
    }
}

}  // namespace sortie::mission
