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
inline constexpr std::string_view kDeviceNameRefusal =
    "%1 is a device name of Windows, not a file name; enter another, for example "
    "MyNewMission.msn";
inline constexpr std::string_view kNameEndRefusal =
    "A file name cannot end in a dot or a blank, which Windows drops; enter one like "
    "MyNewMission.msn";
inline constexpr std::string_view kNotUtf8Refusal =
    "The file name is not UTF-8 text; enter one like MyNewMission.msn";
inline constexpr std::string_view kBidirectionalRefusal =
    "The file name holds %1, which turns the order it is shown in around; enter one like "
    "MyNewMission.msn";

// Why a file name cannot be used, in its parts, or nothing when it is a plain
// file name. The game that reads the file is a Windows program, so on every
// system a name is refused that Windows would not keep as one file of
// Savedata under that very name, and one that would show as another:
// - empty, only dots and blanks ("." or "...", " "), with a character
//   Windows forbids (< > : " / \ | ? * or a control character): kFileNameRefusal;
// - a device name (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9; any
//   letter case, any extension, blanks before it): kDeviceNameRefusal, the
//   device named;
// - ending in a dot or a blank, which Windows drops: kNameEndRefusal;
// - bytes that are no UTF-8: kNotUtf8Refusal;
// - a bidirectional control (U+202A to U+202E, U+2066 to U+2069, U+200E,
//   U+200F), which shows "x<U+202E>nsm.exe" as "xexe.msn": kBidirectionalRefusal,
//   the character named as "U+202E".
// The window and sortie-cli both ask this before a write.
std::optional<Phrase> RefuseMissionFileName(std::string_view fileName);

// The CRC into bytes 1 to 4, lowest byte first.
void StoreCrc(MissionImage& image, std::uint32_t crc);

struct WrittenMission {
    std::filesystem::path path;
    std::uint32_t crc;
};

// Computes the CRC of bytes 5 to 400 into bytes 1 to 4 (little-endian) and
// writes the 400 bytes to GameDir/Savedata/fileName, through a temporary file
// renamed over the target, so a failed write leaves any old file as it was.
// Where Savedata holds a file whose name differs from fileName in letter case
// only, that file is written, as Windows would, and path names it as it is
// spelt. A refused name changes nothing (ErrorKind::Refused, the reason of
// RefuseMissionFileName); a Savedata that is no folder is said as what it
// is; a file-system failure is an Error naming the path and the reason (the
// CRC stays in bytes 1 to 4).
Result<WrittenMission> WriteMissionFile(MissionImage& image, const gamedata::GameFolders& folders,
                                        std::string_view fileName);

// The name with ".msn" added when it has no extension (no dot at all), as the
// game and the file dialogs list only .msn files; any other name as it is.
std::string WithMissionExtension(std::string_view fileName);

}  // namespace sortie::mission
