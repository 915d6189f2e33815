#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "gamedata/result.h"
#include "mission/mission_selections.h"

namespace sortie::mission {

// A mission file taken back into selections, and what could not be taken.
struct OpenedMission {
    MissionSelections selections;
    // One line for each part of the file that the selections do not hold:
    // data in bytes the encoder never writes, and fields whose value no
    // choice gives (those keep the start-up default). Empty for every file
    // that Sortie writes.
    std::vector<Phrase> notKept;
};

// The inverse of ShowChoice for every field the image holds: the four
// flights' aircraft ("None" and "Random" included), planes, target, home base,
// start flag, title and the ten option groups. The nation follows from the own
// flight's aircraft; aircraft names come from aircraftList and place names
// from targetList (the name of each targets.dat record), the home base's with
// " (Airfield)" as a pick gives it. The flight being chosen and the file name
// stay at their start-up values. A file that is not 400 bytes long, or whose
// CRC does not match its bytes 5 to 400, is refused (ErrorKind::Damaged, the
// file named by fileLabel). Encoding the selections again gives the same 400
// bytes for every file Sortie writes.
Result<OpenedMission> OpenMission(std::span<const std::uint8_t> bytes,
                                  const std::vector<std::string>& aircraftList,
                                  const std::vector<std::string>& targetList,
                                  const std::string& fileLabel);

// Reads a mission file and opens it as OpenMission does. A missing file, or
// one of another size, is refused before a byte is read (it may be huge); the
// error names the file as its path in UTF-8. A folder, pipe or device at the
// path is refused as what it is ("/dev/zero is not a plain file"), never
// opened.
Result<OpenedMission> OpenMissionFile(const std::filesystem::path& file,
                                      const std::vector<std::string>& aircraftList,
                                      const std::vector<std::string>& targetList);

}  // namespace sortie::mission
