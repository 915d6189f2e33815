#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/logbook.h"
#include "gamedata/result.h"
#include "mission/mission_selections.h"

// The mission files of Savedata, as a list that shows what each one holds,
// and the renaming and copying of one under the rule of the file-name box.
namespace sortie::mission {

// The mission as the logbook and the library name it: its title, my
// aircraft, the number of aircraft, and the target and home base by the
// names of their targets.dat records (the home base without " (Airfield)").
// file is the name inside Savedata, or the whole path of a file elsewhere.
gamedata::LoggedMission DescribeMission(const MissionSelections& selections,
                                        const std::vector<std::string>& targetList,
                                        std::string file);

// The file field of a LoggedMission for the mission file at path: its name
// when it is directly in GameDir's Savedata (so the logbook still names it
// when the game folder moves), else its whole path.
std::string MissionFileField(const gamedata::GameFolders& folders,
                             const std::filesystem::path& path);

// The path a LoggedMission's file field names.
std::filesystem::path MissionFilePath(const gamedata::GameFolders& folders, std::string_view field);

// One .msn file of Savedata.
struct LibraryEntry {
    std::string fileName;  // UTF-8, as the folder holds it
    std::chrono::system_clock::time_point modified;
    std::string date;  // modified, ISO 8601 local time with offset
    // What it holds, when it decodes.
    std::optional<gamedata::LoggedMission> mission;
    // Why it does not decode (wrong size, wrong CRC, unreadable), in its
    // parts; empty when it does.
    Phrase refusal;
    // What the file holds that the selections cannot (OpenedMission::notKept).
    std::vector<Phrase> notKept;
};

// Every file of GameDir/Savedata whose name ends in ".msn" (any letter
// case; no folders, no links), decoded with OpenMissionFile against the
// game's name lists, in the order of their names ignoring letter case. A
// missing or unreadable Savedata gives an empty list.
std::vector<LibraryEntry> ListMissionLibrary(const gamedata::GameFolders& folders,
                                             const std::vector<std::string>& aircraftList,
                                             const std::vector<std::string>& targetList);

// The mission file of Savedata written last at or before the moment, or
// nothing: the mission a flight of that moment was most likely made from
// when nothing else says so.
std::optional<std::filesystem::path> LastMissionWritten(
    const gamedata::GameFolders& folders, std::chrono::system_clock::time_point notAfter);

// The mission LastMissionWritten finds, described as the logbook names it
// (the file name alone when the file does not decode); an empty mission when
// there is none.
gamedata::LoggedMission LastMissionBefore(const gamedata::GameFolders& folders,
                                          const std::vector<std::string>& aircraftList,
                                          const std::vector<std::string>& targetList,
                                          std::chrono::system_clock::time_point notAfter);

// Gives the mission file fileName of Savedata the name newName. A newName the
// file-name box refuses is refused (ErrorKind::Refused, the box's sentence);
// a file already at newName is never replaced (ErrorKind::Exists), nor is a
// missing fileName looked for elsewhere (ErrorKind::Missing). Returns the new
// path.
Result<std::filesystem::path> RenameMission(const gamedata::GameFolders& folders,
                                            std::string_view fileName, std::string_view newName);

// Writes a copy of the mission file fileName of Savedata as newName beside
// it, through SaveNewFile: refused as RenameMission refuses, and never over a
// file that stands. Returns the new path.
Result<std::filesystem::path> DuplicateMission(const gamedata::GameFolders& folders,
                                               std::string_view fileName, std::string_view newName);

// The first of "<stem> (2).msn", "<stem> (3).msn", ... that no file of
// Savedata takes, for a copy of fileName: the name a window offers.
std::string CopyName(const gamedata::GameFolders& folders, std::string_view fileName);

}  // namespace sortie::mission
