#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/folders.h"
#include "gamedata/result.h"
#include "mission/mission_image.h"

namespace sortie::mission {

inline constexpr std::string_view kSaveFolder = "Savedata";
inline constexpr std::string_view kFileNameRefusal =
    "Enter a file name without folders, for example MyNewMission.msn";

// Why a file name cannot be used, or nothing when it is a plain file name.
// The game that reads the file is a Windows program, so on every system a
// name is refused that Windows would not keep as one file of Savedata: empty,
// "." or "..", with a character Windows forbids (< > : " / \ | ? * or a
// control character), or a device name (CON, PRN, AUX, NUL, COM0 to COM9,
// LPT0 to LPT9; any letter case, any extension, blanks before it). On Windows
// a name that ends in a dot or a blank is refused as well: the system would
// drop them.
std::optional<std::string> RefuseMissionFileName(std::string_view fileName);

// The CRC into bytes 1 to 4, lowest byte first.
void StoreCrc(MissionImage& image, std::uint32_t crc);

struct WrittenMission {
    std::filesystem::path path;
    std::uint32_t crc;
};

// Computes the CRC of bytes 5 to 400 into bytes 1 to 4 (little-endian) and
// writes the 400 bytes to GameDir/Savedata/fileName, through a temporary file
// renamed over the target, so a failed write leaves any old file as it was.
// A refused name changes nothing; a file-system failure is an Error naming the
// path and the reason (the CRC stays in bytes 1 to 4).
Result<WrittenMission> WriteMissionFile(MissionImage& image, const gamedata::GameFolders& folders,
                                        std::string_view fileName);

// The name with ".msn" added when it has no extension (no dot at all), as the
// game and the file dialogs list only .msn files; any other name as it is.
std::string WithMissionExtension(std::string_view fileName);

}  // namespace sortie::mission
