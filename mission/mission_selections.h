#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/phrase.h"
#include "mission/option_groups.h"

namespace sortie::mission {

// Flights, in the order of the selector Plane.
inline constexpr std::array<std::string_view, 4> kFlightCaptions = {
    "My Aircraft", "My support aircraft", "Enemy primary aircraft", "Enemy secondary aircraft"};

// What an aircraft cell's caption adds, one line for each flight that has
// the aircraft.
inline constexpr std::array<std::string_view, 4> kFlightRoles = {
    "My plane", "My support planes", "Enemy #1 plane", "Enemy #2  plane"};

// The nation group PNat.
inline constexpr std::array<std::string_view, 3> kNationCaptions = {"German", "British", "US"};

// The nation that follows the own flight's aircraft: entries 0 to 8 are US
// types, 9 to 15 British and the rest German.
constexpr int NationFor(int aircraftIndex) {
    int nation = 0;
    if (aircraftIndex < 16)
        nation = 1;
    if (aircraftIndex < 9)
        nation = 2;
    return nation;
}

// List positions that the own flight may not take and that the flight fields
// store as -2 and -1.
inline constexpr int kNoneEntry = 30;
inline constexpr int kRandomEntry = 31;
inline constexpr int kAircraftCells = 32;
inline constexpr int kFlights = 4;
inline constexpr int kMaxPlanes = 12;
inline constexpr std::size_t kTitleBytes = 260;

// The two places a mission names, as indices of MissionSelections::places.
inline constexpr int kTargetPlace = 0;
inline constexpr int kHomeBasePlace = 1;
// What a home base's name carries in the summary, however it was picked.
inline constexpr std::string_view kAirfieldSuffix = " (Airfield)";

// The choices for one mission. Each field is tagged with the control of the
// window that holds it.
struct MissionSelections {
    std::array<int, kFlights> aircraft = {9, 10, 16, 19};  // Text1: aircraft list index per flight
    std::array<std::string, kFlights> aircraftNames;       // Label1: aircraft name per flight
    int flight = 0;                                        // Plane: flight being chosen, 0 to 3
    int planes = 4;                                        // Text5: number of aircraft, 1 to 12
    int nation = 1;                                        // PNat: the nation shown on the page
    std::array<int, 2> places = {127, 95};                 // Text6: target, home base records
    std::array<std::string, 2> placeNames;                 // Label2: target, home base names
    bool groundStart = false;                              // Check1
    std::string title = "New Mission";                     // Text2, UTF-8
    std::string fileName = "MyNewMission.msn";             // Text3: file name inside Savedata
    std::array<int, kGroupCount> options = [] {            // the option arrays, by group
        std::array<int, kGroupCount> d{};
        for (std::size_t g = 0; g < kGroupCount; ++g)
            d[g] = kOptionGroups[g].defaultIndex;
        return d;
    }();

    int option(Group g) const { return options[static_cast<int>(g)]; }
    int& option(Group g) { return options[static_cast<int>(g)]; }

    friend bool operator==(const MissionSelections&, const MissionSelections&) = default;
};

// The entry of a name list at position, empty past its end.
const std::string& EntryOrEmpty(const std::vector<std::string>& list, long long position);

// The selections as start-up leaves them: the default aircraft of each flight
// with their names from the aircraft list, the nation of the own flight's
// aircraft, and the default target and home base named from the target names
// (without the home base's suffix: no pick has been made yet). A position past
// the end of a list gives an empty name.
MissionSelections StartUpSelections(const std::vector<std::string>& aircraftList,
                                    const std::vector<std::string>& targetNames);

// The pick rule for entry of the aircraft list and a flight: the own flight
// refuses "None" and "Random" (30 and 31) silently; else the flight takes the
// entry and its name, and a change of the own flight's aircraft sets the
// nation. Returns whether the nation changed; a refused pick changes nothing.
bool PickAircraft(MissionSelections& selections, int flight, int entry,
                  const std::vector<std::string>& aircraftList);

// A target or home base pick: the place takes the record and its name; the
// home base's name gets " (Airfield)" whether or not an airfield names it.
void PickPlace(MissionSelections& selections, int place, int record, std::string_view name);

// A pick that names nothing of the game: a target or home base record past
// the end of targets.dat, or an aircraft (other than None and Random) past
// the end of pnames.str. The defaults (127, 95 and 9, 10, 16, 19) are such
// picks in a game folder with short files.
struct MissingPick {
    enum class Kind { Target, HomeBase, Aircraft };
    Kind kind = Kind::Target;
    int flight = 0;  // for an aircraft: the flight, 0 to 3
    int number = 0;  // the record or the aircraft list index
    // "targets.dat holds records 0 to 9: the start-up target 127 is none of
    // them", "pnames.str holds no aircraft: the start-up aircraft 9 of My
    // Aircraft is none of them"; "start-up" for a pick that is still the
    // default one.
    Phrase reason;
};

// The first missing pick of the selections, in the order target, home base,
// aircraft of flights 0 to 3; nothing when every pick names something.
// aircraftNames is the number of names of pnames.str (the aircraft list
// without None and Random), targetRecords that of targets.dat's records.
std::optional<MissingPick> FindMissingPick(const MissionSelections& selections,
                                           std::size_t aircraftNames, std::size_t targetRecords);

}  // namespace sortie::mission
