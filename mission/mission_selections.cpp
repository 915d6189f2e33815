/*
 * Applies the pick rules to a MissionSelections that the caller owns, which keeps a list number
 * and a display name side by side for each choice. The pick functions write both together so that
 * they stay in step, and aircraft names go through EntryOrEmpty, so a short list gives an empty
 * name instead of a read past its end. FindMissingPick compares the stored numbers with the sizes
 * of the game's lists and puts the first one that names nothing into words.
 */
#include "mission/mission_selections.h"

namespace sortie::mission {

// The empty string is static so that the reference returned for a bad position stays valid after
// the call. A reference into list lasts only while list itself is left unchanged.
const std::string& EntryOrEmpty(const std::vector<std::string>& list, long long position) {
    static const std::string empty;
    return position >= 0 && position < static_cast<long long>(list.size()) ? list[position] : empty;
}

MissionSelections StartUpSelections(const std::vector<std::string>& aircraftList,
                                    const std::vector<std::string>& targetNames) {
    MissionSelections s;
    // The default own aircraft is 9, which falls in the range 9 to 15, so the nation comes out as
    // 1.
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
    // The refusal comes before the first write, so entry 30 or 31 leaves index, name and nation as
    // they were.
    if (flight == 0 && entry >= kNoneEntry) {
        return false;
    }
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
    // The assignment above replaces the old name first, so picking the same base twice does not
    // double the suffix.
    if (place == kHomeBasePlace) {
        s.placeNames[place] += kAirfieldSuffix;
    }
}

namespace {

// What a list holds, as its last number: "targets.dat holds records 0 to 9".
Phrase held(MissingPick::Kind kind, std::size_t count) {
    // count is unsigned: for an empty list count - 1 would wrap round to a huge number.
    const std::string last = std::to_string(count == 0 ? 0 : count - 1);
    if (kind == MissingPick::Kind::Aircraft) {
        return count == 0 ? Say("pnames.str holds no aircraft")
                          : Say("pnames.str holds aircraft 0 to %1", last);
    }
    return count == 0 ? Say("targets.dat holds no records")
                      : Say("targets.dat holds records 0 to %1", last);
}

MissingPick missing(MissingPick::Kind kind, int flight, int number, bool startUp,
                    std::size_t count) {
    const std::string n = std::to_string(number);
    Phrase what;
    switch (kind) {
        case MissingPick::Kind::Target:
            what = startUp ? Say("the start-up target %1", n) : Say("the target %1", n);
            break;
        case MissingPick::Kind::HomeBase:
            what = startUp ? Say("the start-up home base %1", n) : Say("the home base %1", n);
            break;
        case MissingPick::Kind::Aircraft:
            what = startUp ? Say("the start-up aircraft %1 of %2", n, Say(kFlightCaptions[flight]))
                           : Say("the aircraft %1 of %2", n, Say(kFlightCaptions[flight]));
            break;
    }
    return {kind, flight, number, Say("%1: %2 is none of them", held(kind, count), what)};
}

}  // namespace

std::optional<MissingPick> FindMissingPick(const MissionSelections& s, std::size_t aircraftNames,
                                           std::size_t targetRecords) {
    // A pick counts as a start-up one when its number equals the default, even if it was chosen by
    // hand.
    const MissionSelections defaults;
    constexpr MissingPick::Kind kPlaceKinds[2] = {MissingPick::Kind::Target,
                                                  MissingPick::Kind::HomeBase};
    for (int p = 0; p < 2; ++p) {
        const int record = s.places[p];
        // With 10 records the valid numbers are 0 to 9, so the default target 127 is reported and
        // the home base is not looked at.
        if (record < 0 || static_cast<std::size_t>(record) >= targetRecords) {
            return missing(kPlaceKinds[p], 0, record, record == defaults.places[p], targetRecords);
        }
    }
    for (int f = 0; f < kFlights; ++f) {
        const int entry = s.aircraft[f];
        // None and Random are no aircraft of the file.
        if (entry >= kNoneEntry) {
            continue;
        }
        if (entry < 0 || static_cast<std::size_t>(entry) >= aircraftNames) {
            return missing(MissingPick::Kind::Aircraft, f, entry, entry == defaults.aircraft[f],
                           aircraftNames);
        }
    }
    return std::nullopt;
}

}  // namespace sortie::mission
