#pragma once

#include <array>
#include <string>
#include <string_view>

#include "mission/option_groups.h"

namespace sortie::mission {

// Flights, in the order of the selector Plane.
inline constexpr std::array<std::string_view, 4> kFlightCaptions = {
    "My Aircraft", "My support aircraft", "Enemy primary aircraft", "Enemy secondary aircraft"};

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
inline constexpr int kMaxPlanes = 12;
inline constexpr std::size_t kTitleBytes = 260;

// The choices for one mission, under the names of the controls that hold them.
struct MissionSelections {
    std::array<int, 4> Text1 = {9, 10, 16, 19};  // aircraft index of each flight in PList
    std::array<std::string, 4> Label1;           // aircraft name of each flight
    int Plane = 0;                               // flight being chosen, 0 to 3
    int Text5 = 4;                               // number of aircraft, 1 to 12
    int PNat = 1;                                // nation, held but read by nothing
    std::array<int, 2> Text6 = {127, 95};        // target and home base record numbers
    std::array<std::string, 2> Label2;           // target and home base names
    bool Check1 = false;                         // ground start
    std::string Text2 = "New Mission";           // title, UTF-8
    std::string Text3 = "MyNewMission.msn";      // file name inside Savedata
    std::array<int, kGroupCount> options = [] {
        std::array<int, kGroupCount> d{};
        for (std::size_t g = 0; g < kGroupCount; ++g)
            d[g] = kOptionGroups[g].defaultIndex;
        return d;
    }();

    int option(Group g) const { return options[static_cast<int>(g)]; }
    int& option(Group g) { return options[static_cast<int>(g)]; }
};

}  // namespace sortie::mission
