/*
 * Lists, describes, renames and copies the .msn files of Savedata, and finds the one written last
 * up to a given moment. Nothing is remembered between calls: the functions that need Savedata
 * locate it anew, so an earlier list can go stale. ListMissionLibrary and LastMissionBefore decode
 * a file with OpenMissionFile and hand its selections to DescribeMission, which puts them in the
 * logbook's form. RenameMission and DuplicateMission both pass through checkMove first and touch
 * the disk's contents only when it yields a source and a target.
 */
#include "mission/mission_library.h"

#include <algorithm>

#include "gamedata/path_text.h"
#include "gamedata/platform.h"
#include "gamedata/save_file.h"
#include "mission/mission_decode.h"
#include "mission/mission_file.h"
#include "mission/mission_layout.h"

namespace sortie::mission {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMissionExtension = ".msn";

// The name must be longer than the extension, so a file called just ".msn" does not count. The
// same test keeps the start of substr from wrapping below zero: "Raid.MSN" has 8 bytes, so the
// part from byte 4 on is compared.
bool isMissionName(std::string_view name) {
    return name.size() > kMissionExtension.size() &&
           gamedata::SameNameIgnoringCase(name.substr(name.size() - kMissionExtension.size()),
                                          kMissionExtension);
}

// The same lookup as in WriteMissionFile, so files are listed and renamed in the folder they are
// written to.
fs::path saveFolder(const gamedata::GameFolders& folders) {
    return gamedata::LocateFolder(folders.gameDir, kSaveFolder);
}

// Changes only A to Z. The bytes of a multi-byte UTF-8 character are all above 127 and pass
// through whole, so accented capitals stay distinct from their small letters.
std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The source and target of a rename or a copy, or why there are none.
struct Move {
    fs::path from;
    fs::path to;
};

Result<Move> checkMove(const gamedata::GameFolders& folders, std::string_view fileName,
                       std::string_view newName) {
    if (RefuseMissionFileName(newName)) {
        return MakeError(std::string(newName), std::nullopt, ErrorKind::Refused,
                         Say(kFileNameRefusal));
    }
    const fs::path folder = saveFolder(folders);
    // The target keeps newName as it was typed, not the spelling of a file found on disk;
    // otherwise a rename from "raid.msn" to "Raid.msn" would change nothing.
    Move move{folder / gamedata::PathFromUtf8(fileName), folder / gamedata::PathFromUtf8(newName)};
    // The name is judged before the disk is asked, so a fileName with a slash, which could lead
    // out of Savedata, is answered as missing without being looked up.
    if (RefuseMissionFileName(fileName) || !gamedata::FileExists(move.from)) {
        return MakeError(gamedata::PathToUtf8(move.from), std::nullopt, ErrorKind::Missing,
                         Say("no such mission file"));
    }
    // The game is a Windows program: a name that differs from a file of
    // Savedata only in letter case names that file there, even where this
    // system keeps the two apart. Only the file itself may take it (a
    // rename that changes letter case).
    const fs::path standing = gamedata::LocateFile(folder, newName);
    // With "a.msn" and "b.msn" in the folder, renaming "a.msn" to "B.msn" finds "b.msn" standing
    // and is refused, while "a.msn" to "A.msn" finds the source itself and goes on.
    if (gamedata::FileExists(standing) && standing.filename() != move.from.filename()) {
        return MakeError("", std::nullopt, ErrorKind::Exists,
                         Say("%1 exists already", gamedata::PathToUtf8(standing)));
    }
    return move;
}

}  // namespace

gamedata::LoggedMission DescribeMission(const MissionSelections& selections,
                                        const std::vector<std::string>& targetList,
                                        std::string file) {
    gamedata::LoggedMission mission;
    mission.file = std::move(file);
    mission.title = selections.title;
    mission.aircraft = selections.aircraftNames[0];
    mission.planes = selections.planes;
    // Both names come from targetList by record number, not from the selections' own place names,
    // which is why the home base lacks its " (Airfield)".
    mission.target = EntryOrEmpty(targetList, selections.places[kTargetPlace]);
    mission.homeBase = EntryOrEmpty(targetList, selections.places[kHomeBasePlace]);
    return mission;
}

std::string MissionFileField(const gamedata::GameFolders& folders, const fs::path& path) {
    // Compared as written: a path that reaches the folder another way (a
    // link) is named whole, which names the same file.
    const fs::path folder = saveFolder(folders).lexically_normal();
    // Both sides are normalized by text alone, so "Savedata/./a.msn" still counts as directly
    // inside. A bare file name has no parent and is returned as it is.
    if (path.has_parent_path() && path.parent_path().lexically_normal() == folder) {
        return gamedata::PathToUtf8(path.filename());
    }
    return gamedata::PathToUtf8(path);
}

// Undoes MissionFileField: a bare name is joined to the present Savedata, an absolute path is
// taken as it stands.
fs::path MissionFilePath(const gamedata::GameFolders& folders, std::string_view field) {
    const fs::path path = gamedata::PathFromUtf8(field);
    return path.is_absolute() ? path : saveFolder(folders) / path;
}

std::vector<LibraryEntry> ListMissionLibrary(const gamedata::GameFolders& folders,
                                             const std::vector<std::string>& aircraftList,
                                             const std::vector<std::string>& targetList) {
    const fs::path folder = saveFolder(folders);
    std::vector<LibraryEntry> entries;
    for (const gamedata::platform::FolderFile& file : gamedata::platform::ListFiles(folder)) {
        const std::string name = gamedata::PathToUtf8(file.name);
        if (!isMissionName(name)) {
            continue;
        }
        // The row is added before the file is opened, so a file that does not decode is still
        // listed, with its refusal. The reference holds only until the next emplace_back, which
        // may move the entries.
        LibraryEntry& entry = entries.emplace_back();
        entry.fileName = name;
        entry.modified = file.modified;
        if (auto local = gamedata::platform::ToLocalTime(file.modified)) {
            entry.date = gamedata::FormatLocalTime(*local);
        }
        Result<OpenedMission> opened =
            OpenMissionFile(folder / file.name, aircraftList, targetList);
        if (!opened) {
            // The row names the file already: the reason alone.
            entry.refusal = opened.error().what();
            continue;
        }
        entry.mission = DescribeMission(opened->selections, targetList, name);
        entry.notKept = std::move(opened->notKept);
    }
    // Names equal but for letter case, which some file systems allow side by side, are ordered by
    // their exact bytes. The order then does not depend on how the folder was read, which
    // std::sort alone would not promise.
    std::sort(entries.begin(), entries.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
        const std::string x = lowerAscii(a.fileName);
        const std::string y = lowerAscii(b.fileName);
        return x != y ? x < y : a.fileName < b.fileName;
    });
    return entries;
}

std::optional<fs::path> LastMissionWritten(const gamedata::GameFolders& folders,
                                           std::chrono::system_clock::time_point notAfter) {
    const fs::path folder = saveFolder(folders);
    std::optional<gamedata::platform::FolderFile> last;
    for (const gamedata::platform::FolderFile& file : gamedata::platform::ListFiles(folder)) {
        // A file written exactly at notAfter counts. Of two files with the same time the one
        // listed first stays, since only a later time replaces it.
        if (isMissionName(gamedata::PathToUtf8(file.name)) && file.modified <= notAfter &&
            (!last || file.modified > last->modified)) {
            last = file;
        }
    }
    if (!last) {
        return std::nullopt;
    }
    return folder / last->name;
}

gamedata::LoggedMission LastMissionBefore(const gamedata::GameFolders& folders,
                                          const std::vector<std::string>& aircraftList,
                                          const std::vector<std::string>& targetList,
                                          std::chrono::system_clock::time_point notAfter) {
    const std::optional<fs::path> path = LastMissionWritten(folders, notAfter);
    if (!path) {
        return {};
    }
    // Taken before decoding because both outcomes need it: a file that fails to open is still
    // named, with the other fields left at their defaults.
    std::string field = MissionFileField(folders, *path);
    Result<OpenedMission> opened = OpenMissionFile(*path, aircraftList, targetList);
    if (!opened) {
        gamedata::LoggedMission named;
        named.file = std::move(field);
        return named;
    }
    return DescribeMission(opened->selections, targetList, std::move(field));
}

Result<fs::path> RenameMission(const gamedata::GameFolders& folders, std::string_view fileName,
                               std::string_view newName) {
    Result<Move> move = checkMove(folders, fileName, newName);
    if (!move) {
        return move.error();
    }
    // checkMove has already looked for a standing file, but another program can create one in
    // between, so the move itself must refuse to replace and that case is told apart from other
    // failures.
    if (!gamedata::platform::MoveNoReplace(move->from, move->to)) {
        if (gamedata::platform::ExistsAlready()) {
            return MakeError("", std::nullopt, ErrorKind::Exists,
                             Say("%1 exists already", gamedata::PathToUtf8(move->to)));
        }
        return Error{gamedata::PathToUtf8(move->from), std::nullopt,
                     gamedata::platform::LastFailureText(), ErrorKind::Io};
    }
    gamedata::platform::FlushFolder(move->to.parent_path());
    return move->to;
}

Result<fs::path> DuplicateMission(const gamedata::GameFolders& folders, std::string_view fileName,
                                  std::string_view newName) {
    Result<Move> move = checkMove(folders, fileName, newName);
    if (!move) {
        return move.error();
    }
    // checkMove lets a file keep its own name, as a rename may; a copy needs a second name, so it
    // is stopped here.
    if (move->from.filename() == move->to.filename()) {
        return MakeError("", std::nullopt, ErrorKind::Exists,
                         Say("%1 exists already", gamedata::PathToUtf8(move->to)));
    }
    // A mission file is 400 bytes: anything much larger is no mission and is
    // not copied whole into memory.
    const std::optional<std::uint64_t> size = gamedata::platform::FileSize(move->from);
    if (size && *size != static_cast<std::uint64_t>(layout::kSize)) {
        return MakeError(gamedata::PathToUtf8(move->from), std::nullopt, ErrorKind::Damaged,
                         Say("not a mission file: it holds %1 bytes, a mission file 400",
                             std::to_string(*size)));
    }
    // When the size could not be had, no read is tried, and both failures share the error below.
    // The bytes are not decoded, so a 400-byte file with a wrong CRC is copied as it is.
    std::optional<std::vector<std::uint8_t>> bytes =
        size ? gamedata::platform::ReadFileBytes(move->from,
                                                 static_cast<std::size_t>(layout::kSize) + 1)
             : std::nullopt;
    if (!bytes) {
        return Error{gamedata::PathToUtf8(move->from), std::nullopt,
                     gamedata::platform::LastFailureText(), ErrorKind::Io};
    }
    Status saved = gamedata::SaveNewFile(move->to, *bytes);
    if (!saved) {
        return saved.error();
    }
    return move->to;
}

// "Raid.MSN" gives "Raid (2).MSN", the extension kept as spelt; a name without .msn gets the
// number at its very end. The name is not reserved, so DuplicateMission must still check it.
std::string CopyName(const gamedata::GameFolders& folders, std::string_view fileName) {
    std::string_view stem = fileName;
    std::string_view extension;
    if (isMissionName(fileName)) {
        stem = fileName.substr(0, fileName.size() - kMissionExtension.size());
        extension = fileName.substr(stem.size());
    }
    const fs::path folder = saveFolder(folders);
    for (int number = 2;; ++number) {
        std::string name =
            std::string(stem) + " (" + std::to_string(number) + ")" + std::string(extension);
        // LocateFile also finds a name that differs only in letter case, so "raid (2).msn" on disk
        // moves the offer on to "Raid (3).msn", which checkMove would otherwise refuse.
        if (!gamedata::FileExists(gamedata::LocateFile(folder, name))) {
            return name;
        }
    }
}

}  // namespace sortie::mission
