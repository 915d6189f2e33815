#pragma once

#include <array>

#include "mission/mission_selections.h"
#include "mission/option_groups.h"

namespace sortie::cli {

// The options of `sortie-cli mission`, for its parser and for the command
// lines that the window copies.
inline constexpr std::array<const char*, mission::kFlights> kAircraftOptions = {
    "--my-aircraft", "--support", "--enemy", "--enemy-support"};
inline constexpr std::array<const char*, 2> kPlaceOptions = {"--target", "--home"};
// In the order of the option groups.
inline constexpr std::array<const char*, mission::kGroupCount> kGroupOptions = {
    "--year",           "--time-of-day",    "--weather",        "--mission-type", "--altitude",
    "--formation-size", "--friendly-skill", "--enemy-activity", "--enemy-skill",  "--aaa"};

}  // namespace sortie::cli
