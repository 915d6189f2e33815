#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamedata/game_data.h"

namespace sortie::cli {

// What a mission file holds, field by field, as sortie-cli inspect prints it.
struct MissionReport {
    std::vector<std::string> lines;  // "Year (bytes 273-276): 1 \"1940\"", ...
    bool sizeOk = false;             // exactly 400 bytes
    bool crcChecked = false;         // the file reaches byte 400
    bool crcOk = false;              // bytes 1-4 hold the CRC-32 of bytes 5-400
    std::vector<int> strayBytes;     // byte numbers (1-based) outside the fields that are not 0

    bool sound() const { return sizeOk && crcOk; }
};

// Describes the bytes of a mission file; a file of the wrong size is described
// as far as it reaches. With game data the target, home base and aircraft
// numbers are followed by their names. Never fails.
MissionReport InspectMission(std::span<const std::uint8_t> bytes, const gamedata::GameData* game);

}  // namespace sortie::cli
